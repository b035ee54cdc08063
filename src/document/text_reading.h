#pragma once

// Reading a text model's code units out of its document: a range, or the
// few around a place that typing and the status line need, at a cost that
// depends only on what is read. Joins read as nothing, breaks as CR LF.

#include <QString>

class QTextDocument;

// The code units between two document positions.
QString RawText(const QTextDocument& document, int from, int to);
// The position `units` code units on from `position` (back, for a negative
// count) within its line: joins are passed over, as they hold none.
int Walk(QTextDocument& document, int position, qsizetype units);
// The line before (after) a position, at most `limit` code units of it;
// `whole` says whether that reaches the line's start (end).
QString LineBefore(const QTextDocument& document, int position, int limit, bool* whole);
QString LineAfter(const QTextDocument& document, int position, int limit, bool* whole);
