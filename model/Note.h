#pragma once
#include <QByteArray>
#include <QString>

// One note of the learner's, pinned to an item and, in a lecture, to a moment of it.
struct Note {
    static constexpr qint64 kNoMoment = -1;  // a text page's or an exam's note

    qint64 id = 0;  // the row's; 0 before it is kept
    QByteArray item;
    qint64 at = kNoMoment;  // milliseconds into the item
    QString body;
    qint64 made = 0;     // milliseconds since 1970 UTC
    qint64 changed = 0;  // the same; equal to `made` until it is edited

    bool HasMoment() const { return at >= 0; }
    // mm:ss, or h:mm:ss from an hour on; empty without a moment.
    static QString Time(qint64 ms);
};
