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
inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace store
