/*
 * Keeps the current cue as a ready image and paints only that. A setter that changes something
 * calls Redraw, which has CaptionRenderer lay the cue out again, then moves, shows or hides the
 * widget and emits Changed.
 */
#include "player/MCaption.h"

#include <QPainter>

#include "player/CaptionRenderer.h"

namespace {
// Only the times and the text count; spans and place are not compared.
bool SameCue(const std::optional<CaptionCue>& a, const std::optional<CaptionCue>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->start == b->start && a->stop == b->stop && a->text == b->text);
}
}  // namespace

MCaption::MCaption(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void MCaption::SetCue(const std::optional<CaptionCue>& cue) {
    if (SameCue(cue, cue_)) return;
    cue_ = cue;
    Redraw();
}

void MCaption::SetTextSize(int size) {
    if (size == size_) return;
    size_ = size;
    Redraw();
}

void MCaption::Place(const QRect& picture, int floor) {
    if (picture == picture_ && floor == floor_) return;
    picture_ = picture;
    floor_ = floor;
    Redraw();
}

void MCaption::SetDrawnElsewhere(bool on) {
    if (on == elsewhere_) return;
    elsewhere_ = on;
    Redraw();
}

void MCaption::Redraw() {
    CaptionRenderer::Drawn drawn;
    if (cue_) drawn = CaptionRenderer::Render(*cue_, picture_, floor_, size_, devicePixelRatioF());
    image_ = drawn.image;
    if (image_.isNull()) {
        // Changed is sent for an empty image too, so that a surface drawing it itself can drop the
        // old one.
        hide();
        emit Changed();
        return;
    }
    // Set even when the widget stays hidden: the other surface takes the caption's place from
    // geometry().
    setGeometry(drawn.place);
    if (elsewhere_) {
        hide();
    } else {
        raise();
        show();
        update();
    }
    emit Changed();
}

void MCaption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image_);
}
