// SIGKILL at random moments while an item is fetched for playing: the fetch thread writes the media
// file while the reader takes payload from it and the playing position is stored, in a helper process
// (vx_fetchhelper "progress"). After every kill the file is a prefix of the server's and the database
// passes SQLite's integrity check with the last stored position kept; the next opening goes on from
// the file's end, and the last one ends with a file byte-identical to the server's.
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "support/KillRun.h"
#include "support/MediaFixture.h"
#include "support/ServedClip.h"

using namespace media;

namespace {
constexpr int kKills = 12;
constexpr qint64 kRate = 200000;  // bytes per second: the file takes several seconds, so kills land in it

struct Said {
    QString db, journal, sync;
    qint64 present = -1, position = -1;  // of the last "read" line
    QString done;                        // the "done" or "error" line, when it got that far
};

Said Parse(const QByteArray& out) {
    Said s;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.value(0) == "db" && w.size() == 4) {
            s.db = QFile::decodeName(w[1]);
            s.journal = QString::fromLatin1(w[2]);
            s.sync = QString::fromLatin1(w[3]);
        } else if (w.value(0) == "read" && w.size() == 3) {
            s.present = w[1].toLongLong();
            s.position = w[2].toLongLong();
        } else if (w.value(0) == "done" || w.value(0) == "error") {
            s.done = QString::fromLatin1(line);
        }
    }
    return s;
}
}  // namespace

class TestStreamKill : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    ServedClip clip_;

private slots:
    void initTestCase() {
        QVERIFY(QFile::exists(ServedClip::Helper()));
        QVERIFY(dir_.isValid());
        const QString error = clip_.Prepare(dir_.path());
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void killDuringStreamWrite() {
        QVERIFY(clip_.Server().SetRules({VxFault::SlowDownloads(kRate)}));
        QTemporaryDir home;
        KillRun kill(17);
        qint64 committed = 0, size = 0;
        int kills = 0, midFile = 0;
        QSet<qint64> starts;  // the file's length at the start of each opening
        QStringList lengths;  // after each kill, for the figures
        for (int k = 0; k < kKills && size < clip_.Packed().size(); ++k) {
            starts.insert(size);
            QString error;
            const Said said = Parse(kill.During(ServedClip::Helper(), clip_.HelperArgs(0, QStringLiteral("progress")),
                                                home.path(), 900, &error));
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY2(said.done.isEmpty() || said.done.startsWith(QLatin1String("done")), qPrintable(said.done));
            ++kills;
            QCOMPARE(said.journal, QStringLiteral("delete"));
            QCOMPARE(KillRun::Integrity(said.db), QStringLiteral("ok"));
            // The position stored last before the kill is there (one more may have been under way).
            committed = qMax(committed, said.position);
            const QList<QVariantList> rows =
                KillRun::Rows(said.db, QStringLiteral("SELECT num FROM metas WHERE key = 0"));
            QCOMPARE(rows.size(), 1);
            const qint64 stored = rows.first().value(0).toLongLong();
            QVERIFY2(
                stored >= committed && stored <= committed + 1,
                qPrintable(
                    QStringLiteral("kill %1: position %2 stored, %3 committed").arg(k).arg(stored).arg(committed)));

            const QByteArray file = ReadFile(clip_.ItemPath());
            QVERIFY2(
                file == clip_.Packed().left(file.size()),
                qPrintable(QStringLiteral("kill %1: the file of %2 bytes is not a prefix").arg(k).arg(file.size())));
            QVERIFY2(file.size() >= size && file.size() >= said.present, "the file lost bytes it had");
            if (file.size() < clip_.Packed().size()) ++midFile;
            size = file.size();
            lengths << QString::number(size);
        }
        QVERIFY2(midFile >= kKills / 2, qPrintable(QStringLiteral("only %1 kills landed in the write").arg(midFile)));
        QVERIFY(size > 0);

        // The next start, with the host at full speed: the file ends byte-identical to the server's.
        QVERIFY(clip_.Server().ClearRules());
        QProcess next;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        next.setProcessEnvironment(env);
        next.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        next.start(ServedClip::Helper(), clip_.HelperArgs(0, QStringLiteral("progress")));
        QVERIFY(next.waitForFinished(90000));
        QCOMPARE(next.exitCode(), 0);
        const Said last = Parse(next.readAllStandardOutput());
        QCOMPARE(last.done, QStringLiteral("done %1").arg(clip_.PayloadSize()));
        QVERIFY2(ReadFile(clip_.ItemPath()) == clip_.Packed(), "the resumed file differs from the server's file");
        QCOMPARE(KillRun::Integrity(last.db), QStringLiteral("ok"));
        // Every opening went on from where the file ended: nothing was fetched from its start again.
        starts.insert(size);
        const QList<VxLogEntry> log = clip_.Server().Log(QStringLiteral("dl"));
        QVERIFY(!log.isEmpty());
        for (const VxLogEntry& request : log)
            QVERIFY2(starts.contains(request.Query(QStringLiteral("bytes")).toLongLong()),
                     qPrintable(QStringLiteral("a request from byte %1").arg(request.Query(QStringLiteral("bytes")))));
        qInfo("stream write: %d kills survived, %d in the middle of the file (lengths %s of %d), %lld positions stored",
              kills, midFile, qPrintable(lengths.join(QLatin1Char(' '))), int(clip_.Packed().size()), committed);
    }
};

QTEST_GUILESS_MAIN(TestStreamKill)
#include "tst_streamkill.moc"
