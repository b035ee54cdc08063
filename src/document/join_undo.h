#pragma once

// The joins in Qt's undo history. Moving a join is part of the edit that
// made it necessary: it joins that edit's undo step and adds none. While the
// user can redo nothing may move, as any change would end redo; so where a
// join must move then, the steps to redo are made again on settled joins.

#include <QTextCursor>
#include <functional>

class JoinedText;

class JoinUndo {
public:
    explicit JoinUndo(JoinedText& text)
        : text_(text) {}

    // The joins' own edit, in the last undo step; a text with no history
    // gets none, and an unmodified text stays so.
    void MoveJoins(const std::function<void(QTextCursor&)>& edit);

    // Takes the steps to redo out of Qt's history as changes of the text,
    // has `settleAll` settle every join before and after each as it makes
    // them again, and undoes them, so that they can be redone as before and
    // each comes back with its joins right.
    void Rebase(const std::function<void()>& settleAll);

private:
    JoinedText& text_;
};
