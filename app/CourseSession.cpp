#include "app/CourseSession.h"

#include <QDateTime>
#include <QFile>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "core/BuildProfile.h"
#include "core/Database.h"
#include "core/EX.h"
#include "downloads/Protocol.h"
#include "media/Decoder.h"
#include "model/ApiRecords.h"
#include "model/CourseFiles.h"
#include "model/CourseListing.h"
#include "model/CourseRecord.h"
#include "model/ExamState.h"
#include "model/MediaRequest.h"
#include "model/PackageInfo.h"
#include "model/Store.h"

namespace {
// An opening whose course or package row has vanished ends with this kind: the server's own
// "not found", shown with the panel's generic text.
constexpr int kCourseMissing = 404;

qint64 SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

MediaRequest RequestFor(const CourseItem& item) {
    MediaRequest request;
    request.id = item.Id();
    for (int v = 0; v < 2; ++v) {
        request.size[v] = item.Size(v);
        request.cdn[v] = item.Cdn(v);
    }
    return request;
}
}  // namespace

CourseSession::CourseSession(Decoder* decoder, ServerSync* server, QObject* parent)
    : QObject(parent),
      decoder_(decoder),
      server_(server),
      record_({[this](const QByteArray& item) {
                   // Only the media item on show has a playing that is not closed yet.
                   return item == open_.id && open_.kind == ItemKind::Media ? watched_.Watched()
                                                                            : QList<QPair<qint16, qint16>>();
               },
               [this](const QByteArray& exam) { return GatePassed(exam); },
               [this](const QByteArray& item) { return Locked(item); },
               [this](const QByteArray& item) { SplitPlaying(item); }},
              this) {}

void CourseSession::SetDownloadPause(std::function<void(bool, const QByteArray&)> pause) {
    pauseDownloads_ = std::move(pause);
}

void CourseSession::SetDownloadRelease(std::function<void(const QByteArray&)> release) {
    releaseDownload_ = std::move(release);
}

void CourseSession::SetExamStates(std::function<ExamState*(const QByteArray&)> lookup) {
    examStates_ = std::move(lookup);
}

const CourseItem* CourseSession::Item(const QByteArray& id) const {
    const auto found = items_.constFind(id);
    return found == items_.constEnd() ? nullptr : &found->item;
}

ExamState* CourseSession::Exam(const QByteArray& id) const {
    return examStates_ && !id.isEmpty() ? examStates_(id) : nullptr;
}

// ---- the course -------------------------------------------------------------------------------

void CourseSession::OpenCourse(const QByteArray& lid, const QByteArray& cid) {
    if (phase_ != Phase::Closed) return;
    phase_ = Phase::Opening;
    const quint64 opening = ++courseSerial_;
    lid_ = lid;
    cid_ = cid;
    emit Busy(true);
    // The window let pending events run while it showed itself busy; what they did is checked.
    if (courseSerial_ != opening) return;

    QSqlError error;
    const std::optional<Store::CourseWithUser> found = Store::CourseWithPackage(lid, cid, &error);
    if (error.isValid()) {
        // The opening ends here, so that the list stays usable whatever the learner answers.
        EndOpening(0, 0, QString());
        emit DatabaseFailed(error);
        return;
    }
    if (!found) {
        Store::RemovePackage(lid);
        EndOpening(kCourseMissing, 0, QString());
        return;
    }
    // Files are deleted and created in the storage folder: a path that is not absolute would name the
    // working folder, whatever it is.
    if (!QDir::isAbsolutePath(found->row.path) || QDir::cleanPath(found->row.path) == QStringLiteral("/")) {
        EndOpening(EX::FileOpen, ENOENT, QString());
        return;
    }
    const CourseRecord row = found->row;
    const QByteArray storedUser = found->user;
    QPointer<CourseSession> self(this);
    server_->RefreshCourse(row, [self, opening, row, storedUser](const ServerSync::Refresh& refresh) {
        if (!self || self->courseSerial_ != opening || self->phase_ != Phase::Opening) return;
        self->ContinueOpening(row, storedUser, QDateTime::currentMSecsSinceEpoch(), refresh);
    });
}

