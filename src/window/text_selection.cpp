/*
 * Puts the caret at the start, then stretches the cursor to the end in document positions, with
 * the anchor kept behind.
 */
#include "text_selection.h"

#include "text_area.h"

#include <QTextCursor>

void SelectText(TTntMemo& area, int start, int length) {
    area.SetSelStart(start);
    if (length <= 0) {
        return;
    }
    QTextCursor cursor = area.textCursor();
    cursor.setPosition(area.Pieces().DocumentPosition(start + length), QTextCursor::KeepAnchor);
    area.setTextCursor(cursor);
    area.ensureCursorVisible();
}
