#pragma once

#include "controls.h"
#include "keyboard/key_table.h"
#include "status_line.h"
#include "text_area.h"

#include <QRect>
#include <QWidget>
#include <array>
#include <vector>

class QAction;
class QScrollArea;

enum class ControlClass { TTntButton, TTntMemo, TButton };

enum class ControlFont {
    Window, // "MS Sans Serif", 11 px
    Key,    // "Sundanese Unicode", 19 px
    Memo,   // "Sundanese Unicode", 32 px
    About,  // "MS Sans Serif", 13 px bold
};

class TForm1;
using ClickHandler = void (TForm1::*)(QObject* Sender);

// One row of the window's design. A key's name, caption and handler come from
// the key table. Words are English, translated where they are shown.
struct ControlDef {
    ControlClass cls;
    QRect geometry;
    keyboard::Key key;    // TTntButton rows
    const char* name;     // other rows
    const char* caption;  // TButton rows
    ClickHandler onClick; // TButton rows
    ControlFont font;
    const char* accessibleName; // other rows; a key is named by its character

    QString Name() const;
    QString Caption() const; // translated
    ClickHandler OnClick() const;
};

// In creation order, which is the tab order.
extern const std::array<ControlDef, 60> ControlTable;

// The area the controls cover; a smaller window scrolls.
constexpr QSize DesignSize(1025, 537);

QFont FontFor(ControlFont font);

// Where the window's frame goes: the design's place and size where they fit
// the screen's available area, otherwise moved and, if need be, shrunk into it.
QRect PlaceOnScreen(const QRect& design, const QRect& available);

class TForm1 : public QWidget, public keyboard::KeyPad {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    TTntMemo* TntMemo1 = nullptr;
    TButton* btKlip = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    TTntButton* KeyButton(keyboard::Key key) const { return keys_[size_t(key)]; }
    // Every control in creation order.
    const std::vector<QWidget*>& Controls() const { return controls_; }
    QScrollArea* ScrollArea() const { return scroll_; }
    StatusLine* Status() const { return status_; }
    // Ctrl+L, Ctrl+Shift+V and Ctrl+Shift+C; also in the text area's menu.
    QAction* LatinTypingAction() const { return latinTyping_; }
    QAction* PasteAksaraAction() const { return pasteAksara_; }
    QAction* CopyReadingAction() const { return copyReading_; }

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

    void SetCaption(keyboard::Key key, const QString& caption) override;
    void Click(keyboard::Key key) override;

protected:
    bool event(QEvent* event) override;

private:
    std::array<TTntButton*, keyboard::KeyCount> keys_{};
    std::vector<QWidget*> controls_;
    QScrollArea* scroll_ = nullptr;
    StatusLine* status_ = nullptr;
    QAction* latinTyping_ = nullptr;
    QAction* pasteAksara_ = nullptr;
    QAction* copyReading_ = nullptr;
    bool outerSizeApplied_ = false;
    bool shown_ = false;
    bool sampleUntouched_ = false;
};

// In English; tr() gives what the window shows.
extern const char* const WindowCaption;
extern const char* const AboutText;
extern const char* const CopiedMessage;
extern const char* const NotCopiedMessage;
extern const char* const ReadingCopiedMessage;
extern const char* const NothingToCopyMessage;
