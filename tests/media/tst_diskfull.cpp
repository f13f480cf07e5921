// Writes into the media file fail while it is fetched for playing, as on a full disk: the fetch runs
// in a helper process (vx_fetchhelper) under a file-size limit. The reader ends with the write error
// kind and the file's error code, the partial file is a prefix of the server's file, and once the
// limit is gone the next opening continues from where the file ends.
#include <QTemporaryDir>
#include <QtTest>

#include "support/MediaFixture.h"
#include "support/ServedClip.h"

using namespace media;

class TestDiskFull : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    ServedClip clip_;

    // Runs the helper to its end; its one line of output.
    QString Fetch(qint64 limit) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(ServedClip::Helper(), clip_.HelperArgs(limit));
        if (!p.waitForFinished(90000)) {
            p.kill();
            p.waitForFinished(5000);
            return QStringLiteral("timed out");
        }
        if (p.exitCode() != 0) return QStringLiteral("exit %1").arg(p.exitCode());
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString error = clip_.Prepare(dir_.path());
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void writeFailsThenResumes_data() {
        QTest::addColumn<qint64>("limit");  // bytes the file may hold
        QTest::newRow("inside the header") << qint64(100);
        QTest::newRow("in the middle") << qint64(400000);
        QTest::newRow("one byte short") << qint64(clip_.Packed().size() - 1);
    }
    void writeFailsThenResumes() {
        QFETCH(qint64, limit);
        QFile::remove(clip_.ItemPath());
        QVERIFY(clip_.Server().Reset());

        // Kind 13 with the file's error code: a write beyond the limit fails with EFBIG, a write
        // error (a full disk gives ENOSPC, a resource error, 4).
        QCOMPARE(Fetch(limit), QStringLiteral("error 13 %1").arg(int(QFileDevice::WriteError)));
        const QByteArray partial = ReadFile(clip_.ItemPath());
        QCOMPARE(qint64(partial.size()), limit);  // what fitted was kept
        QVERIFY2(partial == clip_.Packed().left(partial.size()),
                 "the partial file is not a prefix of the server's file");

        QCOMPARE(Fetch(0), QStringLiteral("done %1").arg(clip_.PayloadSize()));
        QVERIFY2(ReadFile(clip_.ItemPath()) == clip_.Packed(), "the resumed file differs from the server's file");
        // The second opening went on from the partial file's end; nothing was fetched twice.
        const QList<VxLogEntry> log = clip_.Server().Log(QStringLiteral("dl"));
        QVERIFY(log.size() >= 2);
        QCOMPARE(log.first().Query(QStringLiteral("bytes")), QStringLiteral("0"));
        QCOMPARE(log.last().Query(QStringLiteral("bytes")), QString::number(limit));
        // The resume asks for the rest with Range beside the query, and the host answers with that part.
        QCOMPARE(log.last().status, 206);
    }
};

QTEST_GUILESS_MAIN(TestDiskFull)
#include "tst_diskfull.moc"
