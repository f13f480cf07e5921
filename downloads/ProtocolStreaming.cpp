/*
 * Turns a host mask into a shuffled list of host groups, derives the host, time-out and pause of
 * each attempt from its number, and maps the end of a request to the next step. Nothing is kept
 * between calls: the caller holds the list and the attempt count and passes them in.
 */
#include "downloads/ProtocolStreaming.h"

#include <QObject>
#include <algorithm>

#include "model/VexaHeader.h"

QVector<int> ProtocolStreaming::HostGroups(int mask) {
    if (mask < 1) mask = 1;
    QVector<int> groups;
    for (int g = 0; g < kGroupCount; ++g)
        if (mask & (1 << g)) groups.append(g);
    return groups;
}

void ProtocolStreaming::Shuffle(QVector<int>& groups, QRandomGenerator* generator) {
    for (int i = groups.size() - 1; i >= 1; --i) {
        const quint64 r = generator->generate();
        // A 32-bit draw times i + 1 stays below (i + 1) x 2^32, so the shift yields 0..i: with i =
        // 9 and r = 2^31, j is 5.
        const int j = int((r * quint64(i + 1)) >> 32);
        std::swap(groups[i], groups[j]);
    }
}

QVector<int> ProtocolStreaming::ShuffledHostGroups(int mask) {
    QVector<int> groups = HostGroups(mask);
    Shuffle(groups);
    return groups;
}

int ProtocolStreaming::HostNumber(const QVector<int>& groups, int attempt) {
    const int h = groups.size();
    if (h == 0) return -1;  // an empty list makes no request (kind 580)
    // With groups {3, 0}, attempts 0 to 3 ask hosts 6, 0, 7, 1, and attempt 4 is back at 6.
    return 2 * groups[attempt % h] + (attempt / h) % 2;
}

int ProtocolStreaming::TimeoutMs(int attempt, int listLength) {
    listLength = std::max(listLength, 1);
    // Computed in 64 bits: a long outage makes the attempt count large.
    return int(std::min<qint64>(qint64(attempt / (2 * listLength)) * 1000 + 1000, kMaxTimeoutMs));
}

int ProtocolStreaming::RetrySteps(int attemptsMade, int listLength) {
    listLength = std::max(listLength, 1);
    // The pause grows once every host of the list was asked: with 3 groups, attempts 1 to 5 give 2
    // steps, 6 gives 4, and from 54 on it stays at 20.
    return 2 + 2 * std::min(attemptsMade / (2 * listLength), 9);
}

int ProtocolStreaming::FailingAnswerCap(int listLength) {
    return std::max(kFailingAnswers, 4 * listLength);
}

bool ProtocolStreaming::StartsOver(qint64 position, int version, int startOvers) {
    return position > 0 && version != VexaHeader::kCurrentVersion && startOvers < kMaxStartOvers;
}

QString ProtocolStreaming::HostText(int host) {
    return QStringLiteral("http://dl") + QString::number(host);
}

QString ProtocolStreaming::RetryMessage(int networkError, int host) {
    return QObject::tr("Error %1 while downloading from %2").arg(networkError).arg(HostText(host));
}

ProtocolStreaming::Step ProtocolStreaming::AfterReply(int networkError, int status, int attemptsMade, int listLength,
                                                      bool fileShort, bool wroteData) {
    Step step;
    auto retry = [&] {
        step.next = Next::Retry;
        step.steps = RetrySteps(attemptsMade, listLength);
        step.message = ShowsRetryMessage(step.steps);
    };
    if (networkError == 0 && status < 300) {
        if (!fileShort) step.next = Next::Idle;
        else if (wroteData) step.next = Next::Continue;
        else retry();
    } else if (status >= 300 && status < 400) {
        step.next = Next::DropGroup;
    } else if (status == 500) {
        step.next = Next::StartOver;
    } else if (status < 500) {
        // Transport errors land here too, as their status is 0, and so does an error reported
        // along with a 2xx.
        retry();
    } else {
        step.next = Next::Fail;
        step.kind = status;
    }
    return step;
}
