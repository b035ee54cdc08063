#pragma once

// What the window's own commands need of the text area beyond its calls:
// selecting a range of code units. It rests on the text area's public calls
// only, so another text area need give no more than these.

class TTntMemo;

// Selects `length` code units from `start` (a CR LF counts two), the caret at
// the end, and scrolls it into view.
void SelectText(TTntMemo& area, int start, int length);
