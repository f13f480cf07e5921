// The open course and item on screen: the session decides, the window shows what it reports and
// hands it the decoder's reports and the error panel's buttons.
#include <QApplication>

#include "app/CourseSession.h"
#include "app/Platform.h"
#include "app/Win.h"
#include "core/EX.h"
#include "downloads/DownloadQueue.h"
#include "exam/MExam.h"
#include "exam/MText.h"
#include "library/SCourse.h"
#include "library/WContent.h"
#include "library/WExam.h"
#include "library/WMedia.h"
#include "library/WSide.h"
#include "library/WText.h"
#include "media/Decoder.h"
#include "model/CourseFiles.h"
#include "model/ExamState.h"
#include "player/MError.h"
#include "player/WFoot.h"
#include "player/WMain.h"
#include "player/WSlider.h"
#include "ui/DatabaseError.h"
#include "ui/WDialog.h"

extern "C" {
#include <libavutil/frame.h>
}

// Creates the decoder and the session that works with it; server_ must exist by then. Reports from
// the decoder are queued, so they run in the GUI thread and may arrive after their item was
// closed. Paint, Loading and Downloading therefore carry the serial of the open they belong to,
// which is checked with Owns on arrival. Requests to the decoder go the other way, directly.
void Win::SetUpDecoder() {
    decoder_ = new Decoder;
    session_ = new CourseSession(decoder_, server_, this);
    // Paint has exactly one receiver, which owns the frame; a picture of an item closed since is
    // freed there.
    connect(decoder_, &Decoder::Paint, this, &Win::OnPaint, Qt::QueuedConnection);
    // Without the Owns test, progress queued for a closed item would appear over the item opened
    // after it.
    connect(
        decoder_, &Decoder::Loading, this,
        [this](double progress, const QString& message, quint64 open) {
            if (session_->Owns(open)) playerArea_->OnLoading(progress, message);
        },
        Qt::QueuedConnection);
    // The same test keeps the downloaded range of an earlier item off the seek bar of the current
    // one.
    connect(
        decoder_, &Decoder::Downloading, this,
        [this](int second, quint64 open) {
            if (session_->Owns(open)) playerArea_->Foot()->SeekBar()->SetAvailable(second);
        },
        Qt::QueuedConnection);
    // These three go straight to the session, without an Owns test on the way.
    connect(decoder_, &Decoder::Error, session_, &CourseSession::OnError, Qt::QueuedConnection);
    connect(decoder_, &Decoder::Started, session_, &CourseSession::OnStarted, Qt::QueuedConnection);
    connect(decoder_, &Decoder::Playing, session_, &CourseSession::OnPlaying, Qt::QueuedConnection);
    connect(&decoder_->Presenter(), &Player::NoSoundOutput, playerArea_, &WMain::OnNoSoundOutput, Qt::QueuedConnection);
    // These only store values for the decoder's threads to pick up.
    connect(this, &Win::SeekRequested, decoder_, &Decoder::Seek, Qt::DirectConnection);
    connect(this, &Win::RateRequested, decoder_, &Decoder::SetRate, Qt::DirectConnection);
    connect(this, &Win::GainRequested, decoder_, &Decoder::SetGain, Qt::DirectConnection);
    connect(this, &Win::VideoSizeRequested, decoder_, &Decoder::SetVideoSize, Qt::DirectConnection);
}

