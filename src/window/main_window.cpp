#include "main_window.h"

#include "aksara_qt/aksara_qt.h"
#include "application.h"
#include "fonts.h"
#include "keyboard/startup.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

const char* const WindowCaption =
    QT_TRANSLATE_NOOP("TForm1", "Merolipa Editor version 1.0 Beta, August 2011, by the Merolipa developers");
const char* const AboutText = QT_TRANSLATE_NOOP(
    "TForm1", "Merolipa Editor version 1.0 Beta by the Merolipa developers, contact e-mail: "
              "merolipa@example.org. To show Sundanese characters, please download and "
              "install a Sundanese Unicode TTF font first.");
const char* const CopiedMessage = QT_TRANSLATE_NOOP("TForm1", "Copied to the clipboard");
const char* const NotCopiedMessage = QT_TRANSLATE_NOOP("TForm1", "The text was not copied to the clipboard");
const char* const ReadingCopiedMessage = QT_TRANSLATE_NOOP("TForm1", "Latin reading copied to the clipboard");
const char* const NothingToCopyMessage = QT_TRANSLATE_NOOP("TForm1", "There is no text to copy");

namespace {

using keyboard::Key;

constexpr QPoint WindowPosition(47, 158);
// The frame the window manager draws included.
constexpr QSize OuterSize(1083, 588);

ControlDef KeyRow(Key key, int left, int top, int width, int height) {
    return {ControlClass::TTntButton,
            QRect(left, top, width, height),
            key,
            nullptr,
            nullptr,
            nullptr,
            ControlFont::Key,
            nullptr};
}

ControlDef MemoRow(const char* name, int left, int top, int width, int height, const char* accessibleName) {
    return {ControlClass::TTntMemo,
            QRect(left, top, width, height),
            Key{},
            name,
            nullptr,
            nullptr,
            ControlFont::Memo,
            accessibleName};
}

ControlDef ButtonRow(const char* name, int left, int top, int width, int height, const char* caption,
                     ClickHandler onClick, ControlFont font, const char* accessibleName) {
    return {ControlClass::TButton, QRect(left, top, width, height), Key{}, name, caption, onClick, font,
            accessibleName};
}

ClickHandler HandlerFor(keyboard::Handler handler) {
    switch (handler) {
    case keyboard::Handler::btAClick:
        return &TForm1::btAClick;
    case keyboard::Handler::btIClick:
        return &TForm1::btIClick;
    case keyboard::Handler::TntButtonClick:
        break;
    }
    return &TForm1::TntButtonClick;
}

} // namespace

