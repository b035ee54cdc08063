#pragma once

// Latin Sundanese to Aksara Sunda and back, in one pass each. Anything that is
// not a Latin letter, a digit or a character of the script passes through
// unchanged, so line breaks, punctuation and other scripts arrive as they came.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace aksara {

// Latin to Aksara Sunda: case-insensitive, on the text composed (NFC); é may
// come precomposed, as e with a combining acute, or as e followed by a
// backtick; digit runs go between bars. A letter that keeps a combining mark
// is no letter of the alphabet and passes through as it came.
QString ToAksara(QStringView latin);

// Aksara Sunda read as lower-case Latin. Bars around digits are dropped. A
// character that cannot be read where it stands, such as a sign with no
// letter or a second vowel sign, is copied as it is.
QString ToLatin(QStringView script);

// The same for text that comes in pieces, as a long line streams through:
// each converts the start of its text that what follows cannot change,
// appends it to `out` and returns how many code units that took; the rest
// comes again at the front of the next piece. With `last`, all of it is
// converted. `number` carries a run of digits from one piece to the next.
qsizetype ToAksara(QStringView latin, bool last, bool& number, QString& out);
// The same, appended to `utf8` as UTF-8.
qsizetype ToAksara(QStringView latin, bool last, bool& number, QByteArray& utf8);
qsizetype ToLatin(QStringView script, bool last, QString& out);

} // namespace aksara
