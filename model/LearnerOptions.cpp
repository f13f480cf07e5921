#include "model/LearnerOptions.h"

#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "model/LearnerStore.h"

bool LearnerOptions::PauseForNote() {
    return LearnerStore::ConfigNumber(SettingsKeys::pnotep, 1) != 0;
}

void LearnerOptions::SetPauseForNote(bool on) {
    Settings::Shared().StoreInt(SettingsKeys::pnotep, on ? 1 : 0);
}

bool LearnerOptions::RememberCourseSpeed() {
    return LearnerStore::ConfigNumber(SettingsKeys::prcourse, 0) != 0;
}

void LearnerOptions::SetRememberCourseSpeed(bool on) {
    Settings::Shared().StoreInt(SettingsKeys::prcourse, on ? 1 : 0);
}
