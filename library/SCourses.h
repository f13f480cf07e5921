#pragma once
#include "library/WSPane.h"

#include <QByteArray>
#include <QList>

class BButton;
class WCourse;

// The courses list: every stored course whose package is stored too, most recently opened first,
// searchable by name and description. The first page of the side panel. GUI thread only.
class SCourses : public WSPane {
    Q_OBJECT
public:
    explicit SCourses(QWidget* parent = nullptr);

    // Rebuilds the list; false (and the page hidden) when the query failed or nothing is listed.
    bool Reload();
    void Search(const QString& text) override;

    QList<WCourse*> Rows() const;
    BButton* DownloadsButton() const { return downloads; }
    BButton* SettingsButton() const { return settings; }

    void RowClicked(WCourse* row);
    // After a course record was deleted: the side panel returns to the list a moment later.
    void CourseRemoved();

signals:
    void CourseClicked(const QByteArray& lid, const QByteArray& cid);
    void DownloadsClicked();
    void SettingsClicked();
    void ReloadRequested();

private:
    BButton* downloads;
    BButton* settings;
};
