#include "model/Ticker.h"

#include <QTimer>

Ticker::Ticker(bool manual, QObject* parent) : QObject(parent) {
    if (manual) return;
    timer = new QTimer(this);
    timer->setTimerType(Qt::VeryCoarseTimer);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &Ticker::Tick);
}

void Ticker::Start() {
    active = true;
    if (timer) timer->start();
}

void Ticker::Stop() {
    active = false;
    if (timer) timer->stop();
}

void Ticker::Advance(int count) {
    if (timer) return;
    for (int i = 0; i < count && active; ++i) emit Tick();
}
