/*
 * Walks the decoded text once, to turn the caret's character count into a code unit offset and to
 * count the characters that bound the anchor.
 */
#include "surrounding.h"

#include "text_io/utf.h"

namespace ime {

std::optional<Surrounding> ReadSurrounding(std::string_view utf8, std::size_t cursor, std::size_t anchor) {
    // UTF-8 never takes fewer bytes than UTF-16 takes units, so this is room enough.
    std::u16string text(utf8.size(), u'\0');
    long long bad = -1;
    text.resize(std::size_t(text_io::DecodeUtf8(reinterpret_cast<const unsigned char*>(utf8.data()),
                                                (long long)utf8.size(), text.data(), bad)));
    if (bad >= 0) {
        return std::nullopt;
    }
    // The caret's character, as a code unit offset; a pair is one character.
    std::size_t at = 0;
    std::size_t characters = 0;
    // Stays past the end if the walk never meets the caret.
    std::size_t split = text.size() + 1;
    for (;; ++characters) {
        if (characters == cursor) {
            split = at;
        }
        if (at == text.size()) {
            break;
        }
        // With a, a surrogate pair and b, caret 2 gives offset 3.
        at += text[at] >= 0xD800 && text[at] <= 0xDBFF ? 2 : 1;
    }
    if (split > text.size() || anchor > characters) {
        return std::nullopt;
    }
    Surrounding around;
    around.before = text.substr(0, split);
    around.after = text.substr(split);
    around.selection = anchor != cursor;
    return around;
}

} // namespace ime
