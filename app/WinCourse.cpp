// The open course and item on screen: the session decides, the window shows what it reports and
// hands it the decoder's reports and the error panel's buttons.
#include "app/Win.h"
#include "app/CourseSession.h"
#include "app/Platform.h"
#include "core/EX.h"

#include "model/CourseFiles.h"
#include "model/ExamState.h"
#include "ui/DatabaseError.h"
#include "ui/WDialog.h"
#include "library/SCourse.h"
#include "downloads/DownloadQueue.h"
#include "library/WContent.h"
#include "library/WExam.h"
#include "library/WMedia.h"
#include "library/WText.h"
#include "exam/MExam.h"
#include "exam/MText.h"
#include "library/WSide.h"
#include "media/Decoder.h"
#include "player/MError.h"
#include "player/WFoot.h"
#include "player/WMain.h"
#include "player/WSlider.h"

#include <QApplication>

extern "C" {
#include <libavutil/frame.h>
}

void Win::SetUpDecoder() {
    decoder = new Decoder;
    session = new CourseSession(decoder, server, this);
    // Paint has exactly one receiver, which owns the frame; a picture of an item closed since is
    // freed there.
    connect(decoder, &Decoder::Paint, this, &Win::OnPaint, Qt::QueuedConnection);
    connect(decoder, &Decoder::Loading, this, [this](double progress, const QString& message, quint64 open) {
        if (session->Owns(open)) playerArea->OnLoading(progress, message);
    }, Qt::QueuedConnection);
    connect(decoder, &Decoder::Downloading, this, [this](int second, quint64 open) {
        if (session->Owns(open)) playerArea->Foot()->SeekBar()->SetAvailable(second);
    }, Qt::QueuedConnection);
    connect(decoder, &Decoder::Error, session, &CourseSession::OnError, Qt::QueuedConnection);
    connect(decoder, &Decoder::Started, session, &CourseSession::OnStarted, Qt::QueuedConnection);
    connect(decoder, &Decoder::Playing, session, &CourseSession::OnPlaying, Qt::QueuedConnection);
    connect(&decoder->Presenter(), &Player::NoSoundOutput, playerArea, &WMain::OnNoSoundOutput,
            Qt::QueuedConnection);
    // These only store values for the decoder's threads to pick up.
    connect(this, &Win::SeekRequested, decoder, &Decoder::Seek, Qt::DirectConnection);
    connect(this, &Win::RateRequested, decoder, &Decoder::SetRate, Qt::DirectConnection);
    connect(this, &Win::GainRequested, decoder, &Decoder::SetGain, Qt::DirectConnection);
    connect(this, &Win::VideoSizeRequested, decoder, &Decoder::SetVideoSize, Qt::DirectConnection);
}

void Win::SetUpSession() {
    session->SetDownloadPause([this](bool paused, const QByteArray& id) { downloadQueue->SetPaused(paused, id); });
    session->SetExamStates([this](const QByteArray& id) -> ExamState* {
        auto* exam = qobject_cast<WExam*>(sidePanel->CoursePage()->RowById(id));
        return exam ? exam->State() : nullptr;
    });
    connect(session, &CourseSession::Busy, this, &Win::OnBusy);
    connect(session, &CourseSession::CourseReady, this, &Win::OnCourseReady);
    connect(session, &CourseSession::CoursePicture, this, [this](const QString& picture) {
        platform->SetCoursePicture(CourseFiles::IsSafePictureName(picture)
                                       ? CourseFiles::ImagePath(session->StorageFolder().path(), picture)
                                       : QString());
        playerArea->SetCoursePicture(picture, !session->HasOpenItem() && !playerArea->ErrorPanel()->isVisible());
    });
    connect(session, &CourseSession::CourseClosed, this, &Win::OnCourseClosed);
    connect(session, &CourseSession::DatabaseFailed, this, [this](const QSqlError& error) {
        ReportDatabaseError(this, error);
    });
    connect(session, &CourseSession::ErrorShown, playerArea, &WMain::ShowError);
    connect(session, &CourseSession::LoadingShown, this, [this] { playerArea->OnLoading(0, QString()); });
    connect(session, &CourseSession::DefaultPictureShown, playerArea, &WMain::ShowDefaultPicture);
    connect(session, &CourseSession::PlayWanted, this, [this](bool play) { SetPlaying(play ? Decoder::PlayMode::Play : Decoder::PlayMode::Pause); });
    connect(session, &CourseSession::SidePanelWanted, this, &Win::ShowSidePanel);
    connect(session, &CourseSession::ItemOpened, this, &Win::OnItemOpened);
    connect(session, &CourseSession::ItemClosed, this, &Win::OnItemClosed);
    connect(session, &CourseSession::MediaStarted, this, &Win::OnMediaStarted);
    connect(session, &CourseSession::SecondPlayed, this, [this](int second, bool afterSeek) {
        playerArea->Foot()->SetTime(second);
        platform->SetPosition(second, afterSeek);
    });
    connect(session, &CourseSession::ExamStillRunning, this, [this] {
        auto* dialog = new WDialog(this);
        dialog->AddButton(QCoreApplication::translate("WDialog", "Close"));
        dialog->SetBody(tr("Exam Active."), true);
    });
}

