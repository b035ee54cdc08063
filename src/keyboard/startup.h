#pragma once

#include "key_table.h"

namespace keyboard {

// StartUp for the Qt window: seeds every glyph key's caption and a two-line
// sample text while the window is still hidden.
void FormCreate(KeyPad& keys, TextArea& text);

} // namespace keyboard
