#include "app/SessionView.h"

#include <QApplication>
#include <QDir>

#include "app/CourseSession.h"
#include "app/ServerSync.h"
#include "core/EX.h"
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
#include "player/MError.h"
#include "player/WFoot.h"
#include "player/WMain.h"
#include "player/WSlider.h"
#include "ui/DatabaseError.h"

extern "C" {
#include <libavutil/frame.h>
}

SessionView::SessionView(const Parts& parts, QWidget* window) : QObject(window), parts_(parts), window_(window) {
    CourseSession* session = parts_.session;
    WMain* area = parts_.playerArea;
    WireDecoder();
    WireErrorPanel();
    connect(session, &CourseSession::Busy, this, &SessionView::OnBusy);
    connect(session, &CourseSession::CourseReady, this, &SessionView::OnCourseReady);
    connect(session, &CourseSession::CoursePicture, this, &SessionView::OnCoursePicture);
    connect(session, &CourseSession::CourseClosed, this, &SessionView::OnCourseClosed);
    connect(session, &CourseSession::DatabaseFailed, this,
            [this](const QSqlError& error) { ReportDatabaseError(window_, error); });
    connect(session, &CourseSession::ErrorShown, area, &WMain::ShowError);
    connect(session, &CourseSession::LoadingShown, this, [area] { area->OnLoading(0, QString()); });
    connect(session, &CourseSession::DefaultPictureShown, area, &WMain::ShowDefaultPicture);
    connect(session, &CourseSession::SidePanelWanted, this, &SessionView::SidePanelWanted);
    connect(session, &CourseSession::ItemOpened, this, &SessionView::OnItemOpened);
    connect(session, &CourseSession::ItemClosed, this, [this](const QByteArray& id) {
        if (WContent* row = parts_.sidePanel->CoursePage()->MadeRow(id)) row->SetCurrent(false);
    });
    connect(session, &CourseSession::MediaStarted, area, &WMain::OnStarted);
    // The side panel asks by rows; the session knows items by identifier, and a row of a page built
    // since is not the open course's.
    WSide* side = parts_.sidePanel;
    connect(side, &WSide::CourseClicked, session, &CourseSession::OpenCourse);
    connect(side, &WSide::BackToCourses, session, [session] { session->CloseCourse(0, 0, QString()); });
    connect(side, &WSide::ItemClicked, session, [session, side](WContent* row) {
        if (row && row->Page() == side->CoursePage()) session->OpenItem(row->Id());
    });
    connect(side, &WSide::DeleteFileRequested, session, [session, side](WMedia* row) {
        if (row && row->Page() == side->CoursePage()) session->DeleteMediaFiles(row->Id());
    });
    connect(parts_.server, &ServerSync::UpdateNotice, this, &SessionView::OnUpdateNotice);
    // An attempt ends with its result or when the exam closes; a notice held back comes then.
    connect(parts_.examPanel, &MExam::ResultReady, this, &SessionView::ShowWaitingNotice, Qt::QueuedConnection);
    connect(session, &CourseSession::ItemClosed, this, &SessionView::ShowWaitingNotice, Qt::QueuedConnection);
}

void SessionView::WireDecoder() {
    Decoder* decoder = parts_.decoder;
    CourseSession* session = parts_.session;
    WMain* area = parts_.playerArea;
    // Paint has exactly one receiver, which owns the frame; a picture of an item closed since is
    // freed there.
    connect(decoder, &Decoder::Paint, this, &SessionView::OnPaint, Qt::QueuedConnection);
    connect(
        decoder, &Decoder::Loading, this,
        [session, area](double progress, const QString& message, quint64 open) {
            if (session->Owns(open)) area->OnLoading(progress, message);
        },
        Qt::QueuedConnection);
    connect(
        decoder, &Decoder::Downloading, this,
        [session, area](int second, quint64 open) {
            if (session->Owns(open)) area->Foot()->SeekBar()->SetAvailable(second);
        },
        Qt::QueuedConnection);
    connect(decoder, &Decoder::Error, session, &CourseSession::OnError, Qt::QueuedConnection);
    connect(decoder, &Decoder::Started, session, &CourseSession::OnStarted, Qt::QueuedConnection);
    connect(decoder, &Decoder::Playing, session, &CourseSession::OnPlaying, Qt::QueuedConnection);
    connect(&decoder->Presenter(), &Player::NoSoundOutput, area, &WMain::OnNoSoundOutput, Qt::QueuedConnection);
}

