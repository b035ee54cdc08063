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

class QAction;
class QScrollArea;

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
    // Ctrl+L and Ctrl+Shift+V; with Ctrl+Shift+C also in the text area's menu.
    QAction* LatinTypingAction() const { return latinTyping_; }
    QAction* PasteAksaraAction() const { return pasteAksara_; }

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
    bool eventFilter(QObject* watched, QEvent* event) override;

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
