#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>

#include "model/CaptionCue.h"

// Lays out one cue as the learner reads it over a picture and draws it into an image of its own:
// light text on a translucent dark box per line, wrapped within 80 % of the picture's width, at a
// size that follows the picture's height. Arabic-script text runs right to left whatever the
// interface's direction; bold, italic and underlined stretches keep their style. The cue's own
// settings place it where they are sensible (a line or a percentage down the picture, a position
// and an alignment across it); otherwise it is centred just above `floor`.
// No widgets: the overlay paints the image, and tests read it.
class CaptionRenderer {
public:
    CaptionRenderer() = delete;

    static constexpr int kSmall = 1, kMedium = 2, kLarge = 3;  // the text sizes of the settings page
    static constexpr double kWidthShare = 0.8;

    struct Drawn {
        QImage image;  // transparent around the boxes; device pixels at the given ratio
        QRect place;   // where it goes, in the coordinates of `picture`
    };

    // `floor`: the lowest y the caption may reach (the bars' top while they show, else the picture's
    // bottom), in the same coordinates as `picture`. An empty cue or picture gives an empty Drawn.
    static Drawn Render(const CaptionCue& cue, const QRect& picture, int floor, int size, qreal pixelRatio);

    // The text's pixel size for a picture of `height` at a settings size.
    static int PixelSize(int height, int size);
};
