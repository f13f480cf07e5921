// The exam panel on real widgets and a real database: places, attempts and their outcomes, the
// stored retake wait, the attempt timer driven by hand, the rule list, the panel's own texts in each
// interface language and the permission request against the local content server.
#include <QButtonGroup>
#include <QFontInfo>
#include <QGridLayout>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>

#include "app/ServerSync.h"
#include "exam/LImage.h"
#include "exam/MExam.h"
#include "exam/WQuestion.h"
#include "model/ExamClock.h"
#include "model/ExamScore.h"
#include "model/ExamState.h"
#include "model/Store.h"
#include "model/Ticker.h"
#include "support/ShellTestMain.h"
#include "support/VxServerProcess.h"
#include "ui/BLoad.h"

namespace {
const QByteArray kLid = QByteArray::fromHex("5e00000000000000000000a1");
constexpr qint64 kNow = 1'800'000'000;

// Time stands still unless the test moves it; tickers tick only when advanced.
class HandClock : public ExamClock {
public:
    qint64 now = kNow;
    qint64 Now() const override { return now; }
    Ticker* MakeTicker(QObject* parent) override { return new Ticker(true, parent); }
};

QString Hex(int n) {
    return QStringLiteral("5e00000000000000000000%1").arg(n, 2, 16, QLatin1Char('0'));
}

QJsonObject QuestionJson(int n, int options, const QString& img = QString()) {
    QJsonArray opts;
    for (int i = 0; i < options; ++i) opts << QStringLiteral("option %1").arg(i);
    QJsonObject q{{"_id", Hex(0x40 + n)}, {"desc", QStringLiteral("<p>question %1</p>").arg(n)}, {"opts", opts}};
    if (!img.isNull()) q.insert(QStringLiteral("img"), img);
    return q;
}

CourseItem ExamItem(int id, QJsonObject rules, int questions, int options = 4) {
    QJsonArray items;
    for (int i = 0; i < questions; ++i) items << QuestionJson(i, options);
    return CourseItem::Read(QJsonObject{
        {"type", "exm"}, {"_id", Hex(id)}, {"name", "Checkpoint"}, {"stat", 1}, {"exam", rules}, {"items", items}});
}

// Chooses, question by question, the option with the given index (-1: none).
void Choose(MExam& panel, const QList<int>& choices) {
    for (int i = 0; i < choices.size() && i < panel.Questions().size(); ++i)
        if (choices.at(i) >= 0) panel.Questions().at(i)->Group()->button(choices.at(i))->click();
}

QList<int> AllPlaces(const MExam& panel) {
    QList<int> all;
    for (WQuestion* q : panel.Questions()) all += q->Places();
    return all;
}

bool Shown(QWidget* w) {
    return w && w->isVisibleTo(w->window());
}
}  // namespace

class TestExamPanel : public QObject {
    Q_OBJECT
private:
    std::shared_ptr<HandClock> clock_;
    std::unique_ptr<MExam> panel_;
    std::unique_ptr<QTranslator> translator_;
    QObject rows_;  // owns the exam states, as the course page's rows do

    ExamState* Exam(int id, const QJsonObject& rules, int questions, bool passed = false, int options = 4) {
        return new ExamState(ExamItem(id, rules, questions, options), QStringLiteral("checkpoint"), passed, &rows_);
    }

    // The interface language the panel is built in from now on; the tests read Farsi unless they
    // choose another.
    bool Speak(const QString& language) {
        if (translator_) QCoreApplication::removeTranslator(translator_.get());
        translator_ = std::make_unique<QTranslator>();
        return translator_->load(QStringLiteral(":/qm/") + language) &&
               QCoreApplication::installTranslator(translator_.get());
    }

private slots:
    void init() {
        QVERIFY(Speak(QStringLiteral("Farsi")));
        clock_ = std::make_shared<HandClock>();
        panel_ = std::make_unique<MExam>(nullptr, clock_);
        panel_->resize(700, 600);
        panel_->show();
        QSqlQuery(QStringLiteral("DELETE FROM metas")).exec();
    }
    void cleanup() {
        panel_.reset();
        qDeleteAll(rows_.children());
        if (translator_) QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }

