#include "library/SCourse.h"

#include "app/core/Theme.h"
#include "library/CourseInfo.h"
#include "library/CourseListing.h"
#include "library/PackageState.h"
#include "library/WExam.h"
#include "library/WMedia.h"
#include "library/WSegment.h"
#include "library/WText.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

SCourse::SCourse(QWidget* parent) : WSPane(parent) {}

void SCourse::Load(const QString& path, const CourseInfo& info, const QJsonArray& data, const PackageState& state) {
    folder = path;
    rows.clear();
    title->setText(Theme::Elide(info.name));

    // The page may be rebuilt from inside one of its own rows' handlers; the old rows go later.
    if (QWidget* old = scroll->takeWidget()) old->deleteLater();
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 10);

    const QVector<ListedRow> listing = CourseListing::Build(data);
    QVector<QWidget*> made(listing.size(), nullptr);
    WSegment* segment = nullptr;
    for (int i = 0; i < listing.size(); ++i) {
        const ListedRow& entry = listing.at(i);
        if (entry.item.IsSegment()) {
            segment = new WSegment(entry.item, content);
            layout->addWidget(segment);
            made[i] = segment;
            continue;
        }
        QWidget* parent = segment ? segment->Body() : content;
        auto* gate = entry.gate >= 0 ? static_cast<WExam*>(made.at(entry.gate)) : nullptr;
        WContent* row = nullptr;
        switch (entry.item.Kind()) {
        case ItemKind::Media: row = new WMedia(entry.item, entry.number, segment, gate, path, this, parent); break;
        case ItemKind::Text: row = new WText(entry.item, entry.number, segment, gate, path, this, parent); break;
        case ItemKind::Exam:
            row = new WExam(entry.item, entry.number, segment, gate, state.IsPassed(entry.item), this, parent);
            break;
        }
        if (segment) segment->BodyLayout()->addWidget(row);
        else layout->addWidget(row);
        made[i] = row;
        rows.append(row);
    }
    layout->addStretch();
    scroll->setWidget(content);
    show();
}

void SCourse::Search(const QString& text) {
    if (QWidget* content = scroll->widget())
        for (WSearch* child : content->findChildren<WSearch*>(QString(), Qt::FindDirectChildrenOnly))
            child->Search(text);
}
