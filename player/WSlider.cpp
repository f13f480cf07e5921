#include "player/WSlider.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "core/BuildProfile.h"
#include "player/SClickable.h"

namespace {
// Halves away from zero.
int Round(double x) {
    return static_cast<int>(std::lround(x));
}
}  // namespace

WSlider::WSlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent),
      watchedColor_(QLatin1String(kBuild.accentColor)),
      noteColor_(QStringLiteral("#F2C94C")),
      trackColor_(QStringLiteral("#555")),
      downloadedColor_(QStringLiteral("#CCC")),
      playedColor_(QLatin1String(kBuild.accentColor)) {
    watchedColor_.setAlphaF(0.6);
    // Reached with Tab; the arrow keys then move it. A click leaves the focus with the window's keys.
    setFocusPolicy(Qt::TabFocus);
    // The style belongs to the slider so that it goes with it.
    auto* style = new SClickable;
    style->setParent(this);
    setStyle(style);
}

void WSlider::SetAvailable(int value) {
    available_ = maximum() == 0 ? 0.0 : double(value) / maximum();
    update();
}

void WSlider::SetChapters(const QList<Chapter>& list) {
    chapters_ = list;
    update();
}

void WSlider::SetWatched(const QVector<QPair<int, int>>& stretches) {
    watched_ = stretches;
    update();
}

void WSlider::SetNotes(const QList<NoteMark>& notes) {
    notes_ = notes;
    update();
}

QString WSlider::NotesNear(int x) const {
    const int m = std::max(maximum(), 1);
    QStringList near;
    for (const NoteMark& note : notes_)
        if (std::abs(Round(double(width()) * note.at / m) - x) <= 4) near << note.text;
    return near.join(QLatin1Char('\n'));
}

void WSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int top = height() / 2 - 1;
    const int m = maximum();
    const int reachable = Round(w * available_);
    const double unit = double(w) / (m >= 2 ? m : 1);
    const int played = Round(value() * unit);

    auto fill = [&](int from, int count, const QColor& color) {
        if (count > 0) painter.fillRect(from, top, count, 2, color);
    };
    // One stretch of the band from column `from`, `count` columns long, in its three layers.
    auto part = [&](int from, int count) {
        fill(from, count, trackColor_);
        fill(from, std::min(count, reachable - from), downloadedColor_);
        fill(from, std::max(std::min(count, played - from), 0), playedColor_);
    };
    int from = 0;
    for (const Chapter& chapter : chapters_) {
        const int mark = Round(chapter.time * unit);
        part(from, mark - from - 1);  // columns mark - 1 and mark stay empty: the chapter's gap
        from = mark + 1;
    }
    part(from, w - from);
    for (const auto& stretch : watched_) {
        const int a = Round(stretch.first * unit);
        const int count = Round(stretch.second * unit) - a;
        if (count > 0) painter.fillRect(a, top + 3, count, 2, watchedColor_);
    }
    for (const NoteMark& note : notes_) painter.fillRect(Round(note.at * unit) - 1, top - 6, 2, 5, noteColor_);

    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderHandle;
    option.activeSubControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

void WSlider::mousePressEvent(QMouseEvent* event) {
    // The part not yet downloaded cannot be reached; the press is taken and dropped.
    if (Round(event->localPos().x()) >= width() * available_) {
        event->accept();
        return;
    }
    QSlider::mousePressEvent(event);
}

void WSlider::mouseMoveEvent(QMouseEvent* event) {
    const double limit = width() * available_;
    if (event->localPos().x() <= limit) {
        QSlider::mouseMoveEvent(event);
        return;
    }
    QMouseEvent clamped(event->type(), QPointF(limit, 0), event->windowPos(), event->screenPos(), event->button(),
                        event->buttons(), event->modifiers());
    QSlider::mouseMoveEvent(&clamped);
    event->setAccepted(clamped.isAccepted());
}

bool WSlider::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip || (chapters_.isEmpty() && notes_.isEmpty())) return QSlider::event(e);
    auto* help = static_cast<QHelpEvent*>(e);
    const QString notes = NotesNear(help->pos().x());
    if (!notes.isEmpty()) {
        // A note is the learner's own words: as plain text Qt would read one that looks like markup
        // ("<b>") as markup, so it goes escaped, its spaces and lines kept.
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(notes.toHtmlEscaped()), this);
        return true;
    }
    if (chapters_.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // The blank first moves the tip to the pointer even when the chapter's name has not changed.
    QToolTip::showText(help->globalPos(), QStringLiteral(" "), this);
    const int x = help->pos().x();
    const int m = std::max(maximum(), 1);
    const Chapter* found = nullptr;
    for (const Chapter& chapter : chapters_)
        if ((width() - 2) * chapter.time / m <= x) found = &chapter;
    if (found) QToolTip::showText(help->globalPos(), found->name, this);
    return true;
}
