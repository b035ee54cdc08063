#pragma once

#include "keyboard/layout.h"

#include <QObject>
#include <QString>

class TForm1;

// The text area's text size, changed in steps by Ctrl+plus, Ctrl+minus and
// Ctrl+wheel, and back to the design's by Ctrl+0; kept in a settings file
// across runs. The keys keep their size. Belongs to the program, as drafts
// do: a window a test makes has none unless the test gives it one.
class TextSize : public QObject {
    Q_OBJECT
public:
    TextSize(TForm1* form, const QString& settingsFile);

    static constexpr auto& Steps = TextSizeSteps;
    static constexpr int Designed = DesignedTextSize;

    int Pixels() const { return pixels_; }
    // `steps` sizes up (or down, when negative), within the offered ones.
    void Step(int steps);
    void SetPixels(int pixels);

    // Where the program keeps its settings.
    static QString DefaultSettingsFile();

private:
    TForm1* form_;
    QString file_;
    int pixels_ = Designed;
};
