// The open course and the open item: opening and closing them, the decoder's reports and the
// error panel's buttons.
#include "app/Win.h"
#include "app/Platform.h"
#include "core/EX.h"

#include "model/ApiRecords.h"
#include "core/BuildProfile.h"
#include "core/Database.h"
#include "ui/DatabaseError.h"
#include "core/Settings.h"
#include "ui/WDialog.h"
#include "downloads/Protocol.h"
#include "model/CourseFiles.h"
#include "model/CourseInfo.h"
#include "model/PackageInfo.h"
#include "model/Store.h"
#include "library/SCourses.h"
#include "library/SDownloads.h"
#include "library/WContent.h"
#include "library/WExam.h"
#include "library/WMedia.h"
#include "library/WText.h"
#include "exam/MExam.h"
#include "exam/MText.h"
#include "library/WSide.h"
#include "media/Decoder.h"
#include "player/WFoot.h"
#include "player/WMain.h"
#include "player/WSlider.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>

namespace {
// An opening whose course or package row has vanished ends with this kind: the server's own
// "not found", shown with the panel's generic text.
constexpr int kCourseMissing = 404;
}  // namespace

void Win::SetUpDecoder() {
    decoder = new Decoder;
    // Paint has exactly one receiver, which owns the frame.
    connect(decoder, &Decoder::Paint, playerArea, &WMain::OnPaint, Qt::QueuedConnection);
    connect(decoder, &Decoder::Loading, playerArea, &WMain::OnLoading, Qt::QueuedConnection);
    connect(decoder, &Decoder::Error, this, &Win::OnDecoderError, Qt::QueuedConnection);
    connect(decoder, &Decoder::Started, this, &Win::OnStarted, Qt::QueuedConnection);
    connect(decoder, &Decoder::Playing, this, &Win::OnPlaying, Qt::QueuedConnection);
    connect(decoder, &Decoder::Downloading, playerArea->Foot()->SeekBar(), &WSlider::SetAvailable,
            Qt::QueuedConnection);
    connect(&decoder->Presenter(), &Player::NoSoundOutput, playerArea, &WMain::OnNoSoundOutput,
            Qt::QueuedConnection);
    // These only store values for the decoder's threads to pick up.
    connect(this, &Win::SeekRequested, decoder, &Decoder::Seek, Qt::DirectConnection);
    connect(this, &Win::RateRequested, decoder, &Decoder::SetRate, Qt::DirectConnection);
    connect(this, &Win::GainRequested, decoder, &Decoder::SetGain, Qt::DirectConnection);
    connect(this, &Win::VideoSizeRequested, decoder, &Decoder::SetVideoSize, Qt::DirectConnection);
}

void Win::OpenCourse(const QByteArray& lid, const QByteArray& cid) {
    if (courseOpen) return;
    courseOpen = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sidePanel->setEnabled(false);
    playerArea->OnLoading(0, QString());
    QCoreApplication::processEvents();

    packageId = lid;
    courseId = cid;
    QSqlError error;
    const std::optional<Store::CourseWithUser> found = Store::CourseWithPackage(lid, cid, &error);
    if (error.isValid()) {
        ReportDatabaseError(this, error);  // the window stays busy until the user resets the database
        return;
    }
    if (!found) {
        RemovePackage(lid);
        sidePanel->ShowCoursesList();
        EndOpening(kCourseMissing, 0, QString());
        return;
    }
    const CourseRecord row = found->row;
    const QByteArray storedUser = found->user;
    server->RefreshCourse(row, [this, row, storedUser](const ServerSync::Refresh& refresh) {
        ContinueOpening(row, storedUser, QDateTime::currentMSecsSinceEpoch(), refresh);
    });
}

void Win::ContinueOpening(const CourseRecord& row, const QByteArray& storedUser, qint64 arrived,
                          const ServerSync::Refresh& refresh) {
    if (refresh.status >= 300) {
        EndOpening(refresh.status, 0, QString());
        return;
    }
    const bool applied = refresh.transportError == 0;
    packageState = PackageState::Parse(applied ? refresh.user : storedUser);
    storageFolder = QDir(row.path);
    storageFolder.mkpath(QStringLiteral("data"));
    if (!applied) playerArea->ShowError(EX::RefreshFailed, refresh.transportError, QString());

    const QString token = PackageInfo::Parse(Store::PackageInfoJson(row.lid)).token;
    decoder->SetCourse(storageFolder, Protocol::DownloadBase(QString::fromLatin1(kBuild.downloadDomain), row.lid,
                                                             token, row.cid));
    QCoreApplication::processEvents();

    const CourseInfo info = CourseInfo::Read(refresh.info);
    courseName = info.name;
    platform->SetCoursePicture(CourseFiles::IsSafePictureName(info.img) ? CourseFiles::ImagePath(row.path, info.img)
                                                                        : QString());
    sidePanel->OpenCourse(row.path, info, refresh.data, packageState);
    EndOpening(0, 0, QString());

    const QString picture = info.img;
    const QString folder = storageFolder.path();
    server->FetchImage(folder, picture, [this, picture, folder] {
        if (courseOpen && storageFolder.path() == folder) {
            const QDir pictures(folder + QStringLiteral("/data"));
            playerArea->SetCourse(picture, pictures);
            examPanel->SetFolder(pictures);
            textPanel->SetFolder(pictures);
        }
    });
    for (const QString& name : CourseFiles::PrefetchPictureNames(refresh.data)) server->FetchImage(folder, name, [] {});

    Store::SetCourseLastOpened(row.lid, row.cid, arrived);
}

