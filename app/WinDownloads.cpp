// The download list page in the window: built with the decoder's file lock, placed in the side panel,
// fed by the media rows' "Add to Download List".
#include "app/CourseSession.h"
#include "app/SSettings.h"
#include "app/Win.h"
#include "core/BuildProfile.h"
#include "core/Settings.h"
#include "downloads/DownloadQueue.h"
#include "library/SCourse.h"
#include "library/SDownloads.h"
#include "library/WMedia.h"
#include "library/WSide.h"
#include "media/Decoder.h"

void Win::SetUpDownloads() {
    // The manager is the window's, beside the decoder whose file lock it shares; the page only shows it.
    downloadQueue_ = new DownloadQueue(&decoder_->FileLock(), QString::fromLatin1(kBuild.downloadDomain),
                                       SDownloader::Timing(), DownloadQueue::Clock(), this);
    downloads_ = new SDownloads(downloadQueue_, sidePanel_);
    downloadQueue_->Load();
    sidePanel_->SetPages(downloads_, nullptr);
    connect(sidePanel_, &WSide::AddDownloadRequested, this, &Win::AddDownload);
    // The window the settings page worked out while it was built; it tells the list of every change.
    const int from = settingsPage_ ? settingsPage_->FromHour() : -1;
    downloadQueue_->SetSchedule(from, from < 0 ? 0 : Settings::Shared().dltill);
}

void Win::AddDownload(WMedia* row, int variant, qint64 size) {
    if (!row || session_->CoursePhase() != CourseSession::Phase::Open || row->Page() != sidePanel_->CoursePage())
        return;
    downloadQueue_->AddDownload(session_->PackageId(), session_->CourseId(), row->Id(), variant == 1, size,
                                row->DisplayName());
}
