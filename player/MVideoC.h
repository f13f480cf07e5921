#pragma once
#include <QImage>
#include <QRect>
#include <QWidget>

#include "media/PictureConverter.h"
#include "player/MVideo.h"

// The raster surface: paints frames that the video graph already scaled to the area. A 4:2:0 frame
// is turned into RGB once, when it is first painted, into one image kept for the next paints; an
// rgb32 frame is drawn from its own pixels, wrapped for the length of one paint.
// Thread: GUI thread only.
class MVideoC : public QWidget, public MVideo {
    Q_OBJECT
public:
    explicit MVideoC(QWidget* parent = nullptr);

    void SetGeometry(QPoint position, QSize size) override;
    QWidget* Widget() override { return this; }
    void SetFrame(AVFrame* frame) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect target_;  // from the last SetGeometry: origin 0,0 and the widget's size
    PictureConverter converter_;
    QImage rgb_;              // the current frame in RGB, when it came in planes
    bool converted_ = false;  // rgb_ holds the current frame
};
