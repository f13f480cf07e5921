/*
 * Runs one exam in a scrollable panel, from its rules to the scored result. Open builds the
 * content, then offers the Start button or resumes a stored retake wait. Start reaches Begin
 * directly, or through a permission reply when the exam is online and not yet passed; a timed
 * attempt is then counted down by ticks. The End button and the clock running out both arrive in
 * Finish, which scores the choices and either starts the wait or brings the Start button back.
 * Start and Finish need the content that Open builds.
 */
#include "exam/MExam.h"

#include <QFont>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScroller>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "exam/RuleIcons.h"
#include "exam/WQuestion.h"
#include "model/ExamClock.h"
#include "model/ExamScore.h"
#include "model/ExamState.h"
#include "model/ExamTimes.h"
#include "model/Store.h"
#include "model/Ticker.h"
#include "ui/BLoad.h"

namespace {
// The # selectors match object names, several of them given in Build and FixedLabel, so renaming a
// widget there silently drops its style.
const char* const kContentStyle =
    "QLabel {color: #333; font-size: 15px;}QRadioButton {color: #555; font-size: 13px;}"
    "QRadioButton::indicator::unchecked {border: 2px solid #AAA}QRadioButton::indicator::checked {border: 2px solid "
    "#AAA}QGroupBox {border: 0}BLoad {background: #409; border-radius: 5px}BLoad QLabel {color: #FFF; font-weight: "
    "bold}#question {border-top: 1px dotted #666}#image {border: 1px solid #999}#feature {color: #555; font-weight: "
    "bold; padding-top: 10px; font-size: 14px;}#result {font-size: 14px; font-weight: bold}#error {color: #B05; "
    "font-size: 14px; font-weight: bold}#head {background: #EEE; border-radius: 3px}";

// The panel's own texts in an Arabic-script language are drawn with the Arabic-script face first,
// whose digits and punctuation belong with its letters, and the Latin face behind it for what that
// one lacks; Latin texts keep the interface face, whose Latin comes first.
const char* const kFarsiFamily = "vxfarsi";
const char* const kFarsiStyle = "QLabel[arabicScript=\"true\"] {font-family: vxfarsi}";
const char* const kArabicScript = "arabicScript";

// Font substitutions are global to the process, so one registration serves every panel.
void RegisterFarsiFamily() {
    static bool done = false;
    if (done) return;
    done = true;
    QFont::insertSubstitutions(QString::fromLatin1(kFarsiFamily),
                               {QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("Noto Sans")});
}

// The style lands inside an attribute that is already open after "nowrap", so a non-empty one must
// begin with a semicolon, as "; color: #098;" does. The nowrap keeps an icon on the same line as
// its text.
QString Rule(const QString& style, QChar icon, const QString& text) {
    return QStringLiteral("<span style='white-space: nowrap") + style + QStringLiteral("'>") + icon + QLatin1Char(' ') +
           text + QStringLiteral("</span>");
}

// One Arabic letter is enough, so a translated message with Latin digits or the leading marker
// still counts; an empty text does not.
bool InArabicScript(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

// The panel keeps the right-to-left layout of the course's questions; its own texts run the way of the
// interface language, known from their script, and take that script's face.
void ShowOwnText(QLabel* label, const QString& text) {
    label->setText(text);
    const bool arabic = InArabicScript(text);
    label->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    const QVariant was = label->property(kArabicScript);
    // The property is invalid on a label's first text, so that one is styled in any case. Later
    // texts in the same script stop here, which spares the countdown a restyling at each step.
    if (was.isValid() && was.toBool() == arabic) return;
    label->setProperty(kArabicScript, arabic);
    // A style sheet selector on a dynamic property is not evaluated again when the property
    // changes; unpolishing and polishing makes the label pick up or lose the Arabic-script face.
    label->style()->unpolish(label);
    label->style()->polish(label);
}

QLabel* FixedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    ShowOwnText(label, text);
    label->hide();
    return label;
}

// The marker in front of each message under the buttons.
QString Message(const QString& text) {
    return QStringLiteral("› ") + text;
}

// The attempt's result in the colour of its outcome.
QString Outcome(const char* colour, const QString& text) {
    return QStringLiteral("<div style='color:") + QLatin1String(colour) + QStringLiteral("'>") + Message(text) +
           QStringLiteral("</div>");
}
}  // namespace

