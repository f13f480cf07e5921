#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

#include "core/BuildProfile.h"
#include "core/Database.h"
#include "model/CourseImport.h"
#include "model/Ids.h"
#include "model/ImportFolder.h"
#include "tools/vxtool/Command.h"

// vxtool import: the player's own course import (CourseImport) run on a profile from a terminal.
namespace {
const char* const kConnection = "vxtool-import";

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
    if (!parser.parse(QStringList{QStringLiteral("vxtool import")} + args) ||
        parser.positionalArguments().size() != 1) {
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

    QSqlDatabase db;
    QString profile;
    if (parser.isSet(profileOption)) {
        profile = QDir(parser.value(profileOption)).absolutePath();
        const QString file = QDir(profile).filePath(QStringLiteral("vx5.db"));
        // Only the player creates a database; a typing mistake must not leave a stray one behind.
        if (!QFileInfo(file).isFile()) {
            // A faulty folder is still named first: it is what the publisher most needs to hear about.
            ImportFolder check;
            QString error;
            if (!check.Read(parser.positionalArguments().first(), error)) return Fail(error);
            return Fail(file + QStringLiteral(": no player database"));
        }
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

    CourseImport import(db, profile);
    if (parser.isSet(storageOption)) import.SetStorage(parser.value(storageOption));
    if (!lastArgument.isNull()) import.SetLast(lastArgument.toLongLong());
    if (import.Run(parser.positionalArguments().first()) != CourseImport::Fault::None) return Fail(import.Error());

    QTextStream out(stdout);
    for (const QString& name : import.MissingPictures())
        out << "note: picture " << name << " is not in data/; the player fetches it from the server\n";
    out << (import.Updated() ? "updated" : "imported") << " course " << Ids::ToHex(import.Cid()) << " of package "
        << Ids::ToHex(import.Lid()) << ": " << import.ListedRows() << " rows listed, " << import.CopiedPictures()
        << " pictures and " << import.CopiedMediaFiles() << " media files copied to " << import.StorageFolder() << "\n";
    return 0;
}

const Command::Registration registration{"import", "import [--profile DIR] [--storage DIR] [--last MS] COURSE_FOLDER",
                                         RunImport};
}  // namespace
