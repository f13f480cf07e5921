#pragma once
// A heavy clip packed as one course item and served by a content server of its own, with the
// arguments that make vx_fetchhelper fetch it into a course folder: the fixture of the tests that run
// the fetch in a helper process they limit or kill.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "support/VxServerProcess.h"

class ServedClip {
public:
    // Makes the clip in `dir`, packs it, starts the server and puts the file there; empty, or what
    // went wrong.
    QString Prepare(const QString& dir);

    const QByteArray& Packed() const { return packed_; }
    qint64 PayloadSize() const;
    VxServerProcess& Server() { return *server_; }
    // Where the fetch writes the item in the course folder.
    QString ItemPath() const;

    static QString Helper();
    // The helper's arguments: `limit` bytes the file may hold (0: none), then `mode` when given.
    QStringList HelperArgs(qint64 limit, const QString& mode = QString()) const;

private:
    QString folder_;
    QByteArray packed_;
    std::unique_ptr<VxServerProcess> server_;
};
