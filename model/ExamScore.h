#pragma once
#include <QByteArray>
#include <QList>

// Scoring an attempt and the record that reports it. No widgets: the panel hands in what was chosen.
namespace ExamScore {

// One question as the attempt left it: its identifier and the index in `opts` of the chosen option
// (0 is the correct answer), -1 when nothing was chosen.
struct Answer {
    QByteArray questionId;
    int chosen = -1;
};

int Correct(const QList<Answer>& answers);

// correct x 100 / count, rounded to the nearest integer with halves away from zero (1 of 8: 13).
// An exam without questions leaves nothing to get wrong: 100.
int Percent(int correct, int count);
bool Passes(int percent, int mark);

// The exam identifier (12 bytes), the correct count modulo 256, then for every answered question in
// display order its 12 identifier bytes and the chosen index; unanswered questions are left out.
QByteArray ResultRecord(const QByteArray& examId, const QList<Answer>& answers);

// An exam passed before reports nothing; otherwise a pass is reported, and an online exam reports
// every attempt.
bool Reports(bool passedBefore, bool passedNow, bool online);

}  // namespace ExamScore
