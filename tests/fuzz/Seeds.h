#pragma once
// Seed inputs for the fuzz targets, generated rather than downloaded: headers of every version
// (whole, cut short, damaged) and course documents that reach every reading rule.
#include <QByteArray>
#include <QList>

namespace FuzzSeeds {
QList<QByteArray> Headers();
// A course document input is three documents separated by NUL bytes: info, content array, user state.
QList<QByteArray> CourseDocuments();
}  // namespace FuzzSeeds
