#include "status_line.h"

#include "aksara/at_caret.h"
#include "aksara/inventory.h"
#include "aksara_qt/aksara_qt.h"
#include "text_io/count.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>

// The reading shows more of the line than the warning needs.
static_assert(StatusReach >= aksara::WarningReach);

CaretStatus DescribeCaret(bool latinTyping, QStringView lineBefore, bool whole) {
    CaretStatus status;
    status.mode = latinTyping ? StatusLine::tr("Latin: on (Ctrl+L)") : StatusLine::tr("Latin: off (Ctrl+L)");
    // A line cut short may start inside a syllable, on signs whose letter is
    // not shown: they are left out, not read as out of place.
    qsizetype from = 0;
    while (!whole && from < lineBefore.size() &&
           (aksara::IsMark(lineBefore[from].unicode()) || lineBefore[from].isLowSurrogate())) {
        ++from;
    }
    status.reading =
        StatusLine::tr("Reading: %1")
            .arg((whole ? QString() : QStringLiteral("…")) + aksara::ToLatin(lineBefore.sliced(from)));
    if (!lineBefore.isEmpty()) {
        const qsizetype last = lineBefore.size() - 1;
        const bool pair =
            last > 0 && lineBefore[last].isLowSurrogate() && lineBefore[last - 1].isHighSurrogate();
        status.character =
            aksara::Describe(pair ? QChar::surrogateToUcs4(lineBefore[last - 1], lineBefore[last])
                                  : lineBefore[last].unicode());
    }
    if (const std::optional<aksara::Finding> finding =
            aksara::WarningAtCaret(aksara::View(lineBefore), whole)) {
        status.warning = StatusLine::tr("Warning: %1").arg(aksara::Explain(*finding));
    }
    return status;
}

int ElidedLabel::Height() const {
    const QMargins margins = contentsMargins();
    return fontMetrics().height() + margins.top() + margins.bottom() + 2 * margin();
}

QString ElidedLabel::Lead() const {
    const qsizetype space = text().indexOf(u' ');
    return space < 0 ? text() : text().left(space + 1);
}

// Room for the lead and an ellipsis, or for the share: the layout takes from
// the other fields before it cuts into a lead.
QSize ElidedLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    const int extra = margins.left() + margins.right() + 2 * margin();
    if (share_ >= 0) {
        return {fontMetrics().horizontalAdvance(Lead()) + share_ * fontMetrics().averageCharWidth() + extra,
                Height()};
    }
    const int lead = fontMetrics().horizontalAdvance(Lead() + QChar(0x2026)) + 1;
    return {text().isEmpty() ? 0 : lead + extra, Height()};
}

QSize ElidedLabel::sizeHint() const {
    if (share_ >= 0) {
        return minimumSizeHint();
    }
    const QMargins margins = contentsMargins();
    return {
        std::max(fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 2 * margin(),
                 minimumSizeHint().width()),
        Height()};
}

QString ElidedLabel::Shown() const {
    const QString lead = Lead();
    const QFontMetrics metrics = fontMetrics();
    const int room = std::max(contentsRect().width() - 2 * margin() - metrics.horizontalAdvance(lead), 0);
    const QString rest = text().mid(lead.size());
    // Eliding shapes all it is given, at every repaint: a reading that keeps
    // its end is first tried on an end a little longer than the room. If that
    // loses well more than its first character, what is shown is what the
    // whole gives.
    if (mode_ == Qt::ElideLeft) {
        constexpr int Slack = 16;
        const qsizetype guess = 3 * qsizetype(room) / (2 * std::max(metrics.averageCharWidth(), 1)) + Slack;
        if (guess < rest.size()) {
            const QString end = rest.right(guess);
            const QString shown = metrics.elidedText(end, mode_, room);
            if (shown.size() + Slack < end.size()) {
                return lead + shown;
            }
        }
    }
    return lead + metrics.elidedText(rest, mode_, room);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawText(contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin())),
                     int(alignment()), Shown());
}

StatusLine::StatusLine(QWidget* parent)
    : QWidget(parent)
    , mode_(new QLabel(this))
    // The reading keeps its end, next to the caret, and takes the room left
    // over; a name or a warning keeps its start.
    , reading_(new ElidedLabel(Qt::ElideLeft, this, 10))
    , character_(new ElidedLabel(Qt::ElideRight, this))
    , warning_(new ElidedLabel(Qt::ElideRight, this))
    , count_(new QLabel(this)) {
    setObjectName(QStringLiteral("StatusLine"));
    setAccessibleName(tr("Status"));
    setFocusPolicy(Qt::NoFocus);
    mode_->setObjectName(QStringLiteral("StatusMode"));
    reading_->setObjectName(QStringLiteral("StatusReading"));
    character_->setObjectName(QStringLiteral("StatusCharacter"));
    warning_->setObjectName(QStringLiteral("StatusWarning"));
    count_->setObjectName(QStringLiteral("StatusCount"));
    // The labels' own words are what a screen reader speaks; each says what it is.
    // Script in the words comes from the Sundanese face by name, which spares
    // the font system a search for a fallback while the window opens.
    QFont font = this->font();
    font.setFamilies({font.family(), QStringLiteral("Sundanese Unicode")});
    setFont(font);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(16);
    layout->addWidget(mode_);
    layout->addWidget(reading_, 1);
    layout->addWidget(character_);
    layout->addWidget(warning_);
    layout->addWidget(count_);
    for (QLabel* label : std::initializer_list<QLabel*>{reading_, character_, warning_, mode_, count_}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void StatusLine::ShowCaretStatus(const CaretStatus& status) {
    mode_->setText(status.mode);
    reading_->setText(status.reading);
    character_->setText(status.character);
    warning_->setText(status.warning);
}

void StatusLine::Confirm(const QString& message) {
    warning_->setText(message);
}

// The count is the first to give way: in a narrow window the fields about
// the caret keep their room.
void StatusLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    count_->setVisible(width() >= CountRoom);
}

void StatusLine::ShowCount(const text_io::TextCount& count, bool selection) {
    const QString characters = QLocale().toString(qulonglong(count.characters));
    const QString words = QLocale().toString(qulonglong(count.words));
    count_->setText(selection ? tr("Selected: characters %1, words %2").arg(characters, words)
                              : tr("Characters %1, words %2").arg(characters, words));
}
