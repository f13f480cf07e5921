/*
 * Shows a text label over its parent, sized to the text and the room there, and hides it when a
 * single-shot timer runs out.
 */
#include "player/MNotice.h"

#include <algorithm>

namespace {
constexpr int kTop = 48;     // below the head bar
constexpr int kMargin = 16;  // to the sides of the player area
}  // namespace

MNotice::MNotice(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("notice"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(
        QStringLiteral("background: rgba(0, 0, 0, 70%); color: #FFF; border-radius: 5px; "
                       "padding: 8px 14px; font-size: 14px"));
    timer_.setSingleShot(true);
    timer_.setInterval(kShownMs);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void MNotice::Say(const QString& text) {
    setText(text);
    // After setText, because the size is computed from the new text.
    Place();
    show();
    raise();
    // Starting a running timer restarts it, so an earlier notice cannot cut this one short.
    timer_.start();
}

void MNotice::Place() {
    const QWidget* area = parentWidget();
    if (!area) return;
    // A 400 wide area leaves 368; a 60 wide one would leave 28 and gets 50.
    const int room = std::max(area->width() - 2 * kMargin, 50);
    const int w = std::min(sizeHint().width(), room);
    const int h = heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height();
    setGeometry((area->width() - w) / 2, kTop, w, h);
}
