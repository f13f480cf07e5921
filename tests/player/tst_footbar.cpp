/*
 * Checks the controls under the video: the time text, the seek bar with its coloured band, ticks
 * and tooltips, the chapter label, and the volume and rate controls. The tests build real widgets,
 * drive them with setters or events sent directly to them, and then read back texts, values,
 * signals or rendered pixels. Helpers turn a rendered slider into a string with one letter per
 * column, so a painted band can be compared with an expected one written as runs. Tests with a
 * table of cases take their rows from the function of the same name ending in _data. The
 * application's style sheet is installed once, before the first test, because the slider's
 * geometry depends on it.
 */
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include "app/Startup.h"
#include "core/BuildProfile.h"
#include "core/Resources.h"
#include "model/CourseItem.h"
#include "player/LTime.h"
#include "player/WFoot.h"
#include "player/WGain.h"
#include "player/WRate.h"
#include "player/WSlider.h"
#include "ui/BButton.h"
#include "ui/SVGIconEngine.h"

namespace {
// What a tooltip's text reads as on screen: Qt takes a text that looks like markup as rich text.
QString Shown(const QString& tip) {
    // A plain text goes back untouched: read as HTML, the line break in "second\nthird" would
    // collapse to a space.
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// A media item as the course document gives it: duration in milliseconds, chapters in seconds.
CourseItem Media(const QString& name, int seconds, const QList<QPair<QString, int>>& chapters = {}) {
    // Chapters keep their seconds while the duration is multiplied up, so 540 seconds go in as
    // 540000. With no chapters given, "items" is an empty array.
    QJsonArray items;
    for (const auto& c : chapters) items.append(QJsonObject{{"name", c.first}, {"time", c.second}});
    return CourseItem::Read(QJsonObject{{"type", "vid"},
                                        {"_id", "0123456789abcdef01234567"},
                                        {"name", name},
                                        {"stat", 1},
                                        {"time", seconds * 1000},
                                        {"cdn", QJsonArray{1, 0}},
                                        {"items", items}});
}

// Sends one mouse event straight to the widget; it has been handled by the time this returns. The
// buttons are those held after the event: the left one for a press or a drag, none for a release.
// The position may be fractional, which the edge test of the seek bar needs.
void Mouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at.toPoint()),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    // By Qt's convention a move names no button of its own, so a drag shows only in the buttons
    // held.
    QApplication::sendEvent(widget, &event);
}

// The band rows of a slider rendered without its background; one letter per column:
// '.' nothing, 't' track, 'd' downloaded, 'p' played. Columns under the handle read '?'.
QString Band(WSlider& slider) {
    // Starting fully transparent is what lets an unpainted column be told from a painted one: its
    // alpha stays 0.
    QImage image(slider.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Empty flags leave out the default window background, which would otherwise fill the gaps
    // between chapters.
    slider.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // Filled in by hand because QSlider's own initStyleOption is protected. The range and position
    // must match the slider's, or the handle's rectangle would be worked out for another place.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    // The two middle rows: for a height of 12 these are rows 5 and 6. Both must have the same
    // colour.
    const int top = slider.height() / 2 - 1;
    QString band;
    for (int x = 0; x < image.width(); ++x) {
        const QColor a = image.pixelColor(x, top), b = image.pixelColor(x, top + 1);
        // The handle is tested first since it covers the band. '!' marks a column whose two rows
        // differ and 'x' a colour that is none of the three; neither letter is used in an expected
        // band, so both make a comparison fail. Colours must match exactly, so a blended edge
        // reads 'x' too.
        if (handle.width() > 0 && x >= handle.left() && x <= handle.right()) band += QLatin1Char('?');
        else if (a != b) band += QLatin1Char('!');
        else if (a.alpha() == 0) band += QLatin1Char('.');
        else if (a == QColor(QStringLiteral("#555"))) band += QLatin1Char('t');
        else if (a == QColor(QStringLiteral("#CCC"))) band += QLatin1Char('d');
        else if (a == QColor(QLatin1String(kBuild.accentColor))) band += QLatin1Char('p');
        else band += QLatin1Char('x');
    }
    return band;
}

// Expected band from runs: {count, letter}.
QString Runs(std::initializer_list<std::pair<int, char>> runs) {
    // Joins the runs from left to right: {{2, 'p'}, {3, 't'}} gives "ppttt". The counts have to
    // add up to the width of the slider.
    QString band;
    for (const auto& run : runs) band += QString(run.first, QLatin1Char(run.second));
    return band;
}

// The largest alpha in a column range of one row: how strongly a wave is drawn there.
int MaxAlpha(const QImage& image, int fromX, int toX, int y) {
    // Both ends of the range are included. Taking the largest value means a partly covered edge
    // column does not lower the result.
    int alpha = 0;
    for (int x = fromX; x <= toX; ++x) alpha = qMax(alpha, qAlpha(image.pixel(x, y)));
    return alpha;
}
}  // namespace

