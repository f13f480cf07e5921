#include "model/ExamScore.h"

#include <cmath>

namespace {
// Identifiers go out as exactly 12 bytes: a shorter one is padded with zeros, a longer one cut.
QByteArray Twelve(const QByteArray& id) {
    QByteArray out = id.left(12);
    out.append(12 - out.size(), '\0');
    return out;
}
}  // namespace

namespace ExamScore {

int Correct(const QList<Answer>& answers) {
    int correct = 0;
    for (const Answer& a : answers)
        if (a.chosen == 0) ++correct;
    return correct;
}

int Percent(int correct, int count) {
    if (count <= 0) return 100;
    return int(std::round(correct * 100.0 / count));  // std::round takes halves away from zero
}

bool Passes(int percent, int mark) {
    return percent >= mark;
}

QByteArray ResultRecord(const QByteArray& examId, const QList<Answer>& answers) {
    QByteArray record = Twelve(examId);
    record.append(char(quint8(Correct(answers) % 256)));
    for (const Answer& a : answers) {
        if (a.chosen < 0) continue;
        record.append(Twelve(a.questionId));
        record.append(char(quint8(a.chosen)));
    }
    return record;
}

bool Reports(bool passedBefore, bool passedNow, bool online) {
    return !passedBefore && (passedNow || online);
}

}  // namespace ExamScore
