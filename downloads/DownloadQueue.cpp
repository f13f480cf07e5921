#include "downloads/DownloadQueue.h"

#include <QFileDevice>
#include <QTimer>
#include <chrono>
#include <thread>

#include "downloads/NightWindow.h"
#include "downloads/Protocol.h"
#include "model/CourseFiles.h"
#include "model/Store.h"

DownloadQueue::DownloadQueue(std::mutex* fileLock, const QString& downloadDomain, SDownloader::Timing timing,
                             Clock clock, QObject* parent)
    : QObject(parent),
      domain_(downloadDomain),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      worker_(std::make_unique<SDownloader>(fileLock, timing)),
      timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::VeryCoarseTimer);
    connect(timer_, &QTimer::timeout, this, &DownloadQueue::EvaluateSchedule);
    connect(worker_.get(), &SDownloader::Report, this, &DownloadQueue::OnReport, Qt::QueuedConnection);
}

DownloadQueue::~DownloadQueue() {
    Shutdown();
}

void DownloadQueue::Shutdown() {
    timer_->stop();
    worker_.reset();  // stops the transfer and joins the thread
}

void DownloadQueue::Load() {
    rows_ = Store::Downloads();
    for (const QueuedDownload& row : rows_) emit RowAdded(row);
    emit EmptyChanged(rows_.isEmpty());
}

const QueuedDownload* DownloadQueue::Row(qint64 id) const {
    for (const QueuedDownload& row : rows_)
        if (row.id == id) return &row;
    return nullptr;
}

QueuedDownload* DownloadQueue::Find(qint64 id) {
    for (QueuedDownload& row : rows_)
        if (row.id == id) return &row;
    return nullptr;
}

bool DownloadQueue::AddDownload(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid, bool low,
                                qint64 size, const QString& name) {
    const qint64 id = Store::AddDownload(lid, cid, mid, low, size, name);
    if (id < 0) return false;
    QueuedDownload row;
    row.id = id;
    row.lid = lid;
    row.cid = cid;
    row.mid = mid;
    row.low = low;
    row.size = size;
    row.name = name;
    rows_ << row;
    emit RowAdded(row);
    emit EmptyChanged(false);
    StartNext();
    return true;
}

void DownloadQueue::RemoveDownload(qint64 id) {
    Store::RemoveDownload(id);
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id != id) continue;
        rows_.removeAt(i);
        emit RowRemoved(id);
        if (rows_.isEmpty()) emit EmptyChanged(true);
        break;
    }
    if (id == current_ && worker_ && worker_->Busy()) {
        StopWorker();  // its final report starts the next download
        return;
    }
    StartNext();
}

void DownloadQueue::ResetErrors() {
    for (QueuedDownload& row : rows_) {
        const bool marked = row.state > 0;
        row.state = 0;
        row.code = 0;
        if (marked) emit RowState(row.id, 0, 0);
    }
    emit ErrorsShown(false);
    StartNext();
}

void DownloadQueue::SetPaused(bool paused, const QByteArray& mid) {
    playerItem_ = paused ? mid : QByteArray();
    ApplyPause(paused, mid);
}

void DownloadQueue::Release(const QByteArray& mid) {
    if (mid.isEmpty() || mid != currentMid_ || !worker_ || !worker_->Busy()) return;
    // A worker left writing would go on into the deleted file and report it complete.
    StopWorker();
    WaitIdle();
}

void DownloadQueue::ReleaseCourse(const QByteArray& lid, const QByteArray& cid) {
    if (lid.isEmpty() || currentCourse_ != lid + cid || !worker_ || !worker_->Busy()) return;
    // As for one item: a worker left writing would go on into a deleted file and report it complete.
    StopWorker();
    WaitIdle();
}

void DownloadQueue::TogglePause() {
    ApplyPause(!paused_, QByteArray());
}

void DownloadQueue::ApplyPause(bool paused, const QByteArray& mid) {
    paused_ = paused;
    emit PauseShown(paused_, inWindow_);
    if (paused_ || !inWindow_) {
        StopWorker();
        // The player is about to open this very file: it waits until the worker has let go of it.
        if (!mid.isEmpty() && mid == currentMid_) WaitIdle();
        return;
    }
    StartNext();
}

void DownloadQueue::SetSchedule(int from, int till) {
    emit ScheduleOff(from == NightWindow::kOff);
    from_ = from;
    till_ = till;
    inWindow_ = false;
    timer_->stop();
    if (from == NightWindow::kOff) {
        StopWorker();
        emit PauseShown(paused_, inWindow_);
        return;
    }
    EvaluateSchedule();
}

void DownloadQueue::EvaluateSchedule() {
    if (from_ == NightWindow::kOff) return;
    const NightWindow::Check check = NightWindow::Evaluate(clock_(), from_, till_);
    inWindow_ = check.inside;
    timer_->start(int(check.nextMs));
    ApplyPause(paused_, QByteArray());
}

void DownloadQueue::StopWorker() {
    if (worker_ && worker_->Busy()) worker_->StopDownload();
}

void DownloadQueue::WaitIdle() {
    // The worker ends a stopped download within one retry step or at its reply's next event.
    while (worker_ && worker_->Busy()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void DownloadQueue::MarkRow(QueuedDownload& row, int state, int code) {
    row.state = state;
    row.code = code;
    emit RowState(row.id, state, code);
}

void DownloadQueue::StartNext() {
    if (paused_ || !inWindow_ || !worker_ || worker_->Busy() || reportDue_) return;
    for (QueuedDownload& row : rows_) {
        if (row.state >= 1) continue;
        if (!playerItem_.isEmpty() && row.mid == playerItem_) continue;
        const Store::CourseLocation course = Store::FindCourseLocation(row.lid, row.cid);
        if (!course.found) {
            // No stored course, no folder to write into: the row waits for "Reset Errors" like a file
            // that cannot be opened.
            MarkRow(row, SDownloader::kOpenFailed, QFileDevice::OpenError);
            emit ErrorsShown(true);
            continue;
        }
        const QString name = CourseFiles::MediaFileName(row.mid, row.low);
        current_ = row.id;
        currentMid_ = row.mid;
        currentCourse_ = row.lid + row.cid;
        reportDue_ = true;
        worker_->StartDownload(row.id, Protocol::DownloadBase(domain_, row.lid, course.token, row.cid) + name,
                               course.folder + QLatin1Char('/') + name, row.size);
        emit RowWorking(row.id);
        return;
    }
}

void DownloadQueue::OnReport(qint64 id, double fraction, int state, int code) {
    // Reports of one download arrive in order and a download starts only after the last one's end:
    // an end for another row is a late copy (a complete file reports 1.0 as progress and again as
    // it ends).
    if (id == current_ && (state != 0 || fraction >= 1)) reportDue_ = false;
    QueuedDownload* row = Find(id);
    if (fraction < 1 && row) {
        emit RowPercent(id, fraction);
        if (state != 0) MarkRow(*row, state, code);
    }
    if (fraction >= 1)
        RemoveDownload(id);  // done: a second report for a row already gone only starts the next download
    else if (state != 0) StartNext();
    if (state > 0) emit ErrorsShown(true);
}
