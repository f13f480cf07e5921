#pragma once

// Two options of the learner's notes and progress, rows of the shared settings record ("pnotep",
// "prcourse"), named here for the places that ask. GUI thread only.
namespace LearnerOptions {
// "Pause While Writing a Note": on by default.
bool PauseForNote();
void SetPauseForNote(bool on);
// "Remember Speed per Course": off by default.
bool RememberCourseSpeed();
void SetRememberCourseSpeed(bool on);
}  // namespace LearnerOptions
