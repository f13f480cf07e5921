#pragma once
#include <QByteArray>
#include <QIconEngine>

// An icon drawn from SVG text held in memory, so that the text can be rewritten (the volume level)
// without a file behind it.
class SVGIconEngine : public QIconEngine {
public:
    explicit SVGIconEngine(const QByteArray& svg);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    QByteArray svg_;  // shared with clones
};
