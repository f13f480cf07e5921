/*
 * Sets up a course in a throwaway profile, with a database and a local content server, so that a
 * test can open and close its items against real media. Pack() has to run first, because
 * NewProfile() takes the listed sizes and the served files from the packed bytes. NewProfile() can
 * be called again for a clean start: it keeps those bytes and replaces the settings, server,
 * database and home folder. Both return an empty string on success and a short reason otherwise.
 * The static helpers at the end query the default database connection, so they need a profile to
 * be open.
 */
#pragma once
// A small course for the tests of opening and closing items, served by a content server of its own:
// a segment, lecture A, a text page, an online prerequisite exam and lecture B behind it. Both
// lectures are the same 12 s clip (ffmpeg's test source with a tone), packed under their own
// identifiers. The profile is a fresh database in a temporary XDG_DATA_HOME.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "core/Database.h"
#include "core/Settings.h"
#include "model/WatchedIntervals.h"
#include "support/VxServerProcess.h"

struct FlowCourse {
    // Identifiers are 12 bytes (24 hex digits) and differ only in the last byte, so each item
    // added needs an ending of its own.
    static QByteArray Lid() { return QByteArray::fromHex("7a00000000000000000000a1"); }
    static QByteArray Cid() { return QByteArray::fromHex("7a00000000000000000000c1"); }
    static QByteArray LectureA() { return QByteArray::fromHex("7a00000000000000000000e1"); }
    static QByteArray Text() { return QByteArray::fromHex("7a00000000000000000000e3"); }
    static QByteArray Exam() { return QByteArray::fromHex("7a00000000000000000000f1"); }
    static QByteArray Question() { return QByteArray::fromHex("7a00000000000000000000f2"); }
    static QByteArray LectureB() { return QByteArray::fromHex("7a00000000000000000000e2"); }
    static QString Token() { return QStringLiteral("00ff00ff00ff00ff00ff00ff00ff00ff"); }
    static constexpr int kSeconds = 12;

    // Holds the clip and the packed files for the life of the object, apart from the home folder
    // that each NewProfile() replaces.
    QTemporaryDir media;
    QByteArray packedA, packedB;
    // Declared before the settings and the server, so it is destroyed after them and the folder
    // outlasts both.
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<VxServerProcess> server;
    QString storage;
    // Caption tracks of lecture A on the download hosts, by language: none unless a test sets them.
    QList<QPair<QString, QByteArray>> captionsA;

    // The clip, packed once per lecture; empty, or what went wrong.
    QString Pack() {
        // Both lectures are packed from this one clip, so ffmpeg runs once per Pack().
        const QString mp4 = media.filePath(QStringLiteral("clip.mp4"));
        QProcess ff;
        ff.start(QStringLiteral("ffmpeg"),
                 {"-loglevel",
                  "error",
                  "-y",
                  "-f",
                  "lavfi",
                  "-i",
                  QStringLiteral("testsrc2=size=320x240:rate=25:duration=%1").arg(kSeconds),
                  "-f",
                  "lavfi",
                  "-i",
                  QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(kSeconds),
                  "-c:v",
                  "libx264",
                  "-preset",
                  "ultrafast",
                  "-pix_fmt",
                  "yuv420p",
                  "-c:a",
                  "aac",
                  "-shortest",
                  mp4});
        // waitForFinished() is also false when the program could not be started, so a missing
        // ffmpeg ends here just like a timeout or a non-zero exit code.
        if (!ff.waitForFinished(60000) || ff.exitCode() != 0) return QStringLiteral("ffmpeg failed");
        for (QByteArray* packed : {&packedA, &packedB}) {
            const QByteArray id = packed == &packedA ? LectureA() : LectureB();
            // Naming the output after the identifier keeps the second pack from overwriting the
            // first.
            const QString vexa = media.filePath(QString::fromLatin1(id.toHex()) + QStringLiteral(".vexa"));
            QProcess pack;
            // VX_BINARY_DIR must name the build folder. When it is unset the path begins at
            // /tools, the start fails and the check below reports it.
            pack.start(qEnvironmentVariable("VX_BINARY_DIR") + QStringLiteral("/tools/vxtool/vxtool"),
                       {"pack", mp4, QString::fromLatin1(id.toHex()), vexa});
            if (!pack.waitForFinished(60000) || pack.exitCode() != 0) return QStringLiteral("vxtool pack failed");
            QFile f(vexa);
            if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("no packed file");
            *packed = f.readAll();
        }
        return QString();
    }

    // Built from the members as they are at the time of the call: packed bytes and caption tracks
    // must be in place before NewProfile() stores the result.
    QJsonArray Content() const {
        auto lecture = [](const QByteArray& id, const QString& name, qint64 size) {
            return QJsonObject{{"type", "vid"},
                               {"_id", QString::fromLatin1(id.toHex())},
                               {"name", name},
                               {"stat", 1},
                               {"time", kSeconds * 1000},
                               {"size", QJsonArray{double(size), 0}},
                               {"cdn", QJsonArray{1, 0}}};
        };
        // The listed size is 184 bytes below the length of the served file: a packed file of
        // 500184 bytes is listed as 500000. Without Pack() the array is empty and the size would
        // come out as -184.
        QJsonObject lectureA = lecture(LectureA(), QStringLiteral("Lecture A"), packedA.size() - 184);
        // With no tracks the key is left out altogether instead of being an empty array.
        if (!captionsA.isEmpty()) {
            QJsonArray tracks;
            for (const auto& track : captionsA)
                tracks.append(QJsonObject{{"lang", track.first}, {"file", CaptionFile(track.first)}});
            lectureA.insert(QStringLiteral("captions"), tracks);
        }
        return QJsonArray{
            QJsonObject{{"type", "seg"}, {"_id", "7a00000000000000000000d1"}, {"name", "Lesson 1"}, {"stat", 1}},
            lectureA,
            QJsonObject{{"type", "txt"},
                        {"_id", QString::fromLatin1(Text().toHex())},
                        {"name", "Reading"},
                        {"stat", 1},
                        {"desc", "<p>Read <img src=\"/img/fig.png\"></p>"},
                        {"imgs", QJsonArray{"fig.png"}}},
            QJsonObject{{"type", "exm"},
                        {"_id", QString::fromLatin1(Exam().toHex())},
                        {"name", "Checkpoint"},
                        {"stat", 1},
                        {"exam", QJsonObject{{"preq", 1}, {"mark", 50}, {"online", 1}, {"time", 1}}},
                        {"items", QJsonArray{QJsonObject{{"_id", QString::fromLatin1(Question().toHex())},
                                                         {"desc", "Which?"},
                                                         {"opts", QJsonArray{"right", "wrong"}}}}}},
            lecture(LectureB(), QStringLiteral("Lecture B"), packedB.size() - 184),
        };
    }