// Qt Test runs the private slots in the order declared here, initTestCase first, and calls a _data
// slot to fill the table for its test instead of running it as a test. Widgets are local to a
// test; the style sheet and the tooltip belong to the whole application.
class TestFootBar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void timeFormats_data();
    void timeFormats();
    void remainingMode();
    void bandColumns_data();
    void bandColumns();
    void pressBeyondAvailable();
    void dragStopsAtAvailable();
    void availableWithoutRange();
    void chapterTooltip_data();
    void chapterTooltip();
    void noteTicks_data();
    void noteTicks();
    void watchedLine();
    void footFollowsPlayback();
    void heldSeekBarIsNotMoved();
    void chapterLabel();
    void muteToggles();
    void levelOpacity_data();
    void levelOpacity();
    void levelIconDrawn();
    void rateText_data();
    void rateText();
    void controlsOpenUnderPointer();
};

// Runs once before the tests. The sheet is set on the application, so widgets built later in any
// test are styled by it without further work.
void TestFootBar::initTestCase() {
    Resources::Init();
    // The application's own sheet: it gives the slider handle its size and must not undo the
    // jump-to-click style.
    qApp->setStyleSheet(Startup::StyleSheet());
}

// The duration, not the current second, chooses the form: second 187 reads 3:07 in a 540 second
// item but 0:03:07 in one of 7200. The remaining time is the duration less the second: 540 - 187 =
// 353, which is 5:53. Several rows sit on either side of a change of form, such as 59 and 60 or
// 3599 and 3600 seconds.
void TestFootBar::timeFormats_data() {
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("remaining");
    QTest::newRow("9 minutes") << 540 << 187 << "3:07/9:00"
                               << "-5:53/9:00";
    QTest::newRow("2 hours") << 7200 << 187 << "0:03:07/2:00:00"
                             << "-1:56:53/2:00:00";
    QTest::newRow("45 seconds") << 45 << 7 << "07/45"
                                << "-38/45";
    QTest::newRow("59 seconds") << 59 << 0 << "00/59"
                                << "-59/59";
    // At the very end nothing remains, yet the minus sign stays, so the two modes can still be
    // told apart.
    QTest::newRow("1 minute") << 60 << 60 << "1:00/1:00"
                              << "-0:00/1:00";
    QTest::newRow("10 minutes") << 600 << 61 << "01:01/10:00"
                                << "-08:59/10:00";
    QTest::newRow("59:59") << 3599 << 3599 << "59:59/59:59"
                           << "-00:00/59:59";
    QTest::newRow("1 hour") << 3600 << 1 << "0:00:01/1:00:00"
                            << "-0:59:59/1:00:00";
}

void TestFootBar::timeFormats() {
    QFETCH(int, duration);
    QFETCH(int, second);
    QFETCH(QString, text);
    QFETCH(QString, remaining);
    // Before a duration is known the label already has a full text and its fixed size.
    LTime time;
    QCOMPARE(time.text(), QStringLiteral("00:00:00"));
    QCOMPARE(time.size(), QSize(110, 18));
    time.SetDuration(duration);
    time.SetTime(second);
    QCOMPARE(time.text(), text);
    // The click alone must rewrite the text; no further SetTime follows.
    QTest::mouseClick(&time, Qt::LeftButton);
    QCOMPARE(time.text(), remaining);
}

