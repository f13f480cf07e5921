/*
 * Builds the listing in one pass, carrying the last number, the current segment and the current
 * gate from row to row.
 */
#include "model/CourseListing.h"

#include "model/JsonRead.h"

namespace CourseListing {

QVector<ListedRow> Build(const QJsonArray& content) {
    QVector<ListedRow> rows;
    rows.reserve(content.size());
    int number = 0, segment = -1, gate = -1;
    for (int i = 0; i < content.size(); ++i) {
        ListedRow row;
        row.item = CourseItem::Read(JsonRead::ToObject(content.at(i)));
        if (!row.item.IsListed()) continue;
        row.index = i;
        if (row.item.IsSegment()) {
            segment = rows.size();
            rows.append(row);
            continue;
        }
        row.number = ++number;
        row.segment = segment;
        row.gate = gate;
        rows.append(row);
        // The gate is a position in `rows`, not in `content`: a gating exam after one unlisted
        // element has index 1 but becomes gate 0.
        if (row.item.Kind() == ItemKind::Exam && row.item.Exam().preq != 0) gate = rows.size() - 1;
    }
    return rows;
}

}  // namespace CourseListing
