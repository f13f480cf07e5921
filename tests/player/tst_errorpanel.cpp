/*
 * Checks the error panel against a table of error kinds: the text, icon, buttons and help link it
 * shows for a kind, a code and an optional message. The setup installs an English translator and
 * registers the test object as the handler for https links, so a click on the help button ends up
 * in a list instead of a browser. Each widget test then builds its own host and panel, shows an
 * error and reads the panel's widgets or clicks them. The translator and the list of opened links
 * are shared by the tests, so a test that changes or reads them depends on what ran before it.
 */
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "app/Startup.h"
#include "core/BuildProfile.h"
#include "core/ErrorKinds.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "player/MError.h"
#include "support/TestProfile.h"

namespace {
// Plain int copies of the flags, so that a table row can pass them in an int column and join them
// with |, as in kRetry | kRedownload.
constexpr int kRetry = ErrorView::Retry;
constexpr int kRedownload = ErrorView::Redownload;
constexpr int kExam = ErrorView::GoToExam;
}  // namespace

// QtTest runs the private slots in the order they are declared and feeds each X from its X_data.
// OpenUrl is a public slot and so is not taken for a test.
class TestErrorPanel : public QObject {
    Q_OBJECT
public slots:
    // Receives the links the panel opens instead of the system's browser.
    void OpenUrl(const QUrl& url) { opened_ << url; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void table_data();
    void table();
    void kindZeroHides();
    void boxIsCentred();
    void actionButtons();
    void helpLink_data();
    void helpLink();
    void updateOffer();
    void everyTextTranslated_data();
    void everyTextTranslated();

private:
    void ShowIn(MError& panel, QWidget& host);

    std::unique_ptr<TestProfile> profile_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<QTranslator> english_;
    // Grows with each opened link and is not emptied between tests: a test that counts links
    // clears it just before its click.
    QList<QUrl> opened_;
};

void TestErrorPanel::initTestCase() {
    profile_ = std::make_unique<TestProfile>();
    QVERIFY(OpenDatabase());
    settings_ = std::make_unique<Settings>();
    settings_->plang = QStringLiteral("English");
    Resources::Init();
    // The help site base comes with the language; its translator is replaced by one we own.
    delete Startup::InstallLanguage(*settings_);
    // Kept as a member because installing a translator does not take ownership, and because
    // everyTextTranslated takes it out and puts it back.
    english_ = std::make_unique<QTranslator>();
    QVERIFY(english_->load(QStringLiteral(":/qm/English")));
    QCoreApplication::installTranslator(english_.get());
    // Qt calls the handler by its name, so the string must match a slot of this class that takes a
    // QUrl.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "OpenUrl");
}

// The handler points at this object, so it is dropped before the object goes away.
void TestErrorPanel::cleanupTestCase() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// Gives the host a fixed 900x600, which the numbers in boxIsCentred rely on. Showing the host
// would also show a child that is not hidden explicitly, so the panel stays invisible here only
// because it hid itself.
void TestErrorPanel::ShowIn(MError& panel, QWidget& host) {
    host.resize(900, 600);
    panel.setGeometry(host.rect());
    host.show();
}

// Columns with a rule: buttons is a set of flags, an empty help means that the help button is
// hidden, and anchor is compared only when help is set. In these rows the foot is expected exactly
// when there is a button or a help caption to put in it.
void TestErrorPanel::table_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("foot");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("anchor");