// The mode outlasts a change of time: after the click, second 200 reads as 540 - 200 = 340, or
// 5:40. Either mouse button toggles it, so the right click leads back to the elapsed time.
void TestFootBar::remainingMode() {
    LTime time;
    time.show();
    time.SetDuration(540);
    time.SetTime(187);
    QTest::mouseClick(&time, Qt::LeftButton);
    QVERIFY(time.Remaining());
    QCOMPARE(time.text(), QStringLiteral("-5:53/9:00"));
    time.SetTime(200);
    QCOMPARE(time.text(), QStringLiteral("-5:40/9:00"));
    QTest::mouseClick(&time, Qt::RightButton);
    QVERIFY(!time.Remaining());
    QCOMPARE(time.text(), QStringLiteral("3:20/9:00"));
}

// A chapter start cuts a gap of two columns, one on each side of its position. With two columns a
// second, a chapter at 20 s stands at column 40 and clears columns 39 and 40. One at 0 clears only
// column 0, as the other half falls outside the slider.
void TestFootBar::bandColumns_data() {
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("available");
    QTest::addColumn<QList<int>>("chapters");
    QTest::addColumn<QString>("band");
    // 100 columns; a range of 50 s makes two columns a second.
    QTest::newRow("no chapters") << 50 << 10 << 30 << QList<int>{} << Runs({{20, 'p'}, {40, 'd'}, {40, 't'}});
    QTest::newRow("chapters at 0 and 20 s") << 50 << 10 << 30 << QList<int>{0, 20}
                                            << Runs({{1, '.'}, {19, 'p'}, {19, 'd'}, {2, '.'}, {19, 'd'}, {40, 't'}});
    QTest::newRow("played past a chapter")
        << 50 << 30 << 50 << QList<int>{10} << Runs({{19, 'p'}, {2, '.'}, {39, 'p'}, {40, 'd'}});
    // The download reaches 10 s, column 20, which lies inside the gap at columns 19 and 20. So 19
    // downloaded columns come first and the track goes on at column 21; the gap wins over both
    // colours.
    QTest::newRow("download ends in a gap")
        << 50 << 0 << 10 << QList<int>{10, 25} << Runs({{19, 'd'}, {2, '.'}, {28, 't'}, {2, '.'}, {49, 't'}});
    QTest::newRow("nothing downloaded") << 50 << 0 << 0 << QList<int>{25} << Runs({{49, 't'}, {2, '.'}, {49, 't'}});
    QTest::newRow("range of one second") << 1 << 0 << 1 << QList<int>{}  // unit is the whole width
                                         << Runs({{100, 'd'}});
}

void TestFootBar::bandColumns() {
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, available);
    QFETCH(QList<int>, chapters);
    QFETCH(QString, band);
    WSlider slider;
    slider.setFixedSize(100, 12);
    // The range comes before the value, because a slider clamps its value to the range it has at
    // that moment.
    slider.setRange(0, maximum);
    slider.setValue(value);
    slider.SetAvailable(available);
    QList<Chapter> list;
    for (int start : chapters) list << Chapter{QStringLiteral("c%1").arg(start), start};
    slider.SetChapters(list);
    const QString painted = Band(slider);
    // Equal lengths first, so that the loop below never indexes past the end of either string.
    QCOMPARE(painted.size(), band.size());
    // Compared column by column instead of as whole strings, since a '?' under the handle fits any
    // letter. The failure prints both bands in full, one below the other.
    for (int x = 0; x < band.size(); ++x)
        if (painted[x] != QLatin1Char('?') && painted[x] != band[x])
            QFAIL(qPrintable(QStringLiteral("column %1\n got %2\nwant %3").arg(x).arg(painted, band)));
}

// 400 columns over 600 s make 1.5 s a column, so the downloaded 180 s end at column 120. A press
// at 200 would mean 300 s and must leave the slider where it is.
void TestFootBar::pressBeyondAvailable() {
    WSlider slider;
    slider.setFixedSize(400, 12);
    slider.setRange(0, 600);
    slider.SetAvailable(180);  // 3 of 10 minutes
    slider.show();
    // Counting the signals also catches a value that moves and then returns to 0, which the value
    // alone would not show.
    QSignalSpy moved(&slider, &QSlider::valueChanged);
    Mouse(&slider, QEvent::MouseButtonPress, QPointF(200, 6), Qt::LeftButton);
    Mouse(&slider, QEvent::MouseButtonRelease, QPointF(200, 6), Qt::NoButton);
    QCOMPARE(slider.value(), 0);
    QCOMPARE(moved.count(), 0);
    // Exactly at the edge counts as beyond.
    Mouse(&slider, QEvent::MouseButtonPress, QPointF(119.6, 6), Qt::LeftButton);
    Mouse(&slider, QEvent::MouseButtonRelease, QPointF(119.6, 6), Qt::NoButton);
    QCOMPARE(slider.value(), 0);
    // Inside the downloaded part a left press jumps there.
    Mouse(&slider, QEvent::MouseButtonPress, QPointF(100, 6), Qt::LeftButton);
    Mouse(&slider, QEvent::MouseButtonRelease, QPointF(100, 6), Qt::NoButton);
    // Column 100 is 100 x 600 / 400 = 150 s; the 3 s allowed are two columns.
    QVERIFY2(qAbs(slider.value() - 150) <= 3, qPrintable(QString::number(slider.value())));
}

