/*
 * Imports one course folder into a player profile and copies its subtitle files along with it.
 * RunImport parses the options, opens the database of the given profile or the player's own, and
 * hands it to CourseImport. CopyCaptions runs only after that import has succeeded, since it
 * writes to the storage folder the import reports. Notes and the summary go to stdout, failures to
 * stderr; the exit code is 0 on success, 1 on a failure and 2 on wrong usage.
 */
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

#include "core/BuildProfile.h"
#include "core/Database.h"
#include "model/CaptionFiles.h"
#include "model/CourseImport.h"
#include "model/CourseItem.h"
#include "model/Ids.h"
#include "model/ImportFolder.h"
#include "model/JsonRead.h"
#include "tools/vxtool/Captions.h"
#include "tools/vxtool/Command.h"

// vxtool import: the player's own course import (CourseImport) run on a profile from a terminal.
namespace {
const char* const kConnection = "vxtool-import";

// Returns 1 so that a caller can print and leave in one statement, as in "return Fail(...)"; wrong
// usage does not come through here, because it exits with 2.
int Fail(const QString& message) {
    QTextStream(stderr) << "vxtool import: " << message << "\n";
    return 1;
}

// Walks the tree depth first and appends to the caller's list, so the media items come out in
// content order. A segment is entered but not listed itself; unknown items and those of another
// kind are dropped.
void MediaItems(const QJsonArray& elements, QList<CourseItem>& items) {
    for (const QJsonValue& v : elements) {
        const QJsonObject object = v.toObject();
        const CourseItem item = CourseItem::Read(object);
        if (item.IsSegment()) MediaItems(JsonRead::Array(object, QStringLiteral("items")), items);
        else if (item.IsKnown() && item.Kind() == ItemKind::Media) items << item;
    }
}

// The caption tracks the content names, from the folder's "captions" sub-folder to the storage
// folder's: the named WebVTT file, or a SubRip file of the same name but ".srt", converted. A track
// without a file or that the reader refuses is named and left out (the player asks the download hosts
// for it). The number of tracks copied; -1 when one could not be written.
int CopyCaptions(const QString& courseFolder, const QString& storage, QTextStream& out) {
    QFile contentFile(QDir(courseFolder).filePath(QStringLiteral("content.json")));
    // Without a readable content.json there are no track names to follow, which counts as nothing
    // copied and not as the write failure that -1 stands for.
    if (!contentFile.open(QIODevice::ReadOnly)) return 0;
    QList<CourseItem> items;
    MediaItems(JsonRead::ParseArray(contentFile.readAll()), items);
    int copied = 0;
    for (const CourseItem& item : items) {
        for (const CaptionTrackRef& track : item.Captions()) {
            const QString vtt = QDir(courseFolder).filePath(QStringLiteral("captions/") + track.file);
            // Swaps the last four characters, so "captions/en.vtt" becomes "captions/en.srt"; this
            // relies on the track name ending in a four-character extension.
            const QString srt = vtt.left(vtt.size() - 4) + QStringLiteral(".srt");
            // The WebVTT file wins when both are present. The SubRip name is a fallback not yet
            // checked, hence the second existence test below.
            const QString source = QFileInfo::exists(vtt) ? vtt : srt;
            if (!QFileInfo::exists(source)) {
                out << "note: caption track " << track.file << " is not in captions/; the player fetches it\n";
                continue;
            }
            QByteArray bytes;
            int cues = 0;
            bool converted = false;
            if (const QString failure = VxtoolCaptions::Read(source, &bytes, &cues, &converted); !failure.isEmpty()) {
                out << "note: caption track left out: " << failure << "\n";
                continue;
            }
            const QString target = CaptionFiles::TrackPath(storage, track.file);
            // QSaveFile does not create folders, so the target's folder has to exist before the
            // open.
            QDir().mkpath(QFileInfo(target).absolutePath());
            QSaveFile file(target);
            // QSaveFile replaces the target only in commit(), so a failed write leaves an earlier
            // copy of the track as it was. Tracks written before the failure stay in place.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) return -1;
            ++copied;
        }
    }
    return copied;
}

int RunImport(const QStringList& args) {
    QCommandLineParser parser;
    // The third argument, the value's name, is what makes the parser expect a value after the
    // option. The descriptions stay empty because the usage text below is written by hand.
    const QCommandLineOption profileOption(QStringLiteral("profile"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption storageOption(QStringLiteral("storage"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption lastOption(QStringLiteral("last"), QString(), QStringLiteral("MS"));
    parser.addOptions({profileOption, storageOption, lastOption});
    // parse() skips the first entry as the program name, so one is put in front. Unlike process()
    // it reports an error by returning false, which leaves the exit code to this function.
    if (!parser.parse(QStringList{QStringLiteral("vxtool import")} + args) ||
        parser.positionalArguments().size() != 1) {
        QTextStream(stderr) << "usage: vxtool import [--profile DIR] [--storage DIR] [--last MS] COURSE_FOLDER\n";
        return 2;
    }
    // Stays null unless --last is given, which keeps "--last 0" apart from no option at all.
    QVariant lastArgument;
    if (parser.isSet(lastOption)) {
        bool ok = false;
        const qint64 ms = parser.value(lastOption).toLongLong(&ok);
        // "0" passes, while "12s" fails the conversion and "--last=-5" fails the range test.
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
        // A connection name of its own keeps this database apart from Qt's default connection,
        // which the other branch uses.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(kConnection));
        db.setDatabaseName(file);
        if (!db.open()) return Fail(file + QStringLiteral(": cannot open: ") + db.lastError().text());
    } else {
        // Qt builds per-application folders from this name, so it is set before the profile folder
        // is asked for and the database opened.
        QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
        profile = DatabaseFolder();
        if (!OpenDatabase(LearnerFile::Leave) || DatabaseUnreadable())
            return Fail(profile + QStringLiteral("/vx5.db: cannot open the player database"));
        // Without a name this fetches the default connection, so it has to come after
        // OpenDatabase.
        db = QSqlDatabase::database();
    }

    CourseImport import(db, profile);
    // Storage folder and time are handed over before Run, and only when given; otherwise
    // CourseImport keeps its own defaults.
    if (parser.isSet(storageOption)) import.SetStorage(parser.value(storageOption));
    if (!lastArgument.isNull()) import.SetLast(lastArgument.toLongLong());
    if (import.Run(parser.positionalArguments().first()) != CourseImport::Fault::None) return Fail(import.Error());

    QTextStream out(stdout);
    const int tracks = CopyCaptions(parser.positionalArguments().first(), import.StorageFolder(), out);
    // The course itself has already been imported here, so this exit code 1 concerns the caption
    // tracks alone.
    if (tracks < 0) return Fail(import.StorageFolder() + QStringLiteral("/captions: cannot write"));
    for (const QString& name : import.MissingPictures())
        out << "note: picture " << name << " is not in data/; the player fetches it from the server\n";
    out << (import.Updated() ? "updated" : "imported") << " course " << Ids::ToHex(import.Cid()) << " of package "
        << Ids::ToHex(import.Lid()) << ": " << import.ListedRows() << " rows listed, " << import.CopiedPictures()
        << " pictures, " << import.CopiedMediaFiles() << " media files and " << tracks << " caption tracks copied to "
        << import.StorageFolder() << "\n";
    return 0;
}

const Command::Registration registration{"import", "import [--profile DIR] [--storage DIR] [--last MS] COURSE_FOLDER",
                                         RunImport};
}  // namespace