// Gives the session callbacks for what it needs from the download queue and the exam rows, then
// connects its reports to the screen. The callbacks capture the window and read its members when
// called, so downloadQueue_ and the course page must exist by the first call, not yet here.
void Win::SetUpSession() {
    session_->SetDownloadPause([this](bool paused, const QByteArray& id) { downloadQueue_->SetPaused(paused, id); });
    session_->SetDownloadRelease([this](const QByteArray& id) { downloadQueue_->Release(id); });
    // Null when the id has no row or its row is not an exam: qobject_cast returns null in both
    // cases.
    session_->SetExamStates([this](const QByteArray& id) -> ExamState* {
        auto* exam = qobject_cast<WExam*>(sidePanel_->CoursePage()->RowById(id));
        return exam ? exam->State() : nullptr;
    });
    connect(session_, &CourseSession::Busy, this, &Win::OnBusy);
    connect(session_, &CourseSession::CourseReady, this, &Win::OnCourseReady);
    connect(session_, &CourseSession::CoursePicture, this, [this](const QString& picture) {
        // The name comes with the course and becomes part of a file path, so it is joined to the
        // storage folder only after the check. A name that fails gives the desktop an empty path.
        platform_->SetCoursePicture(CourseFiles::IsSafePictureName(picture)
                                        ? CourseFiles::ImagePath(session_->StorageFolder().path(), picture)
                                        : QString());
        // The flag is true only while neither an open item nor the error panel occupies the player
        // area, so a picture arriving late does not cover them.
        playerArea_->SetCoursePicture(picture, !session_->HasOpenItem() && !playerArea_->ErrorPanel()->isVisible());
    });
    connect(session_, &CourseSession::CourseClosed, this, &Win::OnCourseClosed);
    connect(session_, &CourseSession::DatabaseFailed, this,
            [this](const QSqlError& error) { ReportDatabaseError(this, error); });
    connect(session_, &CourseSession::ErrorShown, playerArea_, &WMain::ShowError);
    connect(session_, &CourseSession::LoadingShown, this, [this] { playerArea_->OnLoading(0, QString()); });
    connect(session_, &CourseSession::DefaultPictureShown, playerArea_, &WMain::ShowDefaultPicture);
    connect(session_, &CourseSession::PlayWanted, this,
            [this](bool play) { SetPlaying(play ? Decoder::PlayMode::Play : Decoder::PlayMode::Pause); });
    connect(session_, &CourseSession::SidePanelWanted, this, &Win::ShowSidePanel);
    connect(session_, &CourseSession::ItemOpened, this, &Win::OnItemOpened);
    connect(session_, &CourseSession::ItemClosed, this, &Win::OnItemClosed);
    connect(session_, &CourseSession::MediaStarted, this, &Win::OnMediaStarted);
    connect(session_, &CourseSession::SecondPlayed, this, [this](int second, bool afterSeek) {
        playerArea_->Foot()->SetTime(second);
        platform_->SetPosition(second, afterSeek);
    });
    connect(session_, &CourseSession::ExamStillRunning, this, [this] {
        auto* dialog = new WDialog(this);
        // The button's text is looked up in the translations of WDialog, while tr() below uses
        // this window's own.
        dialog->AddButton(QCoreApplication::translate("WDialog", "Close"));
        dialog->SetBody(tr("Exam Active."), true);
    });
}

// Like the other accessors here, asks the session each time; the window keeps no copy that could
// go stale.
bool Win::CourseOpen() const {
    return session_->CourseOpen();
}

// Null when no item is open. MadeRow can return null as well, as OnItemClosed allows for, so
// callers must check.
WContent* Win::CurrentRow() const {
    return session_->HasOpenItem() ? sidePanel_->CoursePage()->MadeRow(session_->OpenItemId()) : nullptr;
}

const WatchedIntervals& Win::Watched() const {
    return session_->Watched();
}

int Win::Position() const {
    return session_->Position();
}

void Win::OpenCourse(const QByteArray& lid, const QByteArray& cid) {
    session_->OpenCourse(lid, cid);
}

void Win::CloseCourse(int kind, int code, const QString& text) {
    session_->CloseCourse(kind, code, text);
}

// Ignores a null row and a row of another page than the current course page. Only the id travels
// on, so the session never depends on the widget.
void Win::OpenItem(WContent* row) {
    if (row && row->Page() == sidePanel_->CoursePage()) session_->OpenItem(row->Id());
}

void Win::CloseItem(bool leaving, bool quitting) {
    session_->CloseItem(leaving, quitting);
}

void Win::DeleteMediaFiles(WMedia* row) {
    if (row && row->Page() == sidePanel_->CoursePage()) session_->DeleteMediaFiles(row->Id());
}

bool Win::ExamGuard() {
    return session_->ExamGuard();
}

// Calls must come in pairs: true pushes an override cursor and false pops one, so an unmatched
// true would leave the wait cursor on. The side panel is disabled meanwhile so that nothing else
// can be picked there.
void Win::OnBusy(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        sidePanel_->setEnabled(false);
        playerArea_->OnLoading(0, QString());
    } else {
        QApplication::restoreOverrideCursor();
        sidePanel_->setEnabled(true);
    }
    // Makes the change visible before the caller goes on with work that blocks the GUI thread.
    // Other pending events, queued decoder reports among them, are handled here too.
    QCoreApplication::processEvents();
}

