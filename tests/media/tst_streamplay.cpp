// Playing items that are still being fetched from the local content server: seeks beyond the
// fetched part are ignored, and a stop during any wait for data ends the item at once.
#include <QtTest>

#include "support/PlaybackFixture.h"
#include "support/VxServerProcess.h"

namespace {
const QByteArray kLid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");
const QByteArray kCid = QByteArray::fromHex("c1c2c3c4c5c6c7c8c9cacbcc");
const QString kToken = QStringLiteral("00112233445566778899aabbccddeeff");

// Gives the path under which the item is fetched. It carries the same three values that
// initTestCase passes to PutMedia, so the two have to change together.
QString DownloadBase() {
    return QLatin1Char('.') + VxServerProcess::DownloadDomain() + QLatin1Char('/') + QString::fromLatin1(kLid.toHex()) +
           QLatin1Char('/') + kToken + QLatin1Char('/') + QString::fromLatin1(kCid.toHex()) + QLatin1Char('/');
}

}  // namespace

class TestStreamPlay : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PlaybackProfile> profile_;
    std::unique_ptr<MediaMaker> maker_;
    std::unique_ptr<VxServerProcess> server_;
    Clip clip_;
    Decoder* decoder_ = nullptr;
    Recorder* rec_ = nullptr;

    // Looks only at reports from index "from" on, so a caller that notes the count before its seek
    // is not answered by an older one. "second" is written only when the result is true.
    bool AfterSeekReported(int from, int* second) const {
        for (int i = from; i < rec_->seconds.size(); ++i)
            if (rec_->seconds[i].afterSeek) {
                *second = rec_->seconds[i].second;
                return true;
            }
        return false;
    }

private slots:
    void initTestCase() {
        const QString problem = AudioDeviceProblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        profile_ = std::make_unique<PlaybackProfile>();
        QVERIFY(profile_->ok());
        maker_ = std::make_unique<MediaMaker>();
        clip_ = maker_->Make("lecture", MediaMaker::AudioVideo(30, 160, 120, 10));
        QVERIFY2(!clip_.file.isEmpty(), qPrintable(maker_->Error()));
        server_ = std::make_unique<VxServerProcess>();
        QVERIFY2(server_->IsRunning(), qPrintable(server_->ErrorString()));
        server_->PutMedia(kLid, kToken, kCid, QFileInfo(clip_.file).fileName(), clip_.Packed());
    }

    // Runs before every test function and every data row, so no decoder, recorded report or
    // position is carried from one to the next.
    void init() {
        QVERIFY(server_->Reset());
        decoder_ = new Decoder;
        rec_ = new Recorder(decoder_);
        decoder_->SetCourse(QDir(maker_->Storage()), DownloadBase());
    }

    // The order matters: the decoder is stopped and deleted first, and the recorder stays alive
    // for 20 ms more of event loop, so whatever is delivered in that time still finds it.
    void cleanup() {
        decoder_->Stop(true);
        delete decoder_;
        QTest::qWait(20);
        delete rec_;
    }

    void cleanupTestCase() { server_.reset(); }

    // Only the fetched part can be reached: a seek past it is ignored (the position goes on), a seek
    // back inside it is done.
    void seekBeyondFetchedPartIgnored() {
        // The file starts with 45 percent of its bytes, and the rest comes slowly enough that the
        // end stays out of reach while the test runs.
        QVERIFY(clip_.KeepOnly(clip_.Packed().size() * 45 / 100));
        QVERIFY(server_->AddRule(VxFault::SlowDownloads(4000)));
        decoder_->Open(clip_.Request());
        // Second 2 has to be reported first, so that playing is under way when the fetched part is
        // measured.
        QVERIFY(QTest::qWaitFor([&] { return rec_->IndexOfSecond(2) >= 0; }, Ms(10000)));
        // At least 5 seconds leave room to play on for the one-second wait below. At most 24 put
        // the seek target at 28, still under the 30 the clip was made with, so the seek fails for
        // missing data and not for passing the clip's end.
        const int fetched = decoder_->FurthestSecond();
        QVERIFY2(fetched >= 5 && fetched < 25, qPrintable(QString::number(fetched)));
        QVERIFY(!rec_->downloaded.isEmpty());
        QVERIFY(rec_->downloaded.last() <= fetched);

        int from = rec_->seconds.size();
        int landed = -1;
        decoder_->Seek(fetched + 4, 16);
        // An ignored seek gives no signal to wait for, so a full second passes before its absence
        // is checked.
        QTest::qWait(1000);
        QVERIFY2(!AfterSeekReported(from, &landed), qPrintable(QString::number(landed)));
        QVERIFY(rec_->LastSecond() < fetched);

        from = rec_->seconds.size();
        decoder_->Seek(1, 1);
        // The same check as above, now expected to succeed; "from" was taken again just before
        // this seek.
        QVERIFY(QTest::qWaitFor([&] { return AfterSeekReported(from, &landed); }, Ms(5000)));
        // Second 0 is accepted too, as the landing point may lie somewhat before the target.
        QVERIFY2(landed >= 0 && landed <= 1, qPrintable(QString::number(landed)));
        QVERIFY(rec_->errors.isEmpty());
    }

    // The reader waits for data that does not come; a stop ends the item within a fraction of a
    // second, without an error.
    void stopDuringDataWait_data() {
        QTest::addColumn<qint64>("present");
        QTest::newRow("no byte of the file yet") << qint64(0);
        // 184 bytes of header and 60000 of payload: here the wait begins after some data was read,
        // in the other row before any.
        QTest::newRow("header and the first 60 kB") << qint64(184 + 60000);
    }
    void stopDuringDataWait() {
        QFETCH(qint64, present);
        QVERIFY(clip_.KeepOnly(present));
        QVERIFY(server_->AddRule(VxFault::StalledDownloads()));
        decoder_->Open(clip_.Request());
        // A last progress value below 1 shows that the item has been opened and is still short of
        // data; the further 300 ms let it settle in that wait.
        QVERIFY(QTest::qWaitFor([&] { return !rec_->progress.isEmpty() && rec_->progress.last() < 1; }, Ms(5000)));
        QTest::qWait(300);
        // The open has to be pending still, or the stop below would have nothing to interrupt.
        QCOMPARE(decoder_->PendingOpens(), 1);
        QElapsedTimer clock;
        clock.start();
        decoder_->Stop(false);
        // The wait is allowed longer than the 500 ms checked next, so a slow stop fails with its
        // measured time instead of a bare timeout.
        QVERIFY(QTest::qWaitFor([&] { return decoder_->PendingOpens() == 0; }, Ms(3000)));
        const qint64 ms = clock.elapsed();
        QVERIFY2(ms < 500, qPrintable(QString::number(ms)));
        // Gives a late error report time to arrive before its absence is checked.
        QTest::qWait(100);
        QVERIFY(rec_->errors.isEmpty());
        QCOMPARE(rec_->starts, 0);
    }
};

QTEST_GUILESS_MAIN(TestStreamPlay)
#include "tst_streamplay.moc"
