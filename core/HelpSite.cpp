/*
 * Builds help addresses from one shared base string, which SetBase must fill first.
 */
#include "core/HelpSite.h"

namespace {
QString g_base;
}

namespace HelpSite {

void SetBase(const QString& siteHost, const QString& language) {
    g_base = siteHost + QLatin1Char('/') + language.left(2).toLower();
}

QString Base() {
    return g_base;
}

// Base "a.b.c/en" gives "b.c": the 3 covers the slash and two letters, and qMax stops a negative
// length.
QString Home() {
    const int dot = g_base.indexOf(QLatin1Char('.'));
    const QString rest = g_base.mid(dot + 1);
    return rest.left(qMax(0, rest.size() - 3));
}

QString Url(const QString& path) {
    return QStringLiteral("https://") + g_base + path;
}

QString HelpUrl(const QString& anchor) {
    return Url(QStringLiteral("/player/help/") + anchor);
}

}  // namespace HelpSite