bool Win::CourseOpen() const {
    return session->CourseOpen();
}

WContent* Win::CurrentRow() const {
    return session->HasOpenItem() ? sidePanel->CoursePage()->MadeRow(session->OpenItemId()) : nullptr;
}

const WatchedIntervals& Win::Watched() const {
    return session->Watched();
}

int Win::Position() const {
    return session->Position();
}

void Win::OpenCourse(const QByteArray& lid, const QByteArray& cid) {
    session->OpenCourse(lid, cid);
}

void Win::CloseCourse(int kind, int code, const QString& text) {
    session->CloseCourse(kind, code, text);
}

void Win::OpenItem(WContent* row) {
    if (row && row->Page() == sidePanel->CoursePage()) session->OpenItem(row->Id());
}

void Win::CloseItem(bool leaving, bool quitting) {
    session->CloseItem(leaving, quitting);
}

void Win::DeleteMediaFiles(WMedia* row) {
    if (row && row->Page() == sidePanel->CoursePage()) session->DeleteMediaFiles(row->Id());
}

bool Win::ExamGuard() {
    return session->ExamGuard();
}

void Win::OnBusy(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        sidePanel->setEnabled(false);
        playerArea->OnLoading(0, QString());
    } else {
        QApplication::restoreOverrideCursor();
        sidePanel->setEnabled(true);
    }
    QCoreApplication::processEvents();
}

void Win::OnCourseReady(const QString& folder, const CourseInfo& info, const QJsonArray& data,
                        const PackageState& state) {
    const QDir pictures(folder + QStringLiteral("/data"));
    // Before the course page exists, so that no item of the course can open without them.
    playerArea->PrepareCourse(pictures);
    examPanel->SetFolder(pictures);
    textPanel->SetFolder(pictures);
    QCoreApplication::processEvents();
    sidePanel->OpenCourse(folder, info, data, state);
}

void Win::OnCourseClosed(int kind, int code, const QString& text) {
    QCoreApplication::processEvents();
    if (kind != 0)
        playerArea->ShowError(kind, code, text);
    else
        playerArea->ShowStart();
    ShowSidePanel();
    sidePanel->ShowCoursesList();
}

void Win::OnItemOpened(const QByteArray& id, ItemKind kind) {
    WContent* row = sidePanel->CoursePage()->RowById(id);
    switch (kind) {
    case ItemKind::Media:
        break;
    case ItemKind::Text:
        playerArea->ShowText();
        if (auto* text = qobject_cast<WText*>(row)) textPanel->ShowText(text->SearchName(), text->Text());
        break;
    case ItemKind::Exam:
        playerArea->ShowExam();
        if (auto* exam = qobject_cast<WExam*>(row)) examPanel->Open(exam->State());
        break;
    }
    // The row's new style (a style sheet, polished at once, and its description label) takes tens of
    // milliseconds; made after the open is queued, it runs while the decoder opens the file. Nothing
    // is painted in between, so the row looks the same.
    if (row) row->SetCurrent(true);
}

void Win::OnItemClosed(const QByteArray& id, ItemKind kind) {
    if (WContent* row = sidePanel->CoursePage()->MadeRow(id)) row->SetCurrent(false);
    if (kind == ItemKind::Media) {
        playerArea->Foot()->SetTime(0);
        AnnounceItem(QByteArray(), QString(), 0, false);
    }
}

void Win::OnMediaStarted(const CourseItem& item, int width, int height) {
    playerArea->OnStarted(item, width, height);
    AnnounceItem(item.Id(), item.Name(), int(item.Seconds()), !item.IsAudio());
}

void Win::OnPaint(AVFrame* frame, quint64 open) {
    if (session->Owns(open)) {
        playerArea->OnPaint(frame);  // the player area owns the frame from here on
    } else {
        av_frame_free(&frame);
    }
}

void Win::OnPlaying(int second, bool afterSeek) {
    session->OnPlaying(second, afterSeek, session->OpenSerial());
}

void Win::ShowSidePanel() {
    sidePanel->show();
    playerArea->SetSidePanelOpen(true);
}

void Win::OnUpdateNotice(int kind) {
    playerArea->ShowError(kind, 0, QString());
    if (kind == EX::VersionRejected) {
        sidePanel->hide();
        playerArea->SetSidePanelOpen(false);
    }
}
