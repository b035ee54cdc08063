/*
 * Searches the text area from a bar and marks what it finds there, without taking the focus from
 * the bar's fields. From picks the starting point, Find searches and wraps round, and ShowFound
 * stores the match as a start and a length, where length 0 means no match. Any change of the text
 * runs Forget, so a stored match refers to the text as it stands. The event filter on the two
 * fields maps Enter and Escape to the same methods as the buttons.
 */
#include "find_bar.h"

#include "aksara/find.h"
#include "aksara_qt/aksara_qt.h"
#include "text_area.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>

FindBar::FindBar(TTntMemo* area, QWidget* parent)
    : QWidget(parent)
    , area_(area)
    , find_(new QLineEdit(this))
    , replace_(new QLineEdit(this))
    , replaceLabel_(new QLabel(tr("Replace with:"), this))
    , replaceOne_(new QPushButton(tr("Replace"), this))
    , replaceAll_(new QPushButton(tr("Replace all"), this))
    , message_(new QLabel(this)) {
    setObjectName(QStringLiteral("FindBar"));
    setAccessibleName(tr("Find"));
    // Script typed or pasted shows in the Sundanese face.
    QFont font = this->font();
    font.setFamilies({font.family(), QStringLiteral("Sundanese Unicode")});
    setFont(font);
    find_->setObjectName(QStringLiteral("FindText"));
    replace_->setObjectName(QStringLiteral("ReplaceText"));
    message_->setObjectName(QStringLiteral("FindMessage"));
    find_->setPlaceholderText(tr("Find (Latin or script)"));
    find_->setAccessibleName(tr("Find"));
    replace_->setAccessibleName(tr("Replace with"));
    find_->setClearButtonEnabled(true);
    message_->setTextFormat(Qt::PlainText);
    auto* previous = new QPushButton(tr("Previous"), this);
    auto* next = new QPushButton(tr("Next"), this);
    auto* close = new QPushButton(tr("Close"), this);
    previous->setToolTip(QStringLiteral("Shift+F3"));
    next->setToolTip(QStringLiteral("F3, Enter"));
    close->setToolTip(QStringLiteral("Esc"));
    auto* label = new QLabel(tr("Find:"), this);
    label->setBuddy(find_);
    replaceLabel_->setBuddy(replace_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{label, find_, previous, next, replaceLabel_, replace_, replaceOne_,
                                         replaceAll_, message_, close}) {
        // The message alone has a stretch, so it takes up the spare width and the fields and
        // buttons keep their places as it changes.
        layout->addWidget(widget, widget == message_ ? 1 : 0);
    }
    // Tab goes from the search to its replacement, as the two are filled in.
    setTabOrder(find_, replace_);
    replaceAll_->setToolTip(QStringLiteral("Ctrl+Enter"));
    find_->setMinimumWidth(180);
    replace_->setMinimumWidth(140);
    // textEdited reports the user's edits and not setText, so filling the field in Open starts no
    // search.
    connect(find_, &QLineEdit::textEdited, this, [this] {
        // As the search grows, the match grows where it stands.
        const int from = From(true);
        // With "ka" found at 10, typing an "n" searches forwards from 10 again, so "kan" at the
        // same place is found; from the match's end at 12 it would be missed.
        if (!find_->text().isEmpty()) {
            Find(from, false);
        } else {
            Say(QString());
            Forget();
        }
    });
    connect(previous, &QPushButton::clicked, this, &FindBar::FindPrevious);
    connect(next, &QPushButton::clicked, this, &FindBar::FindNext);
    connect(replaceOne_, &QPushButton::clicked, this, &FindBar::ReplaceOne);
    connect(replaceAll_, &QPushButton::clicked, this, &FindBar::ReplaceAll);
    connect(close, &QPushButton::clicked, this, &FindBar::Close);
    find_->installEventFilter(this);
    replace_->installEventFilter(this);
    // A found match stays marked only until the text changes.
    connect(area_, &TTntMemo::TextChanged, this, &FindBar::Forget);
    hide();
}

void FindBar::Open(bool replacing) {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{replaceLabel_, replace_, replaceOne_, replaceAll_}) {
        widget->setVisible(replacing);
    }
    // A selection of 1 to 200 units on one line becomes the search text. A longer one, or one with
    // a line break, leaves the previous search in the field.
    if (area_->SelLength() > 0 && area_->SelLength() <= 200) {
        const QString selected = area_->SelectedText();
        if (!selected.contains(u'\r') && !selected.contains(u'\n')) {
            find_->setText(selected);
        }
    }
    Say(QString());
    show();
    find_->setFocus(Qt::ShortcutFocusReason);
    // The old search is selected, so typing replaces it.
    find_->selectAll();
}

void FindBar::Close() {
    hide();
    // The match is selected before Forget sets its place to zero.
    if (foundLength_ > 0) {
        area_->Select(foundStart_, foundStart_ + foundLength_);
    }
    Forget();
    area_->setFocus(Qt::OtherFocusReason);
}

