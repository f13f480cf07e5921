#include "core/BuildProfile.h"
#include "core/Database.h"
#include "model/CourseListing.h"
#include "model/Ids.h"
#include "tools/vxtool/Command.h"
#include "tools/vxtool/ImportFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>

// vxtool import: adds a course from a publisher's course folder to a profile's database, or updates
// it. Everything is checked before the first write; the database rows change in one transaction, so
// a failure leaves no half course behind.
namespace {
const char* const kConnection = "vxtool-import";

QByteArray Compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }
QByteArray Compact(const QJsonArray& a) { return QJsonDocument(a).toJson(QJsonDocument::Compact); }

struct Existing {
    bool course = false;
    QString path;
    QVariant last;
    bool package = false;
    bool packageHasUser = false;
};

bool Lookup(QSqlDatabase& db, const ImportFolder& in, Existing& out, QString& error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT user FROM packages WHERE lid = ?"));
    q.addBindValue(in.lid);
    if (!q.exec()) {
        error = QStringLiteral("cannot read the packages table: ") + q.lastError().text();
        return false;
    }
    if (q.next()) {
        out.package = true;
        out.packageHasUser = !q.value(0).isNull() && !q.value(0).toByteArray().isEmpty();
    }
    q.prepare(QStringLiteral("SELECT path, last FROM courses WHERE lid = ? AND cid = ?"));
    q.addBindValue(in.lid);
    q.addBindValue(in.cid);
    if (!q.exec()) {
        error = QStringLiteral("cannot read the courses table: ") + q.lastError().text();
        return false;
    }
    if (q.next()) {
        out.course = true;
        out.path = q.value(0).toString();
        out.last = q.value(1);
    }
    return true;
}

// Replaces dst with a copy of src; QFile::copy writes a temporary file and renames it, so a failed
// copy never leaves a short media file that the player would take for a partial download.
bool CopyFile(const QString& src, const QString& dst, bool skipSameSize, int& copied, QString& error) {
    const QFileInfo from(src), to(dst);
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath()) return true;
    if (skipSameSize && to.exists() && to.size() == from.size()) return true;
    if (to.exists() && !QFile::remove(dst)) {
        error = dst + QStringLiteral(": cannot replace");
        return false;
    }
    if (!QFile::copy(src, dst)) {
        error = dst + QStringLiteral(": cannot copy from ") + src;
        return false;
    }
    ++copied;
    return true;
}

