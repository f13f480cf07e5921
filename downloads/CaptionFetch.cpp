/*
 * Takes each caption job through a chain of requests, one host at a time. Fetch settles the target
 * path and the hosts, Ask sends one request, Finished either asks the next host or checks and
 * stores the body, and Finish emits Done. The job's state travels by value as an Attempt and sits
 * in replies_ only while its request runs.
 */
#include "downloads/CaptionFetch.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include "downloads/Protocol.h"
#include "downloads/ProtocolStreaming.h"
#include "model/CaptionFiles.h"
#include "model/CaptionReader.h"

CaptionFetch::CaptionFetch(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {}

CaptionFetch::~CaptionFetch() {
    // The replies belong to the network manager; their jobs end unreported with the object.
    for (QNetworkReply* reply : replies_.keys()) {
        // Disconnected first, because abort makes the reply emit finished, and Finished would then
        // ask the next host or emit Done from a half-destroyed object.
        reply->disconnect(this);
        reply->abort();
    }
}

void CaptionFetch::Fetch(const Job& job) {
    Attempt run;
    run.job = job;
    const QString folder = QDir::cleanPath(job.folder);
    const bool folderOk = !job.folder.isEmpty() && QDir::isAbsolutePath(job.folder) && !QDir(folder).isRoot();
    if (folderOk && CaptionFiles::IsLanguage(job.track.lang))
        run.path = CaptionFiles::TrackPath(folder, job.track.file);
    // Reported through the event loop, as a fetched track is: the caller's state is the same either way.
    auto later = [this](Attempt r, Outcome o) { QTimer::singleShot(0, this, [this, r, o] { Finish(r, o); }); };
    // An empty path stands for every refusal above: an unusable folder, a bad language, or a file
    // name for which TrackPath gives nothing.
    if (run.path.isEmpty()) return later(run, Outcome::BadName);
    // An empty file does not count as stored and is fetched again.
    if (QFileInfo(run.path).isFile() && QFileInfo(run.path).size() > 0) return later(run, Outcome::AlreadyStored);
    const QVector<int> groups = ProtocolStreaming::ShuffledHostGroups(job.hostMask);
    for (int attempt = 0; attempt < kMostAttempts; ++attempt)
        run.hosts << ProtocolStreaming::HostNumber(groups, attempt);
    Ask(run);
}

void CaptionFetch::Ask(Attempt run) {
    run.body.clear();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    // The download base is "." + domain + "/" + lid + "/" + token + "/" + cid + "/".
    const QString base = run.job.downloadBase;
    const int slash = base.indexOf(QLatin1Char('/'));
    // The base is cut at its first slash: ".example.test/a/b/c/" gives the host label plus
    // ".example.test", and the path "/a/b/c/" plus the file name.
    url.setHost(Protocol::HostLabel(run.hosts.at(run.attempt)) + base.left(slash));
    // In decoded mode a percent sign in the name is a plain character, not the start of an escape.
    url.setPath(base.mid(slash) + run.job.track.file, QUrl::DecodedMode);
    url.setQuery(QStringLiteral("v=") + QString::number(Protocol::kClientBuild));
    QNetworkRequest request(url);
    // A redirect is not followed; its status is not 200, so Finished treats it as a failed host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply* reply = network_->get(request);
    replies_.insert(reply, run);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        Attempt& r = replies_[reply];
        if (r.tooLarge) return;
        r.body += reply->readAll();
        if (r.body.size() > CaptionReader::kLargestFile) {
            // Set before abort, which can run Finished at once: that reads the flag and takes the
            // entry out of replies_, so `r` must not be used after the abort.
            r.tooLarge = true;
            r.body.clear();
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { Finished(reply); });
}

void CaptionFetch::Finished(QNetworkReply* reply) {
    reply->deleteLater();
    // Taken out before Ask or Finish runs, so Running() no longer counts this request when Done is
    // heard.
    Attempt run = replies_.take(reply);
    if (run.tooLarge) return Finish(run, Outcome::TooLarge);
    // 0 when no HTTP answer came. Only the last host's status decides the outcome: three 404s and
    // then a timeout end as NetworkFailed.
    run.lastStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || run.lastStatus != 200) {
        if (++run.attempt < run.hosts.size()) return Ask(run);
        // 580 is the hosts' "unknown file", 404 a web server's.
        const bool missing = run.lastStatus == 580 || run.lastStatus == 404;
        return Finish(run, missing ? Outcome::NotFound : Outcome::NetworkFailed);
    }
    run.body += reply->readAll();
    // The bytes just read did not pass the readyRead handler's size check, so the limit is tested
    // again.
    if (run.body.size() > CaptionReader::kLargestFile) return Finish(run, Outcome::TooLarge);
    const CaptionReader::Result read = CaptionReader::Read(run.body);
    // A refused body ends the job; no further host is asked.
    if (read.fault != CaptionReader::Fault::None) return Finish(run, Outcome::Unreadable, int(read.fault));
    QDir().mkpath(QFileInfo(run.path).absolutePath());
    QSaveFile file(run.path);
    // The target changes only at commit, which is reached only after a full write. A folder that
    // could not be made shows up here as a failed open.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(run.body) == run.body.size() && file.commit();
    Finish(run, written ? Outcome::Stored : Outcome::WriteFailed);
}

void CaptionFetch::Finish(const Attempt& run, Outcome outcome, int readerFault) {
    const bool present = outcome == Outcome::Stored || outcome == Outcome::AlreadyStored;
    emit Done(run.job.itemId, run.job.track.lang, outcome, readerFault, present ? run.path : QString());
}