void FindBar::Forget() {
    foundStart_ = foundLength_ = 0;
    // Every edit comes here: a mark that is not there costs nothing to keep away.
    area_->ClearMark();
}

// With a match at 10 of length 3, searching on starts at 13 forwards and at 10 backwards, so the
// match itself is passed over. Without one, the ends of the selection, or the caret, serve the
// same way.
int FindBar::From(bool backwards) const {
    if (foundLength_ > 0) {
        return backwards ? foundStart_ : foundStart_ + foundLength_;
    }
    return backwards ? area_->SelStart() : area_->SelStart() + area_->SelLength();
}

void FindBar::Say(const QString& message) {
    message_->setText(message);
}

void FindBar::ShowFound(int start, int length) {
    // The text area's selection, drawn in the text's colours while the focus
    // is elsewhere, would cover a mark: the match is marked, and the caret
    // stands after it, until the bar closes and selects it.
    area_->SetSelStart(start + length);
    foundStart_ = start;
    foundLength_ = length;
    area_->Mark(start, length);
}

bool FindBar::Find(int from, bool backwards) {
    const aksara::Search search(aksara::View(find_->text()));
    // An empty search returns before any message or mark is touched.
    if (search.Empty()) {
        return false;
    }
    // A view and not a copy, so it must not be used once the text has changed. Find itself moves
    // just the caret and the mark.
    const std::u16string_view units = area_->View();
    std::optional<aksara::Match> match =
        backwards ? search.Before(units, std::size_t(from)) : search.After(units, std::size_t(from));
    Say(QString());
    if (!match) {
        // The second try covers the whole text and not merely the part before `from`. A sole match
        // at 5 of length 3 is searched on from 8, not found, and found again from 0, with the
        // message that the search went on from the start.
        match = backwards ? search.Before(units, units.size()) : search.After(units, 0);
        if (match) {
            Say(backwards ? tr("Went on from the end") : tr("Went on from the start"));
        }
    }
    if (!match) {
        Say(tr("Not found"));
        // A failed search also drops the old match, so the next one starts from the caret.
        Forget();
        return false;
    }
    ShowFound(int(match->position), int(match->length));
    return true;
}

bool FindBar::FindNext() {
    return Find(From(false), false);
}

bool FindBar::FindPrevious() {
    return Find(From(true), true);
}

bool FindBar::ReplaceOne() {
    const aksara::Search search(aksara::View(find_->text()));
    if (search.Empty()) {
        return false;
    }
    // Copied to locals, since the insertion changes the text and Forget then zeroes the fields.
    // Without a match, the selection is taken as the candidate.
    const int start = foundLength_ > 0 ? foundStart_ : area_->SelStart();
    const int length = foundLength_ > 0 ? foundLength_ : area_->SelLength();
    const std::optional<aksara::Match> match = search.After(area_->View(), std::size_t(start));
    // Replaced only when a fresh search from the same start gives the same start and length. A
    // selection that merely contains a match, or is none, is left alone and the call just moves to
    // the next match.
    if (match && int(match->position) == start && int(match->length) == length) {
        area_->Select(start, start + length);
        // The replacement is built from the match as well as the typed text, so it cannot be
        // inserted as typed.
        area_->InsertAtCaret(aksara::ToQString(search.Replacement(*match, aksara::View(replace_->text()))));
    }
    return FindNext();
}

int FindBar::ReplaceAll() {
    const aksara::Search search(aksara::View(find_->text()));
    if (search.Empty()) {
        return 0;
    }
    std::size_t count = 0;
    const std::u16string replaced = search.ReplaceAll(area_->View(), aksara::View(replace_->text()), count);
    // With no match the text is not set at all, so it gains no change and no undo step.
    if (count > 0) {
        const int caret = area_->SelStart();
        area_->SetText(aksara::ToQString(replaced));
        // The caret was read before the text was set. If it stood at 50 and the new text has 42
        // units, it goes to 42, the end.
        area_->SetSelStart(std::min<int>(caret, int(replaced.size())));
    }
    Say(tr("Replaced: %1").arg(count));
    return int(count);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the keypad carries a keypad modifier; with it removed, both Enter keys compare
        // alike.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
            Close();
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Ctrl+Enter counts in the replacement field alone; in the search field it falls through
        // to the field's own handling.
        if (enter && watched == replace_ && mods == Qt::ControlModifier) {
            ReplaceAll();
            return true;
        }
        // Shift+Enter goes backwards from either field. Plain Enter replaces in the replacement
        // field and searches on in the other. Returning true keeps the key from the field itself.
        if (enter && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
            if (watched == replace_ && mods == Qt::NoModifier) {
                ReplaceOne();
            } else if (mods == Qt::ShiftModifier) {
                FindPrevious();
            } else {
                FindNext();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
