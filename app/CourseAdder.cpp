/*
 * Collects course folders from the chooser, from drops and from Receive, and sends them all
 * through Add. Add imports first and touches the open course only after a success. The switch to
 * the new course waits for any opening in progress, then closes the old course and emits the
 * signal that the session opens courses by. Faults end in a dialog and leave the session alone.
 */
#include "app/CourseAdder.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QSqlDatabase>
#include <QUrl>

#include "app/CourseSession.h"
#include "app/Win.h"
#include "core/Database.h"
#include "library/SCourses.h"
#include "library/WSide.h"
#include "model/CourseImport.h"
#include "ui/BButton.h"
#include "ui/WDialog.h"

namespace {
// The one local folder among the dragged things, or nothing: files and several folders are refused
// while they are dragged, before the user lets go.
QString DroppedFolder(const QMimeData* mime) {
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return QString();
    const QUrl url = mime->urls().first();
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isDir()) return QString();
    return url.toLocalFile();
}
}  // namespace

// The window is both parent and watched object, so the adder lives no longer than the window it
// filters.
CourseAdder::CourseAdder(Win* window) : QObject(window), window_(window) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    connect(window->SidePanel()->CoursesPage(), &SCourses::AddCourseClicked, this, &CourseAdder::ChooseFolder);
    connect(this, &CourseAdder::Added, window->Session(), &CourseSession::OpenCourse);
}

QFileDialog* CourseAdder::Chooser() const {
    return chooser_.data();
}

WDialog* CourseAdder::LastMessage() const {
    return message_.data();
}

void CourseAdder::ChooseFolder() {
    // The dialog deletes itself on closing and the guarded pointer then turns null, so a second
    // request raises the chooser that is still open.
    if (chooser_) {
        chooser_->raise();
        chooser_->activateWindow();
        return;
    }
    chooser_ = new QFileDialog(window_, tr("Choose Course Folder"), QDir::homePath());
    chooser_->setFileMode(QFileDialog::Directory);
    chooser_->setOption(QFileDialog::ShowDirsOnly);
    chooser_->setAttribute(Qt::WA_DeleteOnClose);
    connect(chooser_, &QFileDialog::fileSelected, this, [this](const QString& folder) { Add(folder); });
    // Returns at once; the choice arrives later through fileSelected.
    chooser_->open();
}

bool CourseAdder::Add(const QString& folder) {
    // Uses the default database connection, which must be open by now.
    CourseImport import(QSqlDatabase::database(), DatabaseFolder());
    const CourseImport::Fault fault = import.Run(folder);
    // Escaped because the messages carry markup: a folder named "a<b" would otherwise be read as a
    // tag.
    const QString name = QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()).toHtmlEscaped();
    switch (fault) {
    case CourseImport::Fault::None: {
        // An opening that runs ends first, so that two openings never interleave. The open course
        // then makes way (unless an exam holds it); the list then shows the new course.
        QPointer<CourseAdder> self(this);
        // Copied out of the import, which is gone by the time a waiting callback runs.
        const QByteArray lid = import.Lid(), cid = import.Cid();
        // Runs at once when no course is opening, otherwise when that opening ends. Add can
        // therefore return true before Added is emitted.
        window_->Session()->AfterOpening([self, lid, cid] {
            if (!self) return;
            Win* window = self->window_;
            CourseSession* session = window->Session();
            if (session->CourseOpen()) session->CloseCourse(0, 0, QString());
            else window->SidePanel()->ShowCoursesList();
            // Asked again because CloseCourse refuses while an exam runs. The new course is then
            // imported but not opened.
            if (!session->CourseOpen()) emit self->Added(lid, cid);
        });
        return true;
    }
    case CourseImport::Fault::NotCourse:
        ShowFault(tr("Not Course %1").arg(name));
        return false;
    default:
        ShowFault(tr("Course Fault %1").arg(name) + QStringLiteral("<br>") + import.Error().toHtmlEscaped());
        return false;
    }
}

void CourseAdder::Receive(const QString& folder) {
    // Raising alone does not bring back a minimized window.
    if (window_->isMinimized()) window_->showNormal();
    window_->raise();
    window_->activateWindow();
    if (!folder.isEmpty()) Add(folder);
}

void CourseAdder::ShowFault(const QString& text) {
    // A new fault replaces the message still on show, so messages do not pile up.
    if (message_) message_->deleteLater();
    message_ = new WDialog(window_);
    message_->setAttribute(Qt::WA_DeleteOnClose);
    message_->AddButton(tr("Close"));
    message_->SetBody(text, true);
}

bool CourseAdder::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The cast fits both cases, since QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (DroppedFolder(drag->mimeData()).isEmpty()) drag->ignore();
        else drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString folder = DroppedFolder(drop->mimeData());
        // An unsuitable drop is left to the window's own handling; a folder is consumed here.
        if (folder.isEmpty()) return false;
        drop->acceptProposedAction();
        Add(folder);
        return true;
    }
    default:
        return false;
    }
}
