/*
 * Turns one element of the content array into a CourseItem. Read fills the fields common to every
 * type, then those of the item's kind, so the fields of other kinds keep their defaults. The
 * predicates work from the stored type, `stat` and host count at each call. Kind answers Media for
 * whatever is not text or exam, so IsKnown and IsSegment have to be asked before it.
 */
#include "model/CourseItem.h"

#include <QJsonArray>
#include <algorithm>

#include "model/CaptionFiles.h"
#include "model/Ids.h"
#include "model/JsonRead.h"

namespace {
const QString kType = QStringLiteral("type");
const QString kId = QStringLiteral("_id");
const QString kName = QStringLiteral("name");
const QString kDesc = QStringLiteral("desc");
const QString kStat = QStringLiteral("stat");
// One key with three units: milliseconds on a media item, seconds on a chapter, minutes on a text
// item or in an exam's rules.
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
    item.json_ = object;
    item.type_ = String(object, kType);
    item.id_ = Ids::FromHex(String(object, kId));
    item.name_ = String(object, kName);
    item.desc_ = String(object, kDesc);
    item.stat_ = Int(object, kStat);
    item.time_ = Int(object, kTime);
    item.img_ = String(object, kImg);
    for (const QJsonValue& v : Array(object, kImgs)) item.imgs_ << ToString(v);
    // Has to come before the switch, where Kind() would treat a segment or an unknown type as
    // media.
    if (!item.IsKnown() || item.IsSegment()) return item;

    const QJsonArray nested = Array(object, kItems);
    switch (item.Kind()) {
    case ItemKind::Media: {
        const QJsonArray size = Array(object, kSize);
        const QJsonArray cdn = Array(object, kCdn);
        // QJsonArray::at gives an undefined value past the end, so arrays shorter than two need no
        // check. Index 1 is the low-complexity variant.
        for (int i = 0; i < 2; ++i) {
            item.size_[i] = ToInt64(size.at(i));
            item.cdn_[i] = ToInt(cdn.at(i));
        }
        // The full length of the array, although only the first two entries are kept; HasHosts()
        // needs just the count.
        item.cdnCount_ = cdn.size();
        for (const QJsonValue& v : nested) {
            const QJsonObject o = ToObject(v);
            item.chapters_.append({String(o, kName), Int(o, kTime)});
        }
        for (const QJsonValue& v : Array(object, QStringLiteral("captions"))) {
            const QJsonObject o = ToObject(v);
            const CaptionTrackRef track{String(o, QStringLiteral("lang")), String(o, QStringLiteral("file"))};
            // Checked before the search for duplicates, so a rejected track does not use up its
            // language: an "en" with an unsafe file name followed by a good "en" keeps the second.
            if (!CaptionFiles::IsLanguage(track.lang) || !CaptionFiles::IsSafeName(track.file)) continue;
            const bool listed = std::any_of(item.captions_.cbegin(), item.captions_.cend(),
                                            [&track](const CaptionTrackRef& t) { return t.lang == track.lang; });
            if (!listed) item.captions_.append(track);
        }
        break;
    }
    case ItemKind::Text:
        item.text_ = String(object, kText);
        break;
    case ItemKind::Exam: {
        const QJsonObject rules = Object(object, kExam);
        item.exam_.mark = Int(rules, QStringLiteral("mark"));
        // Minutes of an attempt: below zero an attempt would never end, and seconds of more than
        // about 35 000 years would not fit the countdown's int. A week is longer than any exam.
        item.exam_.time = std::clamp(Int(rules, kTime), 0, ExamRules::kLongestMinutes);
        item.exam_.wait = Int(rules, QStringLiteral("wait"));
        item.exam_.preq = Int(rules, QStringLiteral("preq"));
        item.exam_.online = Int(rules, QStringLiteral("online"));
        // `items` holds the questions of an exam, while for media the same key holds chapters.
        for (const QJsonValue& v : nested) {
            const QJsonObject o = ToObject(v);
            Question q;
            q.id = Ids::FromHex(String(o, kId));
            q.desc = String(o, kDesc);
            q.img = String(o, kImg);
            // True as soon as the key is present, even if its value is empty or not a string.
            q.hasImg = o.contains(kImg);
            for (const QJsonValue& opt : Array(o, kOpts)) q.opts << ToString(opt);
            item.questions_.append(q);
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
        if (type_ == QLatin1String(code)) return true;
    return false;
}

bool CourseItem::IsSegment() const {
    return type_ == QLatin1String("seg");
}

ItemKind CourseItem::Kind() const {
    if (type_ == QLatin1String("txt") || type_ == QLatin1String("dls")) return ItemKind::Text;
    if (type_ == QLatin1String("exm")) return ItemKind::Exam;
    return ItemKind::Media;
}

bool CourseItem::IsListed() const {
    // An item with `stat` 0 is hidden whatever its type. Past this line a segment is always listed
    // and a media item needs at least one host: "vid" with an empty `cdn` is left out, "txt" is
    // not.
    if (!IsKnown() || stat_ == 0) return false;
    return IsSegment() || Kind() != ItemKind::Media || HasHosts();
}

QString CourseItem::HexId() const {
    return Ids::ToHex(id_);
}

// Whole seconds, with fractions cut off: a media time of 90500 gives 90, a text time of 3 gives
// 180.
qint64 CourseItem::Seconds() const {
    if (!IsKnown() || IsSegment()) return 0;
    switch (Kind()) {
    case ItemKind::Media:
        return time_ / 1000;  // milliseconds
    case ItemKind::Text:
        // Widened before multiplying, since 40000000 minutes would already overflow an int as
        // seconds.
        return qint64(time_) * 60;  // minutes of reading
    case ItemKind::Exam:
        return qint64(exam_.time) * 60;  // the exam's own minutes, not the item's
    }
    return 0;
}
