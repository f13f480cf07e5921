/*
 * Keeps an ordered list of scripted rules and lets the first usable match reshape a reply that has
 * already been worked out. Matching looks at the reply's target as well as the request, so the
 * reply must be filled in before Apply is called. Apply changes the status first, then the file
 * range, the headers and the body, and last the delivery; later steps therefore win over earlier
 * ones.
 */
#include "tools/vxserver/RuleBook.h"

void RuleBook::Replace(const QJsonArray& rules) {
    rules_.clear();
    Append(rules);
}

void RuleBook::Append(const QJsonArray& rules) {
    for (const auto& value : rules) {
        const QJsonObject fields = value.toObject();
        // Absent or non-integer "times" gives -1, unlimited; 0 gives a rule that is listed but
        // never applied.
        rules_.append({fields, fields.value(QStringLiteral("times")).toInt(-1)});
    }
}

QJsonArray RuleBook::ToJson() const {
    QJsonArray out;
    for (const auto& rule : rules_) {
        QJsonObject o = rule.fields;
        o.insert(QStringLiteral("left"), rule.left);
        out.append(o);
    }
    return out;
}

bool RuleBook::Matches(const QJsonObject& rule, const HttpRequest& request, const HttpResponse& response) {
    const QString target = rule.value(QStringLiteral("target")).toString();
    if (!target.isEmpty()) {
        // "api" stands for any target but "dl" and "none", so a reply from "refresh" matches both
        // "api" and "refresh".
        const bool apiTarget = response.target != QLatin1String("dl") && response.target != QLatin1String("none");
        if (target == QLatin1String("api") ? !apiTarget : target != response.target) return false;
    }
    const QString host = rule.value(QStringLiteral("host")).toString().toLower();
    if (!host.isEmpty() && host != request.host && host != request.host.section(QLatin1Char('.'), 0, 0)) return false;
    const QString scheme = rule.value(QStringLiteral("scheme")).toString();
    if (!scheme.isEmpty() && scheme != request.scheme) return false;
    const QString match = rule.value(QStringLiteral("match")).toString();
    // The '?' is there even when the query is empty, so a match text ending in '?' can pin the end
    // of the path.
    if (!match.isEmpty() && !(request.path + QLatin1Char('?') + request.query).contains(match)) return false;
    return true;
}

int RuleBook::Apply(const HttpRequest& request, HttpResponse& response, Delivery& delivery) {
    for (int i = 0; i < rules_.size(); ++i) {
        Rule& rule = rules_[i];
        if (rule.left == 0 || !Matches(rule.fields, request, response)) continue;
        // A spent rule stays in the list at 0, which keeps the indexes returned by Apply stable;
        // -1 is never counted down.
        if (rule.left > 0) --rule.left;
        const QJsonObject& s = rule.fields;

        const int status = s.value(QStringLiteral("status")).toInt(0);
        if (status > 0 && status != response.status) {
            // A scripted status replaces the whole answer; a host switch names its host as a real one would.
            HttpResponse forced = HttpResponse::Text(status, ReasonPhrase(status) + "\n");
            forced.target = response.target;
            forced.hostNumber = response.hostNumber;
            // The last two digits of the status are the host to switch to: 304 on dl2 gives a
            // Location on dl4 with the same path and query.
            if (status >= 300 && status < 400 && response.target == QLatin1String("dl")) {
                const QString domain = request.host.section(QLatin1Char('.'), 1);
                const QString location = request.scheme + QStringLiteral("://dl") + QString::number(status - 300) +
                                         QLatin1Char('.') + domain + request.path + QLatin1Char('?') + request.query;
                forced.SetHeader("Location", location.toUtf8());
            }
            // The forced reply has no filePath, so the two file steps below pass it by, while
            // "headers" and "body" still apply.
            response = forced;
        }
        // A host that places the body elsewhere than asked: "offset" K sends the file from K as a plain
        // 200 (0 = a host that ignores the resume offset), "rangeFrom" K as a 206 naming K.
        if (!response.filePath.isEmpty() &&
            (s.contains(QStringLiteral("offset")) || s.contains(QStringLiteral("rangeFrom")))) {
            // A file reply runs to the end of the file, so offset plus length is the whole size.
            // With offset 400 and length 600 the size is 1000; "rangeFrom" 250 then sends 750
            // bytes as "bytes 250-999/1000".
            const qint64 size = response.fileOffset + response.fileLength;
            const bool ranged = s.contains(QStringLiteral("rangeFrom"));
            const qint64 from = qBound<qint64>(
                0, qint64(s.value(ranged ? QStringLiteral("rangeFrom") : QStringLiteral("offset")).toDouble(0)), size);
            response.fileOffset = from;
            response.fileLength = size - from;
            response.status = ranged ? 206 : 200;
            // Goes backwards so that a removal does not shift the entries still to be looked at. A
            // Content-Range left from the first answer would contradict the new offset.
            for (int h = response.headers.size() - 1; h >= 0; --h)
                if (response.headers[h].first.compare("Content-Range", Qt::CaseInsensitive) == 0)
                    response.headers.removeAt(h);
            if (ranged)
                response.SetHeader("Content-Range", "bytes " + QByteArray::number(from) + '-' +
                                                        QByteArray::number(size - 1) + '/' + QByteArray::number(size));
        }
        // "plain": the body from where it was asked, as a 200 that names no range, as our own hosts answer
        // a request that carries only the query's offset.
        if (!response.filePath.isEmpty() && s.value(QStringLiteral("plain")).toBool()) {
            response.status = 200;
            for (int h = response.headers.size() - 1; h >= 0; --h)
                if (response.headers[h].first.compare("Content-Range", Qt::CaseInsensitive) == 0)
                    response.headers.removeAt(h);
        }
        const QJsonObject headers = s.value(QStringLiteral("headers")).toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            response.SetHeader(it.key().toUtf8(), it.value().toVariant().toString().toUtf8());
        if (s.contains(QStringLiteral("body"))) {
            // BodyLength goes by filePath, so it must be emptied for the replacement text to count
            // as the body.
            response.filePath.clear();
            response.body = s.value(QStringLiteral("body")).toString().toUtf8();
        }
        delivery.fault = s.value(QStringLiteral("fault")).toString();
        // Read as a double because toInt falls back to its default for byte counts beyond the
        // range of int.
        delivery.after = qint64(s.value(QStringLiteral("after")).toDouble(0));
        delivery.rate = qint64(s.value(QStringLiteral("rate")).toDouble(0));
        delivery.delayMs = s.value(QStringLiteral("delayMs")).toInt(0);
        delivery.stallMs = s.value(QStringLiteral("stallMs")).toInt(0);
        return i;
    }
    return -1;
}
