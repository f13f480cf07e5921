/*
 * Shows one course of the list and carries out what its menu offers. A left click goes to the
 * page, while the right button or a long touch builds a fresh menu whose entries call back into
 * the row. Both deletions in the menu ask through a dialog first. The ids stay fixed for the row's
 * life, but the folder can change; it is then written to the store as well, because deleting files
 * works from the stored records and not from the row's own path.
 */
#include "library/WCourse.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSqlError>
#include <QTapAndHoldGesture>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "core/BuildProfile.h"
#include "core/HelpSite.h"
#include "core/Settings.h"
#include "library/RowText.h"
#include "library/SCourses.h"
#include "library/WAction.h"
#include "model/CaptionStore.h"
#include "model/CaptionTracks.h"
#include "model/CourseFiles.h"
#include "model/CourseInfo.h"
#include "model/CourseRecord.h"
#include "model/Ids.h"
#include "model/LearnerStore.h"
#include "model/Store.h"
#include "ui/Theme.h"
#include "ui/WDialog.h"

WCourse::WCourse(SCourses* page, const QByteArray& lid, const QByteArray& cid, const QString& path,
                 const CourseInfo& info, QWidget* parent)
    : QWidget(parent),
      page_(page),
      lid_(lid),
      cid_(cid),
      path_(path),
      searchName_(info.name.toLower()),
      searchDesc_(info.desc.toLower()) {
    const QString mark = RowText::DirectionMark(Settings::Shared().leftToRight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);

    name_ = new QLabel(mark + Theme::Elide(info.name), this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setCursor(Qt::PointingHandCursor);
    name_->setToolTip(searchName_);
    layout->addWidget(name_);

    desc_ = new QLabel(QStringLiteral("<div style='line-height: 1.1;'>") + mark + info.desc + QStringLiteral("</div>"),
                       this);
    desc_->setObjectName(QStringLiteral("desc"));
    desc_->setTextFormat(Qt::RichText);
    desc_->setWordWrap(true);
    desc_->setTextInteractionFlags(Qt::NoTextInteraction);
    desc_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(desc_);

    // Without this the widget receives no gesture events, and event() would never see the long
    // touch.
    grabGesture(Qt::TapAndHoldGesture);
}

// The names were lowered in the constructor and the comparison is case-sensitive, so `text` has to
// be in lower case.
void WCourse::Search(const QString& text) {
    const bool visible = text.isEmpty() || searchName_.contains(text) || searchDesc_.contains(text);
    if (isHidden() == visible) setVisible(visible);
}

// Values above 1000 are cut to 1000, and any negative value takes the label and the bar away. Both
// branches call update(), since paintEvent draws the bar from perMille_.
void WCourse::SetCompletion(int perMille) {
    perMille_ = std::min(perMille, 1000);
    if (perMille_ < 0) {
        if (done_) done_->hide();
        update();
        return;
    }
    if (!done_) {
        done_ = new QLabel(this);
        done_->setObjectName(QStringLiteral("desc"));
        done_->setContentsMargins(0, 0, 0, 4);
        layout()->addWidget(done_);
    }
    // The integer division cuts: 457 gives 45 %, and 999 still gives 99 %, so 100 % appears only
    // for a full 1000.
    done_->setText(RowText::DirectionMark(Settings::Shared().leftToRight) + tr("%1 % done").arg(perMille_ / 10));
    done_->show();
    update();
}

void WCourse::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (perMille_ < 0) return;
    QPainter painter(this);
    // For a row 300 pixels wide at 457 per mille this is 300 * 457 / 1000 = 137 pixels. In a
    // right-to-left layout the bar then starts at 300 - 137 = 163 and grows from the right edge.
    const int w = width() * perMille_ / 1000;
    const int x = layoutDirection() == Qt::RightToLeft ? width() - w : 0;
    // The faint track spans the full width and goes first, so that the accent bar is painted over
    // it.
    painter.fillRect(0, height() - 2, width(), 2, QColor(255, 255, 255, 30));
    painter.fillRect(x, height() - 2, w, 2, QColor(QLatin1String(kBuild.accentColor)));
}

QMenu* WCourse::BuildMenu() {
    auto* menu = new QMenu(this);
    // Each call makes a new menu, which is freed when it closes; a caller must not keep the
    // pointer beyond that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const struct {
        QString text;
        void (WCourse::*run)();
    } entries[] = {
        {tr("Support Page"), nullptr},
        {tr("Show Storage Location"), &WCourse::ShowStorageLocation},
        {tr("Change Storage Location"), &WCourse::ChooseStorageLocation},
        {tr("Delete Files"), &WCourse::AskDeleteFiles},
        {tr("Delete Course"), &WCourse::AskDeleteCourse},
    };
    for (const auto& entry : entries) {
        auto* action = new WAction(entry.text, menu);
        // A null `run` marks the support page, the one entry without a method of its own. The row
        // is the receiver in both connections, so they end with it.
        if (entry.run) connect(action, &QAction::triggered, this, entry.run);
        else connect(action, &QAction::triggered, this, [this] { QDesktopServices::openUrl(QUrl(SupportUrl())); });
        menu->addAction(action);
    }
    return menu;
}

