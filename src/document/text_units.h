#pragma once

// The code units the text model treats with care, and a change of a text
// as one replacement. No document here.

#include <QString>
#include <QStringView>

constexpr char16_t LineSeparator = 0x2028;

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

// QTextDocument turns these into paragraph breaks; inside the text they
// stand as a U+2028 marked with the code unit.
bool IsStandIn(char16_t u);
// Code units that Qt's own insertion would not keep as they are.
bool IsSpecial(QChar c);
bool HasSpecial(QStringView text);
// Lone CR and lone LF become CR LF, as the document reads them back.
QString NormalizeBreaks(QStringView text);
// The same, given back shared rather than copied when it holds no lone CR or
// LF, as most text does, so that a long paste is not held twice.
QString NormalizeBreaks(const QString& text);

// Where to cut a long run at about `at` (from < at): after a space if one is
// near, else between two characters as a person sees them.
qsizetype CutNear(QStringView text, qsizetype from, qsizetype at);

// A change of the text: `removed` code units at `index` give way to
// `inserted`.
struct TextChange {
    qsizetype index;
    qsizetype removed;
    QString inserted;
};
// The one replacement that makes `after` of `before`; never cuts a CR LF
// in two.
TextChange Difference(QStringView before, QStringView after);
