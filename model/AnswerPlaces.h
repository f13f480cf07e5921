#pragma once
#include <QList>

class QRandomGenerator;

// Where a question's options stand in its two-column grid: place p is row p / 2, column p mod 2.
namespace AnswerPlaces {

// The places [0, 1, 2, 3] (or [0 .. count-1] for a question with more than four options, so that
// every option is shown and the right one can still be anywhere) shuffled by Fisher-Yates: for k
// from the last place down to 1, place k swaps with a place drawn uniformly from 0..k.
// Option i goes to the returned place i.
QList<int> Shuffle(int count, QRandomGenerator& random);

}  // namespace AnswerPlaces