    const QString red = QStringLiteral(":/img/error.svg");
    const QString amber = QStringLiteral(":/img/errory.svg");
    const QString update = QStringLiteral("Download New Version");
    QTest::newRow("1 new version") << 1 << 0 << QString() << "A new version of the app is available." << amber << true
                                   << 0 << update << "../#p1";
    // The code goes into both the text and the anchor: 5 gives "Network error 5" and errors#net5.
    QTest::newRow("3 network 5") << 3 << 5 << QString() << "Network error 5 occurred while connecting to the server."
                                 << red << true << 0 << "Network Help"
                                 << "errors#net5";
    QTest::newRow("4 audio") << 4 << 2 << QString() << "Error2 in playing audio." << red << true << 0 << "Help"
                             << "settings#aud-err";
    QTest::newRow("5 prerequisite") << 5 << 0 << QString() << "You have not passed the prerequisite test for this part."
                                    << red << true << kExam << QString() << QString();
    QTest::newRow("11 open") << 11 << 2 << QString() << "Error 2 occured while openning the file." << red << true
                             << kRetry << "Help"
                             << "errors#fopen";
    QTest::newRow("12 short header") << 12 << 99 << QString() << "Error 99 occured while reading the file." << red
                                     << true << kRetry << "Help"
                                     << "errors#fread";
    QTest::newRow("13 write") << 13 << 28 << QString() << "Error 28 occured while writing the file." << red << true
                              << kRetry << "Help"
                              << "errors#fwrite";
    // Here the message is an argument, the drive, and the code is the number of megabytes. The
    // left-to-right mark after the drive is part of the expected text.
    QTest::newRow("14 space") << 14 << 12 << QStringLiteral("D:/\u200E")
                              << QStringLiteral("Free up at least 12 MB of space on drive D:/\u200E.") << red << true
                              << kRetry << "Help"
                              << "errors#fspace";
    // The drive itself contains %2. If the drive were filled in first by chained arg() calls, the
    // next call would replace that %2 too; the expected text keeps it as it stands.
    QTest::newRow("14 drive text with a marker")
        << 14 << 3 << QStringLiteral("/media/%2/\u200E")
        << QStringLiteral("Free up at least 3 MB of space on drive /media/%2/\u200E.") << red << true << kRetry
        << "Help"
        << "errors#fspace";
    QTest::newRow("15 parse") << 15 << 0 << QString()
                              << "An error accured while processing the file, if it happens again, delete the file "
                                 "and download it again."
                              << red << true << (kRetry | kRedownload) << "Help"
                              << "errors#fparse";
    QTest::newRow("18 refresh failed") << 18 << 7 << QString()
                                       << "The course could not be updated (network error 7). The stored course data "
                                          "is shown and may be out of date."
                                       << amber << true << 0 << "Network Help"
                                       << "errors#net7";
    QTest::newRow("503 without message") << 503 << 0 << QString() << "Unknown error 503-0 occured." << red << false << 0
                                         << QString() << QString();
    // For this kind a message takes the place of the whole text, while the row above, without one,
    // falls back to the kind and code.
    QTest::newRow("503 with message") << 503 << 0 << QStringLiteral("Service down for maintenance")
                                      << "Service down for maintenance" << red << false << 0 << QString() << QString();
    QTest::newRow("message that looks like markup")
        << 502 << 0 << QStringLiteral("<b>Bad gateway</b>") << "<b>Bad gateway</b>" << red << false << 0 << QString()
        << QString();
    QTest::newRow("550 unsupported") << 550 << 0 << QString()
                                     << "This version of the app is no longer supported, please download and instal "
                                        "the new version."
                                     << red << true << 0 << update << "../#p1";
    QTest::newRow("580 unknown file") << 580 << 0 << QString()
                                      << "This file is not uploaded or removed from the server by the publisher." << red
                                      << false << 0 << QString() << QString();
    QTest::newRow("581 newer app") << 581 << 0 << QString()
                                   << "This file requires a newer version of the app to be played." << red << true << 0
                                   << update << "../#p1";
    QTest::newRow("582 incomplete") << 582 << 0 << QString() << "This file is not completely uploaded yet." << red
                                    << false << 0 << QString() << QString();
    QTest::newRow("600 container") << 600 << 0 << QString() << "Error 600-0 occured while playing the file." << red
                                   << true << (kRetry | kRedownload) << QString() << QString();
    // A negative code brings no second dash: 612 with -22 reads 612-22, just as 600 with 0 reads
    // 600-0.
    QTest::newRow("612 code -22") << 612 << -22 << QString() << "Error 612-22 occured while playing the file." << red
                                  << true << (kRetry | kRedownload) << QString() << QString();
    QTest::newRow("706 next packet") << 706 << -5 << QString() << "Error 706-5 occured while playing the file." << red
                                     << true << (kRetry | kRedownload) << QString() << QString();
    // A kind below zero is shown as an unknown error with its sign kept, and does not hide the
    // panel as kind 0 does.
    QTest::newRow("negative kind") << -3 << 1 << QString() << "Unknown error -3-1 occured." << red << false << 0
                                   << QString() << QString();
}

