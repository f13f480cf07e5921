#pragma once
#include <QByteArray>
#include <QString>
#include <QWidget>

struct CourseInfo;
class QLabel;
class QMenu;
class SCourses;

// One course of the courses list: its name, description and completion. A click opens the course;
// the right button or a long touch opens the course menu (support page, storage folder, deletions;
// deleting the files keeps the learner's notes and progress, deleting the course removes them).
// GUI thread only.
class WCourse : public QWidget {
    Q_OBJECT
public:
    WCourse(SCourses* page, const QByteArray& lid, const QByteArray& cid, const QString& path, const CourseInfo& info,
            QWidget* parent);

    const QByteArray& Lid() const { return lid_; }
    const QByteArray& Cid() const { return cid_; }
    const QString& Path() const { return path_; }
    const QString& SearchName() const { return searchName_; }
    const QString& SearchDesc() const { return searchDesc_; }
    QLabel* NameLabel() const { return name_; }
    QLabel* DescLabel() const { return desc_; }

    void Search(const QString& text);
    // The course's completion per mille as a percentage and a thin bar; below 0 shows none.
    void SetCompletion(int perMille);
    int Completion() const { return perMille_; }
    QLabel* CompletionLabel() const { return done_; }

    QMenu* BuildMenu();  // the five entries; the caller shows or deletes it
    void ShowMenu(const QPoint& globalPos);

    QString SupportUrl() const;
    void ShowStorageLocation();
    void ChooseStorageLocation();
    void ChangeStorageLocation(const QString& folder);  // empty (a cancelled chooser) changes nothing
    void AskDeleteFiles();
    void AskDeleteCourse();
    bool DeleteFiles();
    void DeleteCourse();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    SCourses* page_;
    QByteArray lid_, cid_;
    QString path_;
    QString searchName_, searchDesc_;
    QLabel* name_;
    QLabel* desc_;
    QLabel* done_ = nullptr;  // made when a completion is first shown
    int perMille_ = -1;
};
