#pragma once
#include <QByteArray>
#include <QFrame>
#include <QJsonArray>

#include "library/WMedia.h"  // signal arguments must be complete types

struct CourseInfo;
class PackageState;
class QVBoxLayout;
class SCourse;
class SCourses;
class SNotes;
class STranscript;

// The side panel: one page at a time, the courses list, the download list, the settings page, the
// course page or, in its place, the notes or transcript page. The window hands in the download list and settings pages
// and connects the signals, which stand for its own operations (opening and closing courses and items, deleting files,
// the download queue, the player area's logo screen). GUI thread only.
class WSide : public QFrame {
    Q_OBJECT
public:
    explicit WSide(QWidget* parent = nullptr);

    // Places the two pages the side panel does not make itself between the courses list and the
    // course page; their back buttons (when they are panes) lead to the courses list. A null page
    // leaves the one already placed.
    void SetPages(QWidget* downloads, QWidget* settings);

    void ShowCoursesList();
    void ShowDownloads();
    void ShowSettings();
    // The notes page or the transcript page in place of the course page, and back.
    void ShowNotes();
    void ShowTranscriptPage();
    void ShowCoursePage();
    // The window opens a course: the courses list and the settings page make way for the course page.
    void OpenCourse(const QString& path, const CourseInfo& info, const QJsonArray& data, const PackageState& state);

    SCourses* CoursesPage() const { return courses_; }
    SCourse* CoursePage() const { return course_; }
    SNotes* NotesPage() const { return notes_; }
    STranscript* TranscriptPage() const { return transcript_; }
    QWidget* DownloadsPage() const { return downloads_; }
    QWidget* SettingsPage() const { return settings_; }

signals:
    void CourseClicked(const QByteArray& lid, const QByteArray& cid);  // Win::OpenCourse
    void BackToCourses();                                              // Win::CloseCourse(0, 0, "")
    void LogoRequested();                                              // the player area's logo screen
    void ItemClicked(WContent* row);                                   // Win::OpenItem
    void AddDownloadRequested(WMedia* row, int variant, qint64 size);  // the download manager's AddDownload
    void DeleteFileRequested(WMedia* row);                             // Win::DeleteMediaFiles
    void NotesShown();                                                 // the window fills the notes page
    void TranscriptShown();                                            // the window fills the transcript page

private:
    QVBoxLayout* layout_;
    SCourses* courses_;
    QWidget* downloads_ = nullptr;
    QWidget* settings_ = nullptr;
    SCourse* course_;
    SNotes* notes_;
    STranscript* transcript_;
};
