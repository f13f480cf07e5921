/*
 * Keeps one number per exam in the default database connection; reading and writing must address
 * the same id and key 0 to meet.
 */
#include "model/ExamMetas.h"

#include <QSqlQuery>
#include <QVariant>

namespace ExamMetas {

qint64 WaitStart(const QByteArray& examId) {
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT num FROM metas WHERE id=? AND key=0"));
    q.addBindValue(examId);
    // A stored 0 reads the same as no row.
    if (!q.exec() || !q.next()) return 0;
    return q.value(0).toLongLong();
}

void SetWaitStart(const QByteArray& examId, qint64 start) {
    QSqlQuery q;
    q.prepare(QStringLiteral("REPLACE INTO metas (id, key, num) VALUES (?, 0, ?)"));
    q.addBindValue(examId);
    q.addBindValue(start);
    q.exec();
}

}  // namespace ExamMetas
