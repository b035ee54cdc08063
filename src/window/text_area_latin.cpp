// The Latin typing hook of the text area: typed Latin letters become Aksara
// Sunda, and Backspace and Delete edit a word's Latin reading.

#include "aksara/at_caret.h"
#include "aksara_qt/aksara_qt.h"
#include "text_area.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <optional>

namespace {

// Backspace or Delete as the Latin mode takes them: plain, or with Shift.
std::optional<aksara::WordAction> LatinDeletion(const QKeyEvent* event) {
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) {
        return std::nullopt;
    }
    if (event->key() == Qt::Key_Backspace) {
        return aksara::WordAction::Backspace;
    }
    if (event->key() == Qt::Key_Delete) {
        return aksara::WordAction::Delete;
    }
    return std::nullopt;
}

} // namespace

bool TTntMemo::LatinKey(const QKeyEvent* event) {
    if (TypesText(event)) {
        TypeLatin(event->text());
        return true;
    }
    const std::optional<aksara::WordAction> deletion = LatinDeletion(event);
    if (!deletion || textCursor().hasSelection()) {
        return false;
    }
    // Backspace and Delete take back a Latin letter of the word; where the
    // word is not as the rules write it, they do what they always do.
    pieces_.Sync();
    QTextCursor cursor = textCursor();
    const std::optional<aksara::KeyEdit> edit = SelectLatinEdit(cursor, *deletion, 0);
    if (!edit) {
        return false;
    }
    pieces_.Edit(cursor).Insert(aksara::QtView(edit->insert));
    cursor.setPosition(pieces_.Walk(cursor.position(), edit->caret - std::ptrdiff_t(edit->insert.size())));
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

// One key (or one input-method commit) is one undoable edit; what each key
// does at the caret is the core's to say.
void TTntMemo::TypeLatin(QStringView keys) {
    pieces_.Sync();
    QTextCursor cursor = textCursor();
    {
        TextEdit step = pieces_.Edit(cursor);
        step.Remove();
        qsizetype i = 0;
        while (i < keys.size()) {
            // Breaks and their stand-ins go in as a run, as the text takes CR LF as one break.
            if (IsSpecial(keys[i])) {
                qsizetype end = i;
                while (end < keys.size() && IsSpecial(keys[end])) {
                    ++end;
                }
                step.Insert(keys.mid(i, end - i));
                i = end;
                continue;
            }
            char32_t key = keys[i].unicode();
            qsizetype length = 1;
            if (keys[i].isHighSurrogate() && i + 1 < keys.size() && keys[i + 1].isLowSurrogate()) {
                key = QChar::surrogateToUcs4(keys[i], keys[i + 1]);
                length = 2;
            }
            i += length;
            const std::optional<aksara::KeyEdit> edit =
                SelectLatinEdit(cursor, aksara::WordAction::Type, key);
            step.Insert(aksara::QtView(edit->insert));
            cursor.setPosition(
                pieces_.Walk(cursor.position(), edit->caret - std::ptrdiff_t(edit->insert.size())));
        }
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Selects what the Latin mode's edit at the cursor replaces, and returns the
// edit; nothing for Backspace or Delete outside a word.
std::optional<aksara::KeyEdit> TTntMemo::SelectLatinEdit(QTextCursor& cursor, aksara::WordAction action,
                                                         char32_t key) const {
    const int position = cursor.position();
    bool wholeBefore = false;
    bool wholeAfter = false;
    const QString before = pieces_.LineBefore(position, aksara::KeyReach, &wholeBefore);
    const QString after = pieces_.LineAfter(position, aksara::KeyReach, &wholeAfter);
    std::optional<aksara::KeyEdit> edit =
        aksara::KeyAtCaret(aksara::View(before), aksara::View(after), wholeBefore, wholeAfter, action, key);
    if (edit) {
        cursor.setPosition(pieces_.Walk(position, -edit->removeBefore));
        cursor.setPosition(pieces_.Walk(position, edit->removeAfter), QTextCursor::KeepAnchor);
    }
    return edit;
}

void TTntMemo::SetLatinTyping(bool on) {
    if (latinTyping_ != on) {
        latinTyping_ = on;
        emit LatinTypingChanged(on);
    }
}
