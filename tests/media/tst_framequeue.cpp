// The presentation queue between the decoder and the player: its bound, its three conditions and
// what a stop, a clear, a pause and a seek do to a waiting thread. Real threads, bounded waits.
#include <QtTest>
#include <atomic>
#include <thread>

#include "media/FrameQueue.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
}

namespace {
// A small frame whose buffer a watcher also references, so that its release can be observed.
AVFrame* Watched(AVFrame* watcher) {
    AVFrame* f = av_frame_alloc();
    f->format = AV_PIX_FMT_GRAY8;
    f->width = 4;
    f->height = 4;
    av_frame_get_buffer(f, 0);
    av_frame_unref(watcher);
    av_frame_ref(watcher, f);
    return f;
}

AVFrame* Audio() {
    AVFrame* f = av_frame_alloc();
    f->nb_samples = 1;
    return f;
}

bool WaitUntil(const std::atomic<bool>& flag, int ms) {
    return QTest::qWaitFor([&] { return flag.load(); }, ms);
}
}  // namespace

class TestFrameQueue : public QObject {
    Q_OBJECT
private slots:
    // The producer waits for room once more than 30 frames are queued; each way of making room
    // (a take, a clear, a stop) lets it go on, and a stop frees the frame it held.
    void producerWaitsForRoom_data() {
        QTest::addColumn<QString>("release");
        QTest::addColumn<int>("lengthAfter");
        QTest::addColumn<bool>("frameKept");
        QTest::newRow("a frame is taken") << "take" << 31 << true;
        QTest::newRow("the queue is cleared") << "clear" << 1 << true;
        QTest::newRow("the run is halted") << "halt" << 0 << false;
    }
    void producerWaitsForRoom() {
        QFETCH(QString, release);
        QFETCH(int, lengthAfter);
        QFETCH(bool, frameKept);
        FrameQueue q;
        q.Begin();
        for (int i = 0; i < 31; ++i) q.Push(Audio());
        QCOMPARE(q.Length(), 31);

        AVFrame* watcher = av_frame_alloc();
        AVFrame* last = Watched(watcher);
        std::atomic<bool> done{false};
        std::thread producer([&] {
            q.Push(last);
            done = true;
        });
        QTest::qWait(150);
        QVERIFY(!done);  // still waiting for room
        if (release == "take") {
            AVFrame* f = q.Take();
            QVERIFY(f);
            av_frame_free(&f);
        } else if (release == "clear") {
            q.Clear();
        } else {
            q.Halt();
        }
        QVERIFY(WaitUntil(done, 2000));
        producer.join();
        QCOMPARE(q.Length(), lengthAfter);
        QCOMPARE(av_buffer_get_ref_count(watcher->buf[0]), frameKept ? 2 : 1);
        av_frame_free(&watcher);
    }