// clang-format off
const std::array<ControlDef, 60> ControlTable = {
    KeyRow(Key::btGa, 448, 376, 89, 41),
    KeyRow(Key::btQa, 32, 328, 89, 41),
    KeyRow(Key::btKa, 736, 376, 89, 41),
    KeyRow(Key::btZa, 112, 424, 89, 41),
    KeyRow(Key::btJa, 640, 376, 89, 41),
    KeyRow(Key::btCa, 304, 424, 89, 41),
    KeyRow(Key::btNga, 288, 280, 89, 41),
    KeyRow(Key::btU, 592, 328, 89, 41),
    KeyRow(Key::btI, 688, 328, 81, 41),
    KeyRow(Key::btA, 64, 376, 89, 41),
    KeyRow(Key::btEU, 440, 280, 57, 41),
    KeyRow(Key::btE, 224, 328, 73, 41),
    KeyRow(Key::btO, 776, 328, 81, 41),
    KeyRow(Key::btAE, 384, 280, 49, 41),
    MemoRow("TntMemo1", 32, 24, 665, 241, QT_TRANSLATE_NOOP("TForm1", "Sundanese text")),
    KeyRow(Key::btDa, 256, 376, 89, 41),
    KeyRow(Key::btTa, 400, 328, 89, 41),
    KeyRow(Key::btNya, 504, 280, 89, 41),
    KeyRow(Key::btVa, 400, 424, 89, 41),
    KeyRow(Key::btFa, 352, 376, 89, 41),
    KeyRow(Key::btPa, 864, 328, 89, 41),
    KeyRow(Key::btNa, 592, 424, 89, 41),
    KeyRow(Key::btYa, 496, 328, 89, 41),
    KeyRow(Key::btMa, 688, 424, 89, 41),
    KeyRow(Key::btBa, 496, 424, 89, 41),
    KeyRow(Key::btSa, 160, 376, 89, 41),
    KeyRow(Key::btWa, 128, 328, 89, 41),
    KeyRow(Key::btLa, 832, 376, 89, 41),
    KeyRow(Key::btRa, 304, 328, 89, 41),
    KeyRow(Key::btKha, 792, 184, 89, 36),
    KeyRow(Key::btHa, 544, 376, 89, 41),
    KeyRow(Key::btXa, 208, 424, 89, 41),
    KeyRow(Key::btSad, 704, 104, 89, 41),
    KeyRow(Key::btYar, 704, 144, 89, 41),
    KeyRow(Key::btCek, 704, 184, 89, 41),
    KeyRow(Key::btSya, 792, 224, 89, 33),
    KeyRow(Key::btiKu, 704, 216, 89, 41),
    KeyRow(Key::btKra, 704, 64, 89, 41),
    KeyRow(Key::btKal, 704, 24, 89, 41),
    KeyRow(Key::btPAE, 304, 472, 89, 41),
    KeyRow(Key::btPU, 208, 472, 89, 41),
    KeyRow(Key::btPI, 112, 472, 89, 41),
    KeyRow(Key::btPEU, 688, 472, 89, 41),
    KeyRow(Key::btPE, 592, 472, 89, 41),
    KeyRow(Key::btPO, 496, 472, 89, 41),
    KeyRow(Key::btEh, 8, 280, 57, 41),
    KeyRow(Key::btHij, 864, 48, 41, 41),
    KeyRow(Key::btDua, 904, 48, 41, 41),
    KeyRow(Key::btTil, 944, 48, 41, 41),
    KeyRow(Key::btOpa, 864, 88, 41, 41),
    KeyRow(Key::btLim, 904, 88, 41, 41),
    KeyRow(Key::btGen, 944, 88, 41, 41),
    KeyRow(Key::btTuj, 864, 128, 41, 41),
    KeyRow(Key::btDal, 904, 128, 41, 41),
    KeyRow(Key::btSal, 944, 128, 41, 41),
    KeyRow(Key::btSap, 904, 168, 41, 41),
    KeyRow(Key::btSpasi, 400, 472, 89, 65),
    ButtonRow("btKlip", 928, 440, 89, 65, QT_TRANSLATE_NOOP("TForm1", "Copy to Clipboard"), &TForm1::btKlipClick,
              ControlFont::Window, QT_TRANSLATE_NOOP("TForm1", "Copy the whole text to the clipboard")),
    ButtonRow("Button1", 976, 0, 49, 25, QT_TRANSLATE_NOOP("TForm1", "About"), &TForm1::Button1Click,
              ControlFont::About, QT_TRANSLATE_NOOP("TForm1", "About Merolipa")),
    ButtonRow("Button2", 632, 0, 65, 25, QT_TRANSLATE_NOOP("TForm1", "CLEAR"), &TForm1::Button2Click,
              ControlFont::Key, QT_TRANSLATE_NOOP("TForm1", "Clear the text")),
};
// clang-format on

QString ControlDef::Name() const {
    return QString::fromLatin1(cls == ControlClass::TTntButton ? keyboard::KeyDef(key).name : name);
}

QString ControlDef::Caption() const {
    switch (cls) {
    case ControlClass::TTntButton:
        return QString::fromLatin1(keyboard::KeyDef(key).caption);
    case ControlClass::TButton:
        return TForm1::tr(caption);
    case ControlClass::TTntMemo:
        break;
    }
    return {};
}

ClickHandler ControlDef::OnClick() const {
    return cls == ControlClass::TTntButton ? HandlerFor(keyboard::KeyDef(key).handler) : onClick;
}

QFont FontFor(ControlFont font) {
    switch (font) {
    case ControlFont::Window:
        break;
    case ControlFont::Key:
        return DesignFont("Sundanese Unicode", 19);
    case ControlFont::Memo:
        return DesignFont("Sundanese Unicode", 32);
    case ControlFont::About:
        return DesignFont("MS Sans Serif", 13, true);
    }
    return WindowFont();
}

