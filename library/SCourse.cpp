#include "library/SCourse.h"

#include "ui/Theme.h"
#include "model/CourseInfo.h"
#include "library/WExam.h"
#include "library/WSegment.h"
#include "library/WText.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

SCourse::SCourse(QWidget* parent) : WSPane(parent) {}

void SCourse::Load(const QString& path, const CourseInfo& info, const QJsonArray& data,
                   const PackageState& packageState) {
    folder = path;
    state = packageState;
    title->setText(Theme::Elide(info.name));

    // The page may be rebuilt from inside one of its own rows' handlers; the old rows go later.
    if (QWidget* old = scroll->takeWidget()) old->deleteLater();
    content = new QWidget;
    contentLayout = new QVBoxLayout(content);
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(0, 0, 0, 10);

    listing = CourseListing::Build(data);
    made = QVector<QWidget*>(listing.size(), nullptr);
    numberIndex.clear();
    idIndex.clear();
    searchTexts = QVector<QString>(listing.size());
    rowCount = 0;
    WSegment* segment = nullptr;
    for (int i = 0; i < listing.size(); ++i) {
        const ListedRow& entry = listing.at(i);
        if (entry.item.IsSegment()) {
            // The segment's rows follow it up to the next segment.
            int end = i + 1;
            while (end < listing.size() && !listing.at(end).item.IsSegment()) ++end;
            segment = new WSegment(entry.item, this, i + 1, end, content);
            contentLayout->addWidget(segment);
            made[i] = segment;
            continue;
        }
        numberIndex.append(i);
        idIndex.insert(entry.item.Id(), i);
        ++rowCount;
        // Matching is a plain substring test on the lowered texts: "\n" keeps name and description apart.
        searchTexts[i] = entry.item.Name().toLower() + QLatin1Char('\n') + entry.item.Desc().toLower();
        if (!segment) MakeRow(i);  // rows above the first segment are always in view
    }
    contentLayout->addStretch();
    scroll->setWidget(content);
    show();
}

WContent* SCourse::MakeRow(int index) {
    if (made.at(index)) return static_cast<WContent*>(made.at(index));
    const ListedRow& entry = listing.at(index);
    WExam* gate = entry.gate >= 0 ? static_cast<WExam*>(MakeRow(entry.gate)) : nullptr;
    auto* segment = entry.segment >= 0 ? static_cast<WSegment*>(made.at(entry.segment)) : nullptr;
    QWidget* parent = segment ? segment->Body() : content;
    WContent* row = nullptr;
    switch (entry.item.Kind()) {
    case ItemKind::Media: row = new WMedia(entry.item, entry.number, segment, gate, folder, this, parent); break;
    case ItemKind::Text: row = new WText(entry.item, entry.number, segment, gate, folder, this, parent); break;
    case ItemKind::Exam:
        row = new WExam(entry.item, entry.number, segment, gate, state.IsPassed(entry.item), this, parent);
        break;
    }
    made[index] = row;
    if (segment) {
        segment->InsertRow(row);
    } else {
        // Before the first segment: rows keep their order ahead of the segments and the stretch.
        int at = 0;
        for (int i = 0; i < index; ++i) at += made.at(i) ? 1 : 0;
        contentLayout->insertWidget(at, row);
    }
    return row;
}

void SCourse::MakeRows(WSegment* segment) {
    for (int i = segment->FirstIndex(); i < segment->EndIndex(); ++i) MakeRow(i);
}

bool SCourse::SearchRow(int index, const QString& text) {
    if (made.at(index)) return static_cast<WContent*>(made.at(index))->Search(text);
    if (text.isEmpty()) return true;
    const QString& texts = searchTexts.at(index);
    const int split = texts.indexOf(QLatin1Char('\n'));
    return texts.leftRef(split).contains(text) || texts.midRef(split + 1).contains(text);
}

WContent* SCourse::Row(int number) {
    if (number < 1 || number > numberIndex.size()) return nullptr;
    return MakeRow(numberIndex.at(number - 1));
}

WContent* SCourse::RowById(const QByteArray& id) {
    const auto found = idIndex.constFind(id);
    return found == idIndex.constEnd() ? nullptr : MakeRow(*found);
}

WContent* SCourse::MadeRow(const QByteArray& id) const {
    const auto found = idIndex.constFind(id);
    return found == idIndex.constEnd() ? nullptr : static_cast<WContent*>(made.at(*found));
}

QList<WContent*> SCourse::Rows() {
    QList<WContent*> out;
    for (int index : numberIndex) out << MakeRow(index);
    return out;
}

QList<WSegment*> SCourse::Segments() const {
    return content ? content->findChildren<WSegment*>(QString(), Qt::FindDirectChildrenOnly) : QList<WSegment*>();
}

void SCourse::Search(const QString& text) {
    if (!content) return;
    for (WSearch* child : content->findChildren<WSearch*>(QString(), Qt::FindDirectChildrenOnly)) child->Search(text);
}
