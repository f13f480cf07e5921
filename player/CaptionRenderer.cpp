#include "player/CaptionRenderer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {
const QColor kText(0xF5, 0xF5, 0xF5);
const QColor kBox(0, 0, 0, 184);

QTextCharFormat SpanFormat(const CueSpan& span) {
    QTextCharFormat format;
    if (span.style & CueSpan::Bold) format.setFontWeight(QFont::Bold);
    if (span.style & CueSpan::Italic) format.setFontItalic(true);
    if (span.style & CueSpan::Underline) format.setFontUnderline(true);
    return format;
}

// The direction of a cue's text from its first strong letter: Farsi or Arabic lines run right to
// left even in an English interface, and Latin ones left to right in a Farsi one.
Qt::LayoutDirection TextDirection(const QString& text) {
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}
}  // namespace

int CaptionRenderer::PixelSize(int height, int size) {
    // Shares of the picture's height, as players size their captions; a small window keeps them legible.
    static constexpr double kShares[] = {0.042, 0.052, 0.066};
    const double share = kShares[std::clamp(size, kSmall, kLarge) - 1];
    return std::clamp(static_cast<int>(std::lround(height * share)), 12, 72);
}

CaptionRenderer::Drawn CaptionRenderer::Render(const CaptionCue& cue, const QRect& picture, int floor, int size,
                                               qreal pixelRatio) {
    Drawn drawn;
    QString text = cue.text;
    if (text.trimmed().isEmpty() || picture.width() < 40 || picture.height() < 40) return drawn;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QFont font;
    font.setPixelSize(PixelSize(picture.height(), size));
    const QFontMetricsF metrics(font);
    const qreal padX = metrics.height() * 0.3;
    const qreal maxWidth = std::floor(picture.width() * kWidthShare - 2 * padX);

    const Qt::LayoutDirection direction = TextDirection(text);
    Qt::Alignment align = Qt::AlignHCenter;
    switch (cue.place.align) {
    case CuePlace::Align::Center:
        break;
    case CuePlace::Align::Start:
        align = Qt::AlignLeading;
        break;
    case CuePlace::Align::End:
        align = Qt::AlignTrailing;
        break;
    case CuePlace::Align::Left:
        align = Qt::AlignLeft | Qt::AlignAbsolute;
        break;
    case CuePlace::Align::Right:
        align = Qt::AlignRight | Qt::AlignAbsolute;
        break;
    }

    // Start and end follow the text's own direction; left and right are meant as seen.
    if (!(align & Qt::AlignAbsolute) && direction == Qt::RightToLeft && (align & (Qt::AlignLeft | Qt::AlignRight)))
        align ^= Qt::AlignLeft | Qt::AlignRight;
    const Qt::Alignment seen = (align & Qt::AlignHorizontal_Mask) | Qt::AlignAbsolute;

    QTextLayout layout(text, font);
    QTextOption option(seen);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QVector<QTextLayout::FormatRange> formats;
    for (const CueSpan& span : cue.spans) {
        if (span.from < 0 || span.length <= 0 || span.from + span.length > text.size()) continue;
        formats.append({span.from, span.length, SpanFormat(span)});
    }
    layout.setFormats(formats);
    layout.beginLayout();
    qreal y = 0, widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(maxWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    if (layout.lineCount() == 0) return drawn;

    // The block: as wide as its widest line plus the padding; each line's box hugs its own text.
    const qreal blockWidth = std::ceil(widest + 2 * padX);
    const qreal blockHeight = std::ceil(y);
    const qreal margin = std::max(4.0, picture.height() * 0.04);

    // Across: centred, or anchored at the cue's position by its alignment.
    qreal left = picture.left() + (picture.width() - blockWidth) / 2;
    if (cue.place.position != CuePlace::kAuto) {
        const qreal anchor = picture.left() + picture.width() * std::clamp<int>(cue.place.position, 0, 100) / 100.0;
        const bool fromLeft = seen & Qt::AlignLeft, fromRight = seen & Qt::AlignRight;
        left = fromLeft ? anchor : fromRight ? anchor - blockWidth : anchor - blockWidth / 2;
    }
    left = std::clamp(left, qreal(picture.left()), std::max(qreal(picture.left()), picture.right() + 1 - blockWidth));

    // Down: just above the floor, or where the cue's line asks, never below the floor.
    const qreal lowest = std::min<qreal>(floor, picture.bottom() + 1) - margin - blockHeight;
    qreal top = lowest;
    if (cue.place.line != CuePlace::kAuto) {
        const qreal lineHeight = metrics.height();
        if (cue.place.linePercent)
            top = picture.top() + picture.height() * std::clamp<int>(cue.place.line, 0, 100) / 100.0;
        else if (cue.place.line >= 0) top = picture.top() + margin + cue.place.line * lineHeight;
        else top = picture.bottom() + 1 - margin + (cue.place.line + 1) * lineHeight - blockHeight;
        top = std::min(top, lowest);
    }
    top = std::max(top, qreal(picture.top()));

    drawn.place = QRect(QPoint(int(std::floor(left)), int(std::floor(top))), QSize(int(blockWidth), int(blockHeight)));
    drawn.image = QImage(drawn.place.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    drawn.image.setDevicePixelRatio(pixelRatio);
    drawn.image.fill(Qt::transparent);
    QPainter p(&drawn.image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The layout ran at a width of maxWidth; the block is narrower, so lines are moved to where their
    // alignment puts them inside it.
    const qreal shift = -(maxWidth - (blockWidth - 2 * padX)) * ((seen & Qt::AlignRight)     ? 1.0
                                                                 : (seen & Qt::AlignHCenter) ? 0.5
                                                                                             : 0.0);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QRectF natural = line.naturalTextRect().translated(padX + shift, 0);
        if (natural.width() <= 0) continue;
        QPainterPath box;
        box.addRoundedRect(natural.adjusted(-padX, 0, padX, 0), padX * 0.6, padX * 0.6);
        p.fillPath(box, kBox);
    }
    p.setPen(kText);
    layout.draw(&p, QPointF(padX + shift, 0));
    return drawn;
}
