#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The `info` document of a course: its title, its HTML description and its picture's name.
struct CourseInfo {
    QString name;
    QString desc;
    QString img;  // picture name as the document gives it; pass it through ImagePath before use
    QJsonObject json;

    static CourseInfo Read(const QJsonObject& object);
    static CourseInfo Parse(const QByteArray& json);  // text that is not an object gives an empty one
};
