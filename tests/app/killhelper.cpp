// The victim of tst_killwrites: writes through the program's own code until it is killed, and says on
// stdout (one line, flushed, after each write has returned) what it has written.
//
//   vx_killhelper settings             Settings::StoreInt of three keys, the value counting up
//   vx_killhelper metas                the resume-position statement for ten items, counting up
//   vx_killhelper notes                LearnerStore: note n kept, then edited, then the item's watched
//                                      stretches grown to n seconds, n counting up
//   vx_killhelper upload PORT CAFILE FIRST
//                                      ServerSync::PostUpload every 10 ms through the local server,
//                                      numbering the records from FIRST
//   vx_killhelper resend PORT CAFILE   ServerSync::SendPendingUploads, as the next start does; exits
//                                      once the uploads table is empty (or after 20 s)
//
// XDG_DATA_HOME decides where the database lives. The first line is "db <path> <journal> <sync>".
#include <QCoreApplication>
#include <QFile>
#include <QNetworkProxy>
#include <QSqlQuery>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QVariant>
#include <cstdio>

#include "app/ServerSync.h"
#include "core/Database.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "model/ApiRecords.h"
#include "model/LearnerStore.h"
#include "support/HelperSay.h"

using helper::Pragma;
using helper::Say;

namespace {
const QByteArray kLid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");
const QByteArray kCid = QByteArray::fromHex("c1c2c3c4c5c6c7c8c9cacbcc");

bool ReachServer(const QString& port, const QString& caFile) {
    QFile ca(caFile);
    if (!ca.open(QIODevice::ReadOnly)) return false;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificate(QSslCertificate(ca.readAll()));
    QSslConfiguration::setDefaultConfiguration(tls);
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port.toUShort()));
    return true;
}

// The record of upload number n: a watched-intervals body whose item identifier carries n.
QByteArray Body(quint32 n) {
    QByteArray item(8, '\x5e');
    for (int shift = 24; shift >= 0; shift -= 8) item.append(char((n >> shift) & 0xff));
    return ApiRecords::WatchedBody(item, {{qint16(0), qint16(n % 100)}});
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VELDMARK"));
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (!OpenDatabase()) return 3;
    Say("db " + QFile::encodeName(DatabaseFolder() + QStringLiteral("/vx5.db")) + ' ' + Pragma("journal_mode") + ' ' +
        Pragma("synchronous"));
    Say("learner " + QFile::encodeName(DatabaseFolder() + QStringLiteral("/learner.db")) + ' ' +
        Pragma("learner.journal_mode") + ' ' + Pragma("learner.synchronous"));

    if (mode == QLatin1String("settings")) {
        Settings settings;
        settings.Load();
        for (int i = settings.pgain + 1;; ++i) {
            settings.StoreInt(SettingsKeys::pgain, i);
            settings.StoreInt(SettingsKeys::prate, i);
            settings.StoreInt(SettingsKeys::dltill, i);
            Say("stored " + QByteArray::number(i));
        }
    }
    if (mode == QLatin1String("metas")) {
        QSqlQuery read(QStringLiteral("SELECT max(num) FROM metas"));
        int i = read.next() ? read.value(0).toInt() : 0;
        read.finish();
        for (++i;; ++i) {
            for (int item = 0; item < 10; ++item) {
                QSqlQuery q;
                q.prepare(QStringLiteral("REPLACE INTO metas (id, key, num) VALUES (?, 0, ?)"));
                q.addBindValue(QByteArray(11, '\x7a') + char(item));
                q.addBindValue(i);
                q.exec();
            }
            Say("stored " + QByteArray::number(i));
        }
    }
    if (mode == QLatin1String("notes")) {
        const QByteArray item(12, '\x6e');
        QSqlQuery read(QStringLiteral("SELECT count(*) FROM notes"));
        int i = read.next() ? read.value(0).toInt() : 0;
        read.finish();
        for (++i;; ++i) {
            Note note;
            note.item = item;
            note.at = qint64(i) * 1000;
            note.body = QStringLiteral("note %1").arg(i);
            note.made = note.changed = i;
            const qint64 id = LearnerStore::AddNote(kLid, kCid, note);
            if (id == 0 || !LearnerStore::EditNote(id, QStringLiteral("note %1 kept").arg(i), i + 1)) return 5;
            WatchedSpans spans(3600000);
            spans.Add(0, qint64(i) * 1000);
            if (!LearnerStore::SetItemWatched(kLid, kCid, item, spans)) return 6;
            Say("stored " + QByteArray::number(i));
        }
    }
    if (mode != QLatin1String("upload") && mode != QLatin1String("resend")) return 2;
    if (!ReachServer(args.value(2), args.value(3))) return 4;

    ServerSync sync;
    QObject::connect(&sync, &ServerSync::UploadSent, [](qint64 id) { Say("sent " + QByteArray::number(id)); });
    if (mode == QLatin1String("resend")) {
        sync.SendPendingUploads();
        QTimer poll;
        int waited = 0;
        QObject::connect(&poll, &QTimer::timeout, [&waited] {
            QSqlQuery q(QStringLiteral("SELECT count(*) FROM uploads"));
            if ((q.next() && q.value(0).toInt() == 0) || (waited += 50) > 20000) QCoreApplication::exit(0);
        });
        poll.start(50);
        return app.exec();
    }

    // Numbers start where the test says, so that every record of the whole test differs.
    quint32 next = args.value(4).toUInt();
    QTimer post;
    QObject::connect(&post, &QTimer::timeout, [&sync, &next] {
        const quint32 n = next++;
        sync.PostUpload(kLid, kCid, -1, Body(n), false);
        Say("queued " + QByteArray::number(n));
    });
    post.start(10);
    return app.exec();
}
