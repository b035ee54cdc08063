#pragma once

// The text, or the selection, as a picture (saved as PNG, or copied as
// image/png), printed, or saved as a PDF: for places where the script shows
// as boxes. Every command is in the text area's menu; Ctrl+P prints.

#include "text_picture.h"

#include <QObject>
#include <functional>

class QAction;
class TForm1;

class PictureCommands : public QObject {
    Q_OBJECT
public:
    explicit PictureCommands(TForm1* form);

    // The selection, or the whole text when nothing is selected.
    QString Source() const;
    // Each says on the status line what it did; false where nothing was made.
    bool CopyPicture();
    bool SavePicture(const QString& path);
    bool SavePdf(const QString& path);
    void Print();

    // Asked before a picture is saved; false when the user declines.
    std::function<bool(PictureOptions&)> AskOptions;
    // Asks for a file to save to; empty when the user declines.
    std::function<QString(const QString& title, const QString& filter)> AskPath;

    PictureOptions& Options() { return options_; }
    QList<QAction*> Actions() const { return actions_; }

private:
    // Whether a picture can be made of `text`; says why not where it cannot.
    bool Drawable(const QString& text) const;
    TForm1* form_;
    PictureOptions options_;
    QList<QAction*> actions_;
};
