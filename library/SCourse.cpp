#include "library/SCourse.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "library/WExam.h"
#include "library/WSegment.h"
#include "library/WText.h"
#include "model/CourseInfo.h"
#include "ui/Theme.h"

SCourse::SCourse(QWidget* parent) : WSPane(parent) {}

void SCourse::Load(const QString& path, const CourseInfo& info, const QJsonArray& data,
                   const PackageState& packageState) {
    folder_ = path;
    state_ = packageState;
    title_->setText(Theme::Elide(info.name));

    // The page may be rebuilt from inside one of its own rows' handlers; the old rows go later.
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
    content_ = new QWidget;
    contentLayout_ = new QVBoxLayout(content_);
    contentLayout_->setSpacing(0);
    contentLayout_->setContentsMargins(0, 0, 0, 10);

    listing_ = CourseListing::Build(data);
    made_ = QVector<QWidget*>(listing_.size(), nullptr);
    numberIndex_.clear();
    idIndex_.clear();
    searchTexts_ = QVector<QString>(listing_.size());
    rowCount_ = 0;
    WSegment* segment = nullptr;
    for (int i = 0; i < listing_.size(); ++i) {
        const ListedRow& entry = listing_.at(i);
        if (entry.item.IsSegment()) {
            // The segment's rows follow it up to the next segment.
            int end = i + 1;
            while (end < listing_.size() && !listing_.at(end).item.IsSegment()) ++end;
            segment = new WSegment(entry.item, this, i + 1, end, content_);
            contentLayout_->addWidget(segment);
            made_[i] = segment;
            continue;
        }
        numberIndex_.append(i);
        idIndex_.insert(entry.item.Id(), i);
        ++rowCount_;
        // Matching is a plain substring test on the lowered texts: "\n" keeps name and description apart.
        searchTexts_[i] = entry.item.Name().toLower() + QLatin1Char('\n') + entry.item.Desc().toLower();
        if (!segment) MakeRow(i);  // rows above the first segment are always in view
    }
    contentLayout_->addStretch();
    scroll_->setWidget(content_);
    show();
}

WContent* SCourse::MakeRow(int index) {
    if (made_.at(index)) return static_cast<WContent*>(made_.at(index));
    const ListedRow& entry = listing_.at(index);
    WExam* gate = entry.gate >= 0 ? static_cast<WExam*>(MakeRow(entry.gate)) : nullptr;
    auto* segment = entry.segment >= 0 ? static_cast<WSegment*>(made_.at(entry.segment)) : nullptr;
    QWidget* parent = segment ? segment->Body() : content_;
    WContent* row = nullptr;
    switch (entry.item.Kind()) {
    case ItemKind::Media:
        row = new WMedia(entry.item, entry.number, segment, gate, folder_, this, parent);
        break;
    case ItemKind::Text:
        row = new WText(entry.item, entry.number, segment, gate, folder_, this, parent);
        break;
    case ItemKind::Exam:
        row = new WExam(entry.item, entry.number, segment, gate, state_.IsPassed(entry.item), this, parent);
        break;
    }
    made_[index] = row;
    if (segment) {
        segment->InsertRow(row);
    } else {
        // Before the first segment: rows keep their order ahead of the segments and the stretch.
        int at = 0;
        for (int i = 0; i < index; ++i) at += made_.at(i) ? 1 : 0;
        contentLayout_->insertWidget(at, row);
    }
    return row;
}

void SCourse::MakeRows(WSegment* segment) {
    for (int i = segment->FirstIndex(); i < segment->EndIndex(); ++i) MakeRow(i);
}

bool SCourse::SearchRow(int index, const QString& text) {
    if (made_.at(index)) return static_cast<WContent*>(made_.at(index))->Search(text);
    if (text.isEmpty()) return true;
    const QString& texts = searchTexts_.at(index);
    const int split = texts.indexOf(QLatin1Char('\n'));
    return texts.leftRef(split).contains(text) || texts.midRef(split + 1).contains(text);
}

WContent* SCourse::Row(int number) {
    if (number < 1 || number > numberIndex_.size()) return nullptr;
    return MakeRow(numberIndex_.at(number - 1));
}

WContent* SCourse::RowById(const QByteArray& id) {
    const auto found = idIndex_.constFind(id);
    return found == idIndex_.constEnd() ? nullptr : MakeRow(*found);
}

WContent* SCourse::MadeRow(const QByteArray& id) const {
    const auto found = idIndex_.constFind(id);
    return found == idIndex_.constEnd() ? nullptr : static_cast<WContent*>(made_.at(*found));
}

QList<WContent*> SCourse::Rows() {
    QList<WContent*> out;
    for (int index : numberIndex_) out << MakeRow(index);
    return out;
}

QList<WSegment*> SCourse::Segments() const {
    return content_ ? content_->findChildren<WSegment*>(QString(), Qt::FindDirectChildrenOnly) : QList<WSegment*>();
}

void SCourse::Search(const QString& text) {
    if (!content_) return;
    for (WSearch* child : content_->findChildren<WSearch*>(QString(), Qt::FindDirectChildrenOnly)) child->Search(text);
}
