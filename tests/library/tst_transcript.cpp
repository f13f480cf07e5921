// The transcript page: which cue is heard at a moment, following it without fighting the learner's
// scrolling, clicks that seek against clicks that select, the search's filter and marks, and the
// direction each cue reads in.
#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "core/BuildProfile.h"
#include "library/STranscript.h"
#include "support/LibraryTestMain.h"

namespace {
CaptionCue Cue(qint32 start, qint32 stop, const QString& text) {
    CaptionCue c;
    c.start = start;
    c.stop = stop;
    c.text = text;
    return c;
}

// Cues of two seconds each, one after another, numbered: enough to scroll a page many times over.
QVector<CaptionCue> Many(int count) {
    QVector<CaptionCue> cues;
    for (int i = 0; i < count; ++i)
        cues << Cue(i * 2000, i * 2000 + 2000, QStringLiteral("line %1 of the talk").arg(i));
    return cues;
}

// Where the cue's block is in the viewport's coordinates.
QRect BlockRect(const STranscript& page, int cue) {
    for (QTextBlock b = page.View()->document()->begin(); b.isValid(); b = b.next())
        if (b.userState() == cue)
            return page.View()->document()->documentLayout()->blockBoundingRect(b).toRect().translated(
                0, -page.View()->verticalScrollBar()->value());
    return QRect();
}

bool InView(const STranscript& page, int cue) {
    const QRect r = BlockRect(page, cue);
    return r.isValid() && r.top() >= 0 && r.bottom() <= page.View()->viewport()->height();
}

QRect Handle(QScrollBar* bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
}

// The stretches the search marked, as the learner sees them: bold, in document order.
QStringList Marked(const STranscript& page) {
    QStringList out;
    for (QTextBlock b = page.View()->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontWeight() == QFont::Bold) out << it.fragment().text();
    return out;
}
}  // namespace

class TestTranscript : public QObject {
    Q_OBJECT
    std::unique_ptr<STranscript> page_;

