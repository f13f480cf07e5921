/*
 * Shuffles answer places with the caller's generator.
 */
#include "model/AnswerPlaces.h"

#include <QRandomGenerator>

namespace AnswerPlaces {

QList<int> Shuffle(int count, QRandomGenerator& random) {
    // A count of 2 still yields four places, so results may exceed 1.
    const int n = qMax(4, count);
    QList<int> places;
    for (int i = 0; i < n; ++i) places << i;
    for (int k = n - 1; k >= 1; --k) places.swapItemsAt(k, int(random.bounded(k + 1)));
    return places;
}

}  // namespace AnswerPlaces
