#pragma once
#include <QLabel>

class QPixmap;

// A picture label that keeps its picture's proportions: on every resize it fixes its height to
// its width times the picture's height over its width. Used for question pictures. GUI thread only.
class LImage : public QLabel {
    Q_OBJECT
public:
    explicit LImage(QWidget* parent = nullptr);

    // Shows the picture scaled to the label and remembers its size; a null pixmap leaves an empty frame.
    void SetPicture(const QPixmap& picture);
    void SetPictureSize(int width, int height);
    int PictureWidth() const { return pictureWidth_; }
    int PictureHeight() const { return pictureHeight_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
};
