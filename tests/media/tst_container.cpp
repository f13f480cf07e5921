// The media file reader against real files: packed clips, headers of every version, partial files
// that the fetch thread completes from the local content server while the reader waits.
extern "C" {
#include <libavformat/avformat.h>
}

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "core/Database.h"
#include "downloads/Downloader.h"
#include "media/Container.h"
#include "model/CourseFiles.h"
#include "model/VexaHeader.h"
#include "support/MediaFixture.h"

using namespace media;

namespace {
// One demuxed packet, everything that tells two packets apart.
struct Packet {
    int stream;
    int64_t pts, dts, pos;
    int size, flags;
    QByteArray digest;
    bool operator==(const Packet& o) const {
        return stream == o.stream && pts == o.pts && dts == o.dts && pos == o.pos && size == o.size &&
               flags == o.flags && digest == o.digest;
    }
};

QVector<Packet> ReadPackets(AVFormatContext* f, int* result) {
    QVector<Packet> out;
    AVPacket* p = av_packet_alloc();
    int r;
    while ((r = av_read_frame(f, p)) >= 0) {
        out.append({p->stream_index, p->pts, p->dts, p->pos, p->size, p->flags,
                    QCryptographicHash::hash(QByteArray::fromRawData(reinterpret_cast<const char*>(p->data), p->size),
                                             QCryptographicHash::Sha1)});
        av_packet_unref(p);
    }
    av_packet_free(&p);
    *result = r;
    return out;
}

// The packets of a plain media file, read without the reader.
QVector<Packet> ReferencePackets(const QString& path) {
    AVFormatContext* f = nullptr;
    if (avformat_open_input(&f, QFile::encodeName(path).constData(), nullptr, nullptr) < 0) return {};
    avformat_find_stream_info(f, nullptr);
    int r = 0;
    QVector<Packet> packets = ReadPackets(f, &r);
    avformat_close_input(&f);
    return packets;
}

// A v2 header whose identifier sits where versions 1 and 3 keep it, with a correct v2 digest: only
// the identifier check can refuse it.
QByteArray V2WithIdAt13(const QByteArray& item) {
    QByteArray h(186, '\0');
    h[0] = 2;
    h.replace(13, 12, item);
    h.replace(154, 32, QCryptographicHash::hash(h.left(154), QCryptographicHash::Sha256));
    return h;
}

// A v1 header whose digest covers the whole header before it, as versions 2 and 3 do.
QByteArray V1WithWholeDigest(const QByteArray& item) {
    QByteArray h = VexaHeader::Build(1, item);
    h.replace(152, 32, QCryptographicHash::hash(h.left(152), QCryptographicHash::Sha256));
    return h;
}
// The reader waits as long as the player would; a test must not. After `limit` the watchdog raises the
// stop flag, which ends every wait of the reader with kind 0 and so fails the test instead of hanging it.
class Watchdog {
public:
    Watchdog(std::atomic<bool>& stop, std::chrono::seconds limit)
        : thread_([this, &stop, limit] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) stop = true;
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};
}  // namespace

