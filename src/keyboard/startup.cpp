#include "startup.h"

namespace keyboard {

// clang-format off
const std::array<Key, StartupPressCount> StartupPresses = {
    // One letter for each Latin letter A to Z.
    Key::btA, Key::btBa, Key::btCa, Key::btDa, Key::btE, Key::btFa, Key::btGa, Key::btHa, Key::btI,
    Key::btJa, Key::btKa, Key::btLa, Key::btMa, Key::btNa, Key::btO, Key::btPa, Key::btQa, Key::btRa,
    Key::btSa, Key::btTa, Key::btU, Key::btVa, Key::btWa, Key::btXa, Key::btYa, Key::btZa,
    // Each sign after BA, then the remaining letters and the digits 1 to 9 and 0.
    Key::btBa, Key::btEh, Key::btBa, Key::btKal, Key::btBa, Key::btiKu, Key::btBa, Key::btKra,
    Key::btBa, Key::btKal, Key::btBa, Key::btCek, Key::btBa, Key::btSad, Key::btBa, Key::btYar,
    Key::btBa, Key::btPI, Key::btBa, Key::btPAE, Key::btBa, Key::btPU, Key::btBa, Key::btPE,
    Key::btBa, Key::btPO, Key::btBa, Key::btPEU,
    Key::btEU, Key::btAE, Key::btNga, Key::btNya, Key::btKha, Key::btSya,
    Key::btHij, Key::btDua, Key::btTil, Key::btOpa, Key::btLim, Key::btGen, Key::btTuj, Key::btDal,
    Key::btSal, Key::btSap,
};
// clang-format on

void FormCreate(KeyPad& keys, TextArea& text) {
    keys.FormReady = false;
    for (std::size_t i = 0; i < StartupPresses.size(); ++i) {
        if (i == StartupLineBreakAfter) {
            text.Append(QStringLiteral("\r\n"));
        }
        keys.Click(StartupPresses[i]);
    }
    keys.FormReady = true;
}

} // namespace keyboard
