#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

#include "media/AvPtr.h"

class QWidget;

// The common part of the two video surfaces: the one frame on screen and the size announced by the
// player area. Not a widget itself; each surface also derives from its widget class.
// Thread: GUI thread only. Frames arrive through the queued Paint signal and belong to the surface.
class MVideo {
public:
    MVideo() = default;
    virtual ~MVideo();
    MVideo(const MVideo&) = delete;
    MVideo& operator=(const MVideo&) = delete;

    virtual void SetGeometry(QPoint position, QSize size);
    // Shown when width > 0 (the current frame is dropped, the size remembered), hidden otherwise.
    virtual void Show(int width, int height);
    // Takes the frame, frees the one shown before (painted or not) and schedules a repaint.
    virtual void SetFrame(AVFrame* frame);

    virtual QWidget* Widget() = 0;

    const AVFrame* Frame() const { return frame_.get(); }
    QSize FrameSize() const { return QSize(width_, height_); }

    // Where a video of size `video` goes inside an area of size `area`: the largest rectangle of the
    // video's aspect that fits, centred.
    static QRect Fit(QSize area, QSize video);

protected:
    FramePtr frame_;
    int width_ = 0;
    int height_ = 0;
};
