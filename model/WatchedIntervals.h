#pragma once
#include <QList>
#include <QPair>

// The stretches of a media item the user watched without seeking, in units of 5 seconds. A stretch
// counts once it lasts more than 5 seconds. GUI thread only.
class WatchedIntervals {
public:
    // From the decoder's per-second report: a report after a seek closes the running stretch first.
    void Playing(int second, bool afterSeek);
    // Closes the running stretch (the item is being closed) and returns to second 0.
    void Close();
    // Hands the collected pairs over and forgets them.
    QList<QPair<qint16, qint16>> Take();

    int Position() const { return position_; }
    const QList<QPair<qint16, qint16>>& Watched() const { return watched_; }
    // The closed stretches and the running one as it would close now: what a kill must not lose.
    QList<QPair<qint16, qint16>> SoFar() const;

private:
    void CloseStretch();

    int position_ = 0;
    int intervalStart_ = 0;
    QList<QPair<qint16, qint16>> watched_;
};