QRect PlaceOnScreen(const QRect& design, const QRect& available) {
    // Moved first, shrunk only where moving cannot make it fit.
    const QSize size = design.size().boundedTo(available.size());
    const int x =
        std::clamp(design.x(), available.left(), available.left() + available.width() - size.width());
    const int y =
        std::clamp(design.y(), available.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}

namespace {

// A plain widget reads as a filler to assistive technology; the main window is
// a window (a frame to AT-SPI). The text area reads its long paragraphs whole.
QAccessibleInterface* FormAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("TForm1") && object && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (className == QLatin1String("TTntMemo")) {
        return NewTextAreaAccessible(object);
    }
    return nullptr;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(FormAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr(WindowCaption));
    setFont(FontFor(ControlFont::Window));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    // A child of the window from the start, so the controls inherit the window
    // font as they are made.
    auto* client = new QWidget(this);
    client->setMinimumSize(DesignSize);
    client->setBackgroundRole(QPalette::Button);
    client->setAutoFillBackground(true);

    for (const ControlDef& def : ControlTable) {
        QWidget* control = nullptr;
        if (def.cls == ControlClass::TTntMemo) {
            TntMemo1 = new TTntMemo(client);
            control = TntMemo1;
        } else {
            TButton* button = def.cls == ControlClass::TTntButton ? new TTntButton(def.Caption(), client)
                                                                  : new TButton(def.Caption(), client);
            if (def.cls == ControlClass::TTntButton) {
                keys_[size_t(def.key)] = static_cast<TTntButton*>(button);
            }
            connect(button, &QAbstractButton::clicked, this,
                    [this, button, handler = def.OnClick()] { (this->*handler)(button); });
            control = button;
        }
        if (def.cls == ControlClass::TTntButton) {
            // A screen reader speaks the character, not the caption's glyph.
            const keyboard::TKeyDef& key = keyboard::KeyDef(def.key);
            control->setAccessibleName(QString::fromLatin1(key.charName));
            control->setAccessibleDescription(key.CodePoint());
            control->setToolTip(QStringLiteral("%1 (%2)").arg(QLatin1String(key.charName), key.CodePoint()));
        } else if (def.cls == ControlClass::TButton &&
                   !tr(def.accessibleName).contains(def.Caption(), Qt::CaseInsensitive)) {
            // A name holds what the button shows, so that one who sees the
            // caption can say it to speech input; the longer wording describes.
            control->setAccessibleName(def.Caption());
            control->setAccessibleDescription(tr(def.accessibleName));
        } else {
            control->setAccessibleName(tr(def.accessibleName));
        }
        control->setObjectName(def.Name());
        control->setGeometry(def.geometry);
        control->setFont(FontFor(def.font));
        controls_.push_back(control);
    }
    btKlip = client->findChild<TButton*>(QStringLiteral("btKlip"));
    Button1 = client->findChild<TButton*>(QStringLiteral("Button1"));
    Button2 = client->findChild<TButton*>(QStringLiteral("Button2"));

    // Controls keep their design places; a window smaller than the design scrolls.
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(client);
    // Below the design area, a line about the caret. It is short enough that
    // the design still fits the window's outer size in an ordinary frame.
    status_ = new StatusLine(this);
    status_->setFixedHeight(18);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll_);
    layout->addWidget(status_);

    struct ActionDef {
        QAction** action;
        const char* text;
        QKeySequence keys;
        void (TForm1::*run)();
    };
    const ActionDef actions[] = {
        {&latinTyping_, QT_TR_NOOP("Latin mode: type Latin as Aksara Sunda"),
         QKeySequence(Qt::CTRL | Qt::Key_L), nullptr},
        {&pasteAksara_, QT_TR_NOOP("Paste as Aksara Sunda"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
         &TForm1::PasteAksara},
        {&copyReading_, QT_TR_NOOP("Copy Latin reading"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
         &TForm1::CopyReading},
    };
    for (const ActionDef& def : actions) {
        auto* action = new QAction(tr(def.text), this);
        action->setShortcut(def.keys);
        action->setShortcutVisibleInContextMenu(true);
        addAction(action);
        if (def.run) {
            connect(action, &QAction::triggered, this, def.run);
        }
        *def.action = action;
    }
    latinTyping_->setCheckable(true);
    connect(latinTyping_, &QAction::toggled, TntMemo1, &TTntMemo::SetLatinTyping);
    connect(TntMemo1, &TTntMemo::LatinTypingChanged, latinTyping_, &QAction::setChecked);
    TntMemo1->SetMenuActions({latinTyping_, pasteAksara_, copyReading_});

    // The start-up sample is the program's text, not the user's: no warning
    // about it until the user changes it. The document takes the sample as
    // the text area is shown, before the window's own Show.
    connect(TntMemo1, &TTntMemo::TextChanged, this, [this] {
        if (shown_) {
            sampleUntouched_ = false;
        }
    });
    connect(TntMemo1, &TTntMemo::LatinTypingChanged, this, &TForm1::UpdateStatus);
    connect(TntMemo1, &QPlainTextEdit::cursorPositionChanged, this, &TForm1::UpdateStatus);
    connect(TntMemo1, &TTntMemo::TextChanged, this, &TForm1::UpdateStatus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && scroll_->widget()->isAncestorOf(now)) {
            scroll_->ensureWidgetVisible(now);
        }
    });

    // The first control in the tab order takes the focus when the window first
    // becomes active.
    controls_.front()->setFocus();
    move(WindowPosition);
    resize(OuterSize);
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::Show) {
        shown_ = true;
    }
    const bool handled = QWidget::event(event);
    // The frame's size is known only once the window manager has framed the
    // window; then the client area shrinks so that the frame fits the size.
    if (!outerSizeApplied_ && isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        const QSize frame = frameGeometry().size() - geometry().size();
        if (!frame.isNull()) {
            outerSizeApplied_ = true;
            const QRect outer =
                PlaceOnScreen(QRect(WindowPosition, OuterSize), screen()->availableGeometry());
            resize(outer.size() - frame);
            move(outer.topLeft());
        }
    }
    return handled;
}

