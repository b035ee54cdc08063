#pragma once

#include <QFont>

// A font of the design, asked for by the name the design gives. Names that are
// not installed fall back through the font system to a sans-serif face.
inline QFont DesignFont(const char* family, int pixels, bool bold = false) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

inline QFont WindowFont() {
    return DesignFont("MS Sans Serif", 11);
}
