// The download list page on the offscreen platform, with its real queue and worker against the local
// content server: notices and buttons, row marks and percentages, the pause icon, and the user's
// actions on a real download.
#include <QDesktopServices>
#include <QLabel>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTextDocument>
#include <QTranslator>
#include <QVBoxLayout>

#include "downloads/DownloadQueue.h"
#include "library/SDownloads.h"
#include "library/WDownload.h"
#include "support/DownloadCourse.h"
#include "support/LibraryTestMain.h"
#include "support/VxServerProcess.h"
#include "ui/BButton.h"
#include "ui/WLoad.h"

namespace {
SDownloader::Timing Quick() {
    SDownloader::Timing t;
    t.retryStepMs = 2;
    t.timeoutMs = 1500;
    return t;
}
}  // namespace

// Receives the URLs the page asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls << url; }
};

class TestDownloadsPage : public QObject {
    Q_OBJECT
    std::unique_ptr<VxServerProcess> server_;
    QTemporaryDir dir_;
    DownloadCourse course_;
    std::mutex fileLock_;

    // The manager and the page that shows it, made the way the window makes them.
    struct Shown {
        std::unique_ptr<DownloadQueue> queue;
        std::unique_ptr<SDownloads> page;
        Shown() = default;
        Shown(Shown&&) = default;
        SDownloads* operator->() const { return page.get(); }
        ~Shown() { page.reset(); }  // the page goes before what it shows
    };
    Shown MakePage() {
        Shown shown;
        shown.queue = std::make_unique<DownloadQueue>(&fileLock_, VxServerProcess::DownloadDomain(), Quick(),
                                                      [] { return QDateTime(QDate(2026, 3, 10), QTime(12, 0)); });
        shown.page = std::make_unique<SDownloads>(shown.queue.get());
        shown.queue->Load();
        shown.page->resize(350, 500);
        shown.page->show();
        return shown;
    }

private slots:
    void initTestCase() {
        server_ = std::make_unique<VxServerProcess>();
        QVERIFY2(server_->IsRunning(), qPrintable(server_->ErrorString()));
        QVERIFY(course_.Store(dir_.filePath(QStringLiteral("course"))));
    }
    void init() {
        QVERIFY(server_->Reset());
        QSqlQuery(QStringLiteral("DELETE FROM downloads"));
    }