class TestContainer : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString folder_;
    QByteArray packed_;  // header + payload, as the server holds it
    QByteArray payload_;
    QString referencePath_;
    std::unique_ptr<VxServerProcess> server_;
    std::unique_ptr<Downloader> downloader_;

    // What the Decoder would give the reader.
    std::atomic<bool> stop_{false}, seek_{false}, started_{false};
    QVector<QPair<double, QString>> loading_;
    std::atomic<int> idleAsks_{0};
    int busyAsks_ = 0;  // the player reports a non-empty queue this many times
    QVector<int> downloading_;
    std::unique_ptr<Watchdog> watchdog_;

    ContainerHooks Hooks() {
        ContainerHooks h;
        h.stop = &stop_;
        h.seek = &seek_;
        h.started = &started_;
        h.playerIdle = [this] { return ++idleAsks_ > busyAsks_; };
        h.loading = [this](double p, const QString& m) { loading_.append({p, m}); };
        h.downloading = [this](int t) { downloading_.append(t); };
        return h;
    }
    QString ItemPath(bool low = false) const { return QDir(folder_).filePath(CourseFiles::MediaFileName(kItem, low)); }
    int DlRequests() { return server_->Log(QStringLiteral("dl")).size(); }
    bool AnyLoadingBelowOne() const {
        for (const auto& l : loading_)
            if (l.first < 1) return true;
        return false;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void header_data();
    void header();
    void completeFileNeedsNoNetwork();
    void sizeQueryWhilePartial();
    void seekDuringWait();
    void stopDuringWait();
    void fetchFailureDuringWait_data();
    void fetchFailureDuringWait();
    void fetchErrorCodes_data();
    void fetchErrorCodes();
    void waitsForOneCache();
    void growingReads_data();
    void growingReads();
    void growingDemux();
    void downloadedSecond_data();
    void downloadedSecond();
    void variant_data();
    void variant();
    void resumeSecond_data();
    void resumeSecond();
    void restartInNewestFormat_data();
    void restartInNewestFormat();
};