void TestErrorPanel::table() {
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, text);
    QFETCH(QString, icon);
    QFETCH(bool, foot);
    QFETCH(int, buttons);
    QFETCH(QString, help);
    QFETCH(QString, anchor);

    // The host is declared before the panel so that the panel is destroyed first. The other way
    // round, the host would delete a child that lives on the stack.
    QWidget host;
    MError panel(&host);
    ShowIn(panel, host);
    QVERIFY(!panel.isVisible());
    // Everything switched on first, so that nothing of an earlier error may stay behind.
    panel.ShowError(15, 0, QString());
    // Kind 15 brings Retry, Redownload and Help, kind 1 the update caption, and kind 5 the exam
    // button without Help. The row's own error therefore has to switch off the exam button and,
    // where needed, bring Help back.
    panel.ShowError(1, 0, QString());
    panel.ShowError(5, 0, QString());
    panel.ShowError(kind, code, message);

    QVERIFY(panel.isVisible());
    QCOMPARE(panel.Message()->text(), text);
    // text() returns the same string whatever the format, so only this check shows that the <b> of
    // the markup row appears as characters and not as bold.
    QCOMPARE(panel.Message()->textFormat(), Qt::PlainText);
    QCOMPARE(panel.IconSource(), icon);
    // isVisibleTo(&panel) is also false when a parent between the widget and the panel is hidden,
    // so true means the whole chain up to the panel is shown.
    QCOMPARE(panel.Foot()->isVisibleTo(&panel), foot);
    QCOMPARE(panel.RetryButton()->isVisibleTo(&panel), bool(buttons & kRetry));
    QCOMPARE(panel.RedownloadButton()->isVisibleTo(&panel), bool(buttons & kRedownload));
    QCOMPARE(panel.ExamButton()->isVisibleTo(&panel), bool(buttons & kExam));
    QCOMPARE(panel.HelpButton()->isVisibleTo(&panel), !help.isEmpty());
    if (!help.isEmpty()) {
        QCOMPARE(panel.HelpButton()->text(), help);
        QCOMPARE(panel.HelpAnchor(), anchor);
    }
}

// Kind 0 hides the panel and ignores its message: the label still holds the text of the network
// error and not "stopped".
void TestErrorPanel::kindZeroHides() {
    QWidget host;
    MError panel(&host);
    ShowIn(panel, host);
    panel.ShowError(3, 5, QString());
    QVERIFY(panel.isVisible());
    panel.ShowError(0, 0, QStringLiteral("stopped"));
    QVERIFY(!panel.isVisible());
    QCOMPARE(panel.Message()->text(), QStringLiteral("Network error 5 occurred while connecting to the server."));
}

void TestErrorPanel::boxIsCentred() {
    QWidget host;
    MError panel(&host);
    ShowIn(panel, host);
    panel.ShowError(15, 0, QString());
    // Applies the layout at once; otherwise the geometry read below could still be the one from
    // before it ran.
    panel.layout()->activate();
    QWidget* box = panel.Message()->parentWidget();
    // Centred in 900x600: (900 - 350) / 2 = 275 and (600 - 210) / 2 = 195.
    QCOMPARE(box->geometry(), QRect(275, 195, 350, 210));
    // The strip's one-pixel gaps are the separators between the buttons.
    const QRect retry = panel.RetryButton()->geometry();
    const QRect redownload = panel.RedownloadButton()->geometry();
    // QRect::right() is the last pixel inside, left + width - 1, so the extra - 1 leaves the
    // pixels between the two. With Redownload ending at pixel 99 and Retry starting at 101, 101 -
    // 99 - 1 = 1. Redownload has to stand on the left.
    QCOMPARE(retry.left() - redownload.right() - 1, 1);
    QVERIFY(!panel.Icon()->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(panel.Icon()->pixmap(Qt::ReturnByValue).size(), QSize(80, 80));
}

void TestErrorPanel::actionButtons() {
    QWidget host;
    MError panel(&host);
    ShowIn(panel, host);
    QSignalSpy retry(&panel, &MError::RetryClicked);
    QSignalSpy redownload(&panel, &MError::RedownloadClicked);
    QSignalSpy exam(&panel, &MError::ExamClicked);

    panel.ShowError(15, 0, QString());
    QTest::mouseClick(panel.RedownloadButton(), Qt::LeftButton);
    QCOMPARE(redownload.count(), 1);
    QCOMPARE(retry.count(), 0);
    QTest::mouseClick(panel.RetryButton(), Qt::LeftButton);
    QCOMPARE(retry.count(), 1);

    panel.ShowError(5, 0, QString());
    QTest::mouseClick(panel.ExamButton(), Qt::LeftButton);
    // The spies are not cleared, so the counts run on from the clicks above: Retry and Redownload
    // still at 1 show that the exam click emitted neither.
    QCOMPARE(exam.count(), 1);
    QCOMPARE(retry.count(), 1);
    QCOMPARE(redownload.count(), 1);
    // Holds because no earlier test opens a link. helpLink leaves its last one in the list, so it
    // has to stay declared after this test.
    QVERIFY(opened_.isEmpty());
}

void TestErrorPanel::helpLink_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("path");
    QTest::newRow("network") << 3 << 5 << "/en/player/help/errors#net5";
    QTest::newRow("space") << 14 << 1 << "/en/player/help/errors#fspace";
    // The relative anchor is appended as it is, and the URL is compared with its ../ unresolved.
    QTest::newRow("update") << 550 << 0 << "/en/player/help/../#p1";
}

