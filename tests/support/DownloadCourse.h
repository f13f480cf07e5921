#pragma once
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include "model/CourseFiles.h"
#include "model/VexaHeader.h"
#include "support/VxServerProcess.h"

// A course for the download manager: its package and course rows in the current database (storage
// folder `folder`), media files of random payload made on demand, and helpers to put them on the
// local content server and compare what arrived. Identifiers are fixed; items are numbered.
struct DownloadCourse {
    QByteArray lid = QByteArray::fromHex("d1000000000000000000000a");
    QByteArray cid = QByteArray::fromHex("d1000000000000000000000c");
    QString token = QStringLiteral("00112233445566778899aabbccddeeff");
    QString folder;

    // The package and course rows; false when an insert failed.
    bool Store(const QString& storageFolder) {
        folder = storageFolder;
        QDir().mkpath(folder);
        QSqlQuery q;
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO packages (lid, user, info) VALUES (?, ?, ?)"));
        q.addBindValue(lid);
        q.addBindValue(QByteArray("{\"exams\":[]}"));
        q.addBindValue(QStringLiteral("{\"name\":\"Bundle\",\"token\":\"%1\"}").arg(token));
        if (!q.exec()) return false;
        q.prepare(
            QStringLiteral("INSERT OR REPLACE INTO courses (lid, cid, info, data, path, sync, last) "
                           "VALUES (?, ?, ?, ?, ?, 0, 1)"));
        q.addBindValue(lid);
        q.addBindValue(cid);
        q.addBindValue(QStringLiteral("{\"name\":\"Course\"}"));
        q.addBindValue(QByteArray("[]"));
        q.addBindValue(folder);
        return q.exec();
    }

    static QByteArray Item(int n) {
        QByteArray id = QByteArray::fromHex("d10000000000000000000000");
        id[10] = char((n >> 8) & 0xff);
        id[11] = char(n & 0xff);
        return id;
    }

    // A whole media file: a header of `version` and `payload` random bytes drawn from `seed`.
    static QByteArray MakeFile(const QByteArray& mid, qint64 payload, int version = 3, quint32 seed = 1) {
        QByteArray file = VexaHeader::Build(version, mid);
        const int header = file.size();
        file.resize(header + int(payload));
        QRandomGenerator random(seed);
        for (qint64 i = header; i < file.size(); ++i) file[int(i)] = char(random.generate() & 0xff);
        return file;
    }

    static QString FileName(const QByteArray& mid, bool low = false) { return CourseFiles::MediaFileName(mid, low); }
    QString LocalPath(const QByteArray& mid, bool low = false) const {
        return QDir(folder).filePath(FileName(mid, low));
    }
    void Serve(VxServerProcess& server, const QByteArray& mid, const QByteArray& file, bool low = false) const {
        server.PutMedia(lid, token, cid, FileName(mid, low), file);
    }
    // Writes the first `length` bytes of `file` as the local file (nothing when length < 0).
    bool PutLocal(const QByteArray& mid, const QByteArray& file, qint64 length, bool low = false) const {
        QFile::remove(LocalPath(mid, low));
        if (length < 0) return true;
        QFile f(LocalPath(mid, low));
        return f.open(QIODevice::WriteOnly) && f.write(file.left(int(length))) == length;
    }

    static QByteArray Sha(const QByteArray& bytes) {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    }
    // SHA-256 of a file read in steps; empty when it cannot be read.
    static QByteArray FileSha(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return QByteArray();
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!hash.addData(&f)) return QByteArray();
        return hash.result().toHex();
    }

    static int Rows() {
        QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM downloads"));
        return q.next() ? q.value(0).toInt() : -1;
    }
};
