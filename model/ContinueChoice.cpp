/*
 * Works in two passes: the first looks for the last played item and sets where the second starts,
 * and the second takes the first open row from there.
 */
#include "model/ContinueChoice.h"

ContinueChoice ContinueChoice::Choose(const QVector<ListedRow>& listing, const QByteArray& lastId, const Test& finished,
                                      const Test& locked) {
    int from = 0;
    if (!lastId.isEmpty()) {
        for (int i = 0; i < listing.size(); ++i) {
            const ListedRow& row = listing.at(i);
            if (row.item.IsSegment() || row.item.Id() != lastId) continue;
            // The lock is not asked here, so an unfinished last item is resumed even when locked.
            if (!finished(row)) return ContinueChoice{lastId, true};
            from = i + 1;
            break;
        }
        // An item the course no longer lists: start from the top as if nothing was played.
    }
    // With the last item finished at row 4 the search runs from row 5 to the end and does not wrap
    // round.
    for (int i = from; i < listing.size(); ++i) {
        const ListedRow& row = listing.at(i);
        if (row.item.IsSegment() || locked(row)) continue;
        if (!finished(row)) return ContinueChoice{row.item.Id(), false};
    }
    return ContinueChoice{};
}
