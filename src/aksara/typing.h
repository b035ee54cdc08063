#pragma once

// Latin typed live: each key rewrites the end of the current word, so the
// text is Aksara Sunda at every moment and reads back as the Latin typed so
// far. Typing a word key by key gives the same script as converting it whole.

#include <QString>
#include <QStringView>

namespace aksara {

struct Edit {
    qsizetype remove = 0; // code units to take away just before the caret
    QString insert;       // what goes in their place
};

// What typing `key` does after `before` (the text up to the caret). Only the
// last few code units are looked at, so the cost never depends on the text.
Edit TypeStep(QStringView before, char32_t key);

} // namespace aksara