    // No queued download and the window off: both notices, no pause button, no "Reset Errors"; the
    // later notice sits above the earlier one, right under the header.
    void emptyAndOff() {
        auto page = MakePage();
        QVERIFY(page->EmptyNotice()->isVisible());
        QVERIFY(page->OffNotice()->isVisible());
        QVERIFY(!page->PauseButton()->isVisible());
        QVERIFY(!page->ResetButton()->isVisible());
        QVERIFY(page->HelpButton()->isVisible());
        auto* layout = qobject_cast<QVBoxLayout*>(page->layout());
        QVERIFY(layout);
        QCOMPARE(layout->indexOf(page->OffNotice()), 1);
        QCOMPARE(layout->indexOf(page->EmptyNotice()), 2);
        QCOMPARE(page->OffNotice()->styleSheet(), QStringLiteral("background: #402; border-top: 1px solid #102;"));
        QVERIFY(page->OffNotice()->wordWrap());

        page->SetSchedule(1, 5);
        QVERIFY(!page->OffNotice()->isVisible());
        QVERIFY(page->PauseButton()->isVisible());
        page->SetSchedule(-1, 0);
        QVERIFY(page->OffNotice()->isVisible());
        QVERIFY(!page->PauseButton()->isVisible());

        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
        page->HelpButton()->click();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.urls.size(), 1);
        QVERIFY2(catcher.urls.first().toString().endsWith(QStringLiteral("/player/help/downloads")),
                 qPrintable(catcher.urls.first().toString()));
    }

    // The icon tells paused or running, inside or outside the window.
    void pauseIcon_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("till");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("paused");
        QTest::newRow("inside 0-24") << 0 << 24 << "pause_on"
                                     << "play_on";
        QTest::newRow("outside 1-5") << 1 << 5 << "pause"
                                     << "play";
    }
    void pauseIcon() {
        QFETCH(int, from);
        QFETCH(int, till);
        QFETCH(QString, running);
        QFETCH(QString, paused);
        auto page = MakePage();
        page->SetSchedule(from, till);
        QCOMPARE(page->PauseButton()->IconName(), running);
        page->PauseButton()->click();
        QVERIFY(page->Queue()->Paused());
        QCOMPARE(page->PauseButton()->IconName(), paused);
        page->PauseButton()->click();
        QVERIFY(!page->Queue()->Paused());
        QCOMPARE(page->PauseButton()->IconName(), running);
    }

    // Names come from the server: tags in them are shown as text, in the row and in its tooltip.
    void nameIsText_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("bold") << QStringLiteral("<b>bold</b>");
        QTest::newRow("picture") << QStringLiteral("<img src=\"/etc/x.png\">lecture");
        QTest::newRow("link") << QStringLiteral("<a href=\"http://x\">click</a>");
        QTest::newRow("ampersand") << QStringLiteral("Q & A");
    }
    void nameIsText() {
        QFETCH(QString, name);
        QueuedDownload d;
        d.id = 3;
        d.name = name;
        WDownload row(d);
        row.show();
        QLabel* label = row.NameLabel();
        // Rendered as markup, the tags would take no room and the label would be narrower than its text.
        QVERIFY(label->text().startsWith(name.left(5)));
        QVERIFY2(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(QString::number(label->sizeHint().width())));
        QString tip = label->toolTip();
        if (Qt::mightBeRichText(tip)) {
            QTextDocument shown;
            shown.setHtml(tip);
            tip = shown.toPlainText();
        }
        QCOMPARE(tip, name);
    }
    // What a row shows for each state, and the percentage cut rather than rounded.
    void rowMarks_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("no space") << 1 << 0 << true << "File Space.";
        QTest::newRow("open failed") << 2 << 5 << true << "File Open 5.";
        QTest::newRow("write failed") << 3 << 7 << true << "File Write 7.";
        QTest::newRow("HTTP 404") << 404 << 0 << true << "";
        QTest::newRow("interrupted") << -1 << 0 << false << "";
    }
    void rowMarks() {
        QFETCH(int, state);
        QFETCH(int, code);
        QFETCH(bool, mark);
        QFETCH(QString, tooltip);
        QueuedDownload d;
        d.id = 7;
        d.name = QStringLiteral("A lecture with a rather long name that does not fit in two hundred pixels at all");
        WDownload row(d);
        row.show();
        QVERIFY(row.NameLabel()->text().endsWith(QChar(0x2026)));
        QCOMPARE(row.NameLabel()->toolTip(), d.name);
        QCOMPARE(row.DeleteButton()->IconName(), QStringLiteral("close"));
        QVERIFY(row.PercentLabel()->text().isEmpty());
        row.SetPercent(0.999);
        QCOMPARE(row.PercentLabel()->text(), QStringLiteral("99%"));
        row.ShowWorking();
        QVERIFY(row.Spinner() && row.Spinner()->isVisible());
        QVERIFY(!row.ErrorMark());
        row.SetState(state, code);
        QVERIFY(!row.Spinner()->isVisible());
        QCOMPARE(row.ErrorMark() && row.ErrorMark()->isVisible(), mark);
        if (mark) {
            QCOMPARE(row.ErrorMark()->toolTip(), tooltip);
            // Made on first need, after the spinner: appended in that order.
            QVERIFY(row.layout()->indexOf(row.ErrorMark()) > row.layout()->indexOf(row.Spinner()));
            row.ShowWorking();
            QVERIFY(!row.ErrorMark()->isVisible());
        }
        QCOMPARE(row.PercentLabel()->text(), QStringLiteral("99%"));  // the percentage stays
    }

    // The English translation gives the wordings the user reads; every language has every text.
    void wordings() {
        const struct {
            const char* context;
            const char* key;
            const char* english;
        } rows[] = {
            {"SDownloads", "Download List", "Download List"},
            {"SDownloads", "Downloads Help", "Download Help"},
            {"SDownloads", "Downloads Off.",
             "<p>Scheduled download is disabled.</p><p>To enable it, set the start and end time in the settings.</p>"},
            {"WDownload", "Download Delete", "Delete"},
            {"WDownload", "File Space.", "There was not enough disk space to save the file."},
            {"WDownload", "File Open %1.", "Error %1 occurred while opening the file."},
            {"WDownload", "File Write %1.", "Error %1 occurred while writing the file."},
        };
        for (const char* language : {"English", "Farsi", "Arabic", "Kurdi"}) {
            QTranslator translator;
            QVERIFY(translator.load(QStringLiteral(":/qm/") + QLatin1String(language)));
            for (const auto& row : rows) {
                const QString text = translator.translate(row.context, row.key);
                QVERIFY2(!text.isEmpty(), row.key);
                if (QLatin1String(language) == QLatin1String("English")) QCOMPARE(text, QString::fromUtf8(row.english));
                else QVERIFY2(text != QString::fromUtf8(row.english), row.key);
            }
        }
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/qm/English")));
        QCoreApplication::installTranslator(&english);
        QueuedDownload d;
        WDownload row(d);
        row.SetState(3, 7);
        QCOMPARE(row.ErrorMark()->toolTip(), QStringLiteral("Error 7 occurred while writing the file."));
        QCoreApplication::removeTranslator(&english);
    }

    // A real list: rows in table order, a download that finishes and leaves, one that the server
    // refuses (mark, "Reset Errors"), a row deleted by its button, the notices following.
    void realDownloads() {
        const QByteArray a = DownloadCourse::Item(1), b = DownloadCourse::Item(2), c = DownloadCourse::Item(3);
        const QByteArray fa = DownloadCourse::MakeFile(a, 200000, 3, 1), fb = DownloadCourse::MakeFile(b, 20000, 3, 2);
        course_.Serve(*server_, a, fa);
        course_.Serve(*server_, b, fb);
        for (const QByteArray& m : {a, b, c}) QFile::remove(course_.LocalPath(m));
        // Refused until "Reset Errors" (the rules change then): however often it is asked for before.
        VxFault refuse = VxFault::Status(QString(), 404);
        refuse.match = DownloadCourse::FileName(b);
        VxFault slow = VxFault::SlowDownloads(200000);
        slow.match = DownloadCourse::FileName(a);
        QVERIFY(server_->SetRules({refuse, slow}));
        // Two rows stored before the page is built, one added afterwards.
        QSqlQuery q;
        for (const QByteArray& m : {a, b}) {
            q.prepare(
                QStringLiteral("INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES (?, ?, ?, 0, ?, ?)"));
            q.addBindValue(course_.lid);
            q.addBindValue(course_.cid);
            q.addBindValue(m);
            q.addBindValue(m == a ? 200000 : 20000);
            q.addBindValue(m == a ? QStringLiteral("First") : QStringLiteral("Second"));
            QVERIFY(q.exec());
        }
        auto page = MakePage();
        QCOMPARE(page->Rows().size(), 2);
        QCOMPARE(page->Rows().first()->NameLabel()->text(), QStringLiteral("First"));
        QVERIFY(!page->EmptyNotice()->isVisible());
        QVERIFY(!page->AddDownload(course_.lid, course_.cid, a, false, 200000, QStringLiteral("First")));
        QVERIFY(page->AddDownload(course_.lid, course_.cid, c, false, 1000, QStringLiteral("Third")));
        QCOMPARE(page->Rows().size(), 3);
        QCOMPARE(page->Rows().last()->NameLabel()->text(), QStringLiteral("Third"));

        page->SetSchedule(0, 24);
        WDownload* first = page->Rows().first();
        QVERIFY(first->Spinner() && first->Spinner()->isVisible());
        auto percent = [first] { return first->PercentLabel()->text().chopped(1).toInt(); };
        QTRY_VERIFY_WITH_TIMEOUT(first->PercentLabel()->text().endsWith('%') && percent() > 0, 10000);
        // The first finishes and leaves; the second is refused: mark without tooltip, "Reset Errors".
        QTRY_COMPARE_WITH_TIMEOUT(page->Rows().size(), 2, 10000);
        WDownload* second = page->Rows().first();
        QTRY_VERIFY_WITH_TIMEOUT(second->ErrorMark() && second->ErrorMark()->isVisible(), 10000);
        QVERIFY(second->ErrorMark()->toolTip().isEmpty());
        QVERIFY(page->ResetButton()->isVisible());
        QCOMPARE(DownloadCourse::FileSha(course_.LocalPath(a)), DownloadCourse::Sha(fa));
        // The third is not on the server: 580, a mark too.
        WDownload* third = page->Rows().last();
        QTRY_VERIFY_WITH_TIMEOUT(third->ErrorMark() && third->ErrorMark()->isVisible(), 10000);
        QCOMPARE(third->State(), 580);

        QVERIFY(server_->SetRules({slow}));
        QSignalSpy working(page->Queue(), &DownloadQueue::RowWorking);
        const qint64 secondId = second->Id();
        page->ResetButton()->click();
        QVERIFY(!page->ResetButton()->isVisible());
        QVERIFY(!second->ErrorMark()->isVisible());
        // The second starts at once, or as soon as the worker has ended the third's attempt; a quick
        // file may then arrive and take its row away, so the row is not looked at again.
        QTRY_VERIFY_WITH_TIMEOUT(!working.isEmpty() && working.first().at(0).toLongLong() == secondId, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(page->Rows().size(), 1, 10000);  // the second now arrives
        QCOMPARE(DownloadCourse::FileSha(course_.LocalPath(b)), DownloadCourse::Sha(fb));
        QTRY_VERIFY_WITH_TIMEOUT(page->ResetButton()->isVisible(), 10000);  // the third again

        page->Rows().first()->DeleteButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->Rows().size(), 0, 2000);
        QVERIFY(page->EmptyNotice()->isVisible());
        QCOMPARE(DownloadCourse::Rows(), 0);
    }
};

VX_LIBRARY_TEST_MAIN(TestDownloadsPage)
#include "tst_downloadspage.moc"