    // Three options take three of the four cells; the fourth stays empty.
    void threeOptionsLeaveACellEmpty() {
        panel_->Open(Exam(1, {}, 1, false, 3));
        WQuestion* q = panel_->Questions().first();
        QSet<int> used;  // row * 2 + column
        for (int i = 0; i < 3; ++i) used.insert(q->Cell(i).x() * 2 + q->Cell(i).y());
        QCOMPARE(used.size(), 3);
        int empty = 0;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                QCOMPARE(q->Answers()->itemAtPosition(r, c) != nullptr, used.contains(r * 2 + c));
                if (!q->Answers()->itemAtPosition(r, c)) ++empty;
            }
        QCOMPARE(empty, 1);
        QCOMPARE(q->Group()->buttons().size(), 3);
    }

    // Places are drawn when the panel is built for an exam, not when the same exam is shown again.
    void placesDrawnPerBuilding() {
        ExamState* a = Exam(1, {}, 12);
        ExamState* b = Exam(2, {}, 1);
        panel_->Open(a);
        const QList<int> first = AllPlaces(*panel_);
        WQuestion* firstQuestion = panel_->Questions().first();
        panel_->Open(a);
        QCOMPARE(AllPlaces(*panel_), first);
        QCOMPARE(panel_->Questions().first(), firstQuestion);
        panel_->Open(b);
        panel_->Open(a);
        // Twelve questions drawn anew: the same 12 permutations again has odds of 24^-12.
        QVERIFY(AllPlaces(*panel_) != first);
    }

    // Showing the same exam again clears the choices and changes nothing else.
    void reopeningClearsChoices() {
        ExamState* a = Exam(1, {{"mark", 50}}, 2);
        panel_->Open(a);
        panel_->Start();
        Choose(*panel_, {0, 1});
        QCOMPARE(panel_->Questions().at(1)->Chosen(), 1);
        panel_->Open(a);
        QCOMPARE(panel_->Questions().at(0)->Chosen(), -1);
        QCOMPARE(panel_->Questions().at(1)->Chosen(), -1);
    }

    void attempts_data() {
        QTest::addColumn<QJsonObject>("rules");
        QTest::addColumn<bool>("passedBefore");
        QTest::addColumn<QList<int>>("choices");  // one per question; -1 unanswered
        QTest::addColumn<bool>("passedAfter");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<QString>("countdown");  // empty: the Start button shows at once
        QTest::addColumn<QString>("result");
        QTest::newRow("3 of 6 at mark 50 passes, reported")
            << QJsonObject{{"mark", 50}} << false << QList<int>{0, 0, 0, 1, 2, 3} << true << true << QString()
            << QStringLiteral("3 از 6 سوال، حداقل نمره کسب شد");
        QTest::newRow("2 of 5 fails, wait 0: Start again, offline: nothing reported")
            << QJsonObject{{"mark", 50}} << false << QList<int>{0, 0, 1, 1, -1} << false << false << QString()
            << QStringLiteral("2 از 5 سوال، حداقل نمره کسب نشد");
        QTest::newRow("failure with a 120-minute wait counts down from 2:0:0")
            << QJsonObject{{"mark", 50}, {"wait", 120}} << false << QList<int>{1, 1} << false << false
            << QStringLiteral("2:0:0") << QStringLiteral("0 از 2 سوال، حداقل نمره کسب نشد");
        QTest::newRow("online failure is reported and waits")
            << QJsonObject{{"mark", 100}, {"wait", 1}, {"online", 1}} << false << QList<int>{0, 1} << false << true
            << QStringLiteral("1:0") << QStringLiteral("1 از 2 سوال، حداقل نمره کسب نشد");
        QTest::newRow("passed exam retaken and failed: no wait, no report, stays passed")
            << QJsonObject{{"mark", 50}, {"wait", 30}, {"online", 1}} << true << QList<int>{1, 1} << true << false
            << QString() << QStringLiteral("کسب نشد");
        QTest::newRow("1 of 8 is 13 percent: passes mark 13")
            << QJsonObject{{"mark", 13}} << false << QList<int>{0, 1, 1, 1, 1, 1, 1, -1} << true << true << QString()
            << QStringLiteral("1 از 8 سوال، حداقل نمره کسب شد");
    }
    void attempts() {
        QFETCH(QJsonObject, rules);
        QFETCH(bool, passedBefore);
        QFETCH(QList<int>, choices);
        QFETCH(bool, passedAfter);
        QFETCH(bool, reported);
        QFETCH(QString, countdown);
        QFETCH(QString, result);
        ExamState* exam = Exam(7, rules, choices.size(), passedBefore);
        panel_->SetPermissionRequest([](const QByteArray&, MExam::PermissionReply reply) { reply(0, 0); });
        QSignalSpy results(panel_.get(), &MExam::ResultReady);
        panel_->Open(exam);
        QVERIFY(Shown(panel_->StartButton()));
        panel_->Start();
        QVERIFY(exam->Active());
        QVERIFY(Shown(panel_->QuestionsBlock()) && Shown(panel_->EndButton()) && !Shown(panel_->StartButton()));
        Choose(*panel_, choices);
        emit panel_->EndButton()->Clicked();

        QVERIFY(!exam->Active());
        QCOMPARE(exam->Passed(), passedAfter);
        QVERIFY2(panel_->Result()->text().contains(result), qPrintable(panel_->Result()->text()));
        QCOMPARE(results.size(), reported ? 1 : 0);
        if (reported) {
            QList<ExamScore::Answer> answers;
            for (int i = 0; i < choices.size(); ++i) answers.append({panel_->Questions().at(i)->Id(), choices.at(i)});
            QCOMPARE(results.first().at(1).toByteArray(), ExamScore::ResultRecord(exam->Id(), answers));
        }
        QCOMPARE(Shown(panel_->Countdown()), !countdown.isEmpty());
        QCOMPARE(Shown(panel_->StartButton()), countdown.isEmpty());
        if (!countdown.isEmpty()) {
            QVERIFY2(panel_->Countdown()->text().endsWith(countdown), qPrintable(panel_->Countdown()->text()));
            QCOMPARE(Store::ExamWaitStart(exam->Id()), kNow);
        } else {
            QCOMPARE(Store::ExamWaitStart(exam->Id()), qint64(0));
        }
        // After a pass the right options are green and the questions stay in view.
        const bool passedNow = !result.contains(QStringLiteral("نشد"));
        QCOMPARE(panel_->QuestionsBlock()->styleSheet().contains(QStringLiteral("#answer {color: #098}")), passedNow);
        QCOMPARE(Shown(panel_->QuestionsBlock()), passedNow);
    }

    // Opening the exam during its wait shows the time left from the stored row, not Start; the
    // countdown ends at the tick that shows 1.
    void reopeningDuringAWait() {
        ExamState* exam = Exam(3, {{"mark", 50}, {"wait", 1}}, 1);
        Store::SetExamWaitStart(exam->Id(), kNow - 30);
        panel_->Open(exam);
        QVERIFY(!Shown(panel_->StartButton()));
        QVERIFY(Shown(panel_->Countdown()));
        QVERIFY(panel_->Countdown()->text().endsWith(QStringLiteral(": 30")));
        panel_->WaitTicker()->Advance(28);
        QVERIFY(panel_->Countdown()->text().endsWith(QStringLiteral(": 2")));
        QVERIFY(!Shown(panel_->StartButton()));
        panel_->WaitTicker()->Advance(1);
        QVERIFY(!Shown(panel_->Countdown()));
        QVERIFY(Shown(panel_->StartButton()));
        QVERIFY(!panel_->WaitTicker()->IsActive());

        // A wait that is over by now shows Start at once.
        clock_->now = kNow + 31;
        panel_->Open(Exam(4, {}, 1));
        panel_->Open(exam);
        QVERIFY(Shown(panel_->StartButton()));
        QVERIFY(!Shown(panel_->Countdown()));
    }

    // A one-minute attempt shows its full time at the start and at the first tick, and ends at the
    // 61st tick, which shows 00:00:00.
    // The learner leaves an online exam while its permission request waits, and opens it again: the
    // reply of that request is dropped on the way (it belongs to an opening that ended), so Start must
    // not spin on for it; a new press asks again.
    void reopeningWhilePermissionWaits() {
        ExamState* exam = Exam(11, {{"online", 1}, {"wait", 10}, {"mark", 50}}, 2);
        QList<MExam::PermissionReply> asked;
        panel_->SetPermissionRequest(
            [&asked](const QByteArray&, MExam::PermissionReply reply) { asked.append(std::move(reply)); });
        panel_->Open(exam);
        panel_->Start();
        QVERIFY(panel_->StartButton()->Busy());
        panel_->hide();  // another item took the area; the reply will never come
        panel_->Open(exam);
        QVERIFY(!panel_->StartButton()->Busy());
        QVERIFY(Shown(panel_->StartButton()));
        panel_->Start();
        QCOMPARE(asked.size(), 2);
        asked.last()(0, 0);
        QVERIFY(exam->Active());
        exam->SetActive(false);
    }

    void timedAttemptEndsOneTickAfterItsMinutes() {
        ExamState* exam = Exam(5, {{"time", 1}, {"mark", 50}}, 2);
        QSignalSpy results(panel_.get(), &MExam::ResultReady);
        panel_->Open(exam);
        panel_->Start();
        Choose(*panel_, {0, 0});
        QVERIFY(Shown(panel_->TimerLabel()));
        QCOMPARE(panel_->TimerLabel()->text(), QStringLiteral("00:01:00"));
        QCOMPARE(panel_->TimerLabel()->pos(), QPoint(18, panel_->height() - 48));
        panel_->AttemptTicker()->Advance(1);
        QCOMPARE(panel_->TimerLabel()->text(), QStringLiteral("00:01:00"));
        panel_->AttemptTicker()->Advance(59);
        QCOMPARE(panel_->TimerLabel()->text(), QStringLiteral("00:00:01"));
        QVERIFY(exam->Active());
        QVERIFY(!Shown(panel_->TimeOver()));
        panel_->AttemptTicker()->Advance(1);
        QVERIFY(!exam->Active());
        QVERIFY(Shown(panel_->TimeOver()));
        QVERIFY(!Shown(panel_->TimerLabel()));
        QVERIFY(!panel_->AttemptTicker()->IsActive());
        QCOMPARE(results.size(), 1);  // the answers given before the time ran out count
        QVERIFY(exam->Passed());
    }

    // Icons instead of private-use code points, each a real picture; the Persian texts run right
    // to left in the Arabic-script face.
    void ruleListShowsIcons() {
        panel_->Open(Exam(6, {{"preq", 1}, {"mark", 60}, {"time", 5}, {"wait", 120}}, 1, true));
        QLabel* rules = panel_->Rules();
        QVERIFY(rules);
        const QString text = rules->text();
        for (ushort code = 0xE000; code <= 0xE004; ++code) QVERIFY(!text.contains(QChar(code)));
        QVERIFY(text.contains(QStringLiteral("2 ساعت")));
        QVERIFY(text.contains(QStringLiteral("حداقل درصد صحیح: 60")));
        const QRegularExpression source(QStringLiteral("src=\"data:image/png;base64,([^\"]+)\""));
        int icons = 0;
        for (auto it = source.globalMatch(text); it.hasNext(); ++icons) {
            const QImage icon = QImage::fromData(QByteArray::fromBase64(it.next().captured(1).toLatin1()), "PNG");
            QVERIFY(!icon.isNull());
            int opaque = 0;
            for (int y = 0; y < icon.height(); ++y)
                for (int x = 0; x < icon.width(); ++x) opaque += qAlpha(icon.pixel(x, y)) > 128;
            QVERIFY2(opaque > icon.width(), "an icon without a drawing");
        }
        QCOMPARE(icons, 5);
        QCOMPARE(panel_->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(QFontInfo(rules->font()).family(), QStringLiteral("Noto Sans Arabic UI"));
        panel_->Start();
        emit panel_->EndButton()->Clicked();
        QCOMPARE(QFontInfo(panel_->Result()->font()).family(), QStringLiteral("Noto Sans Arabic UI"));
    }

    // The rules, the outcomes and the countdown in each interface language: a learner reads them in
    // the language chosen, left to right in the interface face or, in the Arabic script, right to left
    // in the Arabic-script face.
    void ownTextsInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("rules");  // passed, prerequisite, pass mark 60, 5 minutes, wait 120 min
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("timeOver");
        QTest::addColumn<QString>("failed");  // none of 1 right
        QTest::addColumn<QString>("passed");  // 1 of 1 right
        QTest::addColumn<QString>("countdown");
        QTest::addColumn<bool>("leftToRight");
        QTest::addColumn<QString>("family");
        QTest::newRow("English") << "English"
                                 << QStringList{"Passed", "Required before the next lessons", "Pass mark: 60%",
                                                "Time allowed: 5 min", "Retake after: 2 h"}
                                 << "› Could not connect to the server."
                                 << "› The exam time is over."
                                 << "› Correct answers: 0 of 1. The pass mark was not reached."
                                 << "› Correct answers: 1 of 1. The pass mark was reached."
                                 << "› You can retake the exam in: 1:0" << true << "Noto Sans";
        QTest::newRow("Farsi") << "Farsi"
                               << QStringList{"گذرانده شده", "پیش نیاز مطالب بعدی", "حداقل درصد صحیح: 60",
                                              "مدت آزمون: 5 دقیقه", "شرکت مجدد: 2 ساعت"}
                               << "› ارتباط با سرور برقرار نشد."
                               << "› زمان آزمون پایان یافت."
                               << "› پاسخ صحیح به 0 از 1 سوال، حداقل نمره کسب نشد."
                               << "› پاسخ صحیح به 1 از 1 سوال، حداقل نمره کسب شد."
                               << "› شرکت مجدد در آزمون پس از: 1:0" << false << "Noto Sans Arabic UI";
        QTest::newRow("Arabic") << "Arabic"
                                << QStringList{"تم اجتيازه", "متطلب سابق للدروس التالية",
                                               "الحد الأدنى للإجابات الصحيحة: 60%", "مدة الاختبار: 5 دقيقة",
                                               "إعادة الاختبار بعد: 2 ساعة"}
                                << "› تعذّر الاتصال بالخادم."
                                << "› انتهى وقت الاختبار."
                                << "› الإجابات الصحيحة: 0 من 1، ولم يتحقق الحد الأدنى للنجاح."
                                << "› الإجابات الصحيحة: 1 من 1، وتحقق الحد الأدنى للنجاح."
                                << "› يمكنك إعادة الاختبار بعد: 1:0" << false << "Noto Sans Arabic UI";
        QTest::newRow("Kurdi") << "Kurdi"
                               << QStringList{"تێپەڕێنراوە", "پێشمەرجی وانەکانی دواتر",
                                              "کەمترین ڕێژەی وەڵامی دروست: 60%", "ماوەی تاقیکردنەوە: 5 خولەک",
                                              "دووبارە بەشداریکردن دوای: 2 کاتژمێر"}
                               << "› نەتوانرا پەیوەندی بە ڕاژەکارەوە بکرێت."
                               << "› کاتی تاقیکردنەوە تەواو بوو."
                               << "› وەڵامی دروست: 0 لە 1، کەمترین نمرە بەدەست نەهات."
                               << "› وەڵامی دروست: 1 لە 1، کەمترین نمرە بەدەست هات."
                               << "› دەتوانیت دووبارە بەشداری تاقیکردنەوە بکەیت دوای: 1:0" << false
                               << "Noto Sans Arabic UI";
    }
    void ownTextsInEveryLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, rules);
        QFETCH(QString, connection);
        QFETCH(QString, timeOver);
        QFETCH(QString, failed);
        QFETCH(QString, passed);
        QFETCH(QString, countdown);
        QFETCH(bool, leftToRight);
        QFETCH(QString, family);
        QVERIFY(Speak(language));
        QString why;
        // What is wrong with a label that should be showing the text; empty when nothing is.
        const auto check = [&](QLabel* label, const QString& text) {
            const QString shown = QString(label->text()).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            if (!Shown(label)) return QStringLiteral("hidden: ") + shown;
            if (!shown.contains(text)) return QStringLiteral("reads \"%1\"").arg(shown);
            if ((label->layoutDirection() == Qt::LeftToRight) != leftToRight)
                return QStringLiteral("runs the other way: ") + shown;
            const QString face = QFontInfo(label->font()).family();
            return face == family ? QString() : QStringLiteral("in %1: %2").arg(face, shown);
        };

        panel_->Open(Exam(1, {{"preq", 1}, {"mark", 60}, {"time", 5}, {"wait", 120}}, 1, true));
        for (const QString& rule : rules) QVERIFY2((why = check(panel_->Rules(), rule)).isEmpty(), qPrintable(why));
        panel_->Start();
        Choose(*panel_, {0});
        emit panel_->EndButton()->Clicked();
        QVERIFY2((why = check(panel_->Result(), passed)).isEmpty(), qPrintable(why));

        // A timed attempt that runs out with nothing right fails and waits a minute.
        panel_->Open(Exam(2, {{"mark", 50}, {"time", 1}, {"wait", 1}}, 1));
        panel_->Start();
        panel_->AttemptTicker()->Advance(61);
        QVERIFY2((why = check(panel_->TimeOver(), timeOver)).isEmpty(), qPrintable(why));
        QVERIFY2((why = check(panel_->Result(), failed)).isEmpty(), qPrintable(why));
        QVERIFY2((why = check(panel_->Countdown(), countdown)).isEmpty(), qPrintable(why));
        QCOMPARE(panel_->Countdown()->text(), countdown);

        panel_->Open(Exam(3, {{"online", 1}}, 1));
        panel_->Start();  // no permission request: the server cannot be reached
        QVERIFY2((why = check(panel_->ConnectionError(), connection)).isEmpty(), qPrintable(why));
        QCOMPARE(panel_->ConnectionError()->text(), connection);
    }

    // A question picture keeps its proportions; a missing or unsafe one leaves an empty frame.
    void questionPictures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("picture in the folder") << QStringLiteral("q.png") << true;
        QTest::newRow("missing picture") << QStringLiteral("gone.png") << false;
        QTest::newRow("name leading outside") << QStringLiteral("../outside.png") << false;
    }
    void questionPictures() {
        QFETCH(QString, name);
        QFETCH(bool, loaded);
        QTemporaryDir storage;
        QDir(storage.path()).mkpath(QStringLiteral("data"));
        QImage(100, 50, QImage::Format_RGB32).save(storage.filePath(QStringLiteral("data/q.png")));
        QImage(100, 50, QImage::Format_RGB32).save(storage.filePath(QStringLiteral("outside.png")));
        panel_->SetFolder(QDir(storage.filePath(QStringLiteral("data"))));
        const CourseItem item = CourseItem::Read(QJsonObject{{"type", "exm"},
                                                             {"_id", Hex(8)},
                                                             {"name", "Pictures"},
                                                             {"stat", 1},
                                                             {"exam", QJsonObject{}},
                                                             {"items", QJsonArray{QuestionJson(0, 4, name)}}});
        panel_->Open(new ExamState(item, QStringLiteral("pictures"), false, &rows_));
        panel_->Start();
        LImage* image = panel_->Questions().first()->Image();
        QVERIFY(image);
        QCOMPARE(image->objectName(), QStringLiteral("image"));
        QVERIFY(Shown(image));
        QCOMPARE(!image->pixmap(Qt::ReturnByValue).isNull(), loaded);
        if (loaded) {
            image->resize(200, 10);
            QCOMPARE(image->height(), 100);
        }
    }

    // Online exams ask the local content server before every attempt.
    void permission_data() {
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<int>("wait");
        QTest::newRow("server down: connection error, Start stays") << false << 0;
        QTest::newRow("allowed at once") << true << 0;
        QTest::newRow("allowed after 90 s: countdown") << true << 90;
    }
    void permission() {
        QFETCH(bool, serverUp);
        QFETCH(int, wait);
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        ServerSync sync;
        ExamState* exam = Exam(9, {{"online", 1}, {"wait", 10}, {"mark", 50}}, 2);
        server.SetPermitWait(exam->Id(), wait);
        if (!serverUp) server.Stop();
        panel_->SetPermissionRequest(
            [&sync](const QByteArray& id, MExam::PermissionReply reply) { sync.ApiPost(kLid, id, std::move(reply)); });
        panel_->Open(exam);
        panel_->Start();
        QVERIFY(panel_->StartButton()->Busy());
        QTRY_VERIFY_WITH_TIMEOUT(!panel_->StartButton()->Busy(), 30000);

        QCOMPARE(Shown(panel_->ConnectionError()), !serverUp);
        QCOMPARE(exam->Active(), serverUp && wait == 0);
        QCOMPARE(Shown(panel_->StartButton()), !serverUp);
        QCOMPARE(Shown(panel_->Countdown()), wait > 0);
        if (serverUp) {
            QList<VxRecord> records = server.Records();
            QCOMPARE(records.size(), 1);
            QCOMPARE(records.first().body, QByteArray("\x32\x01") + kLid + exam->Id());
        }
        if (wait > 0) {
            QVERIFY(panel_->Countdown()->text().endsWith(QStringLiteral("1:30")));
            QCOMPARE(Store::ExamWaitStart(exam->Id()), kNow - (10 * 60 - 90));
        }
        if (!serverUp) {
            // Another try once the server is back starts the attempt.
            QVERIFY(server.Restart());
            panel_->Start();
            QTRY_VERIFY_WITH_TIMEOUT(exam->Active(), 30000);
            QVERIFY(!Shown(panel_->ConnectionError()));
        }
    }
};

VX_SHELL_TEST_MAIN(TestExamPanel)
#include "tst_exampanel.moc"
