#pragma once
#include <QObject>

class QTimer;

// A one-second tick, with which the exam panel counts an attempt down and a retake wait. The
// ticks come from a very coarse timer; a test makes the ticker manual and advances it by hand, so
// that a timed attempt is checked without waiting its minutes. GUI thread only.
class Ticker : public QObject {
    Q_OBJECT
public:
    Ticker(bool manual, QObject* parent);

    void Start();
    void Stop();
    bool IsActive() const { return active_; }

    // Manual tickers only: `count` ticks, one after the other, while the ticker runs.
    void Advance(int count);

signals:
    void Tick();

private:
    QTimer* timer_ = nullptr;  // null for a manual ticker
    bool active_ = false;
};
