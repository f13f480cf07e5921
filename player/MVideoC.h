#pragma once
#include <QRect>
#include <QWidget>

#include "player/MVideo.h"

// The raster surface: paints 32-bit RGB frames that the video graph already scaled to the area,
// wrapping the frame's own pixels for the length of one paint instead of copying them.
// Thread: GUI thread only.
class MVideoC : public QWidget, public MVideo {
    Q_OBJECT
public:
    explicit MVideoC(QWidget* parent = nullptr);

    void SetGeometry(QPoint position, QSize size) override;
    QWidget* Widget() override { return this; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect target_;  // from the last SetGeometry: origin 0,0 and the widget's size
};
