#pragma once

// The script's rules as the Qt side calls them. The rules take and give
// standard strings; Qt's text goes in without a copy, and what comes out
// becomes a QString with one copy, or is looked at in place.

#include "aksara/check.h"
#include "aksara/convert.h"
#include "aksara/typing.h"
#include "aksara/word_edit.h"

#include <QString>
#include <QStringView>
#include <string_view>
#include <vector>

namespace aksara {

inline std::u16string_view View(QStringView text) {
    return {text.utf16(), std::size_t(text.size())};
}
// Valid as long as the string it looks at.
inline QStringView QtView(std::u16string_view text) {
    return QStringView(text.data(), qsizetype(text.size()));
}
inline QString ToQString(std::u16string_view text) {
    return QtView(text).toString();
}

inline QString ToAksara(QStringView latin) {
    return ToQString(ToAksara(View(latin)));
}
inline QString ToLatin(QStringView script) {
    return ToQString(ToLatin(View(script)));
}
inline std::vector<Finding> Check(QStringView script) {
    return Check(View(script));
}
inline Edit TypeStep(QStringView before, char32_t key) {
    return TypeStep(View(before), key);
}
inline std::optional<WordEdit> EditWord(QStringView before, QStringView after, bool wholeBefore,
                                        bool wholeAfter, WordAction action, char32_t key = 0) {
    return EditWord(View(before), View(after), wholeBefore, wholeAfter, action, key);
}

// The finding in the language the program speaks.
QString Explain(const Finding& finding);

// "U+1B8A SUNDANESE LETTER KA", "U+002E FULL STOP": any code point with its
// Unicode name.
QString Describe(char32_t c);

} // namespace aksara
