// Caption tracks fetched whole through the real download hosts: the content server (vxserver) and
// Debian's nginx with deploy/nginx, both on 127.0.0.1 and reached through the application proxy.
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "downloads/CaptionFetch.h"
#include "downloads/Protocol.h"
#include "model/CaptionReader.h"
#include "support/NginxHosts.h"
#include "support/VxServerProcess.h"

namespace {
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("2122232425262728292a2b2c");
const QByteArray kItem = QByteArray::fromHex("0affe1d2c3b4a59687786950");
const QString kToken = QStringLiteral("fedcba9876543210fedcba9876543210");
const QByteArray kEnglish = "WEBVTT\n\n00:01.000 --> 00:02.000\nHello <b>there</b>\n";
const QByteArray kFarsi = "WEBVTT\n\n00:01.000 --> 00:02.000\n\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85\n";

using Outcome = CaptionFetch::Outcome;

// The hosts of one row, either kind, with the files every row uses in place.
class Hosts {
public:
    explicit Hosts(const QString& kind) {
        if (kind == QLatin1String("nginx")) nginx_ = std::make_unique<NginxHosts>();
        else vx_ = std::make_unique<VxServerProcess>();
        if (!IsRunning()) return;
        Put(QStringLiteral("0affe1d2c3b4a59687786950.en.vtt"), kEnglish);
        Put(QStringLiteral("Lecture 1 (fa) #2.vtt"), kFarsi);
        Put(QStringLiteral("page.vtt"), "<!DOCTYPE html><html><body>Not here</body></html>");
    }
    bool IsRunning() const { return nginx_ ? nginx_->IsRunning() : vx_->IsRunning(); }
    QString Error() const { return nginx_ ? nginx_->ErrorString() : vx_->ErrorString(); }
    void Put(const QString& name, const QByteArray& data) {
        if (nginx_) nginx_->PutMedia(kLid, kToken, kCid, name, data);
        else vx_->PutMedia(kLid, kToken, kCid, name, data);
    }
    // The requests the hosts answered, as "path status".
    QStringList Requests() {
        QStringList out;
        if (nginx_) {
            QTest::qWait(200);  // nginx writes its log line as a request ends
            for (const NginxHosts::Entry& e : nginx_->Log())
                out << e.uri.section('?', 0, 0) + ' ' + QString::number(e.status);
        } else {
            for (const VxLogEntry& e : vx_->Log(QStringLiteral("dl"))) out << e.path + ' ' + QString::number(e.status);
        }
        return out;
    }
    VxServerProcess* Vx() { return vx_.get(); }
    // A file beside the course's folder on the hosts, one level up: no request may reach it.
    void PutOutside(const QString& name, const QByteArray& data) {
        const QString folder = (nginx_ ? nginx_->Root() : vx_->Folder() + QStringLiteral("/dl")) + QLatin1Char('/') +
                               QString::fromLatin1(kLid.toHex()) + QLatin1Char('/') + kToken;
        QFile f(folder + QLatin1Char('/') + name);
        if (f.open(QIODevice::WriteOnly)) f.write(data);
    }

private:
    std::unique_ptr<NginxHosts> nginx_;
    std::unique_ptr<VxServerProcess> vx_;
};

struct Ended {
    Outcome outcome;
    int fault;
    QString path;
};
}  // namespace

class TestCaptionFetch : public QObject {
    Q_OBJECT
    QTemporaryDir storage_;

