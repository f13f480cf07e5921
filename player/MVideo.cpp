#include "player/MVideo.h"

#include <QWidget>

namespace {
// n × num / den rounded to the nearest integer, halves up (all values are non-negative here).
int RoundedRatio(int64_t n, int64_t num, int64_t den) {
    return static_cast<int>((2 * n * num + den) / (2 * den));
}
}  // namespace

MVideo::~MVideo() = default;

void MVideo::SetGeometry(QPoint position, QSize size) {
    Widget()->setGeometry(QRect(position, size));
}

void MVideo::Show(int width, int height) {
    if (width > 0) {
        frame_.reset();
        width_ = width;
        height_ = height;
        Widget()->show();
        Widget()->update();
    } else {
        Widget()->hide();
    }
}

void MVideo::SetFrame(AVFrame* frame) {
    frame_.reset(frame);  // the surface owns it from here on
    Widget()->update();
}

QRect MVideo::Fit(QSize area, QSize video) {
    const int W = area.width(), H = area.height();
    const int w = video.width(), h = video.height();
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0) return QRect(0, 0, qMax(W, 0), qMax(H, 0));
    const int a = RoundedRatio(H, w, h);
    const int b = RoundedRatio(W, h, w);
    if (H < b) return QRect((W - a) / 2, 0, a, H);
    return QRect(0, (H - b) / 2, W, b);
}
