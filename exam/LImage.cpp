/*
 * Keeps a picture label in proportion by deriving its height from its current width, both when a
 * picture size is stored and after each resize.
 */
#include "exam/LImage.h"

#include <QPixmap>
#include <QResizeEvent>

LImage::LImage(QWidget* parent) : QLabel(parent) {}

void LImage::SetPicture(const QPixmap& picture) {
    setScaledContents(true);
    setPixmap(picture);
    SetPictureSize(picture.width(), picture.height());
}

void LImage::SetPictureSize(int width, int height) {
    pictureWidth_ = width;
    pictureHeight_ = height;
    // A width of zero would divide by zero.
    if (pictureWidth_ != 0) setFixedHeight(this->width() * pictureHeight_ / pictureWidth_);
}

void LImage::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (pictureWidth_ != 0) setFixedHeight(width() * pictureHeight_ / pictureWidth_);
}
