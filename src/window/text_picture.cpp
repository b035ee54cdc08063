/*
 * Turns text into wrapped lines in the design's Sundanese face and paints them into images or onto
 * the pages of a paged device. Both ways use one flat list of lines from LayOut and one height for
 * every line from LineHeight, and the caller counts out the y that DrawLine paints at. They differ
 * in how they cut the list: TextPictures takes runs of a fixed number of lines, while PrintText
 * opens a page when the next line would not fit. PictureFile only makes names.
 */
#include "text_picture.h"

#include "fonts.h"

#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace {

QFont PictureFont(int pixels) {
    return DesignFont("Sundanese Unicode", pixels);
}

// One laid-out line: its paragraph's layout and its number there.
struct Line {
    // Lines of one paragraph share its layout, which must live until the last of them is drawn.
    std::shared_ptr<QTextLayout> layout;
    int number;
};

// The paragraphs of a text, each laid out at `width`; a line break is CR LF,
// CR or LF (or the paragraph separator), as the text area reads them.
std::vector<Line> LayOut(const QString& text, const QFont& font, qreal width) {
    std::vector<Line> lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qsizetype start = 0;
    const qsizetype n = text.size();
    // With <= an empty text still gives one empty line, and so one picture.
    while (start <= n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n' && text[end] != QChar(0x2029)) {
            ++end;
        }
        auto layout = std::make_shared<QTextLayout>(text.mid(start, end - start), font);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
        }
        layout->endLayout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            lines.push_back({layout, i});
        }
        if (end >= n) {
            break;
        }
        // In "a\r\nb" the break is at 1 and the next paragraph starts at 3, so CR LF makes no
        // empty line between them.
        start = end + (text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n' ? 2 : 1);
        // A break at the very end starts no line worth a picture.
        if (start == n) {
            break;
        }
    }
    return lines;
}

qreal LineHeight(const QFont& font) {
    return QFontMetricsF(font).lineSpacing();
}

void DrawLine(QPainter& painter, const Line& line, qreal x, qreal y) {
    const QTextLine textLine = line.layout->lineAt(line.number);
    // The line's own y in its layout is taken off, so its top lands at y.
    textLine.draw(&painter, QPointF(x, y - textLine.y()));
}

} // namespace

QList<QImage> TextPictures(const QString& text, const PictureOptions& options) {
    const QFont font = PictureFont(options.pixels);
    const std::vector<Line> lines = LayOut(text, font, options.width);
    const qreal height = LineHeight(font);
    // A line height of 50 with the default options gives (4000 - 32) / 50, so 79 lines. At least
    // one line is taken, or the loop below would not advance.
    const int perPicture = std::max(1, int((options.mostHeight - 2 * options.margin) / height));
    QList<QImage> pictures;
    for (std::size_t first = 0; first < lines.size(); first += std::size_t(perPicture)) {
        const std::size_t count = std::min(lines.size() - first, std::size_t(perPicture));
        const QSize size(options.width + 2 * options.margin,
                         int(std::ceil(count * height)) + 2 * options.margin);
        QImage image(size * options.scale, QImage::Format_ARGB32_Premultiplied);
        // The painter then works in unscaled units: 697 wide by default, over 1394 pixels.
        image.setDevicePixelRatio(options.scale);
        image.fill(options.transparent ? QColor(Qt::transparent) : QColor(Qt::white));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::black);
        for (std::size_t i = 0; i < count; ++i) {
            DrawLine(painter, lines[first + i], options.margin, options.margin + qreal(i) * height);
        }
        painter.end();
        pictures << image;
    }
    return pictures;
}

bool PrintText(const QString& text, QPagedPaintDevice& device, int pixels) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // The design's pixels are 1/96 inch: the same size on paper as on screen.
    const qreal scale = device.logicalDpiY() / 96.0;
    QFont font = PictureFont(pixels);
    // On a 1200 dpi device the scale is 12.5, so 32 pixels become 400.
    font.setPixelSize(std::max(1, int(std::lround(pixels * scale))));
    const QRectF page = QRectF(QPointF(0, 0), QSizeF(device.width(), device.height()));
    const std::vector<Line> lines = LayOut(text, font, page.width());
    const qreal height = LineHeight(font);
    qreal y = 0;
    for (const Line& line : lines) {
        // The y > 0 test lets a line taller than the page be drawn at its top instead of leaving
        // an empty page first.
        if (y + height > page.height() && y > 0) {
            device.newPage();
            y = 0;
        }
        DrawLine(painter, line, 0, y);
        y += height;
    }
    return painter.end();
}

QString PictureFile(const QString& path, int index) {
    if (index == 0) {
        return path;
    }
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    // "text.png" with index 1 gives "text-2.png", and "text" gives "text-2".
    const QString base = suffix.isEmpty() ? path : path.chopped(suffix.size());
    return QStringLiteral("%1-%2%3").arg(base).arg(index + 1).arg(suffix);
}