void TestErrorPanel::helpLink() {
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(QString, path);
    QWidget host;
    MError panel(&host);
    ShowIn(panel, host);
    // The anchor of an earlier error must not be the one that opens.
    panel.ShowError(4, 1, QString());
    panel.ShowError(kind, code, QString());
    opened_.clear();
    QTest::mouseClick(panel.HelpButton(), Qt::LeftButton);
    QCOMPARE(opened_.size(), 1);
    QCOMPARE(opened_[0].toString(), QStringLiteral("https://") + QString::fromUtf8(kBuild.siteHost) + path);
}

// An update offered outside the table's kinds has the table's button: the same words, the same page, and
// no action button left from the error before.
void TestErrorPanel::updateOffer() {
    QWidget host;
    MError panel(&host);
    ShowIn(panel, host);
    // Leaves Retry, Redownload and a different help caption on the panel, so the checks below show
    // that the offer replaces all three.
    panel.ShowError(15, 0, QString());
    panel.ShowUpdateOffer(QStringLiteral("Version 6 is out."));
    QCOMPARE(panel.Message()->text(), QStringLiteral("Version 6 is out."));
    QVERIFY(!panel.RetryButton()->isVisibleTo(&panel));
    QVERIFY(!panel.RedownloadButton()->isVisibleTo(&panel));
    QVERIFY(panel.HelpButton()->isVisibleTo(&panel));
    QCOMPARE(panel.HelpButton()->text(), QStringLiteral("Download New Version"));
    QCOMPARE(panel.HelpButton()->text(), ErrorKinds::Describe(1, 0, QString()).helpCaption);
    opened_.clear();
    QTest::mouseClick(panel.HelpButton(), Qt::LeftButton);
    QCOMPARE(opened_.size(), 1);
    QCOMPARE(opened_[0].toString(), QStringLiteral("https://") + QString::fromUtf8(kBuild.siteHost) +
                                        QStringLiteral("/en/player/help/../#p1"));
}

// The row name is also the name of the translation file to load from :/qm/.
void TestErrorPanel::everyTextTranslated_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"English", "Farsi", "Arabic", "Kurdi"}) QTest::newRow(language) << language;
}

void TestErrorPanel::everyTextTranslated() {
    QFETCH(QString, language);
    const int kinds[] = {1, 3, 4, 5, 11, 12, 13, 14, 15, 18, 550, 580, 581, 582, 612, 503};
    // Without a translator Describe returns the source strings, which are collected as keys to
    // compare each language with.
    QCoreApplication::removeTranslator(english_.get());
    QList<ErrorView> keys;
    // Entry i belongs to kinds[i], and the code is 1 here and in the loop below, so the two
    // results differ only by the translation.
    for (int kind : kinds) keys << ErrorKinds::Describe(kind, 1, QString());

    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/qm/") + language));
    QCoreApplication::installTranslator(&translator);
    for (int i = 0; i < int(std::size(kinds)); ++i) {
        const ErrorView shown = ErrorKinds::Describe(kinds[i], 1, QString());
        // A string missing from the language would come back as its key and so be equal to it.
        QVERIFY2(shown.text != keys[i].text, qPrintable(keys[i].text));
        // Looks for the code 1 in both strings, so a translation that lost the place for the
        // number, or gained one, fails. In kinds such as 3 the code is the only 1 to find.
        QVERIFY2(shown.text.contains(QLatin1Char('1')) == keys[i].text.contains(QLatin1Char('1')),
                 qPrintable(shown.text));
        if (!keys[i].helpCaption.isEmpty()) QVERIFY(!shown.helpCaption.isEmpty());
    }
    // Asks the translator directly: translate() returns an empty string when it has no entry,
    // whereas tr() would fall back to the key.
    for (const char* caption : {"Retry", "Redownload", "Go to Exam", "Net Help", "Err Help", "App DL"})
        QVERIFY2(!translator.translate("MError", caption).isEmpty(), caption);
    // The local translator goes out of use and English returns, since the next row begins by
    // removing it again.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::installTranslator(english_.get());
}

// Creates the application object before the test object, as the widgets and translators need one.
// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestErrorPanel)
#include "tst_errorpanel.moc"
