#pragma once
#include <QDir>
#include <QList>
#include <QTextBrowser>

// The text panel of the player area: a text item's HTML under its centred title, read only, with
// its pictures in centred paragraphs of their own, shrunk to the panel's width but never enlarged.
// Pictures are read only from the course's picture folder, through plain names; any other
// reference in the text is never opened. GUI thread only.
class MText : public QTextBrowser {
    Q_OBJECT
public:
    explicit MText(QWidget* parent = nullptr);

    void SetFolder(const QDir& pictureFolder);
    // title: the item name in lower case; text: the item's HTML with its picture references already
    // turned into paths in the picture folder.
    void ShowText(const QString& title, const QString& text);

    // The line breaks dropped before a pre-formatted block or a picture.
    static QString Prepare(const QString& text);
    // The file a picture reference may be read from: the picture folder + a safe name, else empty.
    QString PicturePath(const QString& reference) const;
    const QList<int>& PicturePositions() const { return pictures_; }

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SizePictures();

    QDir folder_;
    bool hasFolder_ = false;
    QList<int> pictures_;  // positions of the picture characters, in document order
};
