#pragma once
#include <QColor>
#include <QList>
#include <QSlider>

#include "model/CourseItem.h"

// The program's slider (seek bar, volume, rate), painted by itself: a two-pixel band that shows the
// track, the part that may be reached (downloaded) and the part played, with a two-pixel gap where
// each chapter starts. Presses and drags never go past the reachable part. GUI thread only.
class WSlider : public QSlider {
    Q_OBJECT
public:
    explicit WSlider(QWidget* parent = nullptr);

    // The reachable share of the range: value / maximum (0 when the maximum is 0).
    void SetAvailable(int value);
    void SetChapters(const QList<Chapter>& list);

    double Available() const { return available_; }
    const QList<Chapter>& Chapters() const { return chapters_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QList<Chapter> chapters_;
    QColor trackColor_;
    QColor downloadedColor_;
    QColor playedColor_;
    double available_ = 1.0;
};