MExam::MExam(QWidget* parent, std::shared_ptr<ExamClock> clockIn)
    : QScrollArea(parent), clock_(clockIn ? std::move(clockIn) : std::make_shared<ExamClock>()) {
    RegisterFarsiFamily();
    setStyleSheet(QStringLiteral("QScrollArea {background: #FFF}QScrollBar::handle {background: #61D}"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setLayoutDirection(Qt::RightToLeft);
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);

    // The timer is a child of the scroll area and not of the content, so it neither scrolls with
    // the questions nor goes away when another exam is built.
    timerLabel_ = new QLabel(QStringLiteral("00:00:00"), this);
    timerLabel_->setObjectName(QStringLiteral("timer"));
    timerLabel_->setStyleSheet(QStringLiteral(
        "background: rgba(0,0,0,0.4); color: #FFF; font-size: 15px; font-weight: bold; border-radius: 3px"));
    timerLabel_->setFixedHeight(34);
    timerLabel_->setContentsMargins(15, 0, 15, 0);
    timerLabel_->hide();
}

MExam::~MExam() = default;

void MExam::SetFolder(const QDir& folder) {
    pictureFolder_ = folder;
}

void MExam::SetPermissionRequest(PermissionRequest request) {
    permissionRequest_ = std::move(request);
}

void MExam::Open(ExamState* exam) {
    if (!exam) return;
    // Reopening the exam already built keeps its widgets and tickers, so a running retake
    // countdown goes on; only the chosen answers are cleared.
    if (exam == current_ && content_) {
        ClearChoices();
        // A permission asked for before the learner left is answered to that opening alone, which has
        // ended: the reply never comes here, and Start is pressable again.
        startButton_->SetBusy(false);
        show();
        return;
    }
    timerLabel_->hide();
    // The old tickers go with the old content, whose deletion is deferred. They are stopped and
    // cut off here so that no late tick counts against the exam opened next. Before the first
    // build both are null.
    for (Ticker* ticker : {attemptTicker_, waitTicker_}) {
        if (!ticker) continue;
        ticker->Stop();
        ticker->disconnect(this);
    }
    // Taking the widget out hands its ownership to this function, and the deferred deletion lets
    // handlers of the old content return first. On the first opening there is nothing to take.
    if (QWidget* old = takeWidget()) old->deleteLater();
    current_ = exam;
    Build();
    show();

    // The time left is worked out from the stored start of the wait, so a countdown cut short by
    // opening another exam resumes with what remains of it.
    const qint64 left = ExamTimes::WaitLeft(exam->Rules().wait, Store::ExamWaitStart(exam->Id()), clock_->Now());
    if (left < 1) startButton_->show();
    else RunCountdown(left);
}

// Fills the content pointers from current_, which must be set before. Both buttons and all
// messages start hidden: Open decides between the Start button and the countdown once this
// returns.
void MExam::Build() {
    ExamState* exam = current_;
    content_ = new QWidget;
    content_->setStyleSheet(QString::fromLatin1(kContentStyle) + QString::fromLatin1(kFarsiStyle));
    auto* panel = new QVBoxLayout(content_);
    // Room at the bottom, so that the last lines scroll clear of the timer and the side-panel
    // button that float over the panel's lower corners.
    panel->setContentsMargins(20, 20, 20, 20 + 48);
    panel->setSpacing(5);

    auto* head = new QWidget(content_);
    head->setObjectName(QStringLiteral("head"));
    auto* headLayout = new QVBoxLayout(head);
    headLayout->setContentsMargins(20, 20, 20, 20);
    headLayout->setSpacing(0);
    title_ = new QLabel(QStringLiteral("<div style='font-size: 18px; font-weight: bold; text-align: center'>") +
                            exam->Title() + QStringLiteral("</div>"),
                        head);
    title_->setWordWrap(true);
    headLayout->addWidget(title_);

    const ExamRules& r = exam->Rules();
    // A rule whose value is zero or false is left out, and with no parts at all the label is not
    // made.
    QStringList parts;
    if (exam->Passed()) parts << Rule(QStringLiteral("; color: #098;"), QChar(0xE004), tr("Passed"));
    if (r.preq) parts << Rule(QStringLiteral("; color: #B05;"), QChar(0xE001), tr("Prerequisite for the next lessons"));
    if (r.mark) parts << Rule(QString(), QChar(0xE002), tr("Pass mark: %1%").arg(r.mark));
    if (r.time) parts << Rule(QString(), QChar(0xE000), tr("Exam time: %1 minutes").arg(r.time));
    if (r.wait) parts << Rule(QString(), QChar(0xE003), tr("Retake after: %1").arg(ExamTimes::WaitText(r.wait)));
    // Cleared first, because an exam without rules would otherwise keep a pointer to the previous
    // exam's label.
    rules_ = nullptr;
    if (!parts.isEmpty()) {
        rules_ = new QLabel(head);
        rules_->setObjectName(QStringLiteral("feature"));
        rules_->setWordWrap(true);
        // The pre-wrap style preserves the five spaces that separate the rules, which HTML would
        // collapse into one, and still lets a line break between them.
        ShowOwnText(rules_, RuleIcons::Inline(QStringLiteral("<div style='white-space: pre-wrap; line-height: 1.3; "
                                                             "text-align: center'>") +
                                              parts.join(QStringLiteral("     ")) + QStringLiteral("</div>")));
        headLayout->addWidget(rules_);
    }
    panel->addWidget(head);

    questionsBlock_ = new QWidget(content_);
    questionsBlock_->hide();
    auto* block = new QVBoxLayout(questionsBlock_);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(0);
    // The list does not own the questions; those of the last build belong to its own block and are
    // deleted with it.
    questions_.clear();
    for (int i = 0; i < exam->Questions().size(); ++i) {
        auto* question = new WQuestion(i + 1, exam->Questions().at(i), pictureFolder_, questionsBlock_);
        if (i == 0) question->setObjectName(QString());  // no dotted line above the first
        questions_ << question;
        block->addWidget(question);
    }
    panel->addWidget(questionsBlock_);

    endButton_ = new BLoad(tr("End Exam"), content_);
    endButton_->hide();
    panel->addWidget(endButton_);
    startButton_ = new BLoad(tr("Start Exam"), content_);
    startButton_->hide();
    panel->addWidget(startButton_);
    panel->addSpacing(5);
    connectionError_ = FixedLabel("error", Message(tr("Could not reach the server.")), content_);
    timeOver_ = FixedLabel("error", Message(tr("The exam time is over.")), content_);
    result_ = FixedLabel("result", QString(), content_);
    countdown_ = FixedLabel("error", QString(), content_);
    for (QLabel* label : {connectionError_, timeOver_, result_, countdown_}) panel->addWidget(label);
    panel->addStretch();
    connect(startButton_, &BLoad::Clicked, this, &MExam::Start);
    connect(endButton_, &BLoad::Clicked, this, &MExam::Finish);

    attemptTicker_ = clock_->MakeTicker(content_);
    waitTicker_ = clock_->MakeTicker(content_);
    setWidget(content_);
}

void MExam::ClearChoices() {
    for (WQuestion* question : questions_) question->ClearChoice();
}

void MExam::Start() {
    ExamState* exam = current_;
    if (!exam || !content_) return;
    // Only an online exam that is not yet passed needs the server's consent; the others begin at
    // once.
    if (exam->Passed() || !exam->Online()) {
        Begin();
        return;
    }
    startButton_->SetBusy(true);
    connectionError_->hide();
    // The reply belongs to this building of the panel; one that arrives after another exam was
    // opened (or the row went away) is dropped.
    QPointer<QWidget> built = content_;
    PermissionReply reply = [this, built, exam = QPointer<ExamState>(exam)](int error, qint64 wait) {
        // The guard turns null when the content is destroyed, and the comparison with content_
        // covers the time between its removal in Open and its deferred deletion.
        if (!built || built != content_ || !exam || exam != current_) return;
        startButton_->SetBusy(false);
        if (error != 0) {
            connectionError_->show();
            return;
        }
        // A wait the server gives as zero or less allows the attempt at once: a countdown that starts
        // below one would never reach its end.
        if (wait <= 0) {
            Begin();
            return;
        }
        // Kept as a start time and not as a remainder, since that is what Open reads to work out
        // the time left.
        Store::SetExamWaitStart(exam->Id(), ExamTimes::StartForServerWait(exam->Rules().wait, wait, clock_->Now()));
        RunCountdown(wait);
    };
    // Without a request function the same reply runs with an error, so the button is released and
    // the connection message appears as after a failed request.
    if (permissionRequest_) permissionRequest_(exam->Id(), std::move(reply));
    else reply(-1, 0);
}

void MExam::Begin() {
    ExamState* exam = current_;
    ClearChoices();
    exam->SetActive(true);
    questionsBlock_->show();
    startButton_->hide();
    timeOver_->hide();
    endButton_->show();
    result_->hide();
    const int minutes = exam->Rules().time;
    // Zero minutes means an untimed exam: neither the timer label nor the ticker is started, and
    // only the End button or a direct call to Finish closes the attempt.
    if (minutes == 0) return;
    timerLabel_->setText(ExamTimes::Clock(qint64(minutes) * 60));
    // The label is in no layout, so it must take the size of its new text itself before it is
    // placed.
    timerLabel_->adjustSize();
    timerLabel_->move(18, height() - 48);
    timerLabel_->show();
    timerLabel_->raise();
    // The ticker is reused by each attempt on this content; without the disconnect, a second
    // attempt would be connected twice and lose two seconds per tick.
    attemptTicker_->disconnect(this);
    attemptLeft_ = minutes * 60;
    connect(attemptTicker_, &Ticker::Tick, this, &MExam::AttemptTick);
    attemptTicker_->Start();
}

void MExam::AttemptTick() {
    const int shown = attemptLeft_--;
    timerLabel_->setText(ExamTimes::Clock(shown));
    // The value shown is the one before the decrement, so the end comes on the tick that shows
    // zero. For one minute, the first tick shows 60 and leaves 59; the 61st shows 0, leaves -1 and
    // ends the attempt.
    if (attemptLeft_ == -1) {
        timeOver_->show();
        // Emitting the button's signal takes the same route as a press, through the connection
        // made in Build. Finish stops the ticker and leaves the time-over message in view.
        emit endButton_->Clicked();
    }
}

// Ends the attempt and settles what the panel offers next. The ticker and the timer label are
// stopped even when the exam object is gone; scoring needs both exam and content.
void MExam::Finish() {
    ExamState* exam = current_;
    if (attemptTicker_) attemptTicker_->Stop();
    timerLabel_->hide();
    if (!exam || !content_) return;
    exam->SetActive(false);
    questionsBlock_->hide();
    endButton_->hide();
    result_->show();

    QList<ExamScore::Answer> answers;
    for (WQuestion* question : questions_) answers.append({question->Id(), question->Chosen()});
    const int correct = ExamScore::Correct(answers);
    const int count = exam->Questions().size();
    // Read before SetPassed below changes it: both the retake wait and the decision to report
    // depend on the state before this attempt.
    const bool passedBefore = exam->Passed();
    const bool passedNow = ExamScore::Passes(ExamScore::Percent(correct, count), exam->Rules().mark);
    const int asked = questions_.size();
    if (!passedNow) {
        ShowOwnText(
            result_,
            Outcome("#B05", tr("Correct answers: %1 of %2; the pass mark was not reached.").arg(correct).arg(asked)));
        // The wait applies only to an exam never passed before; failing a repeat of a passed one
        // brings the Start button straight back. The rule is in minutes, so 30 becomes a countdown
        // of 1800 seconds.
        if (!passedBefore && exam->Rules().wait != 0) {
            Store::SetExamWaitStart(exam->Id(), clock_->Now());
            RunCountdown(qint64(exam->Rules().wait) * 60);
        } else {
            startButton_->show();
        }
    } else {
        ShowOwnText(
            result_,
            Outcome("#098", tr("Correct answers: %1 of %2; the pass mark was reached.").arg(correct).arg(asked)));
        questionsBlock_->setStyleSheet(QStringLiteral("#answer {color: #098}"));
        questionsBlock_->show();
        // A passed exam may be taken again (it reports nothing more).
        startButton_->show();
    }
    // The flag is updated before the signal, so a receiver that asks the exam sees the new
    // outcome. The signal comes last, when the panel's own state is settled.
    if (ExamScore::Reports(passedBefore, passedNow, exam->Online())) {
        exam->SetPassed(passedNow);
        emit ResultReady(exam, ExamScore::ResultRecord(exam->Id(), answers));
    }
}

// Shows the first value at once instead of waiting for a tick. Any earlier connection is dropped
// first, so a restarted countdown is not stepped twice per tick.
void MExam::RunCountdown(qint64 seconds) {
    startButton_->hide();
    countdown_->show();
    countdownLeft_ = seconds;
    waitTicker_->disconnect(this);
    waitTicker_->Stop();
    CountdownStep();
    // The first step may already have ended the countdown and hidden its label, as it does for one
    // second; the ticker must then stay stopped. Visibility is asked relative to the content, so a
    // hidden panel does not matter.
    if (countdown_->isVisibleTo(content_)) {
        connect(waitTicker_, &Ticker::Tick, this, &MExam::CountdownStep);
        waitTicker_->Start();
    }
}

void MExam::CountdownStep() {
    const qint64 shown = countdownLeft_--;
    ShowOwnText(countdown_, Message(tr("Retake the exam in: %1").arg(ExamTimes::Countdown(shown))));
    // The step that reaches 1 is the last. From 3, RunCountdown shows 3, the first tick shows 2,
    // and the second reaches 1, hides the messages of the failed attempt and offers the Start
    // button.
    if (shown > 1) return;
    waitTicker_->Stop();
    waitTicker_->disconnect(this);
    result_->hide();
    timeOver_->hide();
    countdown_->hide();
    startButton_->show();
}

void MExam::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The floating label must follow the lower edge by hand. In a panel 600 high it sits at 552
    // and, being 34 high, ends 14 pixels above the edge.
    timerLabel_->move(18, height() - 48);
}