void TestContainer::initTestCase() {
    QVERIFY(dir_.isValid());
    folder_ = dir_.filePath(QStringLiteral("course"));
    QVERIFY(QDir().mkpath(folder_));
    const QString clip = dir_.filePath(QStringLiteral("clip.mp4"));
    const QString made = MakeClip(clip, 8, true);
    QVERIFY2(made.isEmpty(), qPrintable(made));
    QString error;
    packed_ = Pack(clip, kItem, dir_.filePath(QStringLiteral("packed.vexa")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    payload_ = packed_.mid(VexaHeader::Length(3));
    QVERIFY(payload_.size() > 3 * 1048576 / 2);
    referencePath_ = dir_.filePath(QStringLiteral("reference.mp4"));
    QVERIFY(WriteFile(referencePath_, payload_));

    server_ = std::make_unique<VxServerProcess>();
    QVERIFY2(server_->IsRunning(), qPrintable(server_->ErrorString()));
    server_->PutMedia(kLid, kToken, kCid, CourseFiles::MediaFileName(kItem, false), packed_);
    downloader_ = std::make_unique<Downloader>();
    downloader_->SetBase(DownloadBase());
}

void TestContainer::init() {
    QVERIFY(server_->Reset());
    stop_ = false;
    seek_ = false;
    started_ = false;
    loading_.clear();
    downloading_.clear();
    idleAsks_ = 0;
    busyAsks_ = 0;
    QFile::remove(ItemPath(false));
    QFile::remove(ItemPath(true));
    watchdog_ = std::make_unique<Watchdog>(stop_, std::chrono::seconds(60));
}

void TestContainer::cleanup() {
    watchdog_.reset();
    downloader_->Stop();
    QTRY_VERIFY_WITH_TIMEOUT(!downloader_->Running(), 5000);
}

void TestContainer::cleanupTestCase() {
    downloader_.reset();
    server_.reset();
}

void TestContainer::header_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("headerLength");
    const QByteArray other = QByteArray::fromHex("0affe1d2c3b4a59687786951");
    QByteArray damaged = VexaHeader::Build(3, kItem);
    damaged[170] = char(damaged[170] ^ 1);
    QByteArray reservedChanged = VexaHeader::Build(3, kItem);
    reservedChanged[40] = 'x';  // inside the digest's range, so a changed reserved byte is a damage

    QTest::newRow("183 bytes") << packed_.left(183) << 12 << 99 << 0;
    QTest::newRow("184 bytes, v3 header only") << packed_.left(184) << 0 << 0 << 184;
    QTest::newRow("v3") << packed_ << 0 << 0 << 184;
    QTest::newRow("v3 other item") << VexaHeader::Build(3, other) + payload_ << 15 << 0 << 0;
    QTest::newRow("v3 damaged digest") << damaged + payload_ << 15 << 0 << 0;
    QTest::newRow("v3 changed reserved byte") << reservedChanged + payload_ << 15 << 0 << 0;
    QTest::newRow("v2 identifier at 15") << VexaHeader::Build(2, kItem) + payload_ << 0 << 0 << 186;
    QTest::newRow("v2 identifier at 13") << V2WithIdAt13(kItem) + payload_ << 15 << 0 << 0;
    QTest::newRow("v2 185 bytes") << VexaHeader::Build(2, kItem).left(185) << 12 << 99 << 0;
    QTest::newRow("v1 digest over 25-151") << VexaHeader::Build(1, kItem) + payload_ << 0 << 0 << 184;
    QTest::newRow("v1 digest over the whole header") << V1WithWholeDigest(kItem) + payload_ << 15 << 0 << 0;
    QTest::newRow("v0 checks nothing") << QByteArray(1, '\0') + QByteArray(185, 'z') + payload_ << 0 << 0 << 186;
    QTest::newRow("version 4") << QByteArray(1, '\4') + packed_.mid(1) << 15 << 0 << 0;
    QTest::newRow("version -1") << QByteArray(1, '\xff') + packed_.mid(1) << 15 << 0 << 0;
}

// The header is read after the fetch reported data; here the file is all there is.
void TestContainer::header() {
    QFETCH(QByteArray, file);
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(int, headerLength);
    QVERIFY(WriteFile(ItemPath(), file));
    Container c(*downloader_, Hooks());
    c.OpenFile(folder_, kItem, false);
    EX raised(-1);
    try {
        c.ReadHeader();
    } catch (const EX& e) {
        raised = e;
    }
    QCOMPARE(raised.kind, kind == 0 ? -1 : kind);
    if (kind != 0) {
        QCOMPARE(raised.code, code);
        return;
    }
    QCOMPARE(c.HeaderLength(), headerLength);
    if (file.size() <= headerLength) return;
    // Payload position 0 is file offset `headerLength`.
    c.Close();
    c.OpenFile(folder_, kItem, false);
    c.WaitForData(file.size() - headerLength, 1);
    c.ReadHeader();
    QByteArray first(64, '\0');
    QCOMPARE(Container::ReadPayload(&c, reinterpret_cast<uint8_t*>(first.data()), first.size()), 64);
    QCOMPARE(first, file.mid(headerLength, 64));
    QCOMPARE(DlRequests(), 0);
}

void TestContainer::completeFileNeedsNoNetwork() {
    QVERIFY(WriteFile(ItemPath(), packed_));
    Container c(*downloader_, Hooks());
    c.Open(folder_, kItem, {false, payload_.size(), 1}, 2);
    AVFormatContext* f = c.OpenDemuxer();
    QVERIFY(f);
    QCOMPARE(c.DurationSeconds(), 8);
    int r = 0;
    const QVector<Packet> packets = ReadPackets(f, &r);
    QCOMPARE(r, AVERROR_EOF);
    QVERIFY(!c.HasPending());
    QCOMPARE(packets, ReferencePackets(referencePath_));
    QVERIFY(!AnyLoadingBelowOne());
    // Nothing is missing, so the reader never waited for the player either.
    QCOMPARE(idleAsks_.load(), 0);
    c.SetAudioStream(av_find_best_stream(f, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0));
    started_ = true;
    QCOMPARE(c.UpdateDownloaded(), 8);
    QCOMPARE(downloading_, QVector<int>{8});
    c.Close();
    QCOMPARE(DlRequests(), 0);
    QCOMPARE(media::ReadFile(ItemPath()), packed_);
}

void TestContainer::sizeQueryWhilePartial() {
    QVERIFY(server_->SetRules({VxFault::StalledDownloads()}));
    QVERIFY(WriteFile(ItemPath(), packed_.left(packed_.size() / 2)));
    Container c(*downloader_, Hooks());
    c.Open(folder_, kItem, {false, payload_.size(), 1}, 2);
    QCOMPARE(Container::SeekPayload(&c, 0, AVSEEK_SIZE), qint64(payload_.size()));
    QCOMPARE(Container::SeekPayload(&c, 5000, SEEK_SET), qint64(0));
    QCOMPARE(c.ReadPosition(), qint64(5000));
    // Other origins are absolute positions too.
    QCOMPARE(Container::SeekPayload(&c, 7000, SEEK_CUR), qint64(0));
    QCOMPARE(c.ReadPosition(), qint64(7000));
    QCOMPARE(Container::SeekPayload(&c, 0, AVSEEK_SIZE | AVSEEK_FORCE), qint64(payload_.size()));
}

void TestContainer::seekDuringWait() {
    // The first request stalls until the client gives up; afterwards the server answers normally.
    VxFault stall = VxFault::StalledDownloads();
    stall.times = 1;
    QVERIFY(server_->SetRules({stall}));
    const qint64 half = packed_.size() / 2;
    QVERIFY(WriteFile(ItemPath(), packed_.left(half)));
    Container c(*downloader_, Hooks());
    c.Open(folder_, kItem, {false, payload_.size(), 1}, 2);
    const qint64 far = payload_.size() - 100;
    Container::SeekPayload(&c, far, SEEK_SET);

    std::thread seeker([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        seek_ = true;
    });
    QElapsedTimer clock;
    clock.start();
    QByteArray buffer(100, '\0');
    const int r = Container::ReadPayload(&c, reinterpret_cast<uint8_t*>(buffer.data()), buffer.size());
    seeker.join();
    QCOMPARE(r, AVERROR(EAGAIN));
    QCOMPARE(r, -11);
    QVERIFY(clock.elapsed() >= 250);
    QVERIFY(!c.HasPending());
    QVERIFY(AnyLoadingBelowOne());
    QCOMPARE(loading_.last(), qMakePair(1.0, QString()));
    QCOMPARE(c.ReadPosition(), far);

    // The demuxer retries the read after its seek: it waits again and gets the bytes.
    seek_ = false;
    Container::SeekPayload(&c, far, SEEK_SET);
    const int got = Container::ReadPayload(&c, reinterpret_cast<uint8_t*>(buffer.data()), buffer.size());
    QCOMPARE(got, 100);
    QCOMPARE(buffer, payload_.right(100));
    QByteArray rest(10, '\0');
    QCOMPARE(Container::ReadPayload(&c, reinterpret_cast<uint8_t*>(rest.data()), rest.size()), AVERROR_EOF);
}

void TestContainer::stopDuringWait() {
    QVERIFY(server_->SetRules({VxFault::StalledDownloads()}));
    QVERIFY(WriteFile(ItemPath(), packed_.left(packed_.size() / 2)));
    Container c(*downloader_, Hooks());
    c.Open(folder_, kItem, {false, payload_.size(), 1}, 2);
    Container::SeekPayload(&c, payload_.size() / 2 + 10, SEEK_SET);
    std::thread stopper([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop_ = true;
    });
    uint8_t b[16];
    const int r = Container::ReadPayload(&c, b, sizeof b);
    stopper.join();
    QCOMPARE(r, AVERROR_EXIT);
    // Until the error is raised, every further call gives up at once.
    QCOMPARE(Container::ReadPayload(&c, b, sizeof b), AVERROR_EXIT);
    try {
        c.RaisePending();
        QFAIL("no error was kept");
    } catch (const EX& e) {
        QCOMPARE(e.kind, 0);
    }
    QVERIFY(!c.HasPending());
    c.Close();
    QVERIFY(!downloader_->Running());
}

void TestContainer::fetchFailureDuringWait_data() {
    QTest::addColumn<qint64>("local");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("kind");
    QTest::newRow("empty file, 580 before any data") << qint64(0) << 580 << 580;
    QTest::newRow("empty file, 503") << qint64(0) << 503 << 503;
    QTest::newRow("half file, 582 while reading") << qint64(packed_.size() / 2) << 582 << 582;
    QTest::newRow("half file, only group answers 302") << qint64(packed_.size() / 2) << 302 << 580;
}

void TestContainer::fetchFailureDuringWait() {
    QFETCH(qint64, local);
    QFETCH(int, status);
    QFETCH(int, kind);
    VxFault f;
    f.target = QStringLiteral("dl");
    f.status = status;
    QVERIFY(server_->SetRules({f}));
    QVERIFY(WriteFile(ItemPath(), packed_.left(local)));
    Container c(*downloader_, Hooks());
    EX raised(-1);
    try {
        c.Open(folder_, kItem, {false, payload_.size(), 1}, 2);
        c.SeekPayload(&c, local, SEEK_SET);
        uint8_t b[16];
        QCOMPARE(Container::ReadPayload(&c, b, sizeof b), AVERROR_EXIT);
        c.RaisePending();
    } catch (const EX& e) {
        raised = e;
    }
    QCOMPARE(raised.kind, kind);
    QCOMPARE(raised.code, 0);  // the file's error code: the file itself is fine
    QCOMPARE(media::ReadFile(ItemPath()), packed_.left(local));
}

// The reader passes the fetch thread's failure on. The file's own error number belongs only to a
// failed write; a host's answer says nothing about the local file, whatever state it is in.
void TestContainer::fetchErrorCodes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("fileError");
    QTest::addColumn<int>("code");
    QTest::newRow("no host left, file fine") << int(EX::DownloadUnknown) << int(QFileDevice::NoError) << 0;
    QTest::newRow("no host left, stale read error") << int(EX::DownloadUnknown) << int(QFileDevice::ReadError) << 0;
    QTest::newRow("581 with a position error") << int(EX::DownloadNewer) << int(QFileDevice::PositionError) << 0;
    QTest::newRow("582 with a write error") << int(EX::DownloadIncomplete) << int(QFileDevice::WriteError) << 0;
    QTest::newRow("status 503 passed on") << 503 << int(QFileDevice::ResourceError) << 0;
    QTest::newRow("write failed") << int(EX::FileWrite) << int(QFileDevice::WriteError) << int(QFileDevice::WriteError);
    QTest::newRow("truncation failed") << int(EX::FileWrite) << int(QFileDevice::ResizeError)
                                       << int(QFileDevice::ResizeError);
}