void WCourse::ShowMenu(const QPoint& globalPos) {
    // popup() returns at once, while the menu is still open, so the menu has to live on the heap.
    BuildMenu()->popup(globalPos);
}

QString WCourse::SupportUrl() const {
    return HelpSite::Url(QLatin1Char('/') + Ids::ToHex(lid_) + QLatin1Char('/') + Ids::ToHex(cid_));
}

void WCourse::ShowStorageLocation() {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path_))) return;
    // No file browser answered: show the path so that it can at least be copied.
    auto* dialog = new WDialog(window());
    // The button's handler holds its own copy of the path and so does not depend on the row still
    // existing when it is pressed.
    const QString copy = path_;
    dialog->AddButton(tr("Copy"), [copy] { QGuiApplication::clipboard()->setText(copy); });
    dialog->SetBody(path_.toHtmlEscaped(), true);
}

void WCourse::ChooseStorageLocation() {
    // A cancelled chooser returns an empty string, which ChangeStorageLocation ignores.
    ChangeStorageLocation(
        QFileDialog::getExistingDirectory(this, tr("Choose New Location"), path_, QFileDialog::ShowDirsOnly));
}

void WCourse::ChangeStorageLocation(const QString& folder) {
    if (folder.isEmpty()) return;
    // Nothing is moved: the course simply looks for its files in the new place.
    path_ = folder;
    Store::SetCoursePath(lid_, cid_, path_);
}

void WCourse::AskDeleteFiles() {
    // The dialog belongs to the window, not to the row, so it can outlive the row; the guarded
    // pointer turns the button into a no-op in that case.
    QPointer<WCourse> self(this);
    auto* dialog = new WDialog(window());
    dialog->AddButton(tr("Cancel"));
    dialog->AddButton(tr("Delete Files"), [self] {
        if (self) self->DeleteFiles();
    });
    dialog->SetBody(tr("Delete %1 Files?").arg(searchName_.toHtmlEscaped()), true);
}

void WCourse::AskDeleteCourse() {
    QPointer<WCourse> self(this);
    auto* dialog = new WDialog(window());
    dialog->AddButton(tr("Cancel"));
    dialog->AddButton(tr("Delete Course"), [self] {
        if (self) self->DeleteCourse();
    });
    dialog->SetBody(tr("Delete %1 Course?").arg(searchName_.toHtmlEscaped()) + QStringLiteral("<br>") +
                        tr("Your notes and progress in it are deleted too."),
                    true);
}

// Returns true only if the course was found in the store and both its captions and its own files
// were reported removed. A failed read of the store or an unknown course returns false with
// nothing touched.
bool WCourse::DeleteFiles() {
    // The other courses tell which files of a shared folder are still theirs: without them nothing goes.
    QSqlError error;
    const QList<CourseRecord> courses = Store::CourseFolders(&error);
    if (error.isValid()) return false;
    for (const CourseRecord& course : courses) {
        if (course.lid != lid_ || course.cid != cid_) continue;
        // The caption tracks go with the other files, and their words leave the course search; the
        // learner's caption choice stays, as the notes do.
        // The download manager may be writing one of these files: it lets go first, or it would report
        // the download finished with the file gone.
        if (page_) emit page_->FilesReleaseWanted(lid_, cid_);
        // The result is kept in a variable so that the files are still removed when the captions
        // fail; putting this call first in the && below would skip them.
        const bool captions = CaptionTracks::RemoveCourse(lid_, cid_, course.path);
        return CourseFiles::RemoveOwnFiles(course, courses) && captions;
    }
    return false;
}

// Removes what the stores hold about the course; DeleteFiles is not called from here.
void WCourse::DeleteCourse() {
    Store::DeleteCourse(lid_, cid_);
    // The learner agreed to lose them with the course; deleting only its files keeps them.
    LearnerStore::DeleteCourseNotes(lid_, cid_);
    LearnerStore::DeleteCourseProgress(lid_, cid_);
    CaptionStore::RemoveCourse(lid_, cid_);
    CaptionStore::RemoveChoice(lid_, cid_);
    // The page is told last, when the calls above have already been made, so whatever it reads
    // again comes after the removal.
    if (page_) page_->CourseRemoved();
}

void WCourse::mouseReleaseEvent(QMouseEvent* event) {
    if (!isEnabled()) return;
    if (event->button() == Qt::LeftButton && page_) page_->RowClicked(this);
    else if (event->button() == Qt::RightButton) ShowMenu(event->globalPos());
}

bool WCourse::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gesture = static_cast<QGestureEvent*>(event)->gesture(Qt::TapAndHoldGesture);
        // Only the start of the gesture opens the menu. The same touch goes on to report further
        // states, which would otherwise open a second one.
        if (gesture && gesture->state() == Qt::GestureStarted && isEnabled())
            ShowMenu(static_cast<QTapAndHoldGesture*>(gesture)->position().toPoint());
        return true;
    }
    return QWidget::event(event);
}
