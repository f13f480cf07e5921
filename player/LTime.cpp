/*
 * Shows the position, or after a click the time left, next to the duration. SetDuration only
 * stores the value and its format; the text changes with the next SetTime, which mouseReleaseEvent
 * also calls after switching.
 */
#include "player/LTime.h"

#include <QMouseEvent>
#include <QTime>

namespace {
QString Clock(int seconds, const QString& format) {
    // QTime wraps at midnight, so 86400 seconds would read as zero.
    return QTime(0, 0).addSecs(seconds).toString(format);
}
}  // namespace

LTime::LTime(QWidget* parent) : QLabel(QStringLiteral("00:00:00"), parent) {
    setFixedSize(110, 18);
    setContentsMargins(0, 0, 0, 0);
    setStyleSheet(QStringLiteral("font-size: 14px"));
}

QString LTime::FormatFor(int d) {
    if (d < 60) return QStringLiteral("ss");
    if (d < 600) return QStringLiteral("m:ss");
    if (d < 3600) return QStringLiteral("mm:ss");
    return QStringLiteral("h:mm:ss");
}

void LTime::SetDuration(int seconds) {
    duration_ = seconds;
    format_ = FormatFor(seconds);
}

void LTime::SetTime(int s) {
    second_ = s;
    // At 30 of 90 seconds the text is 0:30/1:30, or -1:00/1:30 for the time left.
    const int shown = remaining_ ? duration_ - s : s;
    setText((remaining_ ? QStringLiteral("-") : QString()) + Clock(shown, format_) + QLatin1Char('/') +
            Clock(duration_, format_));
}

void LTime::mousePressEvent(QMouseEvent* event) {
    // Kept here: a press that travels on to the player area would start moving the window.
    event->accept();
}

void LTime::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    remaining_ = !remaining_;
    SetTime(second_);
}
