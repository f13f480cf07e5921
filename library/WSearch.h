#pragma once
#include <QFrame>
#include <QString>

// Everything the course page can search: content rows and segments.
// GUI thread only.
class WSearch : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

    // Shows or hides the widget for the (lower-case) text; true when it matched.
    virtual bool Search(const QString& text) = 0;

    const QString& SearchName() const { return searchName_; }
    const QString& SearchDesc() const { return searchDesc_; }

protected:
    QString searchName_;  // rows: `name` in lower case; segments: as stored
    QString searchDesc_;  // rows: `desc` (raw HTML) in lower case; segments: as stored
};
