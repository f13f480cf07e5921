#pragma once
#include <QDir>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <memory>

#include "core/Database.h"

// A fresh per-user data folder for one test: XDG_DATA_HOME points into a temporary directory and the
// default database connection is dropped, so the next OpenDatabase() starts from nothing.
class TestProfile {
public:
    TestProfile() : home_(std::make_unique<QTemporaryDir>()) {
        CloseDefaultConnection();
        qputenv("XDG_DATA_HOME", home_->path().toUtf8());
    }
    ~TestProfile() { CloseDefaultConnection(); }

    QString Folder() const { return DatabaseFolder(); }
    QString File(const QString& name) const { return QDir(Folder()).filePath(name); }
    QString Home() const { return home_->path(); }

    static void CloseDefaultConnection() {
        if (!QSqlDatabase::contains(QSqlDatabase::defaultConnection)) return;
        QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    }

private:
    std::unique_ptr<QTemporaryDir> home_;
};
