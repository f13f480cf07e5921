#pragma once
#include <QFontMetrics>
#include <QHash>
#include <QPixmap>
#include <QString>

// Tables built once by the main window during its construction and shared for the rest of the run:
// the small pixmaps of the side panel and the metrics that names are shortened with.
// GUI thread only.
class Theme {
public:
    // Renders the icon table and measures the eliding font. Safe to call again (tests do).
    static void Build();

    // The pixmap under a key ("vid", "aud", "exm", "txt", "dls", "uw", "dw", "ub", "db");
    // an empty pixmap for a key that is missing.
    static QPixmap Icon(const QString& key);

    // Metrics of "vxfont" at the point size whose average character is about 78 pixels wide.
    static const QFontMetrics& ElideMetrics();

    // Shortens a name to 2300 pixels of the eliding metrics (about 29 average characters).
    static QString Elide(const QString& text);

private:
    static QHash<QString, QPixmap>& Icons();
};
