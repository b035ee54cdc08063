/*
 * Runs the shared StartUp on the Qt interfaces through two short-lived adapters.
 */
#include "startup.h"

#include "qt_edge.h"

namespace keyboard {

void FormCreate(KeyPad& keys, TextArea& text) {
    ButtonsEdge buttons(keys);
    TextEdge edge(text);
    StartUp(buttons, edge);
}

} // namespace keyboard
