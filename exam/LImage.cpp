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
    pictureWidth = width;
    pictureHeight = height;
    if (pictureWidth != 0) setFixedHeight(this->width() * pictureHeight / pictureWidth);
}

void LImage::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (pictureWidth != 0) setFixedHeight(width() * pictureHeight / pictureWidth);
}
