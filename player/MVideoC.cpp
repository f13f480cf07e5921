#include "player/MVideoC.h"

#include <QImage>
#include <QPainter>

MVideoC::MVideoC(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MVideoC::SetGeometry(QPoint position, QSize size) {
    target_ = QRect(QPoint(0, 0), size);
    MVideo::SetGeometry(position, size);
}

void MVideoC::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRect area = target_.isEmpty() ? rect() : target_;
    // Only graph output in rgb32 is drawn: a frame of another layout (one made for the other surface)
    // would be read past its end as 4 bytes per pixel.
    if (frame_ && frame_->format == AV_PIX_FMT_RGB32 && frame_->data[0]) {
        const QImage image(frame_->data[0], frame_->width, frame_->height, frame_->linesize[0], QImage::Format_RGB32);
        p.drawImage(QRect(0, 0, width(), height()), image);
    } else {
        p.fillRect(area, Qt::black);
    }
}
