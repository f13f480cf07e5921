// The download manager against the local content server: the night window on an injected clock,
// how every kind of server answer and local file ends a download (a file byte-identical to the
// server's, or the row in its state), and the queue operations around it (duplicates, errors and
// their reset, pausing, removing the row being fetched, the player taking an item).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDevice>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <thread>

#include "core/BuildProfile.h"
#include "core/Database.h"
#include "downloads/DownloadQueue.h"
#include "support/DownloadCourse.h"
#include "support/VxServerProcess.h"

namespace {
// Short waits, so that faults cost milliseconds; one test runs the real 15-second retry.
SDownloader::Timing Quick() {
    SDownloader::Timing t;
    t.retryStepMs = 2;
    t.timeoutMs = 1500;
    return t;
}

struct Req {
    int host;
    int r;
    int f;
    qint64 bytes;
    bool operator==(const Req& o) const { return host == o.host && r == o.r && f == o.f && bytes == o.bytes; }
};

QDateTime At(int h, int m, int s, int ms = 0) {
    return QDateTime(QDate(2026, 3, 10), QTime(h, m, s, ms));
}
}  // namespace
Q_DECLARE_METATYPE(Req)
Q_DECLARE_METATYPE(QVector<Req>)
Q_DECLARE_METATYPE(QList<VxFault>)

namespace QTest {
template <>
char* toString(const QVector<Req>& list) {
    QByteArray text;
    for (const Req& q : list)
        text += "(dl" + QByteArray::number(q.host) + " r" + QByteArray::number(q.r) + " f" + QByteArray::number(q.f) +
                " @" + QByteArray::number(q.bytes) + ") ";
    return qstrdup(text.constData());
}
}  // namespace QTest

class TestDownloadQueue : public QObject {
    Q_OBJECT
    std::unique_ptr<VxServerProcess> server_;
    QTemporaryDir dir_;
    DownloadCourse course_;
    std::mutex fileLock_;
    std::unique_ptr<DownloadQueue> queue_;
    QDateTime now_;

    void MakeQueue(SDownloader::Timing timing = Quick()) {
        queue_.reset();
        queue_ = std::make_unique<DownloadQueue>(&fileLock_, QString::fromLatin1(kBuild.downloadDomain), timing,
                                                 [this] { return now_; });
        queue_->Load();
    }
    // The requests for one file, oldest first, each checked for the scheme its attempt number asks for.
    QVector<Req> Requests(const QByteArray& mid) {
        QVector<Req> out;
        for (const VxLogEntry& e : server_->Log(QStringLiteral("dl"))) {
            if (!e.path.endsWith(DownloadCourse::FileName(mid))) continue;
            const int r = e.Query(QStringLiteral("r")).toInt();
            if (e.scheme != (r % 2 ? QLatin1String("https") : QLatin1String("http"))) {
                qWarning("request r=%d went over %s", r, qPrintable(e.scheme));
                out.append({-1, r, -1, -1});
                continue;
            }
            out.append(
                {e.hostNumber, r, e.Query(QStringLiteral("f")).toInt(), e.Query(QStringLiteral("bytes")).toLongLong()});
        }
        return out;
    }
    bool WaitIdle(int ms = 10000) {
        QDeadlineTimer deadline(ms);
        while (queue_->Worker()->Busy() && !deadline.hasExpired()) QTest::qWait(5);
        QTest::qWait(20);  // the last queued report
        return !queue_->Worker()->Busy();
    }
    int StateOf(qint64 id) const {
        const QueuedDownload* row = queue_->Row(id);
        return row ? row->state : INT_MIN;
    }
    // Serves `a` (300,000 payload bytes) slowly and `b` (20,000) at full speed, queues both (the row
    // ids), opens the window and waits until `a` is under way with bytes on disk.
    bool QueueSlowThenQuick(const QByteArray& a, const QByteArray& fa, const QByteArray& b, const QByteArray& fb,
                            qint64* ia, qint64* ib) {
        course_.Serve(*server_, a, fa);
        course_.Serve(*server_, b, fb);
        if (!course_.PutLocal(a, fa, -1) || !course_.PutLocal(b, fb, -1)) return false;
        VxFault slow = VxFault::SlowDownloads(150000);
        slow.match = DownloadCourse::FileName(a);
        if (!server_->SetRules({slow})) return false;
        *ia = Add(a, 300000);
        *ib = Add(b, 20000);
        queue_->SetSchedule(0, 24);
        return QTest::qWaitFor([&] { return QFileInfo(course_.LocalPath(a)).size() > 10000; }, 10000);
    }

