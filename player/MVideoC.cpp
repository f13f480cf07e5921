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

void MVideoC::SetFrame(AVFrame* frame) {
    converted_ = false;
    MVideo::SetFrame(frame);
}

void MVideoC::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRect area = target_.isEmpty() ? rect() : target_;
    const QRect all(0, 0, width(), height());
    // Only graph output is drawn: rgb32, or 4:2:0 planes turned into RGB here. Any other layout (a
    // frame made for the other surface) would be read past its end as 4 bytes per pixel.
    if (frame_ && frame_->format == AV_PIX_FMT_RGB32 && frame_->data[0]) {
        const QImage image(frame_->data[0], frame_->width, frame_->height, frame_->linesize[0], QImage::Format_RGB32);
        p.drawImage(all, image);
        return;
    }
    if (frame_ && PictureConverter::Takes(frame_->format) && frame_->data[0]) {
        const QSize size(frame_->width, frame_->height);
        if (!converted_) {
            // swscale's vector converter writes rows in steps of 8 pixels: where a row's stride has no
            // room for the last step it left the last pixels unwritten, and at some widths it wrote past
            // the image. The rows get that room.
            const int padded = (size.width() + 15) & ~15;
            if (rgb_.width() != padded || rgb_.height() != size.height())
                rgb_ = QImage(padded, size.height(), QImage::Format_RGB32);
            converted_ = !rgb_.isNull() && converter_.Convert(frame_.get(), rgb_.bits(), int(rgb_.bytesPerLine()));
        }
        if (converted_) {
            p.drawImage(all, rgb_, QRect(QPoint(0, 0), size));
            return;
        }
    }
    p.fillRect(area, Qt::black);
}
