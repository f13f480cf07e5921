/*
 * Groups the notes by item, then walks the listing and writes the items that have some, putting a
 * segment's heading just before its first such item. Notes that match no listed item come from
 * GoneNotes and go last, so no note passed in is left out.
 */
#include "model/NotesExport.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {
// A heading is one line.
QString Line(const QString& text) {
    return text.simplified();
}

// A note without a moment has -1 and so comes before one at 0; equal moments fall back to the id.
bool Earlier(const Note& a, const Note& b) {
    return a.at != b.at ? a.at < b.at : a.id < b.id;
}

QString Entry(const Note& note) {
    QString body = note.body;
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body = body.trimmed();
    // Two spaces match the width of "- ": a body of "a" and "b" on two lines at 65000 ms becomes
    // "- **01:05** a", then "  b".
    body.replace(QLatin1Char('\n'), QLatin1String("\n  "));
    const QString time = Note::Time(note.at);
    return time.isEmpty() ? QStringLiteral("- %1\n").arg(body) : QStringLiteral("- **%1** %2\n").arg(time, body);
}
}  // namespace

QString NotesExport::Markdown(const QString& courseTitle, const QVector<ListedRow>& listing, const QList<Note>& notes) {
    QHash<QByteArray, QList<Note>> byItem;
    for (const Note& n : notes) byItem[n.item].append(n);
    for (QList<Note>& list : byItem) std::stable_sort(list.begin(), list.end(), Earlier);

    QString out = QStringLiteral("# %1\n").arg(Line(courseTitle));
    int shownSegment = -1;
    for (const ListedRow& row : listing) {
        if (row.item.IsSegment()) continue;
        const auto found = byItem.constFind(row.item.Id());
        if (found == byItem.constEnd() || found->isEmpty()) continue;
        // `segment` is the segment row's index in the listing; items with a negative one get no
        // segment heading.
        if (row.segment >= 0 && row.segment != shownSegment) {
            shownSegment = row.segment;
            out += QStringLiteral("\n## %1\n").arg(Line(listing.at(row.segment).item.Name()));
        }
        out += QStringLiteral("\n### %1. %2\n\n").arg(row.number).arg(Line(row.item.Name()));
        for (const Note& n : *found) out += Entry(n);
    }
    const QList<Note> gone = GoneNotes(listing, notes);
    if (!gone.isEmpty()) {
        out += QStringLiteral("\n## %1\n\n").arg(Line(GoneHeading()));
        for (const Note& n : gone) out += Entry(n);
    }
    return out;
}

QString NotesExport::GoneHeading() {
    return QCoreApplication::translate("NotesExport", "No longer in the course");
}

QList<Note> NotesExport::GoneNotes(const QVector<ListedRow>& listing, const QList<Note>& notes) {
    QSet<QByteArray> listed;
    for (const ListedRow& row : listing)
        if (!row.item.IsSegment()) listed.insert(row.item.Id());
    QList<Note> gone;
    for (const Note& n : notes)
        if (!listed.contains(n.item)) gone.append(n);
    // These items have no place in the listing, so the id's byte order serves to keep each one's
    // notes together.
    std::stable_sort(gone.begin(), gone.end(),
                     [](const Note& a, const Note& b) { return a.item != b.item ? a.item < b.item : Earlier(a, b); });
    return gone;
}
