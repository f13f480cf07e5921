/*
 * Holds the side panel's pages in one vertical layout and moves between them by hiding some and
 * showing others. The courses list, course, notes and transcript pages are made here, while the
 * downloads and settings pages come in later through SetPages and may be null until then. Signals
 * from the pages either switch pages here or are passed on as signals of the panel. Opening a
 * course goes through OpenCourse, which clears the other pages away and then loads the course
 * page.
 */
#include "library/WSide.h"

#include <QApplication>
#include <QVBoxLayout>

#include "core/Settings.h"
#include "library/SCourse.h"
#include "library/SCourses.h"
#include "library/SNotes.h"
#include "library/STranscript.h"
#include "library/WPane.h"
#include "model/CourseInfo.h"
#include "model/PackageState.h"
#include "ui/BButton.h"

WSide::WSide(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("side"));
    // The pages' size hints are ignored, so a long page cannot stretch the panel; the width is
    // fixed below.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setFixedWidth(350);
    setMinimumHeight(0);
    // Child widgets inherit this direction unless they set their own.
    setLayoutDirection(Settings::Shared().leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);

    courses_ = new SCourses(this);
    layout_->addWidget(courses_);
    courses_->Reload();
    course_ = new SCourse(this);
    layout_->addWidget(course_);
    notes_ = new SNotes(this);
    notes_->hide();
    layout_->addWidget(notes_);
    transcript_ = new STranscript(this);
    transcript_->hide();
    layout_->addWidget(transcript_);

    connect(courses_, &SCourses::CourseClicked, this, &WSide::CourseClicked);
    connect(courses_, &SCourses::DownloadsClicked, this, &WSide::ShowDownloads);
    connect(courses_, &SCourses::SettingsClicked, this, &WSide::ShowSettings);
    connect(courses_, &SCourses::ReloadRequested, this, &WSide::ShowCoursesList);
    connect(course_->BackButton(), &QPushButton::clicked, this, &WSide::BackToCourses);
    connect(course_, &SCourse::ItemClicked, this, &WSide::ItemClicked);
    connect(course_, &SCourse::AddDownloadRequested, this, &WSide::AddDownloadRequested);
    connect(course_, &SCourse::DeleteFileRequested, this, &WSide::DeleteFileRequested);
    connect(course_, &SCourse::NotesClicked, this, &WSide::ShowNotes);
    // Notes and transcript lead back to the course page they were opened from, not to the courses
    // list.
    connect(notes_->BackButton(), &QPushButton::clicked, this, &WSide::ShowCoursePage);
    connect(course_, &SCourse::TranscriptClicked, this, &WSide::ShowTranscriptPage);
    connect(transcript_->BackButton(), &QPushButton::clicked, this, &WSide::ShowCoursePage);
}

void WSide::ShowNotes() {
    course_->hide();
    transcript_->hide();
    notes_->show();
    // Emitted after the switch, so a receiver finds the notes page already in place.
    emit NotesShown();
}

void WSide::ShowTranscriptPage() {
    course_->hide();
    notes_->hide();
    transcript_->show();
    emit TranscriptShown();
}

void WSide::ShowCoursePage() {
    notes_->hide();
    transcript_->hide();
    course_->show();
}

void WSide::SetPages(QWidget* downloadsPage, QWidget* settingsPage) {
    // A page given as null keeps the one placed before: the two pages may come from separate calls.
    if (downloadsPage) downloads_ = downloadsPage;
    if (settingsPage) settings_ = settingsPage;
    // The new pages go right after the courses list. With the list at 0 and the course page at 1,
    // downloads takes 1, settings 2, and the course page moves to 3. A null page uses up no index.
    int at = layout_->indexOf(courses_) + 1;
    for (QWidget* page : {downloadsPage, settingsPage}) {
        if (!page) continue;
        page->hide();
        // The insertion also makes the panel the page's parent, and so its owner.
        layout_->insertWidget(at++, page);
        // A page that is not a WPane is accepted too; it has no back button to connect here.
        if (auto* pane = qobject_cast<WPane*>(page))
            connect(pane->BackButton(), &QPushButton::clicked, this, &WSide::ShowCoursesList);
    }
}

void WSide::ShowCoursesList() {
    course_->hide();
    notes_->hide();
    transcript_->hide();
    if (settings_) settings_->hide();
    if (downloads_) downloads_->hide();
    // Hidden before the reload, so that a reload that finds no course leaves the list out of
    // sight.
    courses_->hide();
    courses_->Reload();  // shows itself when it lists a course
}

void WSide::ShowDownloads() {
    emit LogoRequested();
    courses_->hide();
    if (downloads_) downloads_->show();
}

void WSide::ShowSettings() {
    emit LogoRequested();
    courses_->hide();
    // The two pages share the place below the list, so downloads makes way for settings.
    if (downloads_) downloads_->hide();
    if (settings_) settings_->show();
}

void WSide::OpenCourse(const QString& path, const CourseInfo& info, const QJsonArray& data, const PackageState& state) {
    // The list is disabled first so that a click queued meanwhile cannot open a second course.
    courses_->setEnabled(false);
    // Other waiting events are handled here too, so their handlers may run before the next line.
    // The arguments are references and must stay valid throughout.
    QApplication::processEvents();
    courses_->hide();
    if (settings_) settings_->hide();
    notes_->hide();
    transcript_->hide();
    course_->Load(path, info, data, state);
}
