#pragma once
// Kill tests: runs a writer of ours (a helper process driving the program's own code) and kills it
// with SIGKILL at a random moment once it has begun its work, then looks at what it left behind
// through a database connection of the test's own.
//
//   KillRun kill(16);                                   // the random moments follow this seed
//   const QByteArray said = kill.During(helper, args, home, 150, &error);
//   QCOMPARE(KillRun::Integrity(dbFile), QStringLiteral("ok"));
//
// A helper says its first line ("db <path> <journal> <sync>") once it has opened the database and
// one line after each piece of work that has returned; work has begun once the second line is there.
// Every wait is bounded. Methods are for the thread that made the object.
#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariantList>

class KillRun {
public:
    explicit KillRun(quint32 seed) : random_(seed) {}

    // Starts `program args` with XDG_DATA_HOME = home, waits until it has said two lines (at most
    // 20 s), lets it work 1 to maxMs ms more and kills it. Everything it said; empty with *error set
    // when it never got going.
    QByteArray During(const QString& program, const QStringList& args, const QString& home, int maxMs, QString* error);

    // The rows of one query on the database file, through a connection of our own (not the helper's).
    static QList<QVariantList> Rows(const QString& file, const QString& sql);
    // SQLite's "PRAGMA integrity_check" answer: "ok" for a sound file.
    static QString Integrity(const QString& file);

private:
    QRandomGenerator random_;
};
