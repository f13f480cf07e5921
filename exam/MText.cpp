/*
 * Shows a titled course text as HTML, with pictures taken from one folder and fitted to the
 * panel's width. ShowText loads the text, notes the position of each picture character and formats
 * the blocks around them; SizePictures then sets the widths, and does so again after each resize.
 * The noted positions hold only while the text is unchanged. SetFolder must come before ShowText,
 * or no picture passes PicturePath.
 */
#include "exam/MText.h"

#include <QDesktopServices>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScroller>
#include <QScrollerProperties>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "model/CourseFiles.h"

MText::MText(QWidget* parent) : QTextBrowser(parent) {
    setFrameShape(QFrame::NoFrame);
    setLayoutDirection(Qt::RightToLeft);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Links leave for the system browser; the panel itself never follows one (a relative link
    // would make it read a local file as the page).
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        // A relative link has an empty scheme and so does nothing when clicked.
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
            QDesktopServices::openUrl(url);
    });
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    QScrollerProperties properties = QScroller::scroller(viewport())->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootWhenScrollable));
    QScroller::scroller(viewport())->setScrollerProperties(properties);
    // The default style sheet applies to HTML set after it, so it has to be in place before
    // ShowText runs.
    document()->setDefaultStyleSheet(QStringLiteral("pre {white-space: normal}"));
    document()->setDocumentMargin(20);
}

void MText::SetFolder(const QDir& pictureFolder) {
    folder_ = pictureFolder;
    // A default QDir stands for the working directory, so the flag is what tells an unset folder
    // from a chosen one.
    hasFolder_ = true;
}

// Drops the one line break directly before a pre or img tag: "a<br><br><img" becomes "a<br><img".
QString MText::Prepare(const QString& text) {
    static const QRegularExpression breakBefore(QStringLiteral("<br/?>\\s*<(pre|img)"));
    QString prepared = text;
    return prepared.replace(breakBefore, QStringLiteral("<\\1"));
}

QString MText::PicturePath(const QString& reference) const {
    if (!hasFolder_) return QString();
    QString path = reference;
    if (path.startsWith(QLatin1String("file://"))) path = path.mid(7);
    // Cleaning resolves ".." before the prefix is compared, so "/c/pics/../x.png" becomes
    // "/c/x.png" and is refused for the folder "/c/pics". The slash ending the prefix keeps
    // "/c/pics2/a.png" out as well.
    path = QDir::cleanPath(path);
    const QString prefix = QDir::cleanPath(folder_.absolutePath()) + QLatin1Char('/');
    if (!path.startsWith(prefix)) return QString();
    const QString name = path.mid(prefix.size());
    return CourseFiles::IsSafePictureName(name) ? prefix + name : QString();
}

QVariant MText::loadResource(int type, const QUrl& name) {
    // Only pictures, and only from the picture folder: style sheets and other documents the text
    // names are never read.
    if (type != QTextDocument::ImageResource) return QVariant();
    if (!name.scheme().isEmpty() && !name.isLocalFile()) return QVariant();
    const QString path = PicturePath(name.isLocalFile() ? name.toLocalFile() : name.path());
    if (path.isEmpty()) return QVariant();
    QImage image(path);
    return image.isNull() ? QVariant() : QVariant(image);
}

void MText::ShowText(const QString& title, const QString& text) {
    // Positions from the previous text mean nothing in the new document.
    pictures_.clear();
    setHtml(QStringLiteral("<h2 style='text-align: center;'>") + title + QStringLiteral("</h2>") + Prepare(text));

    QTextDocument* doc = document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                // A fragment may hold several pictures in a row: each character is one.
                for (int i = 0; i < it.fragment().length(); ++i) pictures_ << it.fragment().position() + i;
            }

    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    QTextBlockFormat lines;
    lines.setLineHeight(125, QTextBlockFormat::ProportionalHeight);
    // Merging changes only the line height and keeps the other block properties; no characters are
    // added, so the noted positions still hold.
    all.mergeBlockFormat(lines);

    QTextBlockFormat pictureBlock;
    pictureBlock.setTopMargin(5);
    pictureBlock.setBottomMargin(10);
    pictureBlock.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    for (int position : pictures_) {
        QTextCursor at(doc);
        at.setPosition(position);
        at.mergeBlockFormat(pictureBlock);
    }
    show();
    SizePictures();
}

void MText::SizePictures() {
    // Covers the document margin of 20 on both sides and 2 pixels more. In a panel 500 wide the
    // cap is 458: a picture 800 wide shrinks to 458, one of 300 keeps its size.
    const int cap = width() - 42;
    QTextDocument* doc = document();
    for (int position : pictures_) {
        QTextCursor at(doc);
        at.setPosition(position);
        // Selecting exactly one character makes the format read and written below that of this
        // picture alone, even where several stand in a row.
        at.setPosition(position + 1, QTextCursor::KeepAnchor);
        QTextImageFormat format = at.charFormat().toImageFormat();
        if (!format.isValid()) continue;
        if (!format.hasProperty(QTextFormat::UserProperty)) {
            // Read once per picture, and only the header: -1 (unreadable, missing or not allowed)
            // is kept too, so that the file is not tried again.
            const QString path = PicturePath(format.name());
            // The file's own width travels in the format, because the displayed width is
            // overwritten below; from it a shrunken picture can grow again when the panel widens.
            format.setProperty(QTextFormat::UserProperty, path.isEmpty() ? -1 : QImageReader(path).size().width());
        }
        format.setQuality(100);
        format.setWidth(qMin(cap, format.property(QTextFormat::UserProperty).toInt()));
        at.setCharFormat(format);
    }
}

void MText::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    SizePictures();
}