// The press at column 40 lies in the downloaded part, so the drag begins. Column 330 would be 495
// s, and the value has to stop at 180 or just short of it. Going back to column 80 must give about
// 120 s, which shows that running into the limit does not end the drag.
void TestFootBar::dragStopsAtAvailable() {
    WSlider slider;
    slider.setFixedSize(400, 12);
    slider.setRange(0, 600);
    slider.SetAvailable(180);
    slider.show();
    Mouse(&slider, QEvent::MouseButtonPress, QPointF(40, 6), Qt::LeftButton);
    QVERIFY(slider.isSliderDown());
    // The pointer is also far below the 12 pixel high slider here; a held drag goes on regardless.
    Mouse(&slider, QEvent::MouseMove, QPointF(330, 40), Qt::LeftButton);
    QVERIFY2(slider.value() <= 180 && slider.value() >= 174, qPrintable(QString::number(slider.value())));
    Mouse(&slider, QEvent::MouseMove, QPointF(80, 6), Qt::LeftButton);
    QVERIFY2(qAbs(slider.value() - 120) <= 3, qPrintable(QString::number(slider.value())));
    Mouse(&slider, QEvent::MouseButtonRelease, QPointF(80, 6), Qt::NoButton);
    QVERIFY(!slider.isSliderDown());
}

// Available() is a fraction of the range: 50 of 200 is 0.25. With an empty range there is nothing
// to divide by, and the answer has to be 0.
void TestFootBar::availableWithoutRange() {
    WSlider slider;
    slider.setRange(0, 0);
    slider.SetAvailable(5);
    QCOMPARE(slider.Available(), 0.0);
    slider.setRange(0, 200);
    slider.SetAvailable(50);
    QCOMPARE(slider.Available(), 0.25);
}

// A chapter's name holds from its mark up to the column before the next one: column 59 is still
// the first chapter. Before the first mark the expected tip is a single space, not an empty text,
// which Qt would take as a request to hide the tooltip.
void TestFootBar::chapterTooltip_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("tip");
    // 102 columns over 100 s: marks at (102 - 2) x start / 100, so at columns 10 and 60.
    QTest::newRow("before the first mark") << 5 << " ";
    QTest::newRow("on the first mark") << 10 << "Warm-up";
    QTest::newRow("between") << 59 << "Warm-up";
    QTest::newRow("second") << 80 << "Practice";
}

void TestFootBar::chapterTooltip() {
    QFETCH(int, x);
    QFETCH(QString, tip);
    WSlider slider;
    slider.setFixedSize(102, 12);
    slider.setRange(0, 100);
    slider.show();
    slider.SetChapters({Chapter{QStringLiteral("Warm-up"), 10}, Chapter{QStringLiteral("Practice"), 60}});
    // Sending the help event directly avoids waiting for the pointer to rest on the slider.
    QHelpEvent help(QEvent::ToolTip, QPoint(x, 6), slider.mapToGlobal(QPoint(x, 6)));
    QVERIFY(QApplication::sendEvent(&slider, &help));
    // Retried because the tooltip is one for the whole application and may still show an earlier
    // text at first.
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), tip, 2000);
    QToolTip::hideText();

    // Without chapters the slider's own tooltip is left alone.
    WSlider plain;
    plain.setToolTip(QStringLiteral("Volume"));
    plain.show();
    QHelpEvent again(QEvent::ToolTip, QPoint(3, 3), plain.mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(&plain, &again);
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QStringLiteral("Volume"), 2000);
    QToolTip::hideText();
}

