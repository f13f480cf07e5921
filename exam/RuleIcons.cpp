#include "exam/RuleIcons.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {
struct Glyph {
    const char* icon;
    const char* colour;
};

// U+E000 .. U+E004, in that order.
const Glyph kGlyphs[] = {
    {"rule_time", "#555"}, {"rule_preq", "#B05"}, {"rule_mark", "#555"}, {"rule_wait", "#555"}, {"rule_pass", "#098"},
};

// A PNG of the icon drawn in its colour, as a data address the rich-text engine reads itself.
QString Picture(int index, int pixels) {
    static QHash<int, QString> cache;
    const int key = index * 1000 + pixels;
    auto found = cache.constFind(key);
    if (found != cache.constEnd()) return *found;
    QFile file(QStringLiteral(":/img/%1.svg").arg(QLatin1String(kGlyphs[index].icon)));
    QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    svg.replace("#FFF", kGlyphs[index].colour);
    // Drawn at twice the size, so that it stays sharp on a screen scaled by two.
    QImage image(pixels * 2, pixels * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString tag = QStringLiteral(
                            "<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%2\" "
                            "style=\"vertical-align: middle\">")
                            .arg(QString::fromLatin1(png.toBase64()))
                            .arg(pixels);
    cache.insert(key, tag);
    return tag;
}
}  // namespace

namespace RuleIcons {

QString Inline(const QString& html, int pixels) {
    QString out;
    out.reserve(html.size());
    for (int i = 0; i < html.size(); ++i) {
        const int index = html.at(i).unicode() - 0xE000;
        if (index < 0 || index >= int(std::size(kGlyphs))) {
            out += html.at(i);
            continue;
        }
        out += Picture(index, pixels);
        // A line may break after a picture even inside a span that does not wrap: the space that
        // follows the icon becomes a non-breaking one, so that the icon stays with its words.
        if (i + 1 < html.size() && html.at(i + 1) == QLatin1Char(' ')) {
            out += QChar(0x00A0);
            ++i;
        }
    }
    return out;
}

}  // namespace RuleIcons
