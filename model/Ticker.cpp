/*
 * Passes on a one-second QTimer's timeout as Tick or, in a manual ticker, emits Tick from Advance;
 * a null timer_ is what tells the two apart.
 */
#include "model/Ticker.h"

#include <QTimer>

Ticker::Ticker(bool manual, QObject* parent) : QObject(parent) {
    if (manual) return;
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::VeryCoarseTimer);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &Ticker::Tick);
}

void Ticker::Start() {
    active_ = true;
    if (timer_) timer_->start();
}

void Ticker::Stop() {
    active_ = false;
    if (timer_) timer_->stop();
}

void Ticker::Advance(int count) {
    if (timer_) return;
    for (int i = 0; i < count && active_; ++i) emit Tick();
}