void CourseSession::ContinueOpening(const CourseRecord& row, const QByteArray& storedUser, qint64 arrived,
                                    const ServerSync::Refresh& refresh) {
    if (refresh.status >= 300) {
        EndOpening(refresh.status, 0, QString());
        return;
    }
    const bool applied = refresh.transportError == 0;
    packageState_ = PackageState::Parse(applied && refresh.hasUser ? refresh.user : storedUser);
    storage_ = QDir(row.path);
    storage_.mkpath(QStringLiteral("data"));
    if (!applied) emit ErrorShown(EX::RefreshFailed, refresh.transportError, QString());

    const QString token = PackageInfo::Parse(Store::PackageInfoJson(row.lid)).token;
    downloadBase_ = Protocol::DownloadBase(QString::fromLatin1(kBuild.downloadDomain), row.lid, token, row.cid);
    decoder_->SetCourse(storage_, downloadBase_);

    const CourseInfo info = CourseInfo::Read(refresh.info);
    courseName_ = info.name;
    items_.clear();
    const QVector<ListedRow> listing = CourseListing::Build(refresh.data);
    record_.Open(row.lid, row.cid, listing);
    for (const ListedRow& entry : listing) {
        if (entry.item.IsSegment()) continue;
        items_.insert(entry.item.Id(),
                      Listed{entry.item, entry.gate >= 0 ? listing.at(entry.gate).item.Id() : QByteArray()});
    }
    // The surface and the picture folders are settled here, with the course, not when its picture
    // arrives: an item may be opened before then.
    emit CourseReady(row.path, info, refresh.data, packageState_);
    const quint64 opening = courseSerial_;
    phase_ = Phase::Open;

    const QString picture = info.img;
    const QString folder = storage_.path();
    QPointer<CourseSession> self(this);
    server_->FetchImage(folder, picture, [self, opening, picture] {
        if (self && self->courseSerial_ == opening && self->phase_ == Phase::Open) emit self->CoursePicture(picture);
    });
    for (const QString& name : CourseFiles::PrefetchPictureNames(refresh.data))
        server_->FetchImage(folder, name, [] {});
    Store::SetCourseLastOpened(row.lid, row.cid, arrived);
    // The courses list reads the figure without the documents; a refresh may have changed the whole.
    record_.StoreCompletion();
    EndOpening(0, 0, QString());
}

void CourseSession::EndOpening(int kind, int code, const QString& text) {
    if (phase_ == Phase::Opening) {
        // A failed opening: the course was never open.
        Forget();
        phase_ = Phase::Closed;
        emit CourseClosed(kind, code, text);
    }
    emit Busy(false);
    std::vector<std::function<void()>> waiting;
    waiting.swap(afterOpening_);
    for (const auto& then : waiting) then();
}

void CourseSession::AfterOpening(std::function<void()> then) {
    if (phase_ == Phase::Opening) afterOpening_.push_back(std::move(then));
    else then();
}

void CourseSession::CloseCourse(int kind, int code, const QString& text) {
    if (phase_ != Phase::Open) return;
    if (kind == 0 && ExamGuard()) return;
    CloseItem(true, false);
    Forget();
    phase_ = Phase::Closed;
    emit CourseClosed(kind, code, text);
}

void CourseSession::Forget() {
    ++courseSerial_;
    lid_.clear();
    cid_.clear();
    storage_ = QDir();
    courseName_.clear();
    packageState_ = PackageState();
    items_.clear();
    record_.Close();
    lastMedia_.clear();
    shownGate_.clear();
}

// ---- the item ---------------------------------------------------------------------------------

bool CourseSession::GatePassed(const QByteArray& gate) const {
    const ExamState* state = Exam(gate);
    return (state && state->Passed()) || packageState_.IsPassed(gate);
}

