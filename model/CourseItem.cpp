#include "model/CourseItem.h"

#include "model/Ids.h"
#include "model/JsonRead.h"

#include <QJsonArray>

namespace {
const QString kType = QStringLiteral("type");
const QString kId = QStringLiteral("_id");
const QString kName = QStringLiteral("name");
const QString kDesc = QStringLiteral("desc");
const QString kStat = QStringLiteral("stat");
const QString kTime = QStringLiteral("time");
const QString kImg = QStringLiteral("img");
const QString kImgs = QStringLiteral("imgs");
const QString kItems = QStringLiteral("items");
const QString kSize = QStringLiteral("size");
const QString kCdn = QStringLiteral("cdn");
const QString kText = QStringLiteral("text");
const QString kExam = QStringLiteral("exam");
const QString kOpts = QStringLiteral("opts");
}  // namespace

CourseItem CourseItem::Read(const QJsonObject& object) {
    using namespace JsonRead;
    CourseItem item;
    item.json = object;
    item.type = String(object, kType);
    item.id = Ids::FromHex(String(object, kId));
    item.name = String(object, kName);
    item.desc = String(object, kDesc);
    item.stat = Int(object, kStat);
    item.time = Int(object, kTime);
    item.img = String(object, kImg);
    for (const QJsonValue& v : Array(object, kImgs)) item.imgs << ToString(v);
    if (!item.IsKnown() || item.IsSegment()) return item;

    const QJsonArray nested = Array(object, kItems);
    switch (item.Kind()) {
    case ItemKind::Media: {
        const QJsonArray size = Array(object, kSize);
        const QJsonArray cdn = Array(object, kCdn);
        for (int i = 0; i < 2; ++i) {
            item.size[i] = ToInt64(size.at(i));
            item.cdn[i] = ToInt(cdn.at(i));
        }
        item.cdnCount = cdn.size();
        for (const QJsonValue& v : nested) {
            const QJsonObject o = ToObject(v);
            item.chapters.append({String(o, kName), Int(o, kTime)});
        }
        break;
    }
    case ItemKind::Text:
        item.text = String(object, kText);
        break;
    case ItemKind::Exam: {
        const QJsonObject rules = Object(object, kExam);
        item.exam.mark = Int(rules, QStringLiteral("mark"));
        item.exam.time = Int(rules, kTime);
        item.exam.wait = Int(rules, QStringLiteral("wait"));
        item.exam.preq = Int(rules, QStringLiteral("preq"));
        item.exam.online = Int(rules, QStringLiteral("online"));
        for (const QJsonValue& v : nested) {
            const QJsonObject o = ToObject(v);
            Question q;
            q.id = Ids::FromHex(String(o, kId));
            q.desc = String(o, kDesc);
            q.img = String(o, kImg);
            q.hasImg = o.contains(kImg);
            for (const QJsonValue& opt : Array(o, kOpts)) q.opts << ToString(opt);
            item.questions.append(q);
        }
        break;
    }
    }
    return item;
}

bool CourseItem::IsKnown() const {
    // Compared case-sensitively: "Vid" is not a video.
    static const char* const codes[] = {"seg", "vid", "aud", "txt", "dls", "exm"};
    for (const char* code : codes)
        if (type == QLatin1String(code)) return true;
    return false;
}

bool CourseItem::IsSegment() const {
    return type == QLatin1String("seg");
}

ItemKind CourseItem::Kind() const {
    if (type == QLatin1String("txt") || type == QLatin1String("dls")) return ItemKind::Text;
    if (type == QLatin1String("exm")) return ItemKind::Exam;
    return ItemKind::Media;
}

bool CourseItem::IsListed() const {
    if (!IsKnown() || stat == 0) return false;
    return IsSegment() || Kind() != ItemKind::Media || HasHosts();
}

QString CourseItem::HexId() const {
    return Ids::ToHex(id);
}

qint64 CourseItem::Seconds() const {
    if (!IsKnown() || IsSegment()) return 0;
    switch (Kind()) {
    case ItemKind::Media: return time / 1000;            // milliseconds
    case ItemKind::Text: return qint64(time) * 60;       // minutes of reading
    case ItemKind::Exam: return qint64(exam.time) * 60;  // the exam's own minutes, not the item's
    }
    return 0;
}
