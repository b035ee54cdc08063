#include "main_window.h"

#include "aksara_qt/aksara_qt.h"
#include "application.h"
#include "find_bar.h"
#include "help_page.h"
#include "keyboard/startup.h"
#include "picture_commands.h"
#include "text_io/count.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

namespace {

using keyboard::Key;

constexpr QPoint WindowPosition(47, 158);
// The frame the window manager draws included.
constexpr QSize OuterSize(1083, 588);
// How long the keys rest before the count follows them.
constexpr int CountDelayMs = 150;

} // namespace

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
        if (control != TntMemo1) {
            control->installEventFilter(this);
        }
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
    findBar_ = new FindBar(TntMemo1, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll_);
    layout->addWidget(findBar_);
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

    // Find, next and previous reach the text wherever the focus is; a next
    // with no search to go on opens the bar.
    struct CommandDef {
        QAction** action;
        const char* text;
        QKeySequence keys;
        std::function<void()> run;
    };
    QAction* find = nullptr;
    QAction* replace = nullptr;
    QAction* findNext = nullptr;
    QAction* findPrevious = nullptr;
    const CommandDef commands[] = {
        {&find, QT_TR_NOOP("Find…"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { findBar_->Open(false); }},
        {&replace, QT_TR_NOOP("Replace…"), QKeySequence(Qt::CTRL | Qt::Key_H),
         [this] { findBar_->Open(true); }},
        {&findNext, QT_TR_NOOP("Find next"), QKeySequence(Qt::Key_F3),
         [this] {
             if (!findBar_->FindNext() && !findBar_->isVisible()) {
                 findBar_->Open(false);
             }
         }},
        {&findPrevious, QT_TR_NOOP("Find previous"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
         [this] { findBar_->FindPrevious(); }},
        {&help_, QT_TR_NOOP("Help"), QKeySequence(Qt::Key_F1), [this] { ShowHelp(this); }},
    };
    QList<QAction*> menu{latinTyping_, pasteAksara_, copyReading_};
    for (const CommandDef& def : commands) {
        auto* action = new QAction(tr(def.text), this);
        action->setShortcut(def.keys);
        action->setShortcutVisibleInContextMenu(true);
        addAction(action);
        connect(action, &QAction::triggered, this, def.run);
        *def.action = action;
    }
    pictures_ = new PictureCommands(this);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    menu << find << replace << separator << pictures_->Actions() << help_;
    TntMemo1->SetMenuActions(menu);
    // Undo and redo reach the text wherever the focus is, and leave the focus
    // there; in the text area its own keys take them first.
    const std::pair<QList<QKeySequence>, void (TTntMemo::*)()> steps[] = {
        {{QKeySequence(Qt::CTRL | Qt::Key_Z)}, &TTntMemo::Undo},
        {{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         &TTntMemo::Redo},
    };
    for (const auto& [keys, run] : steps) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        addAction(action);
        connect(action, &QAction::triggered, TntMemo1, run);
    }

    // The start-up sample is the program's text, not the user's: no warning
    // about it until the user changes it. The document takes the sample as
    // the text area is shown, before the window's own Show.
    connect(TntMemo1, &TTntMemo::TextChanged, this, [this] {
        if (shown_) {
            sampleUntouched_ = false;
        }
    });
    connect(TntMemo1, &TTntMemo::LatinTypingChanged, this, &TForm1::UpdateStatus);
    connect(TntMemo1, &TTntMemo::cursorPositionChanged, this, &TForm1::UpdateStatus);
    connect(TntMemo1, &TTntMemo::TextChanged, this, &TForm1::UpdateStatus);
    // Counting a long text takes a while: it is done once the keys rest.
    countDue_ = new QTimer(this);
    countDue_->setSingleShot(true);
    countDue_->setInterval(CountDelayMs);
    connect(countDue_, &QTimer::timeout, this, &TForm1::UpdateCount);
    connect(TntMemo1, &TTntMemo::TextChanged, countDue_, qOverload<>(&QTimer::start));
    connect(TntMemo1, &TTntMemo::selectionChanged, countDue_, qOverload<>(&QTimer::start));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if ((before == TntMemo1 || now == TntMemo1) && TntMemo1->SelLength() > 0) {
            countDue_->start();
        }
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

// The controls go after this, each handing the focus on as it goes: what
// follows the focus must not hear of it then.
TForm1::~TForm1() {
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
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

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // In the Latin mode a key that types, pressed on a button, is writing:
    // it goes to the text, at its caret. Space and Return still press.
    if (event->type() == QEvent::KeyPress && TntMemo1->LatinTyping() && TntMemo1->isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (TypesText(key) && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); })) {
            TntMemo1->setFocus(Qt::OtherFocusReason);
            QCoreApplication::sendEvent(TntMemo1, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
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
    UpdateCount();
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
    if (TntMemo1->Length() > 0) {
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

void TForm1::UpdateCount() {
    countDue_->stop();
    // The selection shows only while the text area has the focus; so does
    // its count (after Klip the whole text is selected, and not shown).
    const bool selection = TntMemo1->hasFocus() && TntMemo1->SelLength() > 0;
    const std::size_t from = selection ? std::size_t(TntMemo1->SelStart()) : 0;
    const std::size_t to =
        selection ? from + std::size_t(TntMemo1->SelLength()) : std::size_t(TntMemo1->Length());
    status_->ShowCount(text_io::Count(TntMemo1->View(from, to)), selection);
}

void TForm1::UpdateStatus() {
    bool whole = false;
    const QString before = TntMemo1->LineBeforeCaret(StatusReach, &whole);
    CaretStatus status = DescribeCaret(TntMemo1->LatinTyping(), before, whole);
    if (sampleUntouched_) {
        status.warning.clear();
    }
    status_->ShowCaretStatus(status);
}
