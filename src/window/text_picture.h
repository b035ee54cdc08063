#pragma once

// The text as a picture or a PDF, for places with no Sundanese font: laid
// out in the Sundanese face at a chosen size, wrapped at a chosen width,
// with nothing but the text on the page.

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

class QPagedPaintDevice;

struct PictureOptions {
    int pixels = 32; // the glyphs' size, as the text area's
    int width = 665; // where lines wrap, as wide as the text area
    bool transparent = false;
    int margin = 16;
    // Drawn at twice the size, for screens and prints that are sharper.
    qreal scale = 2;
    // A taller text goes into more pictures, each of whole lines, so that
    // none is too tall for a viewer to open.
    int mostHeight = 4000;
};

// The pictures of a text: one, or several for a long text. Every one is
// `(width + 2 margins) × scale` pixels wide.
QList<QImage> TextPictures(const QString& text, const PictureOptions& options);

// The text on the pages of a printer or PDF, the font embedded; false when
// nothing could be drawn.
bool PrintText(const QString& text, QPagedPaintDevice& device, int pixels);

// Where the pictures of one export go: `name.png`, then `name-2.png` and on.
QString PictureFile(const QString& path, int index);