void TestContainer::fetchErrorCodes() {
    QFETCH(int, kind);
    QFETCH(int, fileError);
    QFETCH(int, code);
    const EX e = Container::FetchError(kind, fileError);
    QCOMPARE(e.kind, kind);
    QCOMPARE(e.code, code);
    QVERIFY(e.message.isEmpty());
}

void TestContainer::waitsForOneCache() {
    QVERIFY(server_->SetRules({VxFault::SlowDownloads(3000000)}));
    const qint64 local = packed_.size() / 4;
    QVERIFY(WriteFile(ItemPath(), packed_.left(local)));
    busyAsks_ = 3;
    Container c(*downloader_, Hooks());
    c.Open(folder_, kItem, {false, payload_.size(), 1}, 1);
    const qint64 edge = local - 184 - 1000;  // closer to the end of the data than one buffer
    Container::SeekPayload(&c, edge, SEEK_SET);
    QByteArray buffer(4096, '\0');
    const int r = Container::ReadPayload(&c, reinterpret_cast<uint8_t*>(buffer.data()), buffer.size());
    QCOMPARE(r, 4096);
    QCOMPARE(buffer, payload_.mid(edge, 4096));
    // It first let the player drain its queue, then waited for a whole MiB beyond where it stood.
    QCOMPARE(idleAsks_.load(), busyAsks_ + 1);
    QVERIFY(downloader_->BytesPresent() - local >= 1048576);
    QVERIFY(AnyLoadingBelowOne());
    double previous = 0;
    for (int i = 0; i + 1 < loading_.size(); ++i) {
        QVERIFY(loading_[i].first >= previous);
        QVERIFY(loading_[i].first < 1);
        previous = loading_[i].first;
    }
    QCOMPARE(loading_.last(), qMakePair(1.0, QString()));
}

