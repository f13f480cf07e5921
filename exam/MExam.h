#pragma once
#include <QDir>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <memory>

#include "model/ExamState.h"

class BLoad;
class ExamClock;

class QLabel;
class Ticker;
class WQuestion;

// The exam panel of the player area: the introduction with the exam's rules, the attempt (its
// questions, the End button and, for a timed exam, the remaining time floating over the panel),
// the result, and the retake countdown while a failed attempt still forbids another. Opening
// another exam rebuilds the content, and its two tickers end with it. Every text the panel writes
// is in the interface language (context "MExam", the wait's length "ExamTimes"); the course's own
// title and questions are as the course gives them.
// GUI thread only; the permission reply arrives as a network completion on it.
class MExam : public QScrollArea {
    Q_OBJECT
public:
    // The server's answer to a permission request: a transport or HTTP error (0 when none), and the
    // seconds to wait before the attempt may start (0: at once).
    using PermissionReply = std::function<void(int error, qint64 wait)>;
    using PermissionRequest = std::function<void(const QByteArray& examId, PermissionReply reply)>;

    // A null clock means the wall clock and real one-second ticks.
    explicit MExam(QWidget* parent = nullptr, std::shared_ptr<ExamClock> clock = nullptr);
    ~MExam() override;

    void SetFolder(const QDir& pictureFolder);
    // How online exams ask the server before each attempt; without it every request fails.
    void SetPermissionRequest(PermissionRequest request);

    void Open(ExamState* exam);
    void Start();
    void Finish();

    ExamState* Current() const { return current_; }
    const QList<WQuestion*>& Questions() const { return questions_; }
    QWidget* Content() const { return content_; }
    QWidget* QuestionsBlock() const { return questionsBlock_; }
    QLabel* Title() const { return title_; }
    QLabel* Rules() const { return rules_; }  // null when the exam has no rule to list
    BLoad* StartButton() const { return startButton_; }
    BLoad* EndButton() const { return endButton_; }
    QLabel* TimerLabel() const { return timerLabel_; }
    QLabel* ConnectionError() const { return connectionError_; }
    QLabel* TimeOver() const { return timeOver_; }
    QLabel* Result() const { return result_; }
    QLabel* Countdown() const { return countdown_; }
    Ticker* AttemptTicker() const { return attemptTicker_; }
    Ticker* WaitTicker() const { return waitTicker_; }

signals:
    // An attempt's result record for the server, with the exam whose passed flag it settled.
    void ResultReady(ExamState* exam, const QByteArray& record);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    void ClearChoices();
    void Begin();
    void AttemptTick();
    void RunCountdown(qint64 seconds);
    void CountdownStep();

    std::shared_ptr<ExamClock> clock_;
    PermissionRequest permissionRequest_;
    QDir pictureFolder_;
    QPointer<ExamState> current_;
    QList<WQuestion*> questions_;
    QLabel* timerLabel_;
    // Everything below belongs to the content widget and goes with it.
    QWidget* content_ = nullptr;
    QWidget* questionsBlock_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* rules_ = nullptr;
    BLoad* startButton_ = nullptr;
    BLoad* endButton_ = nullptr;
    QLabel* connectionError_ = nullptr;
    QLabel* timeOver_ = nullptr;
    QLabel* result_ = nullptr;
    QLabel* countdown_ = nullptr;
    Ticker* attemptTicker_ = nullptr;
    Ticker* waitTicker_ = nullptr;
    int attemptLeft_ = 0;       // seconds of the running attempt, counted by its ticker
    qint64 countdownLeft_ = 0;  // seconds of the retake wait, counted by its ticker
};
