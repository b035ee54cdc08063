#pragma once

// Latin Sundanese to Aksara Sunda and back, in one pass each. Anything that is
// not a Latin letter, a digit or a character of the script passes through
// unchanged, so line breaks, punctuation and other scripts arrive as they came.

#include <QString>
#include <QStringView>

namespace aksara {

// Latin to Aksara Sunda: case-insensitive; é may come precomposed, as e with a
// combining acute, or as e followed by a backtick; digit runs go between bars.
QString ToAksara(QStringView latin);

// Aksara Sunda read as lower-case Latin. Bars around digits are dropped.
QString ToLatin(QStringView script);

} // namespace aksara
