#pragma once
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "app/Startup.h"
#include "core/Database.h"
#include "core/Resources.h"
#include "core/Settings.h"

// A start as the program makes it, on a fresh profile: XDG_DATA_HOME in a temporary folder before the
// application object exists, the resources and the style sheet, the database and the settings record.
#define VX_SHELL_TEST_MAIN(TestClass)                   \
    int main(int argc, char** argv) {                   \
        QTemporaryDir home;                             \
        if (!home.isValid()) return 2;                  \
        qputenv("XDG_DATA_HOME", home.path().toUtf8()); \
        QApplication app(argc, argv);                   \
        Resources::Init();                              \
        Startup::ApplyTheme();                          \
        if (!OpenDatabase()) return 3;                  \
        Settings settings;                              \
        settings.Load();                                \
        TestClass test;                                 \
        return QTest::qExec(&test, argc, argv);         \
    }
