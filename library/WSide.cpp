#include "library/WSide.h"

#include "core/Settings.h"
#include "ui/BButton.h"
#include "model/CourseInfo.h"
#include "model/PackageState.h"
#include "library/SCourse.h"
#include "library/SCourses.h"
#include "library/WPane.h"

#include <QApplication>
#include <QVBoxLayout>

WSide::WSide(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("side"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setFixedWidth(350);
    setMinimumHeight(0);
    setLayoutDirection(Settings::Shared().leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    courses = new SCourses(this);
    layout->addWidget(courses);
    courses->Reload();
    course = new SCourse(this);
    layout->addWidget(course);

    connect(courses, &SCourses::CourseClicked, this, &WSide::CourseClicked);
    connect(courses, &SCourses::DownloadsClicked, this, &WSide::ShowDownloads);
    connect(courses, &SCourses::SettingsClicked, this, &WSide::ShowSettings);
    connect(courses, &SCourses::ReloadRequested, this, &WSide::ShowCoursesList);
    connect(course->BackButton(), &QPushButton::clicked, this, &WSide::BackToCourses);
    connect(course, &SCourse::ItemClicked, this, &WSide::ItemClicked);
    connect(course, &SCourse::AddDownloadRequested, this, &WSide::AddDownloadRequested);
    connect(course, &SCourse::DeleteFileRequested, this, &WSide::DeleteFileRequested);
}

void WSide::SetPages(QWidget* downloadsPage, QWidget* settingsPage) {
    // A page given as null keeps the one placed before: the two pages may come from separate calls.
    if (downloadsPage) downloads = downloadsPage;
    if (settingsPage) settings = settingsPage;
    int at = layout->indexOf(courses) + 1;
    for (QWidget* page : {downloadsPage, settingsPage}) {
        if (!page) continue;
        page->hide();
        layout->insertWidget(at++, page);
        if (auto* pane = qobject_cast<WPane*>(page))
            connect(pane->BackButton(), &QPushButton::clicked, this, &WSide::ShowCoursesList);
    }
}

void WSide::ShowCoursesList() {
    course->hide();
    if (settings) settings->hide();
    if (downloads) downloads->hide();
    courses->hide();
    courses->Reload();  // shows itself when it lists a course
}

void WSide::ShowDownloads() {
    emit LogoRequested();
    courses->hide();
    if (downloads) downloads->show();
}

void WSide::ShowSettings() {
    emit LogoRequested();
    courses->hide();
    if (downloads) downloads->hide();
    if (settings) settings->show();
}

void WSide::OpenCourse(const QString& path, const CourseInfo& info, const QJsonArray& data,
                       const PackageState& state) {
    // The list is disabled first so that a click queued meanwhile cannot open a second course.
    courses->setEnabled(false);
    QApplication::processEvents();
    courses->hide();
    if (settings) settings->hide();
    course->Load(path, info, data, state);
}
