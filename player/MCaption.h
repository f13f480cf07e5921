#pragma once
#include <QImage>
#include <QWidget>
#include <optional>

#include "model/CaptionCue.h"

// The caption over the player area's picture, on either surface: a small transparent widget above the
// picture, as large as the cue's boxes, drawn once per cue (CaptionRenderer) and only blitted while
// pictures repaint under it. Clicks and the pointer pass through to the player area.
// GUI thread only.
class MCaption : public QWidget {
    Q_OBJECT
public:
    explicit MCaption(QWidget* parent = nullptr);

    // The cue to show; none clears. The same cue again does nothing.
    void SetCue(const std::optional<CaptionCue>& cue);
    void SetTextSize(int size);
    // The picture's rectangle and the lowest y the caption may reach, in the parent's coordinates.
    void Place(const QRect& picture, int floor);

    // The OpenGL surface draws the caption into its own frame (a widget above it would have the window
    // composed anew around it at every picture): the image is made and placed here, but not shown.
    void SetDrawnElsewhere(bool on);
    bool Showing() const { return cue_.has_value() && !image_.isNull() && (elsewhere_ || !isHidden()); }
    const std::optional<CaptionCue>& Cue() const { return cue_; }
    const QImage& Image() const { return image_; }  // null while nothing is shown; its place: geometry()

signals:
    // The image or its place changed (for the surface that draws it itself).
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Redraw();

    std::optional<CaptionCue> cue_;
    QRect picture_;
    int floor_ = 0;
    int size_ = 2;
    QImage image_;
    bool elsewhere_ = false;
};
