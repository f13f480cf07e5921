// Every text the code shows has a finished translation in every shipped language. The translation
// sources are brought up to date with the code into a temporary folder (the same script as the
// vx_lupdate target), so a text added to the code without a translation fails here even when nobody
// ran the update; the compiled translations are then checked against the sources.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>

#include "core/BuildProfile.h"
#include "core/Resources.h"

namespace {
struct Message {
    QString area;
    QString context;
    QString source;
    QString comment;  // a disambiguation: the same source under another comment is another text
    QString translation;
    bool finished = false;
};

// The messages of every <area>_<language>.ts in a folder.
QList<Message> ReadLanguage(const QString& folder, const QString& language) {
    QList<Message> messages;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*_") + language + QStringLiteral(".ts")});
    for (const QString& name : files) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString area = name.section(QLatin1Char('_'), 0, 0);
        QXmlStreamReader xml(&file);
        QString context;
        Message current;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                current = Message{area, context, xml.readElementText(), QString(), QString(), false};
            } else if (xml.name() == QLatin1String("comment")) {
                current.comment = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QStringRef type = xml.attributes().value(QLatin1String("type"));
                current.translation = xml.readElementText();
                current.finished = type.isEmpty() && !current.translation.isEmpty();
                messages << current;
            }
        }
    }
    return messages;
}

QString Describe(const Message& m, const QString& language) {
    return QStringLiteral("resources/translations/%1_%2.ts: %3 \"%4\"").arg(m.area, language, m.context, m.source);
}

QSet<QString> Placeholders(const QString& text) {
    QSet<QString> found;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("%\\d")).globalMatch(text);
    while (it.hasNext()) found.insert(it.next().captured());
    return found;
}
}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private:
    QTemporaryDir updated_;
    QString lupdateOutput_;

