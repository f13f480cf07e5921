#pragma once
#include <QColor>
#include <QList>
#include <QSlider>
#include <QString>
#include <QVector>

#include "model/CourseItem.h"

// The program's slider (seek bar, volume, rate), painted by itself: a two-pixel band that shows the
// track, the part that may be reached (downloaded) and the part played, with a two-pixel gap where
// each chapter starts. Below the band a line of the same width marks what the learner watched before,
// so it never hides the downloaded part; above it a short tick stands for each note, whose text is
// the tick's tooltip. Presses and drags never go past the reachable part. GUI thread only.
class WSlider : public QSlider {
    Q_OBJECT
public:
    explicit WSlider(QWidget* parent = nullptr);

    // The reachable share of the range: value / maximum (0 when the maximum is 0).
    void SetAvailable(int value);
    void SetChapters(const QList<Chapter>& list);
    // Stretches already watched, in the slider's units (seconds of the seek bar), sorted.
    void SetWatched(const QVector<QPair<int, int>>& stretches);
    struct NoteMark {
        int at = 0;  // in the slider's units
        QString text;
    };
    void SetNotes(const QList<NoteMark>& notes);

    double Available() const { return available_; }
    const QList<Chapter>& Chapters() const { return chapters_; }
    const QVector<QPair<int, int>>& Watched() const { return watched_; }
    const QList<NoteMark>& Notes() const { return notes_; }
    // The text of the note ticks within a few pixels of column x, one per line; empty when none.
    QString NotesNear(int x) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QList<Chapter> chapters_;
    QVector<QPair<int, int>> watched_;
    QList<NoteMark> notes_;
    QColor watchedColor_;
    QColor noteColor_;
    QColor trackColor_;
    QColor downloadedColor_;
    QColor playedColor_;
    double available_ = 1.0;
};
