#pragma once
#include <QByteArray>
#include <QList>
#include <QVector>

#include "library/WPane.h"
#include "model/CourseListing.h"
#include "model/Note.h"

class QPushButton;
class WNote;

// The notes page of the side panel: the open item's notes by time, or the whole course's grouped by
// segment and item in course order, then those of items the course no longer lists. A click on a
// note's time goes there (opening its item first when another is open); a note can be edited and
// deleted; "Export Notes…" writes the course's notes to a file. The page is told what to list; the window passes its
// requests to the course session. GUI thread only.
class SNotes : public WPane {
    Q_OBJECT
public:
    explicit SNotes(QWidget* parent = nullptr);

    // Lists the course's `notes`: those of `item` only, or every one when `item` is empty (the whole
    // course). Export is offered while the course has any.
    void Show(const QVector<ListedRow>& listing, const QList<Note>& notes, const QByteArray& item);
    bool WholeCourse() const { return wholeCourse_; }
    QList<WNote*> Rows() const;
    QPushButton* ScopeButton() const { return scope_; }
    QPushButton* ExportButton() const { return export_; }
    QWidget* EmptyHint() const { return emptyHint_; }

signals:
    void SeekRequested(const QByteArray& item, qint64 at);
    void EditRequested(qint64 id, const QString& body);
    void DeleteRequested(qint64 id);
    void ExportRequested();
    // The learner switched between the item's notes and the course's.
    void ScopeChanged(bool wholeCourse);

private:
    void UpdateScopeText();

    bool wholeCourse_ = false;
    QPushButton* scope_;
    QPushButton* export_;
    QWidget* emptyHint_ = nullptr;  // owned by the current list widget
};
