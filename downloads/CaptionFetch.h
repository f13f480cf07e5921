#pragma once
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

#include "model/CourseItem.h"

class QNetworkAccessManager;
class QNetworkReply;

// Fetches an item's caption tracks whole from the download hosts, each by one plain GET of its own
// (never through the media streaming path): the address is the media file's with the track's file
// name, "http://dlN" + download base + name + "?v=", on the hosts of the item's mask tried in turn.
// A track goes to <storage>/captions/<name> only once the reader takes it, written whole or not at all;
// a stored track is not fetched again. Every job ends with exactly one Done.
//
// Thread: the thread that made the object (the GUI thread), whose event loop runs the requests; every
// member is used only there.
class CaptionFetch : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Stored,         // fetched now, read and kept
        AlreadyStored,  // the file was there: nothing was asked
        BadName,        // the name, language or storage folder cannot be used: nothing was asked
        NotFound,       // every host answered, none with the file
        NetworkFailed,  // the hosts could not be reached, or answered with a failure
        TooLarge,       // the reply grew beyond the reader's limit and was dropped as it came
        Unreadable,     // the file came, but the reader refused it (readerFault says why)
        WriteFailed,    // the storage folder could not take it
    };
    Q_ENUM(Outcome)

    struct Job {
        QString downloadBase;  // Protocol::DownloadBase(domain, lid, token, cid)
        int hostMask = 1;      // the item's `cdn` value for the file variant it plays
        QString folder;        // the course's storage folder, absolute
        QByteArray itemId;
        CaptionTrackRef track;
    };

    static constexpr int kMostAttempts = 4;   // hosts asked for one track
    static constexpr int kTimeoutMs = 20000;  // per request, without a byte

    explicit CaptionFetch(QObject* parent = nullptr);
    ~CaptionFetch() override;

    // Starts a job; Done may come before the next event only through the event loop, never within.
    void Fetch(const Job& job);
    // The requests still running.
    int Running() const { return int(replies_.size()); }

signals:
    // `readerFault` is a CaptionReader::Fault (0 unless Unreadable); `path` the stored file, if any.
    void Done(const QByteArray& itemId, const QString& lang, CaptionFetch::Outcome outcome, int readerFault,
              const QString& path);

private:
    struct Attempt {
        Job job;
        QString path;
        QVector<int> hosts;
        int attempt = 0;
        int lastStatus = 0;
        QByteArray body;
        bool tooLarge = false;
    };
    void Ask(Attempt run);
    void Finished(QNetworkReply* reply);
    void Finish(const Attempt& run, Outcome outcome, int readerFault = 0);

    QNetworkAccessManager* network_;
    QHash<QNetworkReply*, Attempt> replies_;
};
