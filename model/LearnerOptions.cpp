/*
 * Reads both switches from fields of the shared settings object and writes them through its `Set`
 * as 1 or 0, keeping no copy.
 */
#include "model/LearnerOptions.h"

#include "core/Settings.h"
#include "core/SettingsKeys.h"

bool LearnerOptions::PauseForNote() {
    return Settings::Shared().pnotep;
}

void LearnerOptions::SetPauseForNote(bool on) {
    Settings::Shared().Set(SettingsKeys::pnotep, on ? 1 : 0);
}

bool LearnerOptions::RememberCourseSpeed() {
    return Settings::Shared().prcourse;
}

void LearnerOptions::SetRememberCourseSpeed(bool on) {
    Settings::Shared().Set(SettingsKeys::prcourse, on ? 1 : 0);
}
