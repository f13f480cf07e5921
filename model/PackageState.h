#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

class CourseItem;

// The `user` document of a package: which exams the user has passed. The whole object is kept so
// that writing it back never drops members this program does not read.
class PackageState {
public:
    PackageState() = default;
    explicit PackageState(const QJsonObject& object) : json_(object) {}
    static PackageState Parse(const QByteArray& json);  // text that is not an object gives an empty one

    // The string elements of `exams`: hexadecimal identifiers of passed exams.
    QStringList Exams() const;
    bool IsPassed(const CourseItem& exam) const;
    bool IsPassed(const QByteArray& examId) const;
    // Appends the identifier (lowercase hexadecimal), also when it is listed already.
    void AddPassed(const QByteArray& examId);
    // A state the server sent, merged with what this machine knows: an exam that `local` has passed
    // and whose result record is still waiting to be sent (`pending`) stays passed; the server's word
    // holds for every other exam.
    void KeepPassed(const PackageState& local, const QList<QByteArray>& pending);

    const QJsonObject& Json() const { return json_; }
    QByteArray ToJson() const;  // compact

private:
    QJsonObject json_;
};