private slots:
    void initTestCase() {
        Resources::Init();
        QVERIFY(updated_.isValid());
        const QByteArray source = qgetenv("VX_SOURCE_DIR");
        const QByteArray lupdate = qgetenv("VX_LUPDATE");
        const QByteArray cmake = qgetenv("VX_CMAKE");
        QVERIFY2(!source.isEmpty() && !lupdate.isEmpty() && !cmake.isEmpty(), "run through CTest");
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QString::fromLocal8Bit(cmake),
                  {QStringLiteral("-DSOURCE_DIR=") + QString::fromLocal8Bit(source),
                   QStringLiteral("-DLUPDATE=") + QString::fromLocal8Bit(lupdate),
                   QStringLiteral("-DOUT_DIR=") + updated_.path(), QStringLiteral("-P"),
                   QString::fromLocal8Bit(source) + QStringLiteral("/cmake/VxLupdate.cmake")});
        QVERIFY(run.waitForFinished(90000));
        lupdateOutput_ = QString::fromLocal8Bit(run.readAll());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(lupdateOutput_));
    }

    // lupdate warns when a tr() cannot be placed in its class: the text would be looked up in a context
    // that nobody translates.
    void everyTextHasItsContext() {
        QVERIFY2(!lupdateOutput_.contains(QLatin1String("Warning")), qPrintable(lupdateOutput_));
    }

    void languages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("direction");
        QTest::newRow("English") << "English"
                                 << "ltr";
        QTest::newRow("Farsi") << "Farsi"
                               << "rtl";
        QTest::newRow("Arabic") << "Arabic"
                                << "rtl";
        QTest::newRow("Kurdi") << "Kurdi"
                               << "rtl";
    }

    // Every text of the code is translated, keeps its placeholders, and the compiled translation in the
    // program's resources gives the same words.
    void languages() {
        QFETCH(QString, language);
        QFETCH(QString, direction);
        QVERIFY(QString::fromUtf8(kBuild.languages).split(QLatin1Char('&')).contains(language));

        const QList<Message> messages = ReadLanguage(updated_.path(), language);
        QVERIFY2(messages.size() > 50, "the code's texts were not found");
        QStringList missing, placeholders, stale;
        QTranslator compiled;
        QVERIFY(compiled.load(QStringLiteral(":/qm/") + language));
        for (const Message& m : messages) {
            if (!m.finished) {
                missing << Describe(m, language);
                continue;
            }
            if (Placeholders(m.source) != Placeholders(m.translation)) placeholders << Describe(m, language);
            if (compiled.translate(m.context.toUtf8(), m.source.toUtf8()) != m.translation)
                stale << Describe(m, language);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(language + QStringLiteral(" has no finished translation of:\n  ") +
                                               missing.join(QStringLiteral("\n  "))));
        QVERIFY2(placeholders.isEmpty(), qPrintable(language + QStringLiteral(" loses or adds a %N in:\n  ") +
                                                    placeholders.join(QStringLiteral("\n  "))));
        QVERIFY2(stale.isEmpty(), qPrintable(language +
                                             QStringLiteral(" compiled differently from its source "
                                                            "(run vx_lupdate and rebuild):\n  ") +
                                             stale.join(QStringLiteral("\n  "))));
        QCOMPARE(compiled.translate("QObject", "direction"), direction);
    }

    // The exam panel's own texts (its rules, results, countdown and the wait lengths in the rules):
    // translated in every shipped language, the Farsi words being those the panel has always shown,
    // the others in their own language rather than the Persian copied over.
    void examTexts_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("farsi");
        const struct {
            const char* context;
            const char* source;
            const char* farsi;
        } rows[] = {
            {"MExam", "Passed", "گذرانده شده"},
            {"MExam", "Prerequisite for the next lessons", "پیش نیاز مطالب بعدی"},
            {"MExam", "Pass mark: %1%", "حداقل درصد صحیح: %1"},
            {"MExam", "Exam time: %1 minutes", "مدت آزمون: %1 دقیقه"},
            {"MExam", "Retake after: %1", "شرکت مجدد: %1"},
            {"MExam", "Could not reach the server.", "ارتباط با سرور برقرار نشد."},
            {"MExam", "The exam time is over.", "زمان آزمون پایان یافت."},
            {"MExam", "Correct answers: %1 of %2; the pass mark was not reached.",
             "پاسخ صحیح به %1 از %2 سوال، حداقل نمره کسب نشد."},
            {"MExam", "Correct answers: %1 of %2; the pass mark was reached.",
             "پاسخ صحیح به %1 از %2 سوال، حداقل نمره کسب شد."},
            {"MExam", "Retake the exam in: %1", "شرکت مجدد در آزمون پس از: %1"},
            {"ExamTimes", "%1 minutes", "%1 دقیقه"},
            {"ExamTimes", "%1 hours", "%1 ساعت"},
            {"ExamTimes", "%1 days", "%1 روز"},
        };
        for (const auto& row : rows)
            QTest::newRow(row.source) << QString::fromUtf8(row.context) << QString::fromUtf8(row.source)
                                      << QString::fromUtf8(row.farsi);
    }
    void examTexts() {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, farsi);
        const QRegularExpression arabicScript(QStringLiteral("\\p{Arabic}"));
        for (const QString& language : QString::fromUtf8(kBuild.languages).split(QLatin1Char('&'))) {
            const QList<Message> messages = ReadLanguage(updated_.path(), language);
            const auto found = std::find_if(messages.cbegin(), messages.cend(), [&](const Message& m) {
                return m.context == context && m.source == source;
            });
            QVERIFY2(found != messages.cend(),
                     qPrintable(language + QStringLiteral(": the code has no ") + context + " \"" + source + "\""));
            QVERIFY2(found->finished, qPrintable(Describe(*found, language) + QStringLiteral(" is not finished")));
            const QString& text = found->translation;
            if (language == QLatin1String("Farsi")) {
                QCOMPARE(text, farsi);
            } else {
                QVERIFY2(text != farsi, qPrintable(Describe(*found, language) + QStringLiteral(" is the Persian")));
                QVERIFY2(text.contains(arabicScript) == (language != QLatin1String("English")),
                         qPrintable(Describe(*found, language) + QStringLiteral(" in a foreign script: ") + text));
            }
        }
    }

    // lrelease merges the areas' files of a language and keeps one message per context, source and
    // comment, dropping the others with no more than a warning: a text in two areas' files is shown in
    // one area's words and the other's translation is lost. A text belongs to the one area whose code
    // says it, both in the files as kept (what the build compiles) and in those the code would give.
    void eachTextInOneArea_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("language");
        const QString kept = QString::fromLocal8Bit(qgetenv("VX_SOURCE_DIR")) + "/resources/translations";
        for (const QString& language : QString::fromUtf8(kBuild.languages).split(QLatin1Char('&'))) {
            QTest::newRow(qPrintable(language + " as kept")) << kept << language;
            QTest::newRow(qPrintable(language + " from the code")) << updated_.path() << language;
        }
    }
    void eachTextInOneArea() {
        QFETCH(QString, folder);
        QFETCH(QString, language);
        const QList<Message> messages = ReadLanguage(folder, language);
        QVERIFY2(messages.size() > 50, qPrintable(folder + QStringLiteral(": the texts were not found")));
        QMap<QStringList, QStringList> areas;
        for (const Message& m : messages) areas[{m.context, m.source, m.comment}] << m.area;
        QStringList twice;
        for (auto it = areas.cbegin(); it != areas.cend(); ++it) {
            if (it.value().size() < 2) continue;
            const QString comment = it.key()[2].isEmpty() ? QString() : QStringLiteral(" (%1)").arg(it.key()[2]);
            twice << QStringLiteral("%1 \"%2\"%3 in %4")
                         .arg(it.key()[0], it.key()[1], comment, it.value().join(QStringLiteral(", ")));
        }
        QVERIFY2(twice.isEmpty(), qPrintable(language +
                                             QStringLiteral(" has texts in more than one area's files "
                                                            "(keep each in the area that owns it):\n  ") +
                                             twice.join(QStringLiteral("\n  "))));
    }

    // Every shipped language has the same areas: a file added for one language only leaves the others
    // showing keys.
    void sameAreasInEveryLanguage() {
        QMap<QString, QStringList> areas;
        for (const QString& language : QString::fromUtf8(kBuild.languages).split(QLatin1Char('&'))) {
            for (const QString& name : QDir(updated_.path()).entryList({QStringLiteral("*_") + language + ".ts"}))
                areas[language] << name.section(QLatin1Char('_'), 0, 0);
        }
        QVERIFY(!areas.isEmpty());
        for (auto it = areas.cbegin(); it != areas.cend(); ++it) QCOMPARE(it.value(), areas.first());
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