bool CourseSession::OpenItem(QByteArray id) {
    if (phase_ != Phase::Open || id.isEmpty()) return false;
    const auto found = items_.constFind(id);
    if (found == items_.constEnd()) return false;
    if (id == open_.id || decoder_->PendingOpens() > 1 || ExamGuard()) return false;
    const Listed listed = *found;  // the closing below may run handlers; the copy stays valid
    const Closing closing = StopItem(false, false);
    emit LoadingShown();
    shownGate_.clear();
    if (!listed.gate.isEmpty() && !GatePassed(listed.gate)) {
        FinishClose(closing);
        shownGate_ = listed.gate;
        emit ErrorShown(EX::ExamNotPassed, 0, QString());
        return true;
    }
    open_ = ItemOnShow{};
    open_.id = id;
    open_.kind = listed.item.Kind();
    open_.opening = ++itemOpenings_;
    if (open_.kind == ItemKind::Media) {
        if (pauseDownloads_) pauseDownloads_(true, id);  // returns once the manager has let go of the file
        lastMedia_ = id;
        open_.serial = decoder_->Open(RequestFor(listed.item));
    }
    // The last item's record and the new last item are written while the decoder thread opens this
    // one: written first, their disk syncs held its start back by about 6 ms.
    FinishClose(closing);
    record_.SetLastItem(id);
    emit ItemOpened(id, open_.kind);
    return true;
}

void CourseSession::CloseItem(bool leaving, bool quitting) {
    FinishClose(StopItem(leaving, quitting));
}

CourseSession::Closing CourseSession::StopItem(bool leaving, bool quitting) {
    emit PlayWanted(false);
    if (!leaving) emit DefaultPictureShown();
    Closing closing;
    if (open_.id.isEmpty()) return closing;
    closing.item = open_;
    closing.quitting = quitting;
    open_ = ItemOnShow{};  // from here on no report of the item is taken
    if (closing.item.kind == ItemKind::Media) {
        // Stopped before anything is written: the decoder's later reports carry a serial that is no
        // longer open, and they are dropped.
        decoder_->Stop(quitting);
        closing.position = watched_.Position();
        watched_.Close();
        closing.pairs = watched_.Take();
        if (pauseDownloads_) pauseDownloads_(false, QByteArray());
    }
    return closing;
}

void CourseSession::FinishClose(const Closing& closing) {
    const ItemOnShow& item = closing.item;
    if (item.id.isEmpty()) return;
    if (item.kind == ItemKind::Media) {
        // An item closed before it played a second keeps the place stored from its last playing.
        if (item.played) Store::SetResumeSecond(item.id, closing.position);
        if (!closing.pairs.isEmpty()) {
            // The local stretches grow from exactly what the server is told.
            record_.AddPlayed(item.id, closing.pairs);
            PostUpload(ApiRecords::kWatched, ApiRecords::WatchedBody(item.id, closing.pairs), closing.quitting);
        }
    }
    emit ItemClosed(item.id, item.kind);
}

void CourseSession::DeleteMediaFiles(QByteArray id) {
    if (id.isEmpty() || !items_.contains(id)) return;
    // Only the open item is closed: the lecture played last may have given way to an exam that runs.
    if (id == open_.id) CloseItem(false, false);
    if (!storage_.isAbsolute() || storage_.path().isEmpty()) return;
    if (releaseDownload_) releaseDownload_(id);
    for (bool low : {false, true}) QFile::remove(storage_.filePath(CourseFiles::MediaFileName(id, low)));
}

bool CourseSession::ExamRunning() const {
    if (open_.id.isEmpty() || open_.kind != ItemKind::Exam) return false;
    const ExamState* exam = Exam(open_.id);
    return exam && exam->Active();
}

bool CourseSession::ExamGuard() {
    if (!ExamRunning()) return false;
    emit ExamStillRunning();
    return true;
}

// ---- the decoder's reports --------------------------------------------------------------------

