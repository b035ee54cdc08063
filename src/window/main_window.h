#pragma once

#include "controls.h"
#include "design.h"
#include "keyboard/key_table.h"
#include "status_line.h"
#include "text_area.h"

#include <QRect>
#include <QWidget>
#include <array>
#include <vector>

class FindBar;
class PictureCommands;
class QAction;
class QScrollArea;
class QTimer;

class TForm1 : public QWidget, public keyboard::KeyPad {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TTntMemo* TntMemo1 = nullptr;
    TButton* btKlip = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    TTntButton* KeyButton(keyboard::Key key) const { return keys_[size_t(key)]; }
    // Every control in creation order.
    const std::vector<QWidget*>& Controls() const { return controls_; }
    QScrollArea* ScrollArea() const { return scroll_; }
    StatusLine* Status() const { return status_; }
    // Ctrl+L and Ctrl+Shift+V; with Ctrl+Shift+C also in the text area's menu.
    QAction* LatinTypingAction() const { return latinTyping_; }
    QAction* PasteAksaraAction() const { return pasteAksara_; }
    // Find and replace (Ctrl+F, Ctrl+H, F3, Shift+F3), the help (F1), the
    // text as a picture or a PDF: none changes the window until it is used.
    FindBar* Find() const { return findBar_; }
    PictureCommands* Pictures() const { return pictures_; }
    QAction* HelpAction() const { return help_; }

    void FormCreate(QObject* Sender);
    void TntButtonClick(QObject* Sender);
    void btAClick(QObject* Sender);
    void btIClick(QObject* Sender);
    void btKlipClick(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    // Converts the clipboard's Latin and puts it in at the caret.
    void PasteAksara();
    // Puts the Latin reading of the selection, or of the whole text, on the clipboard.
    void CopyReading();
    void UpdateStatus();
    // The count of characters and words, of the selection or of the text.
    void UpdateCount();

    void SetCaption(keyboard::Key key, const QString& caption) override;
    void Click(keyboard::Key key) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<TTntButton*, keyboard::KeyCount> keys_{};
    std::vector<QWidget*> controls_;
    QScrollArea* scroll_ = nullptr;
    StatusLine* status_ = nullptr;
    QAction* latinTyping_ = nullptr;
    QAction* pasteAksara_ = nullptr;
    QAction* copyReading_ = nullptr;
    QAction* help_ = nullptr;
    FindBar* findBar_ = nullptr;
    PictureCommands* pictures_ = nullptr;
    QTimer* countDue_ = nullptr;
    bool outerSizeApplied_ = false;
    bool shown_ = false;
    bool sampleUntouched_ = false;
};
