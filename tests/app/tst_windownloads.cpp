// The download list in the window: the courses list's button leads to it and its back button returns,
// "Add to Download List" of a media row queues the open course's file, opening that item in the player
// takes it from the manager (which is idle when the call returns) and closing the item gives it back.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "app/CourseSession.h"
#include "app/DownloadFlow.h"
#include "app/Startup.h"
#include "app/Win.h"
#include "core/Database.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "library/SCourse.h"
#include "library/SCourses.h"
#include "library/SDownloads.h"
#include "library/WDownload.h"
#include "library/WMedia.h"
#include "library/WSide.h"
#include "support/DownloadCourse.h"
#include "support/VxServerProcess.h"
#include "ui/BButton.h"

// One profile in a temporary folder serves the whole run. Members are destroyed in reverse order,
// so settings_ goes before the folder that home_ removes from disk.
class TestWinDownloads : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<Settings> settings_;

private slots:
    void initTestCase() {
        Resources::Init();
        Startup::ApplyTheme();
        home_ = std::make_unique<QTemporaryDir>();
        // Has to come before OpenDatabase, which finds the profile through this variable. Set
        // later, the test would open the database of whoever runs it.
        qputenv("XDG_DATA_HOME", home_->path().toUtf8());
        QVERIFY(OpenDatabase());
        settings_ = std::make_unique<Settings>();
        settings_->Load();
        // The menu entry is compared by its English text further down, so the language is fixed
        // whatever Load found.
        settings_->SetLanguage(QStringLiteral("English"));
    }

    void queueFromTheMenuAndHandOverToThePlayer() {
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        DownloadCourse course;
        QVERIFY(course.Store(home_->filePath(QStringLiteral("course"))));
        const QByteArray mid = DownloadCourse::Item(1);
        const QByteArray file = DownloadCourse::MakeFile(mid, 400000, 3, 5);
        const QJsonArray data{QJsonObject{{"type", "aud"},
                                          {"_id", QString::fromLatin1(mid.toHex())},
                                          {"name", "Audio lecture"},
                                          {"stat", 1},
                                          {"time", 30000},
                                          {"size", QJsonArray{400000, 0}},
                                          {"cdn", QJsonArray{1, 0}}}};
        // Replaces the course's contents with one audio item. Its _id is the hex form of mid and
        // its size is the 400000 passed to MakeFile, which the queue's row is compared with later.
        // An UPDATE that matches no row still succeeds, so the course must be stored by now.
        QSqlQuery q;
        q.prepare(QStringLiteral("UPDATE courses SET data = ? WHERE lid = ? AND cid = ?"));
        q.addBindValue(QJsonDocument(data).toJson(QJsonDocument::Compact));
        q.addBindValue(course.lid);
        q.addBindValue(course.cid);
        QVERIFY(q.exec());
        course.Serve(server, mid, file);
        server.PutCourse(course.lid, course.cid, QJsonObject{{"lcn", QJsonObject{}}});
        // Slowed down so that the transfer can be caught halfway: the checks below need more than
        // 20000 bytes on disk while the worker is still busy.
        QVERIFY(server.SetRules({VxFault::SlowDownloads(100000)}));

        Win win;
        SDownloads* page = win.Downloads()->Page();
        QVERIFY(page);
        // Passes for a hidden page too. It fails only when the page is visible without its notice.
        QVERIFY(page->OffNotice()->isVisible() || !page->isVisible());
        // The courses list's button shows the real page; its back button returns to the list.
        win.SidePanel()->CoursesPage()->DownloadsButton()->click();
        QVERIFY(page->isVisible());
        QVERIFY(!win.SidePanel()->CoursesPage()->isVisible());
        page->BackButton()->click();
        QVERIFY(!page->isVisible());
        QVERIFY(win.SidePanel()->CoursesPage()->isVisible());

        win.Session()->OpenCourse(course.lid, course.cid);
        QTRY_VERIFY_WITH_TIMEOUT(win.Session()->CourseOpen() && win.SidePanel()->isEnabled(), 20000);
        auto* row = qobject_cast<WMedia*>(win.SidePanel()->CoursePage()->Row(1));
        QVERIFY(row);
        QMenu* menu = row->BuildMenu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Add to Download List"));
        menu->actions().first()->trigger();
        delete menu;
        // Checked without waiting, so the menu action has to queue the file before trigger
        // returns.
        QCOMPARE(page->Rows().size(), 1);
        QCOMPARE(page->Queue()->Rows().first().cid, course.cid);
        QCOMPARE(page->Queue()->Rows().first().mid, mid);
        QCOMPARE(page->Queue()->Rows().first().size, qint64(400000));

        page->SetSchedule(0, 24);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(course.LocalPath(mid)).size() > 20000, 10000);
        QVERIFY(page->Queue()->Worker()->Busy());
        win.Session()->OpenItem(row->Id());
        // Returned only once the manager let go of the file.
        QVERIFY(!page->Queue()->Worker()->Busy());
        QVERIFY(page->Queue()->Paused());
        // Closing the item must lift the pause at once. The slow rule is cleared afterwards, so
        // the remaining bytes arrive well within the 20 s limit.
        win.Session()->CloseItem(false, false);
        QVERIFY(!page->Queue()->Paused());
        QVERIFY(server.ClearRules());
        QTRY_VERIFY_WITH_TIMEOUT(page->Rows().isEmpty(), 20000);
        // The hash covers the whole file, so a gap or a damaged stretch left by the change of
        // hands at the halfway point would show here.
        QCOMPARE(DownloadCourse::FileSha(course.LocalPath(mid)), DownloadCourse::Sha(file));
        QCOMPARE(DownloadCourse::Rows(), 0);
        win.close();
    }
};

QTEST_MAIN(TestWinDownloads)
#include "tst_windownloads.moc"
