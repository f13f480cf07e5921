#pragma once

// The first decoder of a kind that a process opens builds that codec's static tables (variable-length
// code tables, transform windows): several milliseconds, more on a busy machine, that the learner's
// first item would otherwise wait for between the click and its first picture. Opening and closing one decoder of each
// kind the course files use, while nothing plays, moves that work ahead of the click. Thread: any; FFmpeg builds each
// table once, whoever comes first.
namespace CodecWarmUp {

void Run();

}  // namespace CodecWarmUp