// Note ticks over 102 columns and 100 s: a tick at second 10 stands at column 10; the tooltip names
// every note within 4 columns and wins over the chapter there. A note reads as typed, never as markup.
void TestFootBar::noteTicks_data() {
    // Column 10 has both a note and the chapter's start, and the note is named. At column 15 the
    // note is 5 columns away, so the chapter answers. At column 81 the notes at 80 and 82 are both
    // within reach and are listed in order, one a line. Column 2 is 8 columns from the first note
    // and before the chapter, which leaves the blank tip.
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("tip");
    QTest::newRow("on a note") << 10 << "first";
    QTest::newRow("4 columns off") << 14 << "first";
    QTest::newRow("5 columns off: the chapter") << 15 << "Warm-up";
    QTest::newRow("two notes close together") << 81 << "second\nthird";
    QTest::newRow("markup reads as typed") << 50 << "<b>bold</b> & <i>";
    QTest::newRow("before any") << 2 << " ";
}

void TestFootBar::noteTicks() {
    QFETCH(int, x);
    QFETCH(QString, tip);
    WSlider slider;
    slider.setFixedSize(102, 12);
    slider.setRange(0, 100);
    slider.show();
    slider.SetChapters({Chapter{QStringLiteral("Warm-up"), 10}});
    slider.SetNotes({{10, QStringLiteral("first")},
                     {50, QStringLiteral("<b>bold</b> & <i>")},
                     {80, QStringLiteral("second")},
                     {82, QStringLiteral("third")}});
    QHelpEvent help(QEvent::ToolTip, QPoint(x, 6), slider.mapToGlobal(QPoint(x, 6)));
    QVERIFY(QApplication::sendEvent(&slider, &help));
    // Compared as the user reads it, since a tip holding escaped markup differs from the typed
    // note in its raw text.
    QTRY_COMPARE_WITH_TIMEOUT(Shown(QToolTip::text()), tip, 2000);
    QToolTip::hideText();
}

