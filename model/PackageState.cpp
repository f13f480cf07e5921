/*
 * Answers questions about passed exams from one JSON object and edits it in place. Nothing is
 * cached: each lookup reads the array again, so an added exam counts at once.
 */
#include "model/PackageState.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "model/CourseItem.h"
#include "model/Ids.h"
#include "model/JsonRead.h"

namespace {
const QString kExams = QStringLiteral("exams");
}

PackageState PackageState::Parse(const QByteArray& json) {
    return PackageState(JsonRead::ParseObject(json));
}

QStringList PackageState::Exams() const {
    QStringList out;
    for (const QJsonValue& v : JsonRead::Array(json_, kExams))
        if (v.isString()) out << v.toString();
    return out;
}

bool PackageState::IsPassed(const QByteArray& examId) const {
    // The comparison is case-sensitive, so an identifier listed in uppercase hexadecimal does not
    // match.
    return Exams().contains(Ids::ToHex(examId));
}

bool PackageState::IsPassed(const CourseItem& exam) const {
    return IsPassed(exam.Id());
}

void PackageState::AddPassed(const QByteArray& examId) {
    QJsonArray exams = JsonRead::Array(json_, kExams);
    exams.append(Ids::ToHex(examId));
    // The array is a copy; without this insert the object would keep the old list.
    json_.insert(kExams, exams);
}

QByteArray PackageState::ToJson() const {
    return QJsonDocument(json_).toJson(QJsonDocument::Compact);
}

void PackageState::KeepPassed(const PackageState& local, const QList<QByteArray>& pending) {
    // An identifier repeated in `pending` is added once, since the second round finds it passed.
    for (const QByteArray& exam : pending)
        if (local.IsPassed(exam) && !IsPassed(exam)) AddPassed(exam);
}