void TestContainer::growingReads_data() {
    QTest::addColumn<int>("chunk");
    QTest::newRow("1") << 1;
    QTest::newRow("13") << 13;
    QTest::newRow("4096") << 4096;
    QTest::newRow("all") << payload_.size();
}

// Reads in chunks of every size while the fetch appends: the bytes are the payload, no read ever
// returns 0, and the end is reported only at the true end.
void TestContainer::growingReads() {
    QFETCH(int, chunk);
    QVERIFY(server_->SetRules({VxFault::SlowDownloads(8000000)}));
    Container c(*downloader_, Hooks());
    c.Open(folder_, kItem, {false, payload_.size(), 1}, 1);
    QByteArray got;
    got.reserve(payload_.size());
    QByteArray buffer(chunk, '\0');
    int r;
    int calls = 0;
    while ((r = Container::ReadPayload(&c, reinterpret_cast<uint8_t*>(buffer.data()), chunk)) > 0) {
        QVERIFY(r <= chunk);
        got.append(buffer.constData(), r);
        ++calls;
    }
    QCOMPARE(r, AVERROR_EOF);
    QVERIFY(!c.HasPending());
    QCOMPARE(got.size(), payload_.size());
    QVERIFY(got == payload_);
    QVERIFY(calls >= payload_.size() / chunk);
    QVERIFY(AnyLoadingBelowOne());
    c.Close();
    QCOMPARE(media::ReadFile(ItemPath()), packed_);
}