    CaptionFetch::Job Job(const QString& lang, const QString& file, int mask = 1) const {
        CaptionFetch::Job job;
        job.downloadBase = Protocol::DownloadBase(VxServerProcess::DownloadDomain(), kLid, kToken, kCid);
        job.hostMask = mask;
        job.folder = storage_.path() + QStringLiteral("/course");
        job.itemId = kItem;
        job.track = {lang, file};
        return job;
    }
    static Ended Run(CaptionFetch& fetch, const CaptionFetch::Job& job) {
        QSignalSpy done(&fetch, &CaptionFetch::Done);
        fetch.Fetch(job);
        if (!done.wait(60000) || done.size() != 1) return {Outcome::NetworkFailed, -1, QStringLiteral("no end")};
        const QList<QVariant> a = done.takeFirst();
        if (a.at(0).toByteArray() != job.itemId || a.at(1).toString() != job.track.lang)
            return {Outcome::NetworkFailed, -1, QStringLiteral("another job")};
        return {a.at(2).value<Outcome>(), a.at(3).toInt(), a.at(4).toString()};
    }
    // Every file under the storage folder, relative to it.
    QStringList Stored() const {
        QStringList out;
        QDirIterator it(storage_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next().mid(storage_.path().size() + 1);
        out.sort();
        return out;
    }

private slots:
    void initTestCase() { qRegisterMetaType<CaptionFetch::Outcome>(); }
    void init() {
        QDir(storage_.path()).removeRecursively();
        QDir().mkpath(storage_.path());
    }

    void fetch_data() {
        QTest::addColumn<QString>("hosts");
        QTest::newRow("vxserver") << "vxserver";
        QTest::newRow("nginx") << "nginx";
    }
    void fetch() {
        QFETCH(QString, hosts);
        Hosts h(hosts);
        QVERIFY2(h.IsRunning(), qPrintable(h.Error()));
        CaptionFetch fetch;
        const QString folder = storage_.path() + QStringLiteral("/course/captions/");

        Ended e = Run(fetch, Job("en", "0affe1d2c3b4a59687786950.en.vtt"));
        QCOMPARE(e.outcome, Outcome::Stored);
        QCOMPARE(e.path, folder + "0affe1d2c3b4a59687786950.en.vtt");
        QFile stored(e.path);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), kEnglish);
        const QString base = VxServerProcess::MediaPath(kLid, kToken, kCid, QString());
        QCOMPARE(h.Requests(), QStringList{base + "0affe1d2c3b4a59687786950.en.vtt 200"});

        // A name with spaces and characters that end a path or a query reaches the file.
        e = Run(fetch, Job("fa", "Lecture 1 (fa) #2.vtt"));
        QCOMPARE(e.outcome, Outcome::Stored);
        QFile farsi(e.path);
        QVERIFY(farsi.open(QIODevice::ReadOnly));
        QCOMPARE(farsi.readAll(), kFarsi);

        // Stored tracks are not asked for again.
        const int asked = h.Requests().size();
        e = Run(fetch, Job("en", "0affe1d2c3b4a59687786950.en.vtt"));
        QCOMPARE(e.outcome, Outcome::AlreadyStored);
        QCOMPARE(e.path, folder + "0affe1d2c3b4a59687786950.en.vtt");
        QCOMPARE(h.Requests().size(), asked);

        // Unsafe names are never asked for and nothing is written for them.
        for (const char* name : {"../../escape.vtt", "sub/x.vtt", "x.srt", "..vtt"}) {
            e = Run(fetch, Job("en", name));
            QCOMPARE(e.outcome, Outcome::BadName);
        }
        QCOMPARE(Run(fetch, Job("../..", "ok.vtt")).outcome, Outcome::BadName);
        CaptionFetch::Job relative = Job("en", "rel.vtt");
        relative.folder = QStringLiteral("course");
        QCOMPARE(Run(fetch, relative).outcome, Outcome::BadName);
        QCOMPARE(h.Requests().size(), asked);

        // A file that is not there, on every host of the mask.
        e = Run(fetch, Job("de", "missing.vtt", 0b11));
        QCOMPARE(e.outcome, Outcome::NotFound);
        QVERIFY(e.path.isEmpty());
        // A reply that is not captions is not kept: the next opening asks again.
        e = Run(fetch, Job("it", "page.vtt"));
        QCOMPARE(e.outcome, Outcome::Unreadable);
        QCOMPARE(e.fault, int(CaptionReader::Fault::NotCaptions));

