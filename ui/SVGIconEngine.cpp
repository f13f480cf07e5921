/*
 * Draws an icon from SVG bytes, parsing them anew on each paint; pixmap() goes through paint(), so
 * both give the same picture.
 */
#include "ui/SVGIconEngine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

SVGIconEngine::SVGIconEngine(const QByteArray& svg) : svg_(svg) {}

void SVGIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) {
    QSvgRenderer renderer(svg_);
    renderer.render(painter, rect);
}

QPixmap SVGIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; zero makes them transparent wherever the SVG draws
    // nothing.
    image.fill(0);
    QPixmap pixmap = QPixmap::fromImage(image, Qt::NoFormatConversion);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
}

QIconEngine* SVGIconEngine::clone() const {
    // The caller owns the copy; QByteArray shares its data until one side changes it.
    return new SVGIconEngine(svg_);
}