void TestContainer::growingDemux() {
    QVERIFY(server_->SetRules({VxFault::SlowDownloads(6000000)}));
    Container c(*downloader_, Hooks());
    c.Open(folder_, kItem, {false, payload_.size(), 1}, 1);
    AVFormatContext* f = c.OpenDemuxer();
    QVERIFY(f);
    // The index sits in front, so the demuxer was opened long before the file was complete.
    QVERIFY(downloader_->BytesPresent() < packed_.size());
    int r = 0;
    const QVector<Packet> packets = ReadPackets(f, &r);
    QCOMPARE(r, AVERROR_EOF);
    QVERIFY(!c.HasPending());
    const QVector<Packet> reference = ReferencePackets(referencePath_);
    QVERIFY(reference.size() > 300);
    QCOMPARE(packets.size(), reference.size());
    QVERIFY(packets == reference);
}

void TestContainer::downloadedSecond_data() {
    QTest::addColumn<double>("fraction");
    QTest::newRow("30%") << 0.3;
    QTest::newRow("60%") << 0.6;
    QTest::newRow("95%") << 0.95;
    QTest::newRow("complete") << 1.0;
}

// The furthest second whose audio is present, from the audio stream's packet index, against the
// packets of the finished file read by plain FFmpeg.
void TestContainer::downloadedSecond() {
    QFETCH(double, fraction);
    QVERIFY(server_->SetRules({VxFault::StalledDownloads()}));
    const qint64 local = 184 + qint64(payload_.size() * fraction);
    QVERIFY(WriteFile(ItemPath(), packed_.left(local)));

    int expected = 8;
    {
        AVFormatContext* ref = nullptr;
        QVERIFY(avformat_open_input(&ref, QFile::encodeName(referencePath_).constData(), nullptr, nullptr) >= 0);
        avformat_find_stream_info(ref, nullptr);
        const int audio = av_find_best_stream(ref, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        const AVRational tb = ref->streams[audio]->time_base;
        AVPacket* p = av_packet_alloc();
        int64_t before = -1;
        while (local < packed_.size() && av_read_frame(ref, p) >= 0) {
            if (p->stream_index == audio) {
                if (p->pos + 184 >= local) {
                    expected = before < 0 ? 0 : int(before * tb.num / tb.den);
                    av_packet_unref(p);
                    break;
                }
                before = p->pts;
            }
            av_packet_unref(p);
        }
        av_packet_free(&p);
        avformat_close_input(&ref);
    }

    Container c(*downloader_, Hooks());
    c.Open(folder_, kItem, {false, payload_.size(), 1}, 2);
    AVFormatContext* f = c.OpenDemuxer();
    QCOMPARE(c.UpdateDownloaded(), -1);  // nothing before the item is started
    c.SetAudioStream(av_find_best_stream(f, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0));
    started_ = true;
    QCOMPARE(c.UpdateDownloaded(), expected);
    QCOMPARE(c.FurthestSecond(), expected);
    QCOMPARE(downloading_, QVector<int>{expected});
    // The same count again reports nothing new.
    QCOMPARE(c.UpdateDownloaded(), expected);
    QCOMPARE(downloading_.size(), 1);
    if (fraction < 1) QVERIFY(expected > 0 && expected < 8);
}

void TestContainer::variant_data() {
    QTest::addColumn<qint64>("size0");
    QTest::addColumn<qint64>("size1");
    QTest::addColumn<bool>("vlow");
    QTest::addColumn<bool>("low");
    QTest::newRow("vlow off") << qint64(5000000000) << qint64(700) << false << false;
    QTest::newRow("vlow on, low variant exists") << qint64(5000000000) << qint64(700) << true << true;
    QTest::newRow("vlow on, second size 0") << qint64(1000) << qint64(0) << true << false;
}

void TestContainer::variant() {
    QFETCH(qint64, size0);
    QFETCH(qint64, size1);
    QFETCH(bool, vlow);
    QFETCH(bool, low);
    const MediaVariant v = Container::ChooseVariant(size0, size1, 5, 2, vlow);
    QCOMPARE(v.low, low);
    QCOMPARE(v.size, low ? size1 : size0);
    QCOMPARE(v.hostMask, low ? 2 : 5);
    Container c(*downloader_, Hooks());
    c.OpenFile(folder_, kItem, v.low);
    QCOMPARE(QFileInfo(c.File()).fileName(),
             QString::fromLatin1(kItem.toHex()) + (low ? QStringLiteral("L.vexa") : QStringLiteral(".vexa")));
    QVERIFY(QFile::exists(ItemPath(low)));
    QVERIFY(!QFile::exists(ItemPath(!low)));
}

void TestContainer::resumeSecond_data() {
    QTest::addColumn<bool>("pcont");
    QTest::addColumn<bool>("row");
    QTest::addColumn<int>("expected");
    QTest::newRow("pcont on, row 77") << true << true << 77;
    QTest::newRow("pcont on, no row") << true << false << 0;
    QTest::newRow("pcont off, row 77") << false << true << 0;
}

void TestContainer::resumeSecond() {
    QFETCH(bool, pcont);
    QFETCH(bool, row);
    QFETCH(int, expected);
    QTemporaryDir home;
    if (QSqlDatabase::contains(QSqlDatabase::defaultConnection)) {
        QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    }
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QVERIFY(OpenDatabase());
    QSqlQuery q;
    if (row) {
        q.prepare(QStringLiteral("REPLACE INTO metas (id, key, num) VALUES (?, 0, ?)"));
        q.addBindValue(kItem);
        q.addBindValue(77);
        QVERIFY(q.exec());
    }
    // A row of another item never answers for this one.
    q.prepare(QStringLiteral("REPLACE INTO metas (id, key, num) VALUES (?, 0, ?)"));
    q.addBindValue(QByteArray::fromHex("0affe1d2c3b4a59687786951"));
    q.addBindValue(300);
    QVERIFY(q.exec());
    QCOMPARE(Container::ResumeSecond(kItem, pcont), expected);
}

void TestContainer::restartInNewestFormat_data() {
    QTest::addColumn<int>("oldVersion");     // the partial local file's, and the server's at first
    QTest::addColumn<int>("servedVersion");  // what the server holds when the fetch starts over
    QTest::newRow("186-byte version 2, then version 3") << 2 << 3;
    QTest::newRow("186-byte version 0, then version 3") << 0 << 3;
    QTest::newRow("184-byte version 1, then version 3") << 1 << 3;
    QTest::newRow("version 2 served again after the 500") << 2 << 2;
}

// The reader has read an old header and plays; the transfer breaks, the retry gets a 500 and the
// fetch starts the file over from byte 0 in whatever format the server now holds. Every payload byte
// the demuxer receives, before and after, is the payload's own: the reader reads the new header first.
void TestContainer::restartInNewestFormat() {
    QFETCH(int, oldVersion);
    QFETCH(int, servedVersion);
    const QByteArray oldFile = VexaHeader::Build(oldVersion, kItem) + payload_;
    const QByteArray newFile = VexaHeader::Build(servedVersion, kItem) + payload_;
    const QString served = server_->PutMedia(kLid, kToken, kCid, CourseFiles::MediaFileName(kItem, false), oldFile);
    const qint64 local = VexaHeader::Length(oldVersion) + payload_.size() / 8;
    QVERIFY(WriteFile(ItemPath(), oldFile.left(local)));

    VxFault broken = VxFault::SlowDownloads(800000);
    broken.fault = QStringLiteral("close");
    broken.after = 400000;
    broken.times = 1;
    VxFault refused;
    refused.target = QStringLiteral("dl");
    refused.status = 500;
    refused.times = 1;
    QVERIFY(server_->SetRules({broken, refused}));

    Container c(*downloader_, Hooks());
    c.Open(folder_, kItem, {false, payload_.size(), 1}, 1);
    QCOMPARE(c.Version(), oldVersion);
    QCOMPARE(c.HeaderLength(), VexaHeader::Length(oldVersion));
    // The first transfer has its file open; the server's copy changes under a new name, as a
    // publisher's upload would, and the fetch started over after the 500 gets it.
    const QString next = served + QStringLiteral(".next");
    QVERIFY(WriteFile(next, newFile));
    QCOMPARE(::rename(QFile::encodeName(next).constData(), QFile::encodeName(served).constData()), 0);

    QByteArray got;
    QByteArray buffer(65536, '\0');
    int r;
    while ((r = Container::ReadPayload(&c, reinterpret_cast<uint8_t*>(buffer.data()), buffer.size())) > 0)
        got.append(buffer.constData(), r);
    QVERIFY(!c.HasPending());
    QCOMPARE(r, AVERROR_EOF);
    QCOMPARE(got.size(), payload_.size());
    QVERIFY2(got == payload_, "the demuxer was fed bytes that are not the payload's");
    QCOMPARE(c.Version(), servedVersion);
    QCOMPARE(c.HeaderLength(), VexaHeader::Length(servedVersion));

    // The file really was started over: a 500, then a request from byte 0 in the newest format.
    const QList<VxLogEntry> log = server_->Log(QStringLiteral("dl"));
    int refusedAt = -1;
    for (int i = 0; i < log.size(); ++i)
        if (log[i].status == 500) refusedAt = i;
    QVERIFY(refusedAt >= 1);
    QVERIFY(refusedAt + 1 < log.size());
    QCOMPARE(log[refusedAt].Query(QStringLiteral("f")), QString::number(oldVersion));
    QCOMPARE(log[refusedAt + 1].Query(QStringLiteral("bytes")), QStringLiteral("0"));
    QCOMPARE(log[refusedAt + 1].Query(QStringLiteral("f")), QStringLiteral("3"));
    QTRY_VERIFY_WITH_TIMEOUT(!downloader_->Running(), 20000);
    c.Close();
    QCOMPARE(media::ReadFile(ItemPath()), newFile);
    server_->PutMedia(kLid, kToken, kCid, CourseFiles::MediaFileName(kItem, false), packed_);
}

QTEST_GUILESS_MAIN(TestContainer)
#include "tst_container.moc"
