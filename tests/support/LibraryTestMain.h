#pragma once
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "core/Database.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "ui/Theme.h"

// Every library test runs against a real database in a profile of its own: XDG_DATA_HOME points at a
// temporary folder before the application object exists, and the icon table is built as the window
// builds it.
#define VX_LIBRARY_TEST_MAIN(TestClass)                                   \
    int main(int argc, char** argv) {                                     \
        QTemporaryDir home;                                               \
        qputenv("XDG_DATA_HOME", home.path().toUtf8());                   \
        QApplication app(argc, argv);                                     \
        QCoreApplication::setApplicationName(QStringLiteral("VELDMARK")); \
        Resources::Init();                                                \
        if (!OpenDatabase()) return 1;                                    \
        Settings settings;                                                \
        settings.Load();                                                  \
        Theme::Build();                                                   \
        TestClass test;                                                   \
        return QTest::qExec(&test, argc, argv);                           \
    }
