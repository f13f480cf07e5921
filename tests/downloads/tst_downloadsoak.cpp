// Many short background downloads with a random fault on about a third of the requests (closed
// mid-body, closed without a length, stalled, sent to another host, refused with 500, slow): every
// file ends byte-identical to the server's or its row in the state the fault asks for, and a reset
// then finishes the refused ones. VX_SOAK_COUNT sets the number of files (60 here; bench/downloads
// runs the long soak) and VX_SOAK_SEED the random draw (printed).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/BuildProfile.h"
#include "core/Database.h"
#include "downloads/DownloadQueue.h"
#include "support/DownloadCourse.h"
#include "support/VxServerProcess.h"

class TestDownloadSoak : public QObject {
    Q_OBJECT
private slots:
    void faultSoak() {
        const int count =
            qEnvironmentVariableIsSet("VX_SOAK_COUNT") ? qEnvironmentVariableIntValue("VX_SOAK_COUNT") : 60;
        const quint32 seed = qEnvironmentVariableIsSet("VX_SOAK_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("VX_SOAK_SEED"))
                                 : QRandomGenerator::global()->generate() % 100000;
        qInfo("soak: %d files, seed %u", count, seed);
        QRandomGenerator random(seed);

        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        QTemporaryDir dir;
        DownloadCourse course;
        QVERIFY(course.Store(dir.filePath(QStringLiteral("course"))));

        struct File {
            QByteArray mid, sha;
            qint64 payload;
            bool refused = false;  // a 500 rule stands in its way
        };
        QVector<File> files;
        QList<VxFault> rules;
        QMap<QString, int> kinds;
        const QStringList faults{"close", "nolength", "stall", "3xx", "500", "slow"};
        auto makeRule = [&](const File& f, int after) {
            VxFault rule;
            rule.target = QStringLiteral("dl");
            rule.match = DownloadCourse::FileName(f.mid);
            rule.times = 1;
            const QString kind = faults[random.bounded(faults.size())];
            ++kinds[kind];
            if (kind == "3xx") rule.status = 300 + random.bounded(1, 100);
            else if (kind == "500") rule.status = 500;
            else if (kind == "slow") rule.rate = 60000;
            else {
                rule.fault = kind;
                rule.after = after;
            }
            return rule;
        };
        for (int i = 0; i < count; ++i) {
            File f;
            f.mid = DownloadCourse::Item(1000 + i);
            f.payload = random.bounded(4000, 40000);
            const QByteArray bytes = DownloadCourse::MakeFile(f.mid, f.payload, 3, seed + quint32(i));
            f.sha = DownloadCourse::Sha(bytes);
            course.Serve(server, f.mid, bytes);
            // About a third of the requests: a first fault on one file in three, and a second one on a
            // third of those, which a retry or a host switch meets.
            int faultsHere = random.bounded(3) == 0 ? 1 + (random.bounded(3) == 0 ? 1 : 0) : 0;
            QString lastKind;
            for (int k = 0; k < faultsHere; ++k) {
                const VxFault rule = makeRule(f, random.bounded(1, int(f.payload)));
                // A 500 behind a slow transfer is never met: the slow one finishes the file.
                const bool reached = k == 0 || (rules.last().rate == 0 && rules.last().status != 500);
                if (rule.status == 500 && reached) f.refused = true;
                rules << rule;
            }
            files << f;
        }
        QVERIFY(server.SetRules(rules));

        std::mutex fileLock;
        SDownloader::Timing timing;
        timing.retryStepMs = 2;
        timing.timeoutMs = 1000;
        DownloadQueue queue(&fileLock, QString::fromLatin1(kBuild.downloadDomain), timing);
        for (const File& f : files)
            QVERIFY(queue.AddDownload(course.lid, course.cid, f.mid, false, f.payload, QStringLiteral("Item")));
        QElapsedTimer clock;
        clock.start();
        queue.SetSchedule(0, 24);
        const int bound = 30000 + count * 1000;
        auto settled = [&] {
            if (queue.Worker()->Busy()) return false;
            for (const QueuedDownload& row : queue.Rows())
                if (row.state < 1) return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), bound);
        const qint64 firstPass = clock.elapsed();

        int mismatches = 0, refused = 0;
        for (const File& f : files) {
            const QueuedDownload* row = nullptr;
            for (const QueuedDownload& r : queue.Rows())
                if (r.mid == f.mid) row = &r;
            if (row) {
                ++refused;
                QVERIFY2(f.refused && row->state == 500,
                         qPrintable(
                             QStringLiteral("%1 in state %2").arg(QString::fromLatin1(f.mid.toHex())).arg(row->state)));
            } else if (DownloadCourse::FileSha(course.LocalPath(f.mid)) != f.sha) {
                ++mismatches;
            }
        }
        QCOMPARE(mismatches, 0);

        // The refused ones, reset: now every file arrives.
        QVERIFY(server.ClearRules());
        queue.ResetErrors();
        QTRY_VERIFY_WITH_TIMEOUT(queue.Rows().isEmpty() && !queue.Worker()->Busy(), 30000 + refused * 1000);
        for (const File& f : files)
            if (DownloadCourse::FileSha(course.LocalPath(f.mid)) != f.sha) ++mismatches;
        QCOMPARE(mismatches, 0);
        QCOMPARE(DownloadCourse::Rows(), 0);
        QString summary;
        for (auto it = kinds.begin(); it != kinds.end(); ++it)
            summary += QStringLiteral(" %1 %2").arg(it.key()).arg(it.value());
        qInfo(
            "soak: %d files, %d requests, %d faults (%s), %d refused then reset, first pass %lld ms, total %lld ms, "
            "0 mismatches",
            count, server.Log(QStringLiteral("dl")).size(), int(rules.size()), qPrintable(summary.trimmed()), refused,
            firstPass, clock.elapsed());
    }
};

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    if (!OpenDatabase()) return 1;
    TestDownloadSoak test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_downloadsoak.moc"