    // Pictures queued and pictures the player holds count together against the bound in bytes, but
    // the first few always get through, however large; a take or fewer held pictures let the
    // producer go on.
    void producerWaitsForBytes_data() {
        QTest::addColumn<int>("queued");       // pictures queued before the push
        QTest::addColumn<int>("held");         // pictures the player holds
        QTest::addColumn<int>("kib");          // each picture's size
        QTest::addColumn<QString>("release");  // "": the push must not wait
        // Sizes follow the bound: a fourth of it fills it with eight pictures, a 48th leaves 24 under it.
        const int large = int(FrameQueue::kRoomBytes >> 12);
        const int small = int(FrameQueue::kRoomBytes / 48 >> 10);
        QTest::newRow("queued pictures over the bound") << 6 << 2 << large << "take";
        QTest::newRow("held pictures over the bound") << 1 << 7 << large << "held";
        QTest::newRow("fewer pictures than always pass") << 2 << 5 << large << "";
        QTest::newRow("small pictures under the bound") << 12 << 12 << small << "";
        // Sound taken off the queue frees no room for pictures; a seek's clear ends the wait.
        QTest::newRow("sound taken, then a picture") << 6 << 2 << large << "sound";
        QTest::newRow("cleared for a seek") << 6 << 2 << large << "clear";
    }
    void producerWaitsForBytes() {
        QFETCH(int, queued);
        QFETCH(int, held);
        QFETCH(int, kib);
        QFETCH(QString, release);
        const auto picture = [kib] {
            AVFrame* f = av_frame_alloc();
            f->format = AV_PIX_FMT_GRAY8;
            f->width = 1024;
            f->height = kib;
            av_frame_get_buffer(f, 0);
            return f;
        };
        FrameQueue q;
        q.Begin();
        if (release == "sound") q.Push(Audio());
        for (int i = 0; i < queued; ++i) q.Push(picture());
        q.SetHeld(held, int64_t(held) * kib << 10);
        std::atomic<bool> done{false};
        std::thread producer([&] {
            q.Push(picture());
            done = true;
        });
        if (release.isEmpty()) {
            QVERIFY(WaitUntil(done, 2000));
        } else {
            QTest::qWait(150);
            QVERIFY(!done);  // still waiting for room
            const auto take = [&q](bool picture) {
                AVFrame* f = q.Take();
                QVERIFY(f);
                QCOMPARE(f->width != 0, picture);
                av_frame_free(&f);
            };
            if (release == "sound") {
                take(false);
                QTest::qWait(150);
                QVERIFY(!done);
            }
            if (release == "take" || release == "sound") take(true);
            else if (release == "clear") q.Clear();
            else q.SetHeld(held - 4, int64_t(held - 4) * kib << 10);
            QVERIFY(WaitUntil(done, 2000));
        }
        producer.join();
        const int left = release == "clear" ? 1 : release == "take" || release == "sound" ? queued : queued + 1;
        QCOMPARE(q.Length(), left);
        q.Halt();
    }

    // While paused the consumer takes nothing; playing or a seek's flush wakes it.
    void pausedConsumerWaits_data() {
        QTest::addColumn<QString>("wake");
        QTest::addColumn<bool>("gotFrame");
        QTest::newRow("play") << "play" << true;
        QTest::newRow("flush for a seek") << "flush" << true;
        QTest::newRow("stop") << "halt" << false;
    }
    void pausedConsumerWaits() {
        QFETCH(QString, wake);
        QFETCH(bool, gotFrame);
        FrameQueue q;
        q.Begin();
        q.SetPlaying(false);
        q.Push(Audio());
        std::atomic<bool> done{false};
        AVFrame* taken = nullptr;
        std::thread consumer([&] {
            // A wake without a frame returns null; the player then loops, as here.
            while (q.Running() && !taken) taken = q.Take();
            done = true;
        });
        QTest::qWait(150);
        QVERIFY(!done);
        QCOMPARE(q.Length(), 1);
        if (wake == "play") q.SetPlaying(true);
        else if (wake == "flush") q.SetFlushing(true);
        else q.Halt();
        QVERIFY(WaitUntil(done, 2000));
        consumer.join();
        QCOMPARE(taken != nullptr, gotFrame);
        av_frame_free(&taken);
    }

    // An empty queue parks the consumer on "not empty" until a frame or a stop arrives.
    void consumerWaitsForFrames() {
        FrameQueue q;
        q.Begin();
        std::atomic<bool> done{false};
        AVFrame* taken = nullptr;
        std::thread consumer([&] {
            taken = q.Take();
            done = true;
        });
        QTest::qWait(100);
        QVERIFY(!done);
        q.Push(Audio());
        QVERIFY(WaitUntil(done, 2000));
        consumer.join();
        QVERIFY(taken);
        av_frame_free(&taken);
        QCOMPARE(q.Length(), 0);
    }

    // Outside a run nothing is kept, and a clear counts, so that a held frame can be known stale.
    void framesOutsideARunAreFreed() {
        FrameQueue q;
        AVFrame* watcher = av_frame_alloc();
        q.Push(Watched(watcher));
        QCOMPARE(q.Length(), 0);
        QCOMPARE(av_buffer_get_ref_count(watcher->buf[0]), 1);
        q.Begin();
        q.Push(Watched(watcher));
        QCOMPARE(av_buffer_get_ref_count(watcher->buf[0]), 2);
        const uint64_t clears = q.Clears();
        q.Clear();
        QCOMPARE(q.Clears(), clears + 1);
        QCOMPARE(av_buffer_get_ref_count(watcher->buf[0]), 1);
        av_frame_free(&watcher);
    }
};

QTEST_GUILESS_MAIN(TestFrameQueue)
#include "tst_framequeue.moc"
