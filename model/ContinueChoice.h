#pragma once
#include <QByteArray>
#include <QVector>
#include <functional>

#include "model/CourseListing.h"

// Which item "Continue" opens: the item last played, at its resume position; when that item is
// finished, the next listed item that is neither finished nor locked. Without an item played yet (or one
// the course no longer lists), the first listed item that is neither. No widgets, no database.
struct ContinueChoice {
    QByteArray id;        // empty: nothing to continue to (every later item is finished or locked)
    bool resume = false;  // open at the stored resume position (the last item itself)

    using Test = std::function<bool(const ListedRow& row)>;
    static ContinueChoice Choose(const QVector<ListedRow>& listing, const QByteArray& lastId, const Test& finished,
                                 const Test& locked);
};