void SessionView::WireErrorPanel() {
    CourseSession* session = parts_.session;
    MError* error = parts_.playerArea->ErrorPanel();
    connect(error, &MError::RetryClicked, this, [session] { session->OpenItem(session->LastMedia()); });
    connect(error, &MError::RedownloadClicked, this, [session] {
        const QByteArray media = session->LastMedia();
        session->DeleteMediaFiles(media);
        session->OpenItem(media);
    });
    connect(error, &MError::ExamClicked, this, [session] { session->OpenItem(session->ShownGate()); });
}

WContent* SessionView::CurrentRow() const {
    const CourseSession* session = parts_.session;
    return session->HasOpenItem() ? parts_.sidePanel->CoursePage()->MadeRow(session->OpenItemId()) : nullptr;
}

void SessionView::OnBusy(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        parts_.sidePanel->setEnabled(false);
        parts_.playerArea->OnLoading(0, QString());
    } else {
        QApplication::restoreOverrideCursor();
        parts_.sidePanel->setEnabled(true);
    }
    QCoreApplication::processEvents();
}

void SessionView::OnCourseReady(const QString& folder, const CourseInfo& info, const QJsonArray& data,
                                const PackageState& state) {
    const QDir pictures(folder + QStringLiteral("/data"));
    // Before the course page exists, so that no item of the course can open without them.
    parts_.playerArea->PrepareCourse(pictures);
    parts_.examPanel->SetFolder(pictures);
    parts_.textPanel->SetFolder(pictures);
    QCoreApplication::processEvents();
    parts_.sidePanel->OpenCourse(folder, info, data, state);
}

void SessionView::OnCoursePicture(const QString& picture) {
    const CourseSession* session = parts_.session;
    WMain* area = parts_.playerArea;
    area->SetCoursePicture(picture, !session->HasOpenItem() && !area->ErrorPanel()->isVisible());
}

void SessionView::OnCourseClosed(int kind, int code, const QString& text) {
    QCoreApplication::processEvents();
    if (kind != 0) parts_.playerArea->ShowError(kind, code, text);
    else parts_.playerArea->ShowStart();
    emit SidePanelWanted();
    parts_.sidePanel->ShowCoursesList();
}

void SessionView::OnItemOpened(const QByteArray& id, ItemKind kind) {
    WContent* row = parts_.sidePanel->CoursePage()->RowById(id);
    switch (kind) {
    case ItemKind::Media:
        break;
    case ItemKind::Text:
        parts_.playerArea->ShowText();
        if (auto* text = qobject_cast<WText*>(row)) parts_.textPanel->ShowText(text->SearchName(), text->Text());
        break;
    case ItemKind::Exam:
        parts_.playerArea->ShowExam();
        if (auto* exam = qobject_cast<WExam*>(row)) parts_.examPanel->Open(exam->State());
        break;
    }
    // The row's new style (a style sheet, polished at once, and its description label) takes tens of
    // milliseconds; made after the open is queued, it runs while the decoder opens the file. Nothing
    // is painted in between, so the row looks the same.
    if (row) row->SetCurrent(true);
}

void SessionView::OnUpdateNotice(int kind) {
    // Shown now it would cover the attempt, with no way back to it while the clock runs.
    if (parts_.session->ExamRunning()) {
        waitingNotice_ = kind;
        return;
    }
    parts_.playerArea->ShowError(kind, 0, QString());
    if (kind == EX::VersionRejected) emit SidePanelRefused();
}

void SessionView::ShowWaitingNotice() {
    if (waitingNotice_ == 0 || parts_.session->ExamRunning()) return;
    const int kind = waitingNotice_;
    waitingNotice_ = 0;
    OnUpdateNotice(kind);
}

void SessionView::OnPaint(AVFrame* frame, quint64 open) {
    if (parts_.session->Owns(open)) {
        parts_.playerArea->OnPaint(frame);  // the player area owns the frame from here on
    } else {
        av_frame_free(&frame);
    }
}