bool Write(QSqlDatabase& db, const ImportFolder& in, const Existing& old, const QString& storage,
           const QVariant& last, QString& error) {
    if (!db.transaction()) {
        error = QStringLiteral("cannot start a transaction: ") + db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    auto run = [&q, &error](const QVariantList& values) {
        for (const QVariant& v : values) q.addBindValue(v);
        if (q.exec()) return true;
        error = q.lastError().text();
        return false;
    };
    const QByteArray packageInfo = Compact(in.packageInfo);
    const QByteArray course = Compact(in.courseInfo);
    const QByteArray content = Compact(in.content);
    bool ok = true;
    if (!old.package) {
        q.prepare(QStringLiteral("INSERT INTO packages (lid, user, info) VALUES (?, ?, ?)"));
        ok = run({in.lid, Compact(in.user), QString::fromUtf8(packageInfo)});
    } else if (!old.packageHasUser) {
        q.prepare(QStringLiteral("UPDATE packages SET user = ?, info = ? WHERE lid = ?"));
        ok = run({Compact(in.user), QString::fromUtf8(packageInfo), in.lid});
    } else {
        // The user's passed exams are theirs: a re-import only brings new package information.
        q.prepare(QStringLiteral("UPDATE packages SET info = ? WHERE lid = ?"));
        ok = run({QString::fromUtf8(packageInfo), in.lid});
    }
    if (ok && !old.course) {
        q.prepare(QStringLiteral(
            "INSERT INTO courses (lid, cid, data, info, path, sync, last) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        ok = run({in.lid, in.cid, content, QString::fromUtf8(course), storage, in.sync, last});
    } else if (ok) {
        q.prepare(QStringLiteral(
            "UPDATE courses SET data = ?, info = ?, path = ?, sync = ?, last = ? WHERE lid = ? AND cid = ?"));
        ok = run({content, QString::fromUtf8(course), storage, in.sync, last, in.lid, in.cid});
    }
    if (ok && db.commit()) return true;
    if (error.isEmpty()) error = db.lastError().text();
    db.rollback();
    error = QStringLiteral("database write failed, nothing imported: ") + error;
    return false;
}

int Fail(const QString& message) {
    QTextStream(stderr) << "vxtool import: " << message << "\n";
    return 1;
}

int RunImport(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption profileOption(QStringLiteral("profile"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption storageOption(QStringLiteral("storage"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption lastOption(QStringLiteral("last"), QString(), QStringLiteral("MS"));
    parser.addOptions({profileOption, storageOption, lastOption});
    if (!parser.parse(QStringList{QStringLiteral("vxtool import")} + args) || parser.positionalArguments().size() != 1) {
        QTextStream(stderr) << "usage: vxtool import [--profile DIR] [--storage DIR] [--last MS] COURSE_FOLDER\n";
        return 2;
    }
    QVariant lastArgument;
    if (parser.isSet(lastOption)) {
        bool ok = false;
        const qint64 ms = parser.value(lastOption).toLongLong(&ok);
        if (!ok || ms < 0) return Fail(QStringLiteral("--last must be milliseconds since 1970"));
        lastArgument = ms;
    }

    ImportFolder in;
    QString error;
    if (!in.Read(parser.positionalArguments().first(), error)) return Fail(error);

    QSqlDatabase db;
    QString profile;
    if (parser.isSet(profileOption)) {
        profile = QDir(parser.value(profileOption)).absolutePath();
        const QString file = QDir(profile).filePath(QStringLiteral("vx5.db"));
        // Only the player creates a database; a typing mistake must not leave a stray one behind.
        if (!QFileInfo(file).isFile()) return Fail(file + QStringLiteral(": no player database"));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(kConnection));
        db.setDatabaseName(file);
        if (!db.open()) return Fail(file + QStringLiteral(": cannot open: ") + db.lastError().text());
    } else {
        QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
        profile = DatabaseFolder();
        if (!OpenDatabase() || DatabaseUnreadable())
            return Fail(profile + QStringLiteral("/vx5.db: cannot open the player database"));
        db = QSqlDatabase::database();
    }

    Existing old;
    if (!Lookup(db, in, old, error)) return Fail(error);
    const QString lidHex = Ids::ToHex(in.lid), cidHex = Ids::ToHex(in.cid);
    QString storage;
    if (parser.isSet(storageOption)) storage = parser.value(storageOption);
    else if (old.course && !old.path.isEmpty()) storage = old.path;  // keep a location the user chose
    else storage = QDir(profile).filePath(QStringLiteral("courses/") + lidHex + QLatin1Char('/') + cidHex);
    storage = QDir::cleanPath(QDir(storage).absolutePath());
    if (!QDir().mkpath(storage + QStringLiteral("/data")))
        return Fail(storage + QStringLiteral(": cannot create the storage folder"));

    QTextStream out(stdout);
    int pictures = 0, media = 0;
    for (const QString& name : in.pictures) {
        const QString src = in.folder + QStringLiteral("/data/") + name;
        if (!QFileInfo(src).isFile()) {
            out << "note: picture " << name << " is not in data/; the player fetches it from the server\n";
            continue;
        }
        if (!CopyFile(src, storage + QStringLiteral("/data/") + name, false, pictures, error)) return Fail(error);
    }
    for (const QString& name : in.mediaFiles) {
        const QString src = in.folder + QStringLiteral("/media/") + name;
        if (QFileInfo(src).isFile() && !CopyFile(src, storage + QLatin1Char('/') + name, true, media, error))
            return Fail(error);
    }

    QVariant last = lastArgument;
    if (!parser.isSet(lastOption)) last = old.course ? old.last : QVariant(QDateTime::currentMSecsSinceEpoch());
    if (!Write(db, in, old, storage, last, error)) return Fail(error);

    int listed = 0;
    for (const ListedRow& row : CourseListing::Build(in.content))
        if (!row.item.IsSegment()) ++listed;
    out << (old.course ? "updated" : "imported") << " course " << cidHex << " of package " << lidHex << ": "
        << listed << " rows listed, " << pictures << " pictures and " << media << " media files copied to "
        << storage << "\n";
    return 0;
}

const Command::Registration registration{
    "import", "import [--profile DIR] [--storage DIR] [--last MS] COURSE_FOLDER", RunImport};
}  // namespace
