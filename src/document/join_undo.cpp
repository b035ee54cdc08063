// Keeping the joins' moves out of the undo steps the user sees.

#include "join_undo.h"

#include "joined_text.h"

#include <QTextDocument>
#include <vector>

void JoinUndo::MoveJoins(const std::function<void(QTextCursor&)>& edit) {
    QTextDocument* doc = text_.Document();
    const bool modified = doc->isModified();
    // Both states are read before the edit, which changes them.
    const bool history = doc->isUndoAvailable();
    QTextCursor cursor(doc);
    if (history) {
        cursor.joinPreviousEditBlock();
    } else {
        cursor.beginEditBlock();
    }
    edit(cursor);
    cursor.endEditBlock();
    if (!history) {
        // With nothing to join, the edit would become an undo step of its own, so the stacks are
        // emptied again.
        doc->clearUndoRedoStacks();
    }
    if (!modified) {
        doc->setModified(false);
    }
}

void JoinUndo::Rebase(const std::function<void()>& settleAll) {
    QTextDocument* doc = text_.Document();
    const bool modified = doc->isModified();
    std::vector<TextChange> redo;
    QString before = text_.Text();
    int steps = 0; // Qt counts commands, not the steps the user sees
    // Each step is kept as a text difference, because the first change settleAll makes ends redo.
    for (; doc->isRedoAvailable(); ++steps) {
        doc->redo();
        QString after = text_.Text();
        redo.push_back(Difference(before, after));
        before = std::move(after);
    }
    for (int i = 0; i < steps; ++i) {
        doc->undo();
    }
    settleAll();
    int made = 0;
    for (const TextChange& change : redo) {
        // A step that left the text as it was is not made again, so `made`, not `steps`, is how
        // many to undo below.
        if (change.removed > 0 || !change.inserted.isEmpty()) {
            text_.Rewrite(change);
            settleAll();
            ++made;
        }
    }
    for (int i = 0; i < made; ++i) {
        doc->undo();
    }
    if (!modified) {
        doc->setModified(false);
    }
}
