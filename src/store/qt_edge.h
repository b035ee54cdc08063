#pragma once

// The store's Qt side sees Qt's text as the standard library's, with no
// copy, so the formats in draft_format.h and text_format.h are the one rule.

#include <QString>
#include <QStringView>
#include <string_view>

namespace store {

inline std::u16string_view View(QStringView text) {
    return {text.utf16(), std::size_t(text.size())};
}
// A copy unit for unit: QString::fromUtf16 would take a leading U+FEFF or
// U+FFFE for a byte order mark.
inline QString ToQString(std::u16string_view text) {
    return QStringView(text.data(), qsizetype(text.size())).toString();
}

} // namespace store
