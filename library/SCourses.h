#pragma once
#include <QByteArray>
#include <QList>

#include "library/WSPane.h"

class BButton;
class WCourse;

// The courses list: every stored course whose package is stored too, most recently opened first,
// searchable by name and description. The first page of the side panel. GUI thread only.
class SCourses : public WSPane {
    Q_OBJECT
public:
    explicit SCourses(QWidget* parent = nullptr);

    // Rebuilds the list; false when the query failed (the page hidden) or nothing is listed (the page
    // shows how to add a course).
    bool Reload();
    void Search(const QString& text) override;

    QList<WCourse*> Rows() const;
    BButton* DownloadsButton() const { return downloads_; }
    BButton* SettingsButton() const { return settings_; }
    BButton* AddButton() const { return add_; }
    // The hint with its "Add Course…" button that stands in for the list while no course is stored.
    QWidget* EmptyHint() const { return emptyHint_; }

    void RowClicked(WCourse* row);
    // After a course record was deleted: the side panel returns to the list a moment later.
    void CourseRemoved();

signals:
    void CourseClicked(const QByteArray& lid, const QByteArray& cid);
    void DownloadsClicked();
    void SettingsClicked();
    void AddCourseClicked();
    void ReloadRequested();

private:
    BButton* downloads_;
    BButton* settings_;
    BButton* add_;
    QWidget* emptyHint_ = nullptr;  // owned by the current list widget
};
