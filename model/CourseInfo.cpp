/*
 * Picks the title, description and picture name out of a course's info object and keeps the whole
 * object beside them for its other fields.
 */
#include "model/CourseInfo.h"

#include "model/JsonRead.h"

CourseInfo CourseInfo::Read(const QJsonObject& object) {
    CourseInfo info;
    info.name = JsonRead::String(object, QStringLiteral("name"));
    info.desc = JsonRead::String(object, QStringLiteral("desc"));
    info.img = JsonRead::String(object, QStringLiteral("img"));
    info.json = object;
    return info;
}

CourseInfo CourseInfo::Parse(const QByteArray& json) {
    return Read(JsonRead::ParseObject(json));
}