// What was watched before is a line of its own below the band: the band's downloaded and played
// columns stay as they are, and the line covers exactly the watched seconds.
void TestFootBar::watchedLine() {
    WSlider slider;
    slider.setFixedSize(100, 12);
    slider.setRange(0, 100);
    slider.setValue(0);
    slider.SetAvailable(50);
    // The value does not change between the two renderings, so the handle hides the same columns
    // in both and the strings can be compared whole.
    const QString before = Band(slider);
    slider.SetWatched({{20, 40}, {70, 90}});
    QCOMPARE(Band(slider), before);
    QImage image(slider.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    slider.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // Row 8 for a height of 12, clear of rows 5 and 6 that Band reads.
    const int y = slider.height() / 2 + 2;
    QString line;
    for (int x = 0; x < image.width(); ++x) line += qAlpha(image.pixel(x, y)) > 0 ? QLatin1Char('w') : QLatin1Char('.');
    // One column a second, with the end of a range left out: 20 to 40 covers columns 20 to 39. The
    // row is compared whole, without an exception for the handle.
    QCOMPARE(line, Runs({{20, '.'}, {20, 'w'}, {30, '.'}, {20, 'w'}, {10, '.'}}));
}

// Goes through an item's life in the bar: loading it, the play icon, the position advancing, a
// seek by the user, and a second item replacing it. The count of Seek signals runs through the
// whole test, so a seek caused by anything but the user's press shows up.
void TestFootBar::footFollowsPlayback() {
    WFoot foot;
    foot.resize(900, 125);
    foot.show();
    QCOMPARE(foot.height(), 125);
    QSignalSpy seeks(&foot, &WFoot::Seek);
    foot.SeekBar()->SetAvailable(0);
    foot.SetItem(Media(QStringLiteral("Lesson one"), 540));
    QCOMPARE(foot.SeekBar()->maximum(), 540);
    QCOMPARE(foot.SeekBar()->value(), 0);
    QCOMPARE(foot.SeekBar()->Available(), 0.0);
    // U+200F is the right-to-left mark: it is invisible and makes even a Latin name run in a
    // right-to-left line.
    QCOMPARE(foot.TitleLabel()->text(), QStringLiteral("\u200FLesson one"));
    QVERIFY(!foot.ChapterLabel()->isVisible());

    // An icon has no state to ask for, so the drawn pictures are compared: the two must differ,
    // and going back must give the first one again.
    const QImage play = foot.PlayButton()->icon().pixmap(20, 20).toImage();
    foot.SetPlayIcon(true);
    const QImage pause = foot.PlayButton()->icon().pixmap(20, 20).toImage();
    QVERIFY(play != pause);
    foot.SetPlayIcon(false);
    QCOMPARE(foot.PlayButton()->icon().pixmap(20, 20).toImage(), play);

    foot.SetTime(187);
    QCOMPARE(foot.SeekBar()->value(), 187);
    QCOMPARE(foot.Time()->text(), QStringLiteral("3:07/9:00"));
    // Moving the bar from code must not count as a seek, or each advance of the position would ask
    // the player to jump.
    QCOMPARE(seeks.count(), 0);

    // The user's press on the seek bar is a seek with flags 0.
    foot.SeekBar()->SetAvailable(540);
    const int x = foot.SeekBar()->width() / 2;
    Mouse(foot.SeekBar(), QEvent::MouseButtonPress, QPointF(x, 6), Qt::LeftButton);
    Mouse(foot.SeekBar(), QEvent::MouseButtonRelease, QPointF(x, 6), Qt::NoButton);
    QCOMPARE(seeks.count(), 1);
    // The middle of 540 s is 270; press and release together made one seek.
    QVERIFY(qAbs(seeks[0][0].toInt() - 270) <= 5);
    QCOMPARE(seeks[0][1].toInt(), 0);

    // A long name is cut at 300 pixels.
    foot.SetItem(Media(QString(200, QLatin1Char('W')), 60));
    // The name ends in an ellipsis, and the width measured includes it.
    QVERIFY(foot.TitleLabel()->text().endsWith(QChar(0x2026)));
    QVERIFY(foot.TitleLabel()->fontMetrics().horizontalAdvance(foot.TitleLabel()->text()) <= 300);
    // The new item puts the bar back to 0 from about 270, again without a seek.
    QCOMPARE(foot.SeekBar()->value(), 0);
    QCOMPARE(seeks.count(), 1);
}

// While the user holds the handle, playback may update the time text but must not pull the handle
// away. After the release the bar follows playback again.
void TestFootBar::heldSeekBarIsNotMoved() {
    WFoot foot;
    foot.resize(900, 125);
    foot.show();
    foot.SetItem(Media(QStringLiteral("Held"), 600));
    foot.SeekBar()->SetAvailable(600);
    QSignalSpy seeks(&foot, &WFoot::Seek);
    const int x = foot.SeekBar()->width() / 4;
    Mouse(foot.SeekBar(), QEvent::MouseButtonPress, QPointF(x, 6), Qt::LeftButton);
    QVERIFY(foot.SliderHeld());
    const int held = foot.SeekBar()->value();
    foot.SetTime(400);
    QCOMPARE(foot.SeekBar()->value(), held);
    QCOMPARE(foot.Time()->text(), QStringLiteral("06:40/10:00"));
    Mouse(foot.SeekBar(), QEvent::MouseButtonRelease, QPointF(x, 6), Qt::NoButton);
    QVERIFY(!foot.SliderHeld());
    // Counted after the release, so whatever the release itself emitted is left out and only
    // SetTime is judged.
    const int seeksBefore = seeks.count();
    foot.SetTime(401);
    QCOMPARE(foot.SeekBar()->value(), 401);
    QCOMPARE(seeks.count(), seeksBefore);
}

// A chapter begins exactly at its own second: 99 is still the first, 100 the second. The label
// must follow jumps backwards as well as normal playback, here from 550 to 20.
void TestFootBar::chapterLabel() {
    WFoot foot;
    foot.resize(900, 125);
    foot.show();
    foot.SetItem(Media(QStringLiteral("With chapters"), 600, {{"Intro", 0}, {"Middle", 100}, {"End", 500}}));
    QCOMPARE(foot.SeekBar()->Chapters().size(), 3);
    foot.SetTime(0);
    QVERIFY(foot.ChapterLabel()->isVisible());
    QCOMPARE(foot.ChapterLabel()->text(), QStringLiteral("\u200FIntro"));
    foot.SetTime(99);
    QCOMPARE(foot.ChapterLabel()->text(), QStringLiteral("\u200FIntro"));
    foot.SetTime(100);
    QCOMPARE(foot.ChapterLabel()->text(), QStringLiteral("\u200FMiddle"));
    foot.SetTime(550);
    QCOMPARE(foot.ChapterLabel()->text(), QStringLiteral("\u200FEnd"));
    foot.SetTime(20);
    QCOMPARE(foot.ChapterLabel()->text(), QStringLiteral("\u200FIntro"));

    // The previous item left the label showing; loading one whose first chapter starts later has
    // to hide it at once, before any time is set.
    foot.SetItem(Media(QStringLiteral("Late chapter"), 600, {{"Second half", 300}}));
    QVERIFY(!foot.ChapterLabel()->isVisible());
    foot.SetTime(10);
    QVERIFY(!foot.ChapterLabel()->isVisible());
    foot.SetTime(300);
    QVERIFY(foot.ChapterLabel()->isVisible());
    QCOMPARE(foot.ChapterLabel()->text(), QStringLiteral("\u200FSecond half"));
    // Back before the first chapter: the label goes away, and comes back with the same chapter.
    foot.SetTime(0);
    QVERIFY(!foot.ChapterLabel()->isVisible());
    // The chapter is the same as before the jump back, so a label refreshed only when the chapter
    // changes would stay hidden here.
    foot.SetTime(320);
    QVERIFY(foot.ChapterLabel()->isVisible());

    foot.SetItem(Media(QStringLiteral("No chapters"), 600));
    foot.SetTime(10);
    QVERIFY(!foot.ChapterLabel()->isVisible());
}

// Muting sets the level to 0, and a second click sets 50, not the 37 from before. The three
// signals are the change to 37, the mute and the unmute. Values outside 0 to 100 are clamped.
void TestFootBar::muteToggles() {
    WGain gain;
    gain.show();
    QSignalSpy changed(&gain, &WGain::ValueChanged);
    QCOMPARE(gain.Value(), 50);
    gain.SetValue(37);
    const QImage at37 = gain.MuteButton()->icon().pixmap(24, 24).toImage();
    QTest::mouseClick(gain.MuteButton(), Qt::LeftButton);
    QCOMPARE(gain.Value(), 0);
    const QImage at0 = gain.MuteButton()->icon().pixmap(24, 24).toImage();
    QVERIFY(at37 != at0);
    QTest::mouseClick(gain.MuteButton(), Qt::LeftButton);
    QCOMPARE(gain.Value(), 50);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last()[0].toInt(), 50);
    gain.SetValue(120);
    QCOMPARE(gain.Value(), 100);
    gain.SetValue(-4);
    QCOMPARE(gain.Value(), 0);
}

