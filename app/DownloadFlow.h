#pragma once
#include <QObject>

class CourseSession;
class Decoder;
class DownloadQueue;
class SDownloads;
class SSettings;
class WMedia;
class WSide;

// The download manager in the window: made beside the decoder, whose file lock it shares, shown by
// the download list page in the side panel, fed by the media rows' "Add to Download List", paused
// on the file of the item that plays and told the settings page's night window.
//
// Owns the manager (and so its worker thread): it must go before the decoder does, since the worker
// writes under the decoder's file lock: the window deletes it first. GUI thread only.
class DownloadFlow : public QObject {
    Q_OBJECT
public:
    DownloadFlow(Decoder* decoder, CourseSession* session, WSide* sidePanel, SSettings* settingsPage, QObject* parent);
    ~DownloadFlow() override;

    DownloadQueue* Queue() const { return queue_; }
    SDownloads* Page() const { return page_; }

private:
    void AddDownload(WMedia* row, int variant, qint64 size);

    CourseSession* session_;
    WSide* sidePanel_;
    DownloadQueue* queue_;
    SDownloads* page_;
};
