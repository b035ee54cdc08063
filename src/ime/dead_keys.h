#pragma once

// Dead keys and Compose before the word: a dead acute then e, or Compose, '
// and e, reach the word as é, the character the two make. The keys are X
// keysyms, whose values every input method framework shares; the character
// itself is made by the caller (from the base letter and a combining mark).

#include <cstdint>

namespace ime {

struct DeadStep {
    bool consumed = false; // the key only started a sequence
    char32_t base = 0;     // with `mark`: the sequence ended on this letter
    char32_t mark = 0;     // a combining mark, or 0 for a key that goes on as it is
};

class DeadKeys {
public:
    // `character` is what the key types on its own (0 for none); a modifier
    // pressed on its own leaves a sequence open.
    DeadStep Press(std::uint32_t keysym, char32_t character, bool modifier);

private:
    char32_t mark_ = 0;
    bool compose_ = false;
};

} // namespace ime