    qint64 Add(const QByteArray& mid, qint64 size, bool low = false) {
        if (!queue_->AddDownload(course_.lid, course_.cid, mid, low, size, QStringLiteral("Lecture"))) return -1;
        return queue_->Rows().last().id;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        server_ = std::make_unique<VxServerProcess>();
        QVERIFY2(server_->IsRunning(), qPrintable(server_->ErrorString()));
        QVERIFY(course_.Store(dir_.filePath(QStringLiteral("course"))));
    }
    void init() {
        QVERIFY(server_->Reset());
        QSqlQuery(QStringLiteral("DELETE FROM downloads"));
        now_ = At(12, 0, 0);
        MakeQueue();
    }
    void cleanup() {
        queue_->SetSchedule(-1, 0);
        QVERIFY(WaitIdle());
        queue_.reset();
    }
    void cleanupTestCase() { server_.reset(); }

    // Where the clock stands decides whether a queued file is handed to the worker, and when the
    // window is looked at again.
    void window_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("till");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<int>("nextMs");  // -1: no timer
        QTest::newRow("22-24 at 21:59:59") << 22 << 24 << At(21, 59, 59) << false << 2000;
        QTest::newRow("22-24 at 22:00:00 sharp") << 22 << 24 << At(22, 0, 0) << false << 1000;
        QTest::newRow("22-24 at 23:30") << 22 << 24 << At(23, 30, 0) << true << 30 * 60000 + 1000;
        QTest::newRow("22-24 at 00:00:01") << 22 << 24 << At(0, 0, 1) << false << 22 * 3600000;
        QTest::newRow("1-5 at 06:00") << 1 << 5 << At(6, 0, 0) << false << 19 * 3600000 + 1000;
        QTest::newRow("1-5 at 04:59:59.5") << 1 << 5 << At(4, 59, 59, 500) << true << 1500;
        QTest::newRow("0-24 at 00:00:01") << 0 << 24 << At(0, 0, 1) << true << 24 * 3600000;
        QTest::newRow("0-24 at 13:00") << 0 << 24 << At(13, 0, 0) << true << 11 * 3600000 + 1000;
        QTest::newRow("off at 23:30") << -1 << 0 << At(23, 30, 0) << false << -1;
    }
    void window() {
        QFETCH(int, from);
        QFETCH(int, till);
        QFETCH(QDateTime, now);
        QFETCH(bool, inside);
        QFETCH(int, nextMs);
        const QByteArray mid = DownloadCourse::Item(1);
        const QByteArray file = DownloadCourse::MakeFile(mid, 20000);
        course_.Serve(*server_, mid, file);
        QVERIFY(course_.PutLocal(mid, file, -1));
        now_ = now;
        QSignalSpy working(queue_.get(), &DownloadQueue::RowWorking);
        QSignalSpy off(queue_.get(), &DownloadQueue::ScheduleOff);
        Add(mid, 20000);
        queue_->SetSchedule(from, till);
        QCOMPARE(off.size(), 1);
        QCOMPARE(off.first().first().toBool(), from == -1);
        QCOMPARE(queue_->InWindow(), inside);
        QCOMPARE(queue_->Timer()->isActive(), nextMs >= 0);
        if (nextMs >= 0) QCOMPARE(queue_->Timer()->interval(), nextMs);
        QCOMPARE(working.size(), inside ? 1 : 0);
        if (inside) {
            QTRY_COMPARE_WITH_TIMEOUT(queue_->Rows().size(), 0, 10000);
            QCOMPARE(DownloadCourse::FileSha(course_.LocalPath(mid)), DownloadCourse::Sha(file));
        } else {
            QTest::qWait(300);
            QCOMPARE(server_->Log(QStringLiteral("dl")).size(), 0);
            QCOMPARE(queue_->Rows().size(), 1);
        }
    }

    // The single-shot timer really fires after the edge, and the download starts then; a second after
    // the window's end it stops the transfer, which ends without an error. The timer keeps whole
    // seconds only, so it may wake anywhere from the edge to a second and a half later: never before.
    void timerOpensAndClosesTheWindow() {
        const QByteArray mid = DownloadCourse::Item(2);
        const QByteArray file = DownloadCourse::MakeFile(mid, 400000);
        course_.Serve(*server_, mid, file);
        QVERIFY(course_.PutLocal(mid, file, -1));
        server_->AddRule(VxFault::SlowDownloads(100000));
        // The clock runs with real time from 21:59:59.2.
        QElapsedTimer real;
        real.start();
        const QDateTime base = At(21, 59, 59, 200);
        queue_ = std::make_unique<DownloadQueue>(&fileLock_, QString::fromLatin1(kBuild.downloadDomain), Quick(),
                                                 [base, real] { return base.addMSecs(real.elapsed()); });
        queue_->Load();
        const qint64 id = Add(mid, 400000);
        queue_->SetSchedule(22, 24);
        QVERIFY(!queue_->InWindow());
        QVERIFY(queue_->Timer()->interval() > 1000 && queue_->Timer()->interval() <= 1800);
        QTRY_VERIFY_WITH_TIMEOUT(queue_->Worker()->Busy(), 5000);
        QVERIFY(queue_->InWindow());
        QVERIFY2(real.elapsed() >= 800, qPrintable(QString::number(real.elapsed())));  // 22:00:00
        QCOMPARE(queue_->Current(), id);
        // Some bytes are on disk before the window closes, so the stop lands in the middle of the file.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(course_.LocalPath(mid)).size() > 0, 5000);
        // Now the window closes at once: till 22 is over, so the next timer stops the transfer.
        QSignalSpy state(queue_.get(), &DownloadQueue::RowState);
        queue_->SetSchedule(21, 22);
        QVERIFY(!queue_->InWindow());
        QVERIFY(WaitIdle(3000));
        QCOMPARE(StateOf(id), -1);
        QCOMPARE(state.size(), 1);
        QCOMPARE(state.first().at(1).toInt(), -1);
        const qint64 partial = QFileInfo(course_.LocalPath(mid)).size();
        QVERIFY2(partial > 0 && partial < file.size(), qPrintable(QString::number(partial)));
    }

    // Every kind of answer and local file: the requests made, and how the download ends. Each row
    // queues the file under test and a healthy second file, which must be downloaded in every case.
    void outcomes_data() {
        QTest::addColumn<int>("serverVersion");
        QTest::addColumn<int>("localVersion");    // first byte of the local file
        QTest::addColumn<qint64>("localLength");  // -1: no local file
        QTest::addColumn<QList<VxFault>>("rules");
        QTest::addColumn<QVector<Req>>("requests");
        QTest::addColumn<int>("state");  // 0: finished, the file byte-identical, the row gone

        const qint64 full = 184 + 30000;
        auto rule = [](int status, const QString& fault = QString(), qint64 after = 0, int times = 1) {
            VxFault f;
            f.target = QStringLiteral("dl");
            f.match = DownloadCourse::FileName(DownloadCourse::Item(10));
            f.status = status;
            f.fault = fault;
            f.after = after;
            f.times = times;
            return f;
        };
        VxFault empty = rule(200);
        empty.replaceBody = true;
        QTest::newRow("new file") << 3 << 3 << qint64(-1) << QList<VxFault>{} << QVector<Req>{{0, 0, 3, 0}} << 0;
        QTest::newRow("partial format 3")
            << 3 << 3 << qint64(5000) << QList<VxFault>{} << QVector<Req>{{0, 0, 3, 5000}} << 0;
        QTest::newRow("partial format 1")
            << 1 << 1 << qint64(5000) << QList<VxFault>{} << QVector<Req>{{0, 0, 1, 5000}} << 0;
        QTest::newRow("already complete") << 3 << 3 << full << QList<VxFault>{} << QVector<Req>{} << 0;
        QTest::newRow("302: host 2 at once")
            << 3 << 3 << qint64(-1) << QList<VxFault>{rule(302)} << QVector<Req>{{0, 0, 3, 0}, {2, 0, 3, 0}} << 0;
        QTest::newRow("closed twice mid-body: http, https, http")
            << 3 << 3 << qint64(-1) << QList<VxFault>{rule(0, "close", 3000, 2)}
            << QVector<Req>{{0, 0, 3, 0}, {0, 1, 3, 3000}, {0, 2, 3, 6000}} << 0;
        QTest::newRow("stalled, timed out, retried") << 3 << 3 << qint64(-1) << QList<VxFault>{rule(0, "stall", 7000)}
                                                     << QVector<Req>{{0, 0, 3, 0}, {0, 1, 3, 7000}} << 0;
        QTest::newRow("closed early without a length: again at once")
            << 3 << 3 << qint64(-1) << QList<VxFault>{rule(0, "nolength", 4000)}
            << QVector<Req>{{0, 0, 3, 0}, {0, 0, 3, 4000}} << 0;
        QTest::newRow("clean end with nothing: waits like a failure")
            << 3 << 3 << qint64(-1) << QList<VxFault>{empty} << QVector<Req>{{0, 0, 3, 0}, {0, 1, 3, 0}} << 0;
        QTest::newRow("400: start over with f=0 from host 0")
            << 3 << 2 << qint64(5000) << QList<VxFault>{} << QVector<Req>{{0, 0, 2, 5000}, {0, 0, 0, 0}} << 0;
        QTest::newRow("302 then 400") << 3 << 2 << qint64(5000) << QList<VxFault>{rule(305)}
                                      << QVector<Req>{{0, 0, 2, 5000}, {5, 0, 2, 5000}, {0, 0, 0, 0}} << 0;
        QTest::newRow("404 marks the row")
            << 3 << 3 << qint64(-1) << QList<VxFault>{rule(404, QString(), 0, -1)} << QVector<Req>{{0, 0, 3, 0}} << 404;
        QTest::newRow("500 marks the row") << 3 << 3 << qint64(2000) << QList<VxFault>{rule(500, QString(), 0, -1)}
                                           << QVector<Req>{{0, 0, 3, 2000}} << 500;
        // Resume replies that do not start at the offset asked for: never appended where they land.
        VxFault whole = rule(0);
        whole.offset = 0;  // 200 with the whole file: its start is compared with the file and dropped
        QTest::newRow("200 with the whole file at 5000")
            << 3 << 3 << qint64(5000) << QList<VxFault>{whole} << QVector<Req>{{0, 0, 3, 5000}} << 0;
        VxFault early = rule(0);
        early.rangeFrom = 1000;  // 206 from byte 1000: nothing written, a failed request of that host
        QTest::newRow("206 at the wrong offset: retried")
            << 3 << 3 << qint64(5000) << QList<VxFault>{early} << QVector<Req>{{0, 0, 3, 5000}, {0, 1, 3, 5000}} << 0;
        VxFault later = rule(0);
        later.offset = 9000;  // a 200 from beyond the offset: no length tells where it starts
        QTest::newRow("200 from another byte: retried")
            << 3 << 3 << qint64(5000) << QList<VxFault>{later} << QVector<Req>{{0, 0, 3, 5000}, {0, 1, 3, 5000}} << 0;
        for (int status : {580, 581, 582})
            QTest::newRow(qPrintable(QStringLiteral("%1 marks the row").arg(status)))
                << 3 << 3 << qint64(-1) << QList<VxFault>{rule(status, QString(), 0, -1)} << QVector<Req>{{0, 0, 3, 0}}
                << status;
    }
    void outcomes() {
        QFETCH(int, serverVersion);
        QFETCH(int, localVersion);
        QFETCH(qint64, localLength);
        QFETCH(QList<VxFault>, rules);
        QFETCH(QVector<Req>, requests);
        QFETCH(int, state);
        const QByteArray mid = DownloadCourse::Item(10), other = DownloadCourse::Item(11);
        const QByteArray file = DownloadCourse::MakeFile(mid, 30000, serverVersion, 10);
        const QByteArray second = DownloadCourse::MakeFile(other, 20000, 3, 11);
        course_.Serve(*server_, mid, file);
        course_.Serve(*server_, other, second);
        QByteArray local = file;
        local[0] = char(localVersion);
        QVERIFY(course_.PutLocal(mid, local, localLength));
        QVERIFY(course_.PutLocal(other, second, -1));
        QVERIFY(server_->SetRules(rules));

        QSignalSpy errors(queue_.get(), &DownloadQueue::ErrorsShown);
        const qint64 id = Add(mid, 30000);
        const qint64 next = Add(other, 20000);
        queue_->SetSchedule(0, 24);
        QTRY_VERIFY_WITH_TIMEOUT(!queue_->Row(next), 20000);
        QVERIFY(WaitIdle());
        QCOMPARE(Requests(mid), requests);
        QCOMPARE(DownloadCourse::FileSha(course_.LocalPath(other)), DownloadCourse::Sha(second));
        if (state == 0) {
            QVERIFY(!queue_->Row(id));
            QCOMPARE(DownloadCourse::FileSha(course_.LocalPath(mid)), DownloadCourse::Sha(file));
            QCOMPARE(DownloadCourse::Rows(), 0);
            QVERIFY(errors.isEmpty());
        } else {
            QCOMPARE(StateOf(id), state);
            QCOMPARE(DownloadCourse::Rows(), 1);  // it keeps its place until removed
            QVERIFY(!errors.isEmpty());
            QVERIFY(errors.last().first().toBool());
        }
    }

    // Local files that cannot be written: the row takes the state and the file's error code.
    void localFailures_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("code");
        QTest::newRow("no space") << "space" << 1 << 0;
        QTest::newRow("folder gone") << "folder" << 2 << int(QFileDevice::OpenError);
        QTest::newRow("write fails") << "fsize" << 3 << int(QFileDevice::WriteError);
        QTest::newRow("course gone") << "course" << 2 << int(QFileDevice::OpenError);
    }
    void localFailures() {
        QFETCH(QString, kind);
        QFETCH(int, state);
        QFETCH(int, code);
        const QByteArray mid = DownloadCourse::Item(20);
        const QByteArray file = DownloadCourse::MakeFile(mid, 300000);
        course_.Serve(*server_, mid, file);
        QVERIFY(course_.PutLocal(mid, file, -1));
        qint64 size = 30000;
        DownloadCourse elsewhere = course_;
        if (kind == "space") size = qint64(1) << 52;  // more than any volume here holds
        // Writes past 100 kB fail with EFBIG in this process only (the database stays far below it).
        struct rlimit previous {};
        getrlimit(RLIMIT_FSIZE, &previous);
        if (kind == "fsize") {
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = previous;
            limit.rlim_cur = 100000;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        }
        auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &previous); });
        if (kind == "fsize") size = 300000;
        if (kind == "folder")
            QVERIFY(elsewhere.Store(dir_.filePath(QStringLiteral("gone"))) &&
                    QDir(dir_.filePath(QStringLiteral("gone"))).removeRecursively());
        if (kind == "course") elsewhere.cid = QByteArray::fromHex("d100000000000000000000ff");
        QSignalSpy marks(queue_.get(), &DownloadQueue::RowState);
        QVERIFY(queue_->AddDownload(elsewhere.lid, elsewhere.cid, mid, false, size, QStringLiteral("Lecture")));
        const qint64 id = queue_->Rows().last().id;
        queue_->SetSchedule(0, 24);
        QTRY_COMPARE_WITH_TIMEOUT(StateOf(id), state, 10000);
        QVERIFY(WaitIdle());
        QCOMPARE(marks.last().at(2).toInt(), code);
        QCOMPARE(server_->Log(QStringLiteral("dl")).size(), kind == "fsize" ? 1 : 0);
        if (kind == "fsize") QCOMPARE(QFileInfo(course_.LocalPath(mid)).size(), qint64(100000));
        if (kind == "folder") {
            QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("gone"))));
            QVERIFY(course_.Store(course_.folder));
        }
        QFile::remove(course_.LocalPath(mid));
    }

    void duplicateIsDroppedQuietly() {
        const QByteArray mid = DownloadCourse::Item(30);
        QSignalSpy added(queue_.get(), &DownloadQueue::EmptyChanged);
        QVERIFY(Add(mid, 100) > 0);
        QCOMPARE(Add(mid, 100), qint64(-1));
        QVERIFY(Add(mid, 100, true) > 0);  // the other variant is another file
        QCOMPARE(queue_->Rows().size(), 2);
        QCOMPARE(DownloadCourse::Rows(), 2);
        QCOMPARE(added.size(), 2);
        // The list order is the table's order, also after a restart.
        const qint64 first = queue_->Rows().first().id;
        MakeQueue();
        QCOMPARE(queue_->Rows().size(), 2);
        QCOMPARE(queue_->Rows().first().id, first);
        QCOMPARE(queue_->Rows().first().mid, mid);
        QVERIFY(!queue_->Rows().first().low);
        QVERIFY(queue_->Rows().last().low);
        QCOMPARE(queue_->Rows().first().state, 0);
    }

    // A 404 is skipped until "Reset Errors"; then, being first, it is retried first.
    void resetErrorsRetriesFirstRow() {
        const QByteArray a = DownloadCourse::Item(40), b = DownloadCourse::Item(41);
        const QByteArray fa = DownloadCourse::MakeFile(a, 20000, 3, 40), fb = DownloadCourse::MakeFile(b, 20000, 3, 41);
        course_.Serve(*server_, a, fa);
        course_.Serve(*server_, b, fb);
        QVERIFY(course_.PutLocal(a, fa, -1) && course_.PutLocal(b, fb, -1));
        VxFault refuse = VxFault::Status(QString(), 404, 1);
        refuse.match = DownloadCourse::FileName(a);
        QVERIFY(server_->SetRules({refuse, VxFault::SlowDownloads(200000)}));
        const qint64 ia = Add(a, 20000), ib = Add(b, 20000);
        queue_->SetSchedule(0, 24);
        QTRY_COMPARE_WITH_TIMEOUT(StateOf(ia), 404, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!queue_->Row(ib), 10000);
        QTest::qWait(100);
        QCOMPARE(Requests(a).size(), 1);  // skipped meanwhile
        QSignalSpy errors(queue_.get(), &DownloadQueue::ErrorsShown);
        queue_->ResetErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY(!errors.first().first().toBool());
        QCOMPARE(queue_->Current(), ia);
        QTRY_VERIFY_WITH_TIMEOUT(!queue_->Row(ia), 10000);
        QCOMPARE(DownloadCourse::FileSha(course_.LocalPath(a)), DownloadCourse::Sha(fa));
    }

    // The worker is idle before its final report reaches the queue. A start asked for in that gap
    // (here: the user adds a file) must not hand out the row that just failed, still unmarked: it was
    // fetched twice, and each late report then restarted the next row as well.
    void startInTheReportGap() {
        const QByteArray a = DownloadCourse::Item(45), b = DownloadCourse::Item(46);
        const QByteArray fb = DownloadCourse::MakeFile(b, 20000, 3, 46);
        course_.Serve(*server_, b, fb);
        QVERIFY(course_.PutLocal(b, fb, -1));
        VxFault refuse = VxFault::Status(QString(), 404);
        refuse.match = DownloadCourse::FileName(a);
        QVERIFY(server_->SetRules({refuse}));
        QSignalSpy working(queue_.get(), &DownloadQueue::RowWorking);
        const qint64 ia = Add(a, 20000);
        queue_->SetSchedule(0, 24);
        QCOMPARE(working.size(), 1);
        // No events here: the refusal's report stays queued while the worker goes idle.
        QDeadlineTimer deadline(10000);
        while (queue_->Worker()->Busy() && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        QVERIFY(!queue_->Worker()->Busy());
        QCOMPARE(StateOf(ia), 0);
        const qint64 ib = Add(b, 20000);
        QCOMPARE(working.size(), 1);  // nothing handed out before the report is taken
        QTRY_VERIFY_WITH_TIMEOUT(!queue_->Row(ib), 10000);
        QVERIFY(WaitIdle());
        QCOMPARE(StateOf(ia), 404);
        QCOMPARE(Requests(a).size(), 1);
        QCOMPARE(working.size(), 2);
        QCOMPARE(working.at(1).at(0).toLongLong(), ib);
        QCOMPARE(DownloadCourse::FileSha(course_.LocalPath(b)), DownloadCourse::Sha(fb));
    }

    // Pausing stops the transfer without an error; resuming continues the same file where it ends.
    void pauseAndResume() {
        const QByteArray mid = DownloadCourse::Item(50);
        const QByteArray file = DownloadCourse::MakeFile(mid, 300000, 3, 50);
        course_.Serve(*server_, mid, file);
        QVERIFY(course_.PutLocal(mid, file, -1));
        QVERIFY(server_->SetRules({VxFault::SlowDownloads(200000)}));
        const qint64 id = Add(mid, 300000);
        QSignalSpy icons(queue_.get(), &DownloadQueue::PauseShown);
        queue_->SetSchedule(0, 24);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(course_.LocalPath(mid)).size() > 20000, 10000);
        queue_->TogglePause();
        QVERIFY(queue_->Paused());
        QVERIFY(WaitIdle(3000));
        QCOMPARE(StateOf(id), -1);
        QVERIFY(icons.last().at(0).toBool() && icons.last().at(1).toBool());
        const qint64 partial = QFileInfo(course_.LocalPath(mid)).size();
        QTest::qWait(300);
        QCOMPARE(QFileInfo(course_.LocalPath(mid)).size(), partial);  // nothing written while paused
        QVERIFY(server_->ClearRules());
        queue_->TogglePause();
        QTRY_VERIFY_WITH_TIMEOUT(!queue_->Row(id), 10000);
        const QVector<Req> sent = Requests(mid);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.last(), (Req{0, 0, 3, partial}));
        QCOMPARE(DownloadCourse::FileSha(course_.LocalPath(mid)), DownloadCourse::Sha(file));
    }

    // Removing the row being fetched stops it; the partial file stays; the next row starts.
    void removingTheCurrentRow() {
        const QByteArray a = DownloadCourse::Item(60), b = DownloadCourse::Item(61);
        const QByteArray fa = DownloadCourse::MakeFile(a, 300000, 3, 60),
                         fb = DownloadCourse::MakeFile(b, 20000, 3, 61);
        qint64 ia = 0, ib = 0;
        QVERIFY(QueueSlowThenQuick(a, fa, b, fb, &ia, &ib));
        QSignalSpy removed(queue_.get(), &DownloadQueue::RowRemoved);
        queue_->RemoveDownload(ia);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(DownloadCourse::Rows(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!queue_->Row(ib), 10000);
        QCOMPARE(DownloadCourse::FileSha(course_.LocalPath(b)), DownloadCourse::Sha(fb));
        const qint64 partial = QFileInfo(course_.LocalPath(a)).size();
        QVERIFY(partial > 10000 && partial < fa.size());
        QCOMPARE(fa.left(int(partial)), [&] {
            QFile f(course_.LocalPath(a));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }());
        QCOMPARE(DownloadCourse::Rows(), 0);
    }

    // The learner deletes the files of the item being fetched, or of its whole course from the courses
    // list: the worker lets go of it first, the row stays queued, and it ends only with the whole file on
    // disk. Another course's delete leaves the worker alone.
    void deletingTheFileBeingFetched_data() {
        QTest::addColumn<QString>("by");
        QTest::newRow("its item") << "item";
        QTest::newRow("its course") << "course";
    }
    void deletingTheFileBeingFetched() {
        QFETCH(QString, by);
        const QByteArray a = DownloadCourse::Item(65), b = DownloadCourse::Item(66);
        const QByteArray fa = DownloadCourse::MakeFile(a, 300000, 3, 65),
                         fb = DownloadCourse::MakeFile(b, 20000, 3, 66);
        qint64 ia = 0, ib = 0;
        QVERIFY(QueueSlowThenQuick(a, fa, b, fb, &ia, &ib));
        QVERIFY(queue_->Worker()->Busy());
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(course_.LocalPath(a)).size() > 10000; }, 10000));
        if (by == QLatin1String("item")) {
            queue_->Release(a);
        } else {
            queue_->ReleaseCourse(course_.lid, QByteArray(12, '\x01'));
            QVERIFY(queue_->Worker()->Busy());  // another course's files: nothing to let go of
            queue_->ReleaseCourse(course_.lid, course_.cid);
        }
        QVERIFY(!queue_->Worker()->Busy());
        QVERIFY(QFile::remove(course_.LocalPath(a)));
        QVERIFY(queue_->Row(ia));
        QVERIFY(server_->ClearRules());
        // Whenever the row leaves the list, the file it fetched is there and whole.
        bool whole = false;
        QObject watch;  // the connection ends with this test's locals, even when a check returns early
        connect(queue_.get(), &DownloadQueue::RowRemoved, &watch, [&](qint64 id) {
            if (id == ia) whole = DownloadCourse::FileSha(course_.LocalPath(a)) == DownloadCourse::Sha(fa);
        });
        QTRY_VERIFY_WITH_TIMEOUT(!queue_->Row(ia) && !queue_->Row(ib), 15000);
        QVERIFY2(whole, "the row left the list without its file");
        QCOMPARE(DownloadCourse::Rows(), 0);
    }

    // The player takes the item being fetched: the call returns only once the worker is idle, and the
    // item is left alone while it is open, even when the user resumes by hand; closing resumes.
    void playerTakesTheItem() {
        const QByteArray a = DownloadCourse::Item(70), b = DownloadCourse::Item(71);
        const QByteArray fa = DownloadCourse::MakeFile(a, 300000, 3, 70),
                         fb = DownloadCourse::MakeFile(b, 20000, 3, 71);
        qint64 ia = 0, ib = 0;
        QVERIFY(QueueSlowThenQuick(a, fa, b, fb, &ia, &ib));
        QVERIFY(queue_->Worker()->Busy());
        queue_->SetPaused(true, a);
        QVERIFY(!queue_->Worker()->Busy());  // no wait needed by the caller
        const qint64 partial = QFileInfo(course_.LocalPath(a)).size();
        // The user resumes while the item is open: the other file is fetched, not the open one.
        queue_->TogglePause();
        QTRY_VERIFY_WITH_TIMEOUT(!queue_->Row(ib), 10000);
        QVERIFY(WaitIdle());
        QCOMPARE(QFileInfo(course_.LocalPath(a)).size(), partial);
        QCOMPARE(StateOf(ia), -1);
        // The user pauses by hand, then the item closes: downloads go on all the same.
        queue_->TogglePause();
        QVERIFY(queue_->Paused());
        QVERIFY(server_->ClearRules());
        queue_->SetPaused(false, QByteArray());
        QVERIFY(!queue_->Paused());
        QTRY_VERIFY_WITH_TIMEOUT(!queue_->Row(ia), 10000);
        QCOMPARE(DownloadCourse::FileSha(course_.LocalPath(a)), DownloadCourse::Sha(fa));
    }

    // An item the worker is not fetching: the worker stops (pause) without making the caller wait for
    // anything but the flag.
    void playerTakesAnotherItem() {
        const QByteArray a = DownloadCourse::Item(80);
        const QByteArray fa = DownloadCourse::MakeFile(a, 300000, 3, 80);
        course_.Serve(*server_, a, fa);
        QVERIFY(course_.PutLocal(a, fa, -1));
        QVERIFY(server_->SetRules({VxFault::StalledDownloads()}));
        MakeQueue([] {
            SDownloader::Timing t = Quick();
            t.timeoutMs = 30000;
            return t;
        }());
        Add(a, 300000);
        queue_->SetSchedule(0, 24);
        QTRY_VERIFY_WITH_TIMEOUT(!server_->Log(QStringLiteral("dl")).isEmpty(), 5000);
        QElapsedTimer clock;
        clock.start();
        queue_->SetPaused(true, DownloadCourse::Item(81));
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));  // the time-out is 30 s
        QVERIFY(!queue_->Worker()->Running());
        QVERIFY(WaitIdle(2000));  // the stalled transfer is aborted at once, not after its time-out
    }

    // The real pause between retries: 150 steps of 100 ms.
    void retryWaitsFifteenSeconds() {
        const QByteArray mid = DownloadCourse::Item(90);
        const QByteArray file = DownloadCourse::MakeFile(mid, 20000, 3, 90);
        course_.Serve(*server_, mid, file);
        QVERIFY(course_.PutLocal(mid, file, -1));
        QVERIFY(server_->SetRules({VxFault::Fault(QString(), QStringLiteral("close"), 5000, 1)}));
        MakeQueue(SDownloader::Timing());
        const qint64 id = Add(mid, 20000);
        queue_->SetSchedule(0, 24);
        QTRY_VERIFY_WITH_TIMEOUT(!queue_->Row(id), 25000);
        const QList<VxLogEntry> log = server_->Log(QStringLiteral("dl"));
        QCOMPARE(log.size(), 2);
        const qint64 gap = log[1].ms - log[0].ms;
        QVERIFY2(gap >= 15000 && gap < 17500, qPrintable(QString::number(gap)));
        QCOMPARE(log[1].scheme, QStringLiteral("https"));
        QCOMPARE(DownloadCourse::FileSha(course_.LocalPath(mid)), DownloadCourse::Sha(file));
    }
};

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    if (!OpenDatabase()) return 1;
    TestDownloadQueue test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_downloadqueue.moc"