        QCOMPARE(Stored(), QStringList({"course/captions/0affe1d2c3b4a59687786950.en.vtt",
                                        "course/captions/Lecture 1 (fa) #2.vtt"}));
    }

    // Names written to leave the course's folder on the hosts, sent as they are: no host answers with
    // the file one level up.
    void hostileNames_data() {
        QTest::addColumn<QString>("hosts");
        QTest::addColumn<QByteArray>("encodedName");
        QTest::addColumn<bool>("served");
        for (const char* hosts : {"vxserver", "nginx"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 the course's own track").arg(hosts)))
                << hosts << QByteArray("0affe1d2c3b4a59687786950.en.vtt") << true;
            for (const char* name : {"..%2Fsecret.vtt", "%2e%2e%2fsecret.vtt", "%2E%2E/secret.vtt", "..%5Csecret.vtt",
                                     "x%2F..%2F..%2Fsecret.vtt", "%00secret.vtt"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(hosts, name)))
                    << hosts << QByteArray(name) << false;
        }
    }
    void hostileNames() {
        QFETCH(QString, hosts);
        QFETCH(QByteArray, encodedName);
        QFETCH(bool, served);
        Hosts h(hosts);
        QVERIFY2(h.IsRunning(), qPrintable(h.Error()));
        h.PutOutside(QStringLiteral("secret.vtt"), "WEBVTT\n\n00:01.000 --> 00:02.000\nsecret\n");
        QNetworkAccessManager network;
        const QString base = Protocol::DownloadBase(VxServerProcess::DownloadDomain(), kLid, kToken, kCid);
        const QUrl url = QUrl::fromEncoded("http://dl0" + base.toUtf8() + encodedName + "?v=33", QUrl::StrictMode);
        QVERIFY(url.isValid());
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(30000));
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        if (served) {
            QCOMPARE(status, 200);
            QCOMPARE(body, kEnglish);
        } else {
            QVERIFY2(status >= 400, qPrintable(QString::number(status)));
            QVERIFY(!body.contains("secret"));
        }
    }

    // A failing host gives way to the next of the mask; a reply past the reader's limit is dropped
    // as it comes; hosts that cannot be reached end the job.
    void faults() {
        Hosts h(QStringLiteral("vxserver"));
        QVERIFY2(h.IsRunning(), qPrintable(h.Error()));
        CaptionFetch fetch;
        QVERIFY(h.Vx()->AddRule(VxFault::Status(QString(), 500, 1)));
        Ended e = Run(fetch, Job("en", "0affe1d2c3b4a59687786950.en.vtt", 0b11));
        QCOMPARE(e.outcome, Outcome::Stored);
        const QList<VxLogEntry> log = h.Vx()->Log(QStringLiteral("dl"));
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.at(0).status, 500);
        QCOMPARE(log.at(1).status, 200);
        QVERIFY(log.at(0).hostNumber != log.at(1).hostNumber);

        h.Put(QStringLiteral("big.vtt"), "WEBVTT\n\n" + QByteArray(CaptionReader::kLargestFile, '\n'));
        e = Run(fetch, Job("ru", "big.vtt"));
        QCOMPARE(e.outcome, Outcome::TooLarge);
        QVERIFY(!QFile::exists(storage_.path() + "/course/captions/big.vtt"));

        QVERIFY(h.Vx()->AddRule(VxFault::Fault(QString(), QStringLiteral("close"), 10)));
        e = Run(fetch, Job("fa", "Lecture 1 (fa) #2.vtt", 0b11));
        QCOMPARE(e.outcome, Outcome::NetworkFailed);
        QCOMPARE(h.Vx()->Log(QStringLiteral("dl")).size(), 3 + CaptionFetch::kMostAttempts);
        QVERIFY(!QFile::exists(storage_.path() + "/course/captions/Lecture 1 (fa) #2.vtt"));
    }
};

QTEST_GUILESS_MAIN(TestCaptionFetch)
#include "tst_captionfetch.moc"