void Win::EndOpening(int kind, int code, const QString& text) {
    QCoreApplication::processEvents();
    if (kind != 0) {
        playerArea->ShowError(kind, code, text);
        courseOpen = false;
    }
    QApplication::restoreOverrideCursor();
    sidePanel->setEnabled(true);
    QCoreApplication::processEvents();
}

void Win::CloseCourse(int kind, int code, const QString& text) {
    if (!courseOpen) return;
    if (kind == 0 && ExamGuard()) return;
    CloseItem(true, false);
    courseOpen = false;
    QCoreApplication::processEvents();
    if (kind != 0)
        playerArea->ShowError(kind, code, text);
    else
        playerArea->ShowStart();
    ShowSidePanel();
    sidePanel->ShowCoursesList();
}

void Win::OpenItem(WContent* row) {
    if (!row || row == currentRow || decoder->PendingOpens() > 1 || ExamGuard()) return;
    CloseItem(false, false);
    playerArea->OnLoading(0, QString());
    currentExam = row->Gate();
    if (currentExam && !static_cast<WExam*>(currentExam)->Passed()) {
        playerArea->ShowError(EX::ExamNotPassed, 0, QString());
        return;
    }
    currentRow = row;
    switch (row->Kind()) {
    case ItemKind::Media: {
        currentMedia = row;
        auto* media = static_cast<WMedia*>(row);
        downloads->SetPaused(true, media->Id());  // returns once the manager has let go of this file
        decoder->Open(media, media->Request());
        break;
    }
    case ItemKind::Text:
        playerArea->ShowText();
        if (auto* text = qobject_cast<WText*>(row)) textPanel->ShowText(text->SearchName(), text->Text());
        break;
    case ItemKind::Exam:
        currentExam = row;
        playerArea->ShowExam();
        if (auto* exam = qobject_cast<WExam*>(row)) examPanel->Open(exam->State());
        break;
    }
    // The row's new style (a style sheet, polished at once, and its description label) takes tens of
    // milliseconds; made after the open is queued, it runs while the decoder opens the file. Nothing
    // is painted in between, so the row looks the same.
    row->SetCurrent(true);
}

void Win::CloseItem(bool leaving, bool quitting) {
    SetPlaying(0);
    if (!leaving) playerArea->ShowDefaultPicture();
    if (!currentRow) return;
    currentRow->SetCurrent(false);
    if (currentRow->Kind() == ItemKind::Media) {
        Store::SetResumeSecond(currentRow->Id(), watched.Position());
        watched.Close();
        playerArea->Foot()->SetTime(0);
        const QList<QPair<qint16, qint16>> pairs = watched.Take();
        if (!pairs.isEmpty()) PostUpload(-1, ApiRecords::WatchedBody(currentRow->Id(), pairs), quitting);
        decoder->Stop(quitting);
        downloads->SetPaused(false, QByteArray());
        AnnounceItem(QByteArray(), QString(), 0, false);
    }
    currentRow = nullptr;
    currentExam = nullptr;
}

void Win::DeleteMediaFiles(WMedia* row) {
    if (!row) return;
    if (row == currentMedia) CloseItem(false, false);
    for (bool low : {false, true}) QFile::remove(storageFolder.filePath(CourseFiles::MediaFileName(row->Id(), low)));
}

bool Win::ExamGuard() {
    auto* exam = qobject_cast<WExam*>(currentExam);
    if (!exam || !exam->Active()) return false;
    auto* dialog = new WDialog(this);
    dialog->AddButton(QCoreApplication::translate("WDialog", "Close"));
    dialog->SetBody(tr("Exam Active."), true);
    return true;
}

void Win::SubmitExamResult(WExam* exam, const QByteArray& body) {
    PostUpload(-2, body, false);
    if (!exam || !exam->Passed()) return;
    packageState.AddPassed(exam->Id());
    Store::SetPackageUser(packageId, packageState.ToJson());
}

void Win::PostUpload(int kind, const QByteArray& body, bool queueOnly) {
    server->PostUpload(packageId, courseId, kind, body, queueOnly);
}

void Win::ApiPost(const QByteArray& body, std::function<void(int, qint64)> callback) {
    server->ApiPost(packageId, body, std::move(callback));
}

void Win::OnDecoderError(int kind, int code, const QString& text) {
    CloseItem(false, false);
    ShowSidePanel();
    playerArea->ShowError(kind, code, text);
}

void Win::OnStarted(QObject* token, int width, int height) {
    // A start queued before its item was closed belongs to nothing on screen any more (and its row
    // may be gone), so the token is compared before it is looked at.
    if (!token || token != currentRow) return;
    auto* item = qobject_cast<WMedia*>(token);
    if (!item) return;
    playerArea->OnStarted(item->Item(), width, height);
    AnnounceItem(item->Id(), item->DisplayName(), int(item->Seconds()), !item->IsAudio());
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