void TForm1::SetCaption(Key key, const QString& caption) {
    KeyButton(key)->SetCaption(caption);
}

void TForm1::Click(Key key) {
    KeyButton(key)->click();
}

void TForm1::FormCreate(QObject*) {
    keyboard::FormCreate(*this, *TntMemo1);
    sampleUntouched_ = true;
    UpdateStatus();
}

void TForm1::TntButtonClick(QObject* Sender) {
    for (const keyboard::TKeyDef& def : keyboard::KeyTable) {
        if (KeyButton(def.key) == Sender) {
            keyboard::Press(def, *this, *TntMemo1);
            return;
        }
    }
}

void TForm1::btAClick(QObject*) {
    keyboard::Press(keyboard::KeyDef(Key::btA), *this, *TntMemo1);
}

void TForm1::btIClick(QObject*) {
    keyboard::Press(keyboard::KeyDef(Key::btI), *this, *TntMemo1);
}

void TForm1::btKlipClick(QObject*) {
    TntMemo1->SelectAll();
    // An empty text copies nothing, and the clipboard keeps what it had: a
    // confirmation would have the user paste that, believing it new.
    const char* message = NothingToCopyMessage;
    if (!TntMemo1->Text().isEmpty()) {
        message = TntMemo1->CopyToClipboard() ? CopiedMessage : NotCopiedMessage;
    }
    ShowMessage(tr(message));
}

void TForm1::Button1Click(QObject*) {
    ShowMessage(tr(AboutText));
}

void TForm1::Button2Click(QObject*) {
    TntMemo1->Clear();
}

void TForm1::PasteAksara() {
    const QString latin = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (!latin.isEmpty()) {
        TntMemo1->InsertAtCaret(aksara::ToAksara(latin));
    }
}

void TForm1::CopyReading() {
    const QString selected = TntMemo1->SelectedText();
    const QString source = selected.isEmpty() ? TntMemo1->Text() : selected;
    if (source.isEmpty()) {
        status_->Confirm(tr(NothingToCopyMessage));
        return;
    }
    const bool copied = SetClipboardText(aksara::ToLatin(source));
    status_->Confirm(tr(copied ? ReadingCopiedMessage : NotCopiedMessage));
}

void TForm1::UpdateStatus() {
    bool whole = false;
    const QString before = TntMemo1->LineBeforeCaret(StatusReach, &whole);
    CaretStatus status = DescribeCaret(TntMemo1->LatinTyping(), before, whole);
    if (sampleUntouched_) {
        status.warning.clear();
    }
    status_->Show(status);
}