    void Open(const QVector<CaptionCue>& cues) {
        page_ = std::make_unique<STranscript>();
        page_->resize(350, 400);
        page_->Show(cues, QStringLiteral("Light and Shadow"));
        page_->show();
        QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
    }

private slots:
    void heardCue_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<int>("cue");
        // 0 [1, 3) s, 1 [3, 5) s, a gap, 2 [8, 9) s, 3 [8.5, 12) s over it, 4 [9.5, 10) s inside 3.
        QTest::newRow("before the first cue") << qint64(500) << -1;
        QTest::newRow("on the first cue's start") << qint64(1000) << 0;
        QTest::newRow("inside") << qint64(2000) << 0;
        QTest::newRow("where one ends and the next starts") << qint64(3000) << 1;
        QTest::newRow("on a stop before a gap") << qint64(5000) << -1;
        QTest::newRow("in the gap") << qint64(6500) << -1;
        QTest::newRow("two cues at once: the later") << qint64(8700) << 3;
        QTest::newRow("a cue inside a longer one") << qint64(9700) << 4;
        QTest::newRow("the longer one again after it") << qint64(10500) << 3;
        QTest::newRow("after the last cue") << qint64(12000) << -1;
    }
    void heardCue() {
        QFETCH(qint64, ms);
        QFETCH(int, cue);
        // Given out of order: the page lists by start.
        Open({Cue(8500, 12000, "d"), Cue(1000, 3000, "a"), Cue(3000, 5000, "b"), Cue(8000, 9000, "c"),
              Cue(9500, 10000, "e")});
        page_->SetMoment(2000);  // a cue heard before: a gap must take its mark away
        page_->SetMoment(ms);
        QCOMPARE(page_->HeardCue(), cue);
        // What is painted: the course page's current-row colour across the heard cue's row only.
        const QImage image = page_->View()->viewport()->grab().toImage();
        QVector<int> painted;
        for (int i = 0; i < page_->Cues().size(); ++i)
            if (image.pixelColor(2, BlockRect(*page_, i).center().y()) == QColor(kBuild.currentRowColor)) painted << i;
        QCOMPARE(painted, cue >= 0 ? QVector<int>{cue} : QVector<int>{});
        if (cue >= 0) QCOMPARE(page_->Cues().at(cue).text, QString(QChar('a' + cue)));
    }

    // The heard cue is brought into view; a scroll of the learner's stops that until the pause is
    // over, whatever way it was made.
    void following_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("waitForResume");
        QTest::newRow("wheel, then the pause ends") << "wheel" << true;
        QTest::newRow("scroll bar dragged") << "bar" << false;
        QTest::newRow("page up key") << "key" << false;
    }
    void following() {
        QFETCH(QString, how);
        QFETCH(bool, waitForResume);
        Open(Many(300));
        page_->SetMoment(150 * 2000 + 500);
        QVERIFY(InView(*page_, 150));
        QTextEdit* view = page_->View();
        QScrollBar* bar = view->verticalScrollBar();
        const int before = bar->value();
        if (how == "wheel") {
            QWheelEvent wheel(QPointF(100, 100), view->viewport()->mapToGlobal(QPoint(100, 100)), QPoint(),
                              QPoint(0, 360), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &wheel);
        } else if (how == "bar") {
            const QPoint handle = Handle(bar).center();
            QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, handle);
            QMouseEvent drag(QEvent::MouseMove, handle - QPoint(0, 40), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &drag);
            QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, handle - QPoint(0, 40));
        } else {
            view->setFocus();
            QTest::keyClick(view, Qt::Key_PageUp);
        }
        QVERIFY2(bar->value() < before, "the learner's scroll moved the page up");
        QVERIFY(!page_->Following());
        const int scrolled = bar->value();
        QElapsedTimer clock;
        clock.start();
        page_->SetMoment(160 * 2000 + 500);
        QCOMPARE(page_->HeardCue(), 160);
        QCOMPARE(bar->value(), scrolled);
        if (!waitForResume) return;
        QTRY_VERIFY_WITH_TIMEOUT(InView(*page_, 160), STranscript::kFollowPauseMs + 1000);
        QVERIFY2(clock.elapsed() >= STranscript::kFollowPauseMs - 200, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(page_->Following());
        page_->SetMoment(200 * 2000 + 500);
        QVERIFY(InView(*page_, 200));
    }

    // A click on a cue seeks to its start (on its words, once it is clear that no double click
    // follows); a drag or a double click selects its words and seeks nowhere; the space below the
    // last cue is no cue.
    void clicks_data() {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<qint64>("seek");  // -1: none
        QTest::newRow("on the time") << "time" << qint64(4000);
        QTest::newRow("on the text") << "text" << qint64(4000);
        QTest::newRow("drag over the text") << "drag" << qint64(-1);
        QTest::newRow("double click on a word") << "double" << qint64(-1);
        QTest::newRow("below the last cue") << "below" << qint64(-1);
    }
    void clicks() {
        QFETCH(QString, gesture);
        QFETCH(qint64, seek);
        Open({Cue(0, 4000, "Waves bend around edges"), Cue(4000, 8000, "and light spreads out behind a slit")});
        QSignalSpy asked(page_.get(), &STranscript::SeekRequested);
        QWidget* viewport = page_->View()->viewport();
        const QRect row = BlockRect(*page_, 1);
        const QPoint time(row.left() + 3, row.center().y()), text(row.left() + 120, row.center().y());
        if (gesture == "time") QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, time);
        else if (gesture == "text") QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, text);
        else if (gesture == "below")
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, row.bottomLeft() + QPoint(40, 60));
        else if (gesture == "double") {
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, text);
            QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, text);
            QVERIFY(page_->View()->textCursor().hasSelection());
        } else {
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, text);
            QMouseEvent move(QEvent::MouseMove, text + QPoint(80, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, text + QPoint(80, 0));
            QVERIFY(page_->View()->textCursor().hasSelection());
        }
        if (seek >= 0) QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, QApplication::doubleClickInterval() + 1000);
        else QTest::qWait(QApplication::doubleClickInterval() + 100);
        QCOMPARE(asked.size(), seek >= 0 ? 1 : 0);
        if (seek >= 0) QCOMPARE(asked.first().first().toLongLong(), seek);
    }

    // Only the cues holding every typed word stay, each such word in bold; letters folded as the
    // course search folds them (Arabic and Persian yeh and kaf, Latin accents); the last word is
    // taken as the start of one while it is being typed.
    void search_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVector<int>>("shown");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("nothing typed") << "" << QVector<int>{0, 1, 2, 3} << QStringList{};
        QTest::newRow("accent not typed") << "cafe" << QVector<int>{0} << QStringList{"Café"};
        QTest::newRow("Arabic kaf for the Persian one")
            << QStringLiteral("كتاب") << QVector<int>{1} << QStringList{QStringLiteral("کتاب")};
        QTest::newRow("Arabic yeh and kaf for the Persian")
            << QStringLiteral("يك ") << QVector<int>{1, 3} << QStringList{QStringLiteral("یک"), QStringLiteral("یک")};
        QTest::newRow("a word being typed") << "book" << QVector<int>{2} << QStringList{"books"};
        QTest::newRow("a whole word that is not there") << "book " << QVector<int>{} << QStringList{};
        QTest::newRow("every word, in any order") << "light café" << QVector<int>{0} << QStringList{"Café", "light"};
    }
    void search() {
        QFETCH(QString, typed);
        QFETCH(QVector<int>, shown);
        QFETCH(QStringList, marked);
        Open({Cue(0, 1000, "Café light at noon"), Cue(1000, 2000, QStringLiteral("این کتاب یک هدیه است")),
              Cue(2000, 3000, "Two books on optics"), Cue(3000, 4000, QStringLiteral("فقط یک بار"))});
        page_->SetMoment(500);
        page_->Search(typed.toLower());  // as the pane's field passes it on
        QCOMPARE(page_->ShownCues(), shown);
        QCOMPARE(Marked(*page_), marked);
        QCOMPARE(page_->Hint()->isVisible(), shown.isEmpty());
        // The heard cue keeps its colours while the search shows it.
        const QImage image = page_->View()->viewport()->grab().toImage();
        const QRect heard = BlockRect(*page_, 0);
        QCOMPARE(heard.isValid() && image.pixelColor(2, heard.center().y()) == QColor(kBuild.currentRowColor),
                 shown.contains(0));
    }

    // A cue in Arabic script reads right to left with its time at the right, whatever the
    // interface's direction; a Latin one the other way.
    void direction_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::LayoutDirection>("interface");
        QTest::addColumn<bool>("timeAtRight");
        const QString farsi = QStringLiteral("نور از شکاف می‌گذرد");
        QTest::newRow("Farsi in an English interface") << farsi << Qt::LeftToRight << true;
        QTest::newRow("English in a Farsi interface") << "Light passes the slit" << Qt::RightToLeft << false;
        QTest::newRow("Farsi in a Farsi interface") << farsi << Qt::RightToLeft << true;
    }
    void direction() {
        QFETCH(QString, text);
        QFETCH(Qt::LayoutDirection, interface);
        QFETCH(bool, timeAtRight);
        page_ = std::make_unique<STranscript>();
        page_->setLayoutDirection(interface);
        page_->resize(350, 400);
        page_->Show({Cue(65000, 70000, text)}, QStringLiteral("Light"));
        page_->show();
        QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
        QTextEdit* view = page_->View();
        const QTextBlock block = view->document()->begin();
        QCOMPARE(block.text().left(4), QStringLiteral("1:05"));
        // The first line whole inside the page, and the time on the side the text reads from.
        const int width = view->viewport()->width();
        const QTextLine line = block.layout()->lineAt(0);
        const QRectF shown = line.naturalTextRect().translated(block.layout()->position());
        QVERIFY2(shown.left() >= 0 && shown.right() <= width,
                 qPrintable(QString("%1 to %2").arg(shown.left()).arg(shown.right())));
        const qreal time = line.cursorToX(2) + block.layout()->position().x();
        QCOMPARE(time > width / 2, timeAtRight);
    }

    // The page's keys are only the ones that scroll it or copy: the player's (space, arrows, N) reach
    // the window behind it.
    void playerKeysPassThrough() {
        QWidget window;
        auto* page = new STranscript(&window);
        page->Show(Many(50), QStringLiteral("Light"));
        page->resize(350, 400);
        window.resize(350, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        struct Keys : QObject {
            QList<int> seen;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::KeyPress) seen << static_cast<QKeyEvent*>(event)->key();
                return false;
            }
        } keys;
        window.installEventFilter(&keys);
        page->show();
        page->View()->setFocus();
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Left, Qt::Key_Up, Qt::Key_N, Qt::Key_PageDown})
            QTest::keyClick(page->View(), key);
        QCOMPARE(keys.seen, (QList<int>{Qt::Key_Space, Qt::Key_Left, Qt::Key_Up, Qt::Key_N}));
        QVERIFY(page->View()->verticalScrollBar()->value() > 0);
    }
};

VX_LIBRARY_TEST_MAIN(TestTranscript)
#include "tst_transcript.moc"
