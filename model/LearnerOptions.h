#pragma once

// Two options of the learner's notes and progress. They are stored in the configs table under their
// keys in core/SettingsKeys.h through the settings record's raw writer, beside its table of fields,
// and read back with a named statement each time they are asked (seldom: a note opened, a course
// opened, the rate changed). GUI thread only.
namespace LearnerOptions {
// "Pause While Writing a Note": on by default.
bool PauseForNote();
void SetPauseForNote(bool on);
// "Remember Speed per Course": off by default.
bool RememberCourseSpeed();
void SetRememberCourseSpeed(bool on);
}  // namespace LearnerOptions
