#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include "ui/WDialog.h"

// The overview of the window's keys, opened with F1 or "?": each key beside what it does, from the
// same list the window's key table follows. GUI thread only.
class KeyOverview : public WDialog {
    Q_OBJECT
public:
    explicit KeyOverview(QWidget* parent);

    // The rows shown: key names (not translated) and what they do (translated).
    static QList<QPair<QString, QString>> Rows();
};
