#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// Adds a publisher's course folder (docs/course-folder.md) to a profile, or updates the course when
// the profile has it already. The one import of the program: the courses list's "Add Course…", a
// folder dropped on the window, a folder on the command line and `vxtool import` all come here.
// Everything is read and checked first, files are copied next and the rows change in one transaction
// last, so a failure at any step leaves the database as it was.
// Runs on the thread that owns the database connection (the GUI thread in the player).
class CourseImport {
public:
    enum class Fault {
        None,
        NotCourse,  // no such folder, or none of the three documents in it
        Malformed,  // a document is missing, unreadable or breaks the format's rules
        Storage,    // the storage folder cannot be made or a file cannot be copied
        Database,   // a statement failed; the transaction was rolled back
    };

    // profile: the folder of the database, under which new courses get their storage folder.
    CourseImport(QSqlDatabase db, const QString& profile);

    void SetStorage(const QString& folder) { storageOption_ = folder; }  // default: kept or under the profile
    void SetLast(qint64 ms) { lastOption_ = ms; }                        // default: now for a new course

    Fault Run(const QString& folder);

    // After Run: the message naming the file and the fault (empty on success), and what was done.
    const QString& Error() const { return error_; }
    bool Updated() const { return updated_; }
    const QByteArray& Lid() const { return lid_; }
    const QByteArray& Cid() const { return cid_; }
    const QString& StorageFolder() const { return storage_; }
    int ListedRows() const { return listed_; }
    int CopiedPictures() const { return pictures_; }
    int CopiedMediaFiles() const { return media_; }
    const QStringList& MissingPictures() const { return missing_; }

private:
    Fault Fail(Fault fault, const QString& message);

    QSqlDatabase db_;
    QString profile_;
    QString storageOption_;
    QVariant lastOption_;

    QString error_;
    bool updated_ = false;
    QByteArray lid_, cid_;
    QString storage_;
    int listed_ = 0, pictures_ = 0, media_ = 0;
    QStringList missing_;
};