// The first wave gets value / 50 and the second value / 50 - 1: 75 gives 1.5 and 0.5, 37 gives
// 0.74 and -0.26. Results outside 0 to 1 are written as they are, since SVG clamps an opacity when
// drawing.
void TestFootBar::levelOpacity_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("75") << 75 << "opacity: 1.5;"
                        << "opacity: 0.5;";
    QTest::newRow("100") << 100 << "opacity: 2;"
                         << "opacity: 1;";
    QTest::newRow("50") << 50 << "opacity: 1;"
                        << "opacity: 0;";
    QTest::newRow("25") << 25 << "opacity: 0.5;"
                        << "opacity: -0.5;";
    QTest::newRow("37") << 37 << "opacity: 0.74;"
                        << "opacity: -0.26;";
}

void TestFootBar::levelOpacity() {
    QFETCH(int, value);
    QFETCH(QString, first);
    QFETCH(QString, second);
    // The paths are told apart only by their opacity text: "a" and "c" share one and must both get
    // the first value. At 100 the second value reads "opacity: 1;", the same as the text being
    // replaced for the first, so it must not be replaced a second time.
    const QByteArray svg =
        "<path id=\"a\" style=\"opacity: 1;\"/><path id=\"b\" style=\"opacity: 0;\"/>"
        "<path id=\"c\" style=\"opacity: 1;\"/>";
    const QString level = QString::fromUtf8(WGain::LevelSvg(svg, value));
    QCOMPARE(level,
             QStringLiteral("<path id=\"a\" style=\"%1\"/><path id=\"b\" style=\"%2\"/><path id=\"c\" style=\"%1\"/>")
                 .arg(first, second));
}

