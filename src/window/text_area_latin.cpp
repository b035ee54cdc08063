// The Latin typing hook of the text area: typed Latin letters become Aksara
// Sunda, and Backspace and Delete edit a word's Latin reading.

#include "aksara/at_caret.h"
#include "aksara_qt/aksara_qt.h"
#include "text_area.h"

#include <QKeyEvent>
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

bool EndsLine(QChar c) {
    return aksara::EndsLine(c.unicode());
}

} // namespace

bool TTntMemo::LatinKey(const QKeyEvent* event) {
    if (TypesText(event)) {
        TypeLatin(event->text());
        return true;
    }
    const std::optional<aksara::WordAction> deletion = LatinDeletion(event);
    if (!deletion || !selection_.Empty()) {
        return false;
    }
    // Backspace and Delete take back a Latin letter of the word; where the
    // word is not as the rules write it, they do what they always do.
    const std::size_t caret = selection_.caret;
    const std::optional<aksara::KeyEdit> edit = LatinEdit(caret, *deletion, 0);
    if (!edit) {
        return false;
    }
    const std::size_t from = caret - std::size_t(edit->removeBefore);
    Edit(from, caret + std::size_t(edit->removeAfter), aksara::QtView(edit->insert), text::Run::None, 0,
         std::size_t(edit->caret));
    ensureCursorVisible();
    return true;
}

// One key (or one input-method commit) is one undoable edit; what each key
// does at the caret is the core's to say.
void TTntMemo::TypeLatin(QStringView keys) {
    const std::size_t oldCaret = selection_.caret;
    std::size_t caret = std::size_t(SelStart());
    {
        text::TextBuffer::Edit step = buffer_.Begin(selection_);
        step.Remove(caret, caret + std::size_t(SelLength()));
        qsizetype i = 0;
        while (i < keys.size()) {
            // Line breaks go in as they are, a run of them at once.
            if (EndsLine(keys[i])) {
                qsizetype end = i;
                while (end < keys.size() && EndsLine(keys[end])) {
                    ++end;
                }
                const QStringView run = keys.mid(i, end - i);
                step.Insert(caret, {reinterpret_cast<const char16_t*>(run.utf16()), std::size_t(run.size())});
                caret += std::size_t(run.size());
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
            const std::optional<aksara::KeyEdit> edit = LatinEdit(caret, aksara::WordAction::Type, key);
            const std::size_t from = caret - std::size_t(edit->removeBefore);
            step.Replace(from, caret + std::size_t(edit->removeAfter), edit->insert);
            caret = from + std::size_t(edit->caret);
        }
        step.SetAfter({caret, caret});
    }
    selection_ = {caret, caret};
    Changed(oldCaret);
}

// The Latin mode's edit at a position; nothing for Backspace or Delete
// outside a word.
std::optional<aksara::KeyEdit> TTntMemo::LatinEdit(std::size_t position, aksara::WordAction action,
                                                   char32_t key) const {
    bool wholeBefore = false;
    bool wholeAfter = false;
    const QString before = LineBefore(position, aksara::KeyReach, &wholeBefore);
    const QString after = LineAfter(position, aksara::KeyReach, &wholeAfter);
    return aksara::KeyAtCaret(aksara::View(before), aksara::View(after), wholeBefore, wholeAfter, action,
                              key);
}

void TTntMemo::SetLatinTyping(bool on) {
    if (latinTyping_ != on) {
        latinTyping_ = on;
        emit LatinTypingChanged(on);
    }
}
