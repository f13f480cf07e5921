#include "core/LearnerTables.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QString>

void CreateLearnerTables(QSqlDatabase& db, const QString& schema) {
    CreateInSchema(
        db, schema,
        {
            // at: milliseconds into the item, or -1 for a note pinned to the item without a moment
            "CREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY AUTOINCREMENT, lid BLOB, cid BLOB, mid BLOB, "
            "at INTEGER, body TEXT, made INTEGER, changed INTEGER)",
            "CREATE INDEX IF NOT EXISTS notes_item ON notes (lid, cid, mid, at)",
            // spans: the merged watched stretches as pairs of milliseconds; length: the item's duration
            "CREATE TABLE IF NOT EXISTS watched (lid BLOB, cid BLOB, mid BLOB, spans BLOB, length INTEGER, "
            "PRIMARY KEY (lid, cid, mid))",
            // mid: the item last played; rate: the stored speed in hundredths, 0 when none is stored; done: the
            // completion per mille as last worked out, -1 before (the courses list reads it without the documents)
            "CREATE TABLE IF NOT EXISTS places (lid BLOB, cid BLOB, mid BLOB, rate INTEGER, done INTEGER, "
            "PRIMARY KEY (lid, cid))",
        });
}

void CreateInSchema(QSqlDatabase& db, const QString& schema, const QList<const char*>& statements) {
    QSqlQuery q(db);
    const QString prefix = schema + QLatin1Char('.');
    for (const char* s : statements) {
        QString statement = QString::fromLatin1(s);
        statement.replace(QRegularExpression(QStringLiteral("^(CREATE (?:VIRTUAL )?(?:TABLE|INDEX) IF NOT EXISTS )")),
                          QStringLiteral("\\1") + prefix);
        q.exec(statement);
    }
}