// Player area, exam panel and text panel all read pictures from the data subfolder: for a course
// folder /a/b that is /a/b/data.
void Win::OnCourseReady(const QString& folder, const CourseInfo& info, const QJsonArray& data,
                        const PackageState& state) {
    const QDir pictures(folder + QStringLiteral("/data"));
    // Before the course page exists, so that no item of the course can open without them.
    playerArea_->PrepareCourse(pictures);
    examPanel_->SetFolder(pictures);
    textPanel_->SetFolder(pictures);
    QCoreApplication::processEvents();
    sidePanel_->OpenCourse(folder, info, data, state);
}

// Kind 0 is a plain close and leads to the start picture; another kind is shown as an error with
// its code and text. Either way the side panel is brought back, even if the learner had hidden it,
// with the list to choose the next course from.
void Win::OnCourseClosed(int kind, int code, const QString& text) {
    QCoreApplication::processEvents();
    if (kind != 0) playerArea_->ShowError(kind, code, text);
    else playerArea_->ShowStart();
    ShowSidePanel();
    sidePanel_->ShowCoursesList();
}

// Media needs no panel switch here, since its display waits for OnMediaStarted, when the picture
// size is known. For text and exams the panel is brought up first and then filled, if the row is
// of the matching type.
void Win::OnItemOpened(const QByteArray& id, ItemKind kind) {
    WContent* row = sidePanel_->CoursePage()->RowById(id);
    switch (kind) {
    case ItemKind::Media:
        break;
    case ItemKind::Text:
        playerArea_->ShowText();
        if (auto* text = qobject_cast<WText*>(row)) textPanel_->ShowText(text->SearchName(), text->Text());
        break;
    case ItemKind::Exam:
        playerArea_->ShowExam();
        if (auto* exam = qobject_cast<WExam*>(row)) examPanel_->Open(exam->State());
        break;
    }
    // The row's new style (a style sheet, polished at once, and its description label) takes tens of
    // milliseconds; made after the open is queued, it runs while the decoder opens the file. Nothing
    // is painted in between, so the row looks the same.
    if (row) row->SetCurrent(true);
}

// The row may not exist, hence the test. Closing media also sets the foot bar's time to 0 and
// announces an empty item, undoing what OnMediaStarted announced.
void Win::OnItemClosed(const QByteArray& id, ItemKind kind) {
    if (WContent* row = sidePanel_->CoursePage()->MadeRow(id)) row->SetCurrent(false);
    if (kind == ItemKind::Media) {
        playerArea_->Foot()->SetTime(0);
        AnnounceItem(QByteArray(), QString(), 0, false);
    }
}

void Win::OnMediaStarted(const CourseItem& item, int width, int height) {
    playerArea_->OnStarted(item, width, height);
    AnnounceItem(item.Id(), item.Name(), int(item.Seconds()), !item.IsAudio());
}

// Each call must settle the frame exactly once: handing it on and freeing it too would release its
// memory twice, doing neither would leak a picture per report.
void Win::OnPaint(AVFrame* frame, quint64 open) {
    if (session_->Owns(open)) {
        playerArea_->OnPaint(frame);  // the player area owns the frame from here on
    } else {
        av_frame_free(&frame);
    }
}

// Passes the serial of the item open now, so the report always counts for that item, unlike the
// decoder's queued reports.
void Win::OnPlaying(int second, bool afterSeek) {
    session_->OnPlaying(second, afterSeek, session_->OpenSerial());
}

// Unlike a toggle, this can be repeated without harm: an open panel stays open.
void Win::ShowSidePanel() {
    sidePanel_->show();
    playerArea_->SetSidePanelOpen(true);
}

void Win::OnUpdateNotice(int kind) {
    playerArea_->ShowError(kind, 0, QString());
    // Only this kind takes the side panel away, and with it the course list; other notices leave
    // the panel as it is.
    if (kind == EX::VersionRejected) {
        sidePanel_->hide();
        playerArea_->SetSidePanelOpen(false);
    }
}
