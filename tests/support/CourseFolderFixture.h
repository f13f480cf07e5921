/*
 * Supports import tests by writing a course folder as JSON files, running the command line tool in
 * a process of its own and turning the library tables into text. A test sets path, adjusts the
 * JSON members, calls Write and passes its arguments to RunVxtool. SnapshotLibrary reads through
 * the default Qt SQL connection, which the test must have opened beforehand.
 */
#pragma once
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// A publisher's course folder written by the test, and a way to run "vxtool import" on it.
struct CourseFolder {
    QString path;
    QJsonObject package{{"lid", "5f1e0c2a9b3d4e6f7a8b9c0d"},
                        {"token", "0123456789ABCDEF0123456789abcdef"},
                        {"info", QJsonObject{{"name", "Bundle"}}},
                        {"user", QJsonObject{{"exams", QJsonArray{}}}}};
    QJsonObject course{
        {"cid", "a1b2c3d4e5f60718293a4b5c"},
        {"info", QJsonObject{{"name", "Light and Shadow"}, {"desc", "<p>Ten lessons</p>"}, {"img", "cover.jpg"}}}};
    QJsonArray content;

    void Write() const {
        QDir().mkpath(path);
        Put("package.json", QJsonDocument(package).toJson());
        Put("course.json", QJsonDocument(course).toJson());
        Put("content.json", QJsonDocument(content).toJson());
    }
    // The name may hold subfolders, which are created first; an existing file is replaced whole.
    void Put(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path + "/" + name).absolutePath());
        QFile f(path + "/" + name);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
};

struct ToolRun {
    // Stays -1 when the tool crashed or did not finish, so it never passes for a normal exit with
    // 0.
    int code = -1;
    QString out, err;
};

inline ToolRun RunVxtool(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("VX_BINARY_DIR") + "/tools/vxtool/vxtool", args);
    ToolRun r;
    // Also reached when the program could not be started, with the same error text.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        r.err = "vxtool did not finish";
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Every row of the two tables an import writes, as text, to compare before and after.
inline QString SnapshotLibrary() {
    QStringList rows;
    QSqlQuery q;
    q.exec("SELECT hex(lid), user, info FROM packages ORDER BY lid");
    while (q.next()) rows << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
    q.exec("SELECT hex(lid), hex(cid), data, info, path, sync, last FROM courses ORDER BY lid, cid");
    while (q.next()) {
        QStringList cols;
        // The 7 must match the number of columns selected above. NULL is spelled out so that it
        // differs from an empty string.
        for (int i = 0; i < 7; ++i) cols << (q.value(i).isNull() ? "NULL" : q.value(i).toString());
        rows << cols.join("|");
    }
    return rows.join("\n");
}
