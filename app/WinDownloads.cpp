// The download list page in the window: built with the decoder's file lock, placed in the side panel,
// fed by the media rows' "Add to Download List".
#include "app/Win.h"
#include "app/CourseSession.h"
#include "library/SCourse.h"

#include "app/SSettings.h"
#include "core/BuildProfile.h"
#include "downloads/DownloadQueue.h"
#include "core/Settings.h"
#include "library/SDownloads.h"
#include "library/WMedia.h"
#include "library/WSide.h"
#include "media/Decoder.h"

void Win::SetUpDownloads() {
    // The manager is the window's, beside the decoder whose file lock it shares; the page only shows it.
    downloadQueue = new DownloadQueue(&decoder->FileLock(), QString::fromLatin1(kBuild.downloadDomain),
                                      SDownloader::Timing(), DownloadQueue::Clock(), this);
    downloads = new SDownloads(downloadQueue, sidePanel);
    downloadQueue->Load();
    sidePanel->SetPages(downloads, nullptr);
    connect(sidePanel, &WSide::AddDownloadRequested, this, &Win::AddDownload);
    // The window the settings page worked out while it was built; it tells the list of every change.
    const int from = settingsPage ? settingsPage->FromHour() : -1;
    downloadQueue->SetSchedule(from, from < 0 ? 0 : Settings::Shared().dltill);
}

void Win::AddDownload(WMedia* row, int variant, qint64 size) {
    if (!row || session->CoursePhase() != CourseSession::Phase::Open || row->Page() != sidePanel->CoursePage()) return;
    downloadQueue->AddDownload(session->PackageId(), session->CourseId(), row->Id(), variant == 1, size,
                           row->DisplayName());
}