void CourseSession::OnPlaying(int second, bool afterSeek, quint64 open) {
    if (!Owns(open)) return;
    if (second == Decoder::kOpening || second == Decoder::kEnded) {
        // The end rewinds and pauses.
        emit PlayWanted(second == Decoder::kOpening);
        emit SidePanelWanted();
        return;
    }
    if (second < 0) return;
    open_.played = true;
    watched_.Playing(second, afterSeek);
    emit SecondPlayed(second, afterSeek);
    if (open_.keptSecond < 0) {
        open_.keptSecond = second;
        open_.keptAt = SteadyMs();
    }
    // Of the clock, so that a slow rate keeps as often; of the item, so that a fast one does too.
    const bool due =
        std::abs(second - open_.keptSecond) >= keepEvery_ || SteadyMs() - open_.keptAt >= keepEvery_ * 1000;
    if (afterSeek || due) KeepPlace();
}

void CourseSession::SplitPlaying(const QByteArray& item) {
    if (item != open_.id || open_.kind != ItemKind::Media) return;
    // The stretch running now ends here and a new one begins; what came before goes to the server
    // now, as a closing would send it, and no longer counts here.
    watched_.Playing(watched_.Position(), true);
    const QList<QPair<qint16, qint16>> pairs = watched_.Take();
    if (!pairs.isEmpty()) PostUpload(ApiRecords::kWatched, ApiRecords::WatchedBody(item, pairs), false);
}

void CourseSession::KeepPlace() {
    if (open_.id.isEmpty() || open_.kind != ItemKind::Media || !open_.played) return;
    open_.keptSecond = watched_.Position();
    open_.keptAt = SteadyMs();
    Store::SetResumeSecond(open_.id, watched_.Position());
    record_.KeepPlaying(open_.id, watched_.SoFar());
}

void CourseSession::OnStarted(quint64 open, int width, int height) {
    if (!Owns(open)) return;
    if (const CourseItem* item = Item(open_.id)) emit MediaStarted(*item, width, height);
}

void CourseSession::OnError(int kind, int code, const QString& text, quint64 open) {
    if (!Owns(open)) return;
    CloseItem(false, false);
    emit SidePanelWanted();
    emit ErrorShown(kind, code, text);
}

// ---- the exam panel ---------------------------------------------------------------------------

void CourseSession::RequestExamPermission(const QByteArray& examId, std::function<void(int, qint64)> reply) {
    const quint64 opening = open_.opening;
    QPointer<CourseSession> self(this);
    server_->ApiPost(lid_, examId, [self, opening, examId, reply = std::move(reply)](int error, qint64 wait) {
        // The learner may have left the exam meanwhile: a reply for an exam that is no longer open
        // would begin an attempt nobody sees, and its clock would fail it.
        if (!self || self->open_.opening != opening || self->open_.id != examId) return;
        reply(error, wait);
    });
}

void CourseSession::SubmitExamResult(const QByteArray& examId, bool passed, const QByteArray& record) {
    PostUpload(ApiRecords::kExamResult, record, false);
    if (!passed || examId.isEmpty() || lid_.isEmpty()) return;
    packageState_.AddPassed(examId);
    Store::SetPackageUser(lid_, packageState_.ToJson());
    record_.ExamPassed(examId);
}

void CourseSession::PostUpload(int kind, const QByteArray& body, bool queueOnly) {
    server_->PostUpload(lid_, cid_, kind, body, queueOnly);
}

// ---- the learner's own ------------------------------------------------------------------------------

bool CourseSession::Locked(const QByteArray& item, QByteArray* exam) const {
    const auto found = items_.constFind(item);
    if (found == items_.constEnd() || found->gate.isEmpty() || GatePassed(found->gate)) return false;
    if (exam) *exam = found->gate;
    return true;
}

bool CourseSession::Continue() {
    const ContinueChoice choice = record_.ContinueTarget();
    return !choice.id.isEmpty() && OpenItem(choice.id);
}
