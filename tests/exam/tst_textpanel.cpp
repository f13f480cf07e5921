// The text panel on a real widget: line breaks before pictures, picture widths against the panel's
// width, block formats, and pictures that are missing or named outside the picture folder.
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "exam/MText.h"
#include "support/ShellTestMain.h"

namespace {
// The image format of the picture character at a position.
QTextImageFormat PictureAt(MText& panel, int position) {
    QTextCursor at(panel.document());
    at.setPosition(position);
    at.setPosition(position + 1, QTextCursor::KeepAnchor);
    return at.charFormat().toImageFormat();
}
}  // namespace

class TestTextPanel : public QObject {
    Q_OBJECT
private:
    QTemporaryDir storage_;
    QString Data() const { return storage_.filePath(QStringLiteral("data")); }
    QString Img(const QString& path) const { return QStringLiteral("<img src=\"%1\">").arg(path); }

private slots:
    void initTestCase() {
        QDir(storage_.path()).mkpath(QStringLiteral("data"));
        QImage(1200, 300, QImage::Format_RGB32).save(Data() + QStringLiteral("/wide.png"));
        QImage(300, 200, QImage::Format_RGB32).save(Data() + QStringLiteral("/small.png"));
        // Readable, but outside the picture folder: must never be opened because a text names it.
        QImage(500, 500, QImage::Format_RGB32).save(storage_.filePath(QStringLiteral("outside.png")));
    }

    void prepare_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prepared");
        QTest::newRow("br before img") << "a<br>  <img src=x>"
                                       << "a<img src=x>";
        QTest::newRow("br/ before pre") << "a<br/>\n<pre>b</pre>"
                                        << "a<pre>b</pre>";
        QTest::newRow("br before a paragraph") << "a<br><p>b</p>"
                                               << "a<br><p>b</p>";
        QTest::newRow("two breaks, one dropped") << "a<br><br><img src=x>"
                                                 << "a<br><img src=x>";
    }
    void prepare() {
        QFETCH(QString, text);
        QFETCH(QString, prepared);
        QCOMPARE(MText::Prepare(text), prepared);
    }

    // Capped at the panel's width minus 42, never beyond the picture's own width.
    void pictureWidths_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("panelWidth");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("shownAt400");
        QTest::newRow("1200 wide in 700: 658") << "wide.png" << 700 << 658 << 358;
        QTest::newRow("300 wide in 700: 300") << "small.png" << 700 << 300 << 300;
        QTest::newRow("300 wide in 342: 300") << "small.png" << 342 << 300 << 300;
        QTest::newRow("300 wide in 300: 258") << "small.png" << 300 << 258 << 300;
        QTest::newRow("missing picture: -1") << "gone.png" << 700 << -1 << -1;
        QTest::newRow("outside the folder: -1") << "../outside.png" << 700 << -1 << -1;
    }
    void pictureWidths() {
        QFETCH(QString, name);
        QFETCH(int, panelWidth);
        QFETCH(int, shown);
        QFETCH(int, shownAt400);
        MText panel;
        panel.SetFolder(QDir(Data()));
        panel.resize(panelWidth, 500);
        panel.ShowText(QStringLiteral("reading"), QStringLiteral("<p>before</p>") + Img(Data() + "/" + name));
        QCOMPARE(panel.PicturePositions().size(), 1);
        const QTextImageFormat format = PictureAt(panel, panel.PicturePositions().first());
        QCOMPARE(int(format.width()), shown);
        QCOMPARE(format.quality(), 100);
        // The panel shrinks and grows with the window; the natural width is read once.
        panel.resize(400, 500);
        QCOMPARE(int(PictureAt(panel, panel.PicturePositions().first()).width()), shownAt400);
    }

    // References the panel must never read, though each names a readable picture.
    void unsafeReferencesNeverOpened_data() {
        QTest::addColumn<QString>("reference");
        QTest::newRow("climbing out of data") << Data() + QStringLiteral("/../outside.png");
        QTest::newRow("absolute path elsewhere") << storage_.filePath(QStringLiteral("outside.png"));
        QTest::newRow("relative name") << QStringLiteral("outside.png");
        QTest::newRow("file address outside")
            << QStringLiteral("file://") + storage_.filePath(QStringLiteral("outside.png"));
    }
    void unsafeReferencesNeverOpened() {
        QFETCH(QString, reference);
        MText panel;
        panel.SetFolder(QDir(Data()));
        panel.resize(700, 500);
        QCOMPARE(panel.PicturePath(reference), QString());
        QVERIFY(panel.loadResource(QTextDocument::ImageResource, QUrl(reference)).isNull());
        panel.ShowText(QStringLiteral("t"), Img(reference));
        QCOMPARE(PictureAt(panel, panel.PicturePositions().first()).property(QTextFormat::UserProperty).toInt(), -1);
        // A picture in the folder is read, through either form of its name.
        QVERIFY(!panel.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(Data() + "/small.png")).isNull());
        QVERIFY(!panel.loadResource(QTextDocument::ImageResource, QUrl(Data() + "/small.png")).isNull());
        QVERIFY(panel.loadResource(QTextDocument::StyleSheetResource, QUrl(Data() + "/small.png")).isNull());
    }

    // Each picture gets a centred block of its own; the text keeps its 125 % line height; the title
    // is a centred heading.
    void blockFormats() {
        MText panel;
        panel.SetFolder(QDir(Data()));
        panel.resize(700, 500);
        panel.ShowText(QStringLiteral("two pictures"), QStringLiteral("<p>words</p><p>") + Img(Data() + "/small.png") +
                                                           QStringLiteral("</p><p>") + Img(Data() + "/wide.png") +
                                                           QStringLiteral("</p><p>more words</p>"));
        QCOMPARE(panel.PicturePositions().size(), 2);
        QVERIFY(panel.isVisible());
        for (int position : panel.PicturePositions()) {
            const QTextBlockFormat block = panel.document()->findBlock(position).blockFormat();
            QCOMPARE(block.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QCOMPARE(block.topMargin(), 5.0);
            QCOMPARE(block.bottomMargin(), 10.0);
            QCOMPARE(block.lineHeight(), 125.0);
        }
        const QTextBlock title = panel.document()->begin();
        QCOMPARE(title.text(), QStringLiteral("two pictures"));
        QCOMPARE(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QTextBlock words = title.next();
        QCOMPARE(words.text(), QStringLiteral("words"));
        QCOMPARE(words.blockFormat().lineHeight(), 125.0);
        QCOMPARE(words.blockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        QCOMPARE(words.blockFormat().bottomMargin() == 10.0, false);
    }
};

VX_SHELL_TEST_MAIN(TestTextPanel)
#include "tst_textpanel.moc"
