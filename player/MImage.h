#pragma once
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QPixmap>

// The still-picture panel of the player area: an audio item's picture (or the default one) over a
// blurred, enlarged copy of itself that fills the panel.
// Thread: GUI thread only.
class MImage : public QFrame {
    Q_OBJECT
public:
    explicit MImage(QWidget* parent = nullptr);

    void SetFolder(const QDir& folder);
    // Loads the picture from the folder; shows the panel when it loaded, hides it otherwise. The same
    // file asked for again, unchanged on disk, keeps the pictures already made: the blur of a course
    // picture takes tens of milliseconds, and the default picture is asked for at every item opened.
    void SetImage(const QString& fileName);

    const QPixmap& Picture() const { return picture_; }
    const QPixmap& Blurred() const { return blurred_; }

    // Where the two pixmaps are drawn in a panel of the given size.
    static QRect BackdropRect(QSize panel);
    static QRect PictureRect(QSize panel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QDir folder_;
    QPixmap picture_;
    QPixmap blurred_;  // same size as picture_
    // The file picture_ was loaded from, as it was then; empty path when nothing is loaded.
    QString loadedPath_;
    QDateTime loadedModified_;
    qint64 loadedSize_ = -1;
};
