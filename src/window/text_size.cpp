/*
 * Changes the text area's font size from shortcuts and zoom requests and keeps the choice in an
 * INI file. Shortcuts and the wheel go through Step, which picks an offered size, or straight to
 * SetPixels, where every change is clamped, applied and saved. The constructor restores a kept
 * size by the same call, so a value edited by hand is clamped too.
 */
#include "text_size.h"

#include "design.h"
#include "main_window.h"

#include <QAction>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <iterator>

namespace {

constexpr const char* SizeKey = "text/pixels";

} // namespace

TextSize::TextSize(TForm1* form, const QString& settingsFile)
    : QObject(form)
    , form_(form)
    , file_(settingsFile) {
    struct KeyDef {
        QList<QKeySequence> keys;
        int steps; // 0: the design's size
    };
    const KeyDef keys[] = {
        // Ctrl+= is Ctrl+plus without Shift, where plus shares its key.
        {{QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, 1},
        {{QKeySequence(QKeySequence::ZoomOut)}, -1},
        {{QKeySequence(Qt::CTRL | Qt::Key_0)}, 0},
    };
    for (const KeyDef& def : keys) {
        auto* action = new QAction(form);
        action->setShortcuts(def.keys);
        // The shortcuts work only once the action belongs to a widget.
        form->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, steps = def.steps] { steps == 0 ? SetPixels(Designed) : Step(steps); });
    }
    connect(form->TntMemo1, &TTntMemo::ZoomRequested, this, &TextSize::Step);
    const int kept = QSettings(file_, QSettings::IniFormat).value(QLatin1String(SizeKey), Designed).toInt();
    if (kept != Designed) {
        SetPixels(kept);
    }
}

void TextSize::Step(int steps) {
    const int* begin = std::begin(Steps);
    const int* end = std::end(Steps);
    // From the offered size nearest the one in use.
    const int* at = std::min_element(
        begin, end, [this](int a, int b) { return std::abs(a - pixels_) < std::abs(b - pixels_); });
    // A step past either end stays on the last size there.
    const std::ptrdiff_t index = std::clamp<std::ptrdiff_t>(at - begin + steps, 0, end - begin - 1);
    SetPixels(begin[index]);
}

void TextSize::SetPixels(int pixels) {
    // Steps must ascend, as its first and last entries are the bounds.
    pixels = std::clamp(pixels, Steps[0], Steps[std::size(Steps) - 1]);
    // The font is asked too, since pixels_ starts as Designed whatever the area shows.
    if (pixels == pixels_ && form_->TntMemo1->font().pixelSize() == pixels) {
        return;
    }
    pixels_ = pixels;
    QFont font = FontFor(ControlFont::Memo);
    font.setPixelSize(pixels);
    form_->TntMemo1->setFont(font);
    form_->TntMemo1->ensureCursorVisible();
    QSettings settings(file_, QSettings::IniFormat);
    // The design's size is kept as a missing entry, which reads back as Designed.
    if (pixels == Designed) {
        settings.remove(QLatin1String(SizeKey));
    } else {
        settings.setValue(QLatin1String(SizeKey), pixels);
    }
}

QString TextSize::DefaultSettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/merolipa/settings.ini");
}