    // A fresh profile holding the course (storage folder `path`, or one in the profile when empty),
    // and a server that has both lectures and answers the refresh without new documents.
    QString NewProfile(const QString& path = QString()) {
        // What uses the profile goes first: settings and server, then the database connection, and
        // last the folder beneath them.
        settings.reset();
        server.reset();
        if (QSqlDatabase::contains(QSqlDatabase::defaultConnection)) {
            // Passing false fetches the connection without opening it again. The handle is a
            // temporary that is gone by the end of this statement, as removeDatabase() requires
            // that nothing still holds the connection.
            QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
            QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
        }
        // The assignment deletes the previous home folder with its database file, which is why the
        // connection was closed above.
        home = std::make_unique<QTemporaryDir>();
        // Has to be set before OpenDatabase(), so that the database is created in the new folder.
        qputenv("XDG_DATA_HOME", home->path().toUtf8());
        if (!OpenDatabase()) return QStringLiteral("database did not open");
        settings = std::make_unique<Settings>();
        settings->Load();
        settings->SetLanguage(QStringLiteral("English"));
        // Only a null path selects the folder inside the profile. It is just a name here: nothing
        // in this method creates it.
        storage = path.isNull() ? home->filePath(QStringLiteral("course")) : path;
        QSqlQuery q;
        q.prepare(QStringLiteral("INSERT INTO packages (lid, user, info) VALUES (?, ?, ?)"));
        q.addBindValue(Lid());
        q.addBindValue(QByteArray("{\"exams\":[]}"));
        q.addBindValue(QStringLiteral("{\"name\":\"Pkg\",\"token\":\"%1\"}").arg(Token()));
        if (!q.exec()) return QStringLiteral("package row");
        q.prepare(QStringLiteral(
            "INSERT INTO courses (lid, cid, info, data, path, sync, last) VALUES (?, ?, ?, ?, ?, 0, 1)"));
        q.addBindValue(Lid());
        q.addBindValue(Cid());
        q.addBindValue(QStringLiteral("{\"name\":\"Flow\",\"img\":\"cover.png\"}"));
        // This is a snapshot: changing captionsA afterwards alters neither this row nor what the
        // server holds until the next NewProfile().
        q.addBindValue(QJsonDocument(Content()).toJson(QJsonDocument::Compact));
        q.addBindValue(storage);
        if (!q.exec()) return QStringLiteral("course row");
        server = std::make_unique<VxServerProcess>();
        if (!server->IsRunning()) return server->ErrorString();
        // The identifiers and token must match those in the rows above, and the file name is the
        // item's identifier in hex plus the extension.
        server->PutMedia(Lid(), Token(), Cid(), QString::fromLatin1(LectureA().toHex()) + QStringLiteral(".vexa"),
                         packedA);
        server->PutMedia(Lid(), Token(), Cid(), QString::fromLatin1(LectureB().toHex()) + QStringLiteral(".vexa"),
                         packedB);
        for (const auto& track : captionsA)
            server->PutMedia(Lid(), Token(), Cid(), CaptionFile(track.first), track.second);
        server->PutCourse(Lid(), Cid(), QJsonObject{{"lcn", QJsonObject{}}});
        return QString();
    }

    // Shared by Content() and NewProfile(), so the listed name and the served name agree: "en"
    // gives "a.en.vtt" in both.
    static QString CaptionFile(const QString& lang) { return QStringLiteral("a.%1.vtt").arg(lang); }

    // The stored resume second of an item, -1 when none is stored.
    static int StoredSecond(const QByteArray& id) {
        QSqlQuery q;
        q.prepare(QStringLiteral("SELECT num FROM metas WHERE id = ? AND key = 0"));
        q.addBindValue(id);
        q.exec();
        // A failed query has no row either, so it also gives -1, while a stored 0 stays distinct
        // from nothing stored.
        return q.next() ? q.value(0).toInt() : -1;
    }
    static void StoreSecond(const QByteArray& id, int second) {
        QSqlQuery q;
        // Writes under key 0, the same one StoredSecond() reads.
        q.prepare(QStringLiteral("REPLACE INTO metas (id, key, num) VALUES (?, 0, ?)"));
        q.addBindValue(id);
        q.addBindValue(second);
        q.exec();
    }
    // The bodies of the queued upload records (uploads table), oldest first.
    static QList<QByteArray> QueuedRecords() {
        // Stays empty both when nothing is queued and when the query fails.
        QList<QByteArray> out;
        QSqlQuery q(QStringLiteral("SELECT body FROM uploads ORDER BY id"));
        while (q.next()) out << q.value(0).toByteArray();
        return out;
    }
};
