#pragma once
#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QSqlError>
#include <QString>
#include <functional>

#include "app/ServerSync.h"
#include "model/CourseInfo.h"
#include "model/CourseItem.h"
#include "model/CourseListing.h"
#include "model/LearnerRecord.h"
#include "model/PackageState.h"
#include "model/WatchedIntervals.h"

class Decoder;
class ExamState;
struct CourseRecord;

// The open course and the open item, and the phase each is in; no widgets. It decides everything
// about opening and closing them: the course's refresh, the gate of an item, which panel an item
// goes to, pausing the download manager, the resume position, the watched stretches and their upload
// record, the exam guard, and which of the decoder's reports belong to the item on show.
//
// Items are named by their identifiers, never by the side panel's rows: the rows of a course page go
// when the page is built again, while an identifier stays valid for as long as the course is open.
// The window listens to the signals below and shows what they say; it asks for openings and closings
// with the operations.
//
// Every decoder open gets a serial (Decoder::Open), and every report carries it. A report whose serial
// is not the open item's came from an item closed since (or never shown), and is dropped here: no late
// second, error or picture of one item reaches the next.
//
// Thread: GUI thread only, every field. The decoder's reports arrive here as queued calls; server
// replies as network completions on the same thread.
class CourseSession : public QObject {
    Q_OBJECT
public:
    enum class Phase { Closed, Opening, Open };

    // The server exchanges and the decoder belong to the window; both outlive the session.
    CourseSession(Decoder* decoder, ServerSync* server, QObject* parent = nullptr);

    // The download manager lets go of an item's file while it plays (paused true with its identifier)
    // and goes on when it closes (false, empty). The call returns once the manager has let go.
    void SetDownloadPause(std::function<void(bool paused, const QByteArray& id)> pause);
    // Makes the download manager let go of an item whose files are about to be deleted.
    void SetDownloadRelease(std::function<void(const QByteArray& id)> release);
    // The state of an exam of the open course by its identifier, or null when the course page has no
    // row for it now. The course page's rows own these states; the session never keeps one.
    void SetExamStates(std::function<ExamState*(const QByteArray& examId)> lookup);

    // ---- the course ----
    void OpenCourse(const QByteArray& lid, const QByteArray& cid);
    // kind 0: the learner goes back to the courses list (refused while an exam runs); otherwise the
    // course closes with that error shown. Nothing happens while an opening runs.
    void CloseCourse(int kind, int code, const QString& text);
    // Runs `then` now when no opening runs, else as soon as the running one has ended.
    void AfterOpening(std::function<void()> then);

    Phase CoursePhase() const { return phase_; }
    bool CourseOpen() const { return phase_ != Phase::Closed; }  // open or being opened
    const QByteArray& PackageId() const { return lid_; }
    const QByteArray& CourseId() const { return cid_; }
    const QString& CourseName() const { return courseName_; }
    const QDir& StorageFolder() const { return storage_; }
    // "." + domain + "/" + lid + "/" + token + "/" + cid + "/": where the course's files are fetched.
    const QString& DownloadBase() const { return downloadBase_; }
    // An item of the open course by identifier (segments and unlisted items are not there).
    const CourseItem* Item(const QByteArray& id) const;

    // ---- the item ----
    // False when the request is ignored (the same item, too many opens pending, an exam running, no
    // such item); true when the item opened or its gate was shown.
    bool OpenItem(QByteArray id);  // by value: callers pass the session's own fields
    // leaving: the course or the window closes (the player area does not return to the course
    // picture); quitting: the program is about to end (the record is kept for the next start and the
    // decoder is stopped for good).
    void CloseItem(bool leaving, bool quitting);
    // Deletes both local files of a media item, closing it first when it is the last media item opened.
    void DeleteMediaFiles(QByteArray id);
    // True while an exam attempt runs (and the learner is told so).
    bool ExamGuard();
    // True while an exam attempt runs; nobody is told.
    bool ExamRunning() const;

    const QByteArray& OpenItemId() const { return open_.id; }  // empty when nothing is open
    bool HasOpenItem() const { return !open_.id.isEmpty(); }
    const QByteArray& LastMedia() const { return lastMedia_; }  // "Retry" and "Redownload"
    const QByteArray& ShownGate() const { return shownGate_; }  // "Go to Exam"
    const WatchedIntervals& Watched() const { return watched_; }
    int Position() const { return watched_.Position(); }

    // Stores the open media item's place and what it watched so far, as a pause does: a kill or a
    // power cut after this loses nothing before it. Playing does it by itself after every seek and at
    // least every `KeepEvery` seconds, of the clock or of the item.
    void KeepPlace();
    static constexpr int kKeepEverySeconds = 30;
    void SetKeepEvery(int seconds) { keepEvery_ = seconds; }  // shorter in tests of short clips

    // ---- the decoder's reports (queued from its threads) ----
    // True when a report with this serial belongs to the media item on show.
    bool Owns(quint64 open) const { return open != 0 && open == open_.serial; }
    quint64 OpenSerial() const { return open_.serial; }  // 0 when no media item is open
    void OnPlaying(int second, bool afterSeek, quint64 open);
    void OnStarted(quint64 open, int width, int height);
    void OnError(int kind, int code, const QString& text, quint64 open);

