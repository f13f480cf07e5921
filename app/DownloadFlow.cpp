#include "app/DownloadFlow.h"

#include "app/CourseSession.h"
#include "app/SSettings.h"
#include "core/BuildProfile.h"
#include "core/Settings.h"
#include "downloads/DownloadQueue.h"
#include "library/SCourse.h"
#include "library/SCourses.h"
#include "library/SDownloads.h"
#include "library/WMedia.h"
#include "library/WSide.h"
#include "media/Decoder.h"

DownloadFlow::DownloadFlow(Decoder* decoder, CourseSession* session, WSide* sidePanel, SSettings* settingsPage,
                           QObject* parent)
    : QObject(parent),
      session_(session),
      sidePanel_(sidePanel),
      queue_(new DownloadQueue(&decoder->FileLock(), QString::fromLatin1(kBuild.downloadDomain), SDownloader::Timing(),
                               DownloadQueue::Clock(), this)),
      page_(new SDownloads(queue_, sidePanel)) {
    queue_->Load();
    sidePanel_->SetPages(page_, nullptr);
    connect(sidePanel_, &WSide::AddDownloadRequested, this, &DownloadFlow::AddDownload);
    session_->SetDownloadPause([this](bool paused, const QByteArray& id) { queue_->SetPaused(paused, id); });
    session_->SetDownloadRelease([this](const QByteArray& id) { queue_->Release(id); });
    connect(sidePanel_->CoursesPage(), &SCourses::FilesReleaseWanted, queue_, &DownloadQueue::ReleaseCourse,
            Qt::DirectConnection);
    // The window the settings page worked out while it was built; later changes it tells the list
    // itself, through the window.
    const int from = settingsPage->FromHour();
    queue_->SetSchedule(from, from < 0 ? 0 : Settings::Shared().dltill);
}

DownloadFlow::~DownloadFlow() {
    // The session may outlive this for a moment while the window goes: it no longer reaches the manager.
    session_->SetDownloadPause({});
    session_->SetDownloadRelease({});
    delete queue_;  // its worker joined here
    queue_ = nullptr;
}

void DownloadFlow::AddDownload(WMedia* row, int variant, qint64 size) {
    if (!row || session_->CoursePhase() != CourseSession::Phase::Open || row->Page() != sidePanel_->CoursePage())
        return;
    queue_->AddDownload(session_->PackageId(), session_->CourseId(), row->Id(), variant == 1, size, row->DisplayName());
}
