#pragma once
#include <QByteArray>
#include <QString>
#include <QWidget>

struct CourseInfo;
class QLabel;
class QMenu;
class SCourses;

// One course of the courses list: its name and description. A click opens the course; the right
// button or a long touch opens the course menu (support page, storage folder, deletions).
// GUI thread only.
class WCourse : public QWidget {
    Q_OBJECT
public:
    WCourse(SCourses* page, const QByteArray& lid, const QByteArray& cid, const QString& path, const CourseInfo& info,
            QWidget* parent);

    const QByteArray& Lid() const { return lid; }
    const QByteArray& Cid() const { return cid; }
    const QString& Path() const { return path; }
    const QString& SearchName() const { return searchName; }
    const QString& SearchDesc() const { return searchDesc; }
    QLabel* NameLabel() const { return name; }
    QLabel* DescLabel() const { return desc; }

    void Search(const QString& text);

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
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    SCourses* page;
    QByteArray lid, cid;
    QString path;
    QString searchName, searchDesc;
    QLabel* name;
    QLabel* desc;
};
