#pragma once
// How a helper process that a test kills talks to it: one line a fact, flushed at once, so that what
// the test reads after a SIGKILL is exactly what had happened before it.
#include <QByteArray>
#include <QLatin1String>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <cstdio>

namespace helper {
inline void Say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A pragma of the open default database, or "?".
inline QByteArray Pragma(const char* name) {
    QSqlQuery q;
    if (!q.exec(QStringLiteral("PRAGMA ") + QLatin1String(name)) || !q.next()) return "?";
    return q.value(0).toByteArray();
}
}  // namespace helper