void TestFootBar::levelIconDrawn() {
    // Two bars standing for the two waves: left "opacity: 1;", right "opacity: 0;".
    const QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" viewBox=\"0 0 20 10\">"
        "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#FFF\" style=\"opacity: 1;\"/>"
        "<rect x=\"10\" y=\"0\" width=\"10\" height=\"10\" fill=\"#FFF\" style=\"opacity: 0;\"/></svg>";
    // The icon takes ownership of the engine, so it is not deleted here.
    const QIcon icon(new SVGIconEngine(WGain::LevelSvg(svg, 75)));
    const QImage image = icon.pixmap(QSize(40, 20)).toImage();
    QCOMPARE(image.size(), QSize(40, 20));
    // The picture is drawn at twice its size, each bar 20 columns wide; the ranges read stay clear
    // of the edges. At 75 the left bar's 1.5 counts as fully opaque, and the right one's 0.5
    // should give an alpha near 128.
    QCOMPARE(MaxAlpha(image, 2, 17, 10), 255);
    const int half = MaxAlpha(image, 22, 37, 10);
    QVERIFY2(half > 110 && half < 145, qPrintable(QString::number(half)));

    // At 0 the opacities are 0 and -1, and neither bar may leave a trace.
    const QImage muted = QIcon(new SVGIconEngine(WGain::LevelSvg(svg, 0))).pixmap(QSize(40, 20)).toImage();
    QCOMPARE(MaxAlpha(muted, 0, 39, 10), 0);
    // A clone draws the same picture.
    SVGIconEngine engine(WGain::LevelSvg(svg, 100));
    // The clone goes to the icon, which deletes it; the engine on the stack could not be handed
    // over.
    QIcon cloned(engine.clone());
    QCOMPARE(MaxAlpha(cloned.pixmap(QSize(40, 20)).toImage(), 22, 37, 10), 255);
}

// A step is a tenth, counted from 0.5: step 10 is 0.5 + 1.0 = 1.5. Step 40 would be 4.5 and is
// held at the top, 4.0.
void TestFootBar::rateText_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("text");
    QTest::newRow("normal") << 5 << "1.0x";
    QTest::newRow("fastest") << 35 << "4.0x";
    QTest::newRow("slowest") << 0 << "0.5x";
    QTest::newRow("1.5") << 10 << "1.5x";
    QTest::newRow("above the range") << 40 << "4.0x";
}

void TestFootBar::rateText() {
    QFETCH(int, step);
    QFETCH(QString, text);
    WRate rate;
    QCOMPARE(rate.Label()->text(), QStringLiteral("1.0x"));
    QSignalSpy changed(&rate, &WRate::ValueChanged);
    rate.SetValue(step);
    QCOMPARE(rate.Label()->text(), text);
    // Step 5 is where the control starts, so setting it changes nothing and must stay silent.
    QCOMPARE(changed.count(), step == 5 ? 0 : 1);
}

void TestFootBar::controlsOpenUnderPointer() {
    WGain gain;
    WRate rate;
    // Both must be shown first, as a slider inside a hidden widget never counts as visible.
    for (QWidget* w : {static_cast<QWidget*>(&gain), static_cast<QWidget*>(&rate)}) w->show();
    QCOMPARE(gain.width(), 42);
    QCOMPARE(rate.width(), 36);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(&gain, &enter);
    QApplication::sendEvent(&rate, &enter);
    // Checked right after the events with no wait, so the controls have to open and close at once,
    // without an animation.
    QCOMPARE(gain.width(), 170);
    QCOMPARE(rate.width(), 170);
    QVERIFY(gain.Slider()->isVisible());
    QVERIFY(rate.Slider()->isVisible());
    QApplication::sendEvent(&gain, &leave);
    QApplication::sendEvent(&rate, &leave);
    QCOMPARE(gain.width(), 42);
    QCOMPARE(rate.width(), 36);
    QVERIFY(!gain.Slider()->isVisible());
    QVERIFY(!rate.Slider()->isVisible());
}

// Supplies main() and the application object, so qApp already exists when initTestCase sets the
// style sheet.
QTEST_MAIN(TestFootBar)
#include "tst_footbar.moc"
