/*
 * Turns a picture file into two pixmaps, the picture and its blurred copy, and paints the copy
 * first with the picture on top. SetFolder only stores where names are looked up, so it has to
 * come before the SetImage call that needs it. Painting only scales the pixmaps already made.
 */
#include "player/MImage.h"

#include <QFileInfo>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

namespace {
constexpr qreal kBlurRadius = 60;

QPixmap BlurredCopy(const QPixmap& source) {
    QPixmap result(source.size());
    result.fill(Qt::transparent);
    QGraphicsScene scene;
    auto* item = new QGraphicsPixmapItem(source);  // owned by the scene
    auto* blur = new QGraphicsBlurEffect;          // owned by the item
    blur->setBlurRadius(kBlurRadius);
    item->setGraphicsEffect(blur);
    scene.addItem(item);
    QPainter p(&result);
    scene.render(&p, QRectF(), QRectF(0, 0, source.width(), source.height()));
    return result;
}
}  // namespace

MImage::MImage(QWidget* parent) : QFrame(parent) {}

void MImage::SetFolder(const QDir& folder) {
    folder_ = folder;
}

void MImage::SetImage(const QString& fileName) {
    const QString path = fileName.isEmpty() ? QString() : folder_.filePath(fileName);
    const QFileInfo file(path);
    // A failed load leaves loadedPath_ empty, so a file that could not be read is tried again on
    // the next call.
    if (!path.isEmpty() && path == loadedPath_ && file.exists() && file.lastModified() == loadedModified_ &&
        file.size() == loadedSize_) {
        show();
        update();
        return;
    }
    // Dropped before loading, so a failed load cannot leave the previous picture behind.
    picture_ = QPixmap();
    blurred_ = QPixmap();
    loadedPath_.clear();
    if (!path.isEmpty()) picture_.load(path);
    if (picture_.isNull()) {
        hide();
        return;
    }
    blurred_ = BlurredCopy(picture_);
    loadedPath_ = path;
    loadedModified_ = file.lastModified();
    loadedSize_ = file.size();
    show();
    update();
}

// A 640 x 360 panel gives e = 640 and f = 10, so the square runs from -10,-140 with size 650 x 660
// and covers the panel.
QRect MImage::BackdropRect(QSize panel) {
    const int W = panel.width(), H = panel.height();
    const int e = qMax(W, H), f = e / 60;
    return QRect((W - e) / 2 - f, (H - e) / 2, e + f, e + 2 * f);
}

// For 640 x 360, g = 360 and t = 120: a 240 x 240 square at 200,60, centred.
QRect MImage::PictureRect(QSize panel) {
    const int W = panel.width(), H = panel.height();
    const int g = qMin(W, H), t = g / 3;
    return QRect((W + t - g) / 2, (H + t - g) / 2, g - t, g - t);
}

void MImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.setOpacity(0.8);
    p.drawPixmap(BackdropRect(size()), blurred_);
    p.setOpacity(1);
    p.drawPixmap(PictureRect(size()), picture_);
}
