#pragma once

// What every target shares: a broken promise stops the fuzzer, with the
// promise named, and bytes read as the text or keys they stand for.

#include "../latin_spellings.h"
#include "aksara_qt/aksara_qt.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#define REQUIRE(condition)                                                                                   \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);                     \
            __builtin_trap();                                                                                \
        }                                                                                                    \
    } while (false)

// Pairs of bytes as UTF-16LE code units, lone surrogates and NUL included.
inline QString Utf16(const std::uint8_t* data, std::size_t size) {
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text[qsizetype(i / 2)] = QChar(char16_t(data[i] | data[i + 1] << 8));
    }
    return text;
}

// Bytes as keys typed, each picking one of spellings::Keys; without `bars`,
// the bar, which comes last, is left out.
inline QString Keyed(const std::uint8_t* data, std::size_t size, bool bars) {
    const std::size_t count = std::size(spellings::Keys) - (bars ? 0 : 1);
    QString latin;
    for (std::size_t i = 0; i < size; ++i) {
        const std::u16string_view key = spellings::Keys[data[i] % count];
        latin += QString::fromUtf16(key.data(), qsizetype(key.size()));
    }
    return latin;
}
