#pragma once
#include "library/WMedia.h"  // signal arguments must be complete types
#include "library/WSPane.h"

#include <QJsonArray>

struct CourseInfo;
class PackageState;
class QVBoxLayout;

// The course page: the open course's segments and rows, built from its content array, with search.
// The window connects the signals; rows raise them. GUI thread only.
class SCourse : public WSPane {
    Q_OBJECT
public:
    explicit SCourse(QWidget* parent = nullptr);

    // Replaces the page with the given course. Rows of the previous course are deleted.
    void Load(const QString& path, const CourseInfo& info, const QJsonArray& data, const PackageState& state);

    void Search(const QString& text) override;

    const QString& Folder() const { return folder; }
    const QList<WContent*>& Rows() const { return rows; }  // in display order

    void RowClicked(WContent* row) { emit ItemClicked(row); }

signals:
    void ItemClicked(WContent* row);                                  // open the item
    void AddDownloadRequested(WMedia* row, int variant, qint64 size);  // queue the file for download
    void DeleteFileRequested(WMedia* row);                             // delete both local files

private:
    QString folder;
    QList<WContent*> rows;
};