    // ---- the exam panel ----
    // Asks the server whether an online exam may start; the reply reaches `reply` only while that
    // exam is still the open item of the same opening.
    void RequestExamPermission(const QByteArray& examId, std::function<void(int, qint64)> reply);
    // An attempt ended: its record goes to the server, and a pass is kept in the package's state.
    void SubmitExamResult(const QByteArray& examId, bool passed, const QByteArray& record);

    void PostUpload(int kind, const QByteArray& body, bool queueOnly);

    // ---- the learner's own ----
    // Notes, watched stretches, completion and the course's place: read when the course opens,
    // written while it is open.
    LearnerRecord& Record() { return record_; }
    const LearnerRecord& Record() const { return record_; }
    // True when the item waits for an exam not passed yet; `exam` then names that exam.
    bool Locked(const QByteArray& item, QByteArray* exam = nullptr) const;
    // Opens what the record's ContinueTarget names; false when there is nothing to continue to.
    bool Continue();

signals:
    // An opening started (true) or ended (false): the window shows it is busy meanwhile.
    void Busy(bool on);
    // The course is handed to the decoder: its folder, documents and package state, for the side
    // panel's course page, the player area's surface and the panels' picture folder.
    void CourseReady(const QString& folder, const CourseInfo& info, const QJsonArray& data, const PackageState& state);
    // The course picture is in the picture folder (or will not come); empty when the course has none.
    void CoursePicture(const QString& picture);
    // The course closed: the player area shows the start screen, or an error when kind is not 0; the
    // side panel returns to the courses list.
    void CourseClosed(int kind, int code, const QString& text);
    // The course could not be read from the database: the window offers the reset.
    void DatabaseFailed(const QSqlError& error);

    void ErrorShown(int kind, int code, const QString& text);
    void LoadingShown();         // an item or a course is being opened: the loading panel at 0, no text
    void DefaultPictureShown();  // an item closed and the course picture takes the area again
    void PlayWanted(bool play);  // the window's play/pause, with the desktop and the keep-awake request
    void SidePanelWanted();      // the side panel is shown (an item opens or ends)
    void ItemOpened(const QByteArray& id, ItemKind kind);
    void ItemClosed(const QByteArray& id, ItemKind kind);
    void MediaStarted(const CourseItem& item, int width, int height);
    void SecondPlayed(int second, bool afterSeek);
    void ExamStillRunning();  // the guard refused: the window tells the learner

private:
    struct ItemOnShow {
        QByteArray id;  // empty: nothing open
        ItemKind kind = ItemKind::Media;
        quint64 serial = 0;   // the decoder's open of a media item; 0 otherwise
        quint64 opening = 0;  // counts every item opening, media or not
        bool played = false;  // the decoder reported a second of it
        int keptSecond = -1;  // the second last kept while playing, and when (steady clock, ms)
        qint64 keptAt = 0;
    };
    struct Listed {
        CourseItem item;
        QByteArray gate;
    };
    // An item stopped whose record is still to be written: its place and the stretches watched.
    struct Closing {
        ItemOnShow item;  // an empty id: nothing was open
        bool quitting = false;
        int position = 0;
        QList<QPair<qint16, qint16>> pairs;
    };
    // The first half of CloseItem: playback stopped, the item no longer open, nothing written yet.
    Closing StopItem(bool leaving, bool quitting);
    // The second half: the place, the stretches and their upload written, ItemClosed emitted.
    void FinishClose(const Closing& closing);
    // The learner marked the item: the playing of it, if it plays, starts counting afresh.
    void SplitPlaying(const QByteArray& item);

    void ContinueOpening(const CourseRecord& row, const QByteArray& storedUser, qint64 arrived,
                         const ServerSync::Refresh& refresh);
    void EndOpening(int kind, int code, const QString& text);
    void Forget();  // the course's state back to none
    bool GatePassed(const QByteArray& gate) const;
    ExamState* Exam(const QByteArray& id) const;

    Decoder* decoder_;
    ServerSync* server_;
    std::function<void(bool, const QByteArray&)> pauseDownloads_;
    std::function<void(const QByteArray&)> releaseDownload_;
    std::function<ExamState*(const QByteArray&)> examStates_;

    Phase phase_ = Phase::Closed;
    QString downloadBase_;
    quint64 courseSerial_ = 0;  // counts openings, so that a reply of an earlier one finds nothing to do
    QByteArray lid_, cid_;
    QDir storage_;
    QString courseName_;
    PackageState packageState_;
    QHash<QByteArray, Listed> items_;
    std::vector<std::function<void()>> afterOpening_;

    ItemOnShow open_;
    quint64 itemOpenings_ = 0;
    QByteArray lastMedia_;
    QByteArray shownGate_;
    WatchedIntervals watched_;
    LearnerRecord record_;
    int keepEvery_ = kKeepEverySeconds;
};
