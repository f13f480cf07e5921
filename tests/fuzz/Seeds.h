#pragma once
// Seed inputs for the fuzz targets, generated rather than downloaded: headers of every version
// (whole, cut short, damaged), course documents that reach every reading rule, picture and media
// file names, and replies of the API endpoint (refresh, update check, exam permission).
#include <QByteArray>
#include <QList>

namespace FuzzSeeds {
QList<QByteArray> Headers();
// A course document input is three documents separated by NUL bytes: info, content array, user state.
QList<QByteArray> CourseDocuments();
// A picture name input is one byte (odd: the rest is raw UTF-16, even: UTF-8) and the name.
QList<QByteArray> PictureNames();
QList<QByteArray> RefreshReplies();
QList<QByteArray> UpdateReplies();
// A permission input is the exam's retake wait in minutes (4 bytes, big-endian) and the "x-wait" value.
QList<QByteArray> PermissionReplies();
// Caption files: WebVTT and SubRip with every form of timing, markup, entity and cue setting the reader
// takes, and the faults it names.
QList<QByteArray> CaptionFiles();

// The inputs of earlier findings, kept as files in tests/fuzz/regressions/<target>/ (empty when none).
QList<QByteArray> Regressions(const QString& folder, const QString& target);
}  // namespace FuzzSeeds
