#pragma once
// Every key of the configs table, in one place.

namespace SettingsKeys {
inline constexpr const char* vgpu = "vgpu";
inline constexpr const char* vhwd = "vhwd";
inline constexpr const char* vlow = "vlow";
inline constexpr const char* ppause = "ppause";
inline constexpr const char* pcont = "pcont";
inline constexpr const char* pratea = "pratea";
inline constexpr const char* prate = "prate";
inline constexpr const char* pgain = "pgain";
inline constexpr const char* vquality = "vquality";
inline constexpr const char* pcache = "pcache";
inline constexpr const char* dlfrom = "dlfrom";
inline constexpr const char* dltill = "dltill";
inline constexpr const char* arate = "arate";
inline constexpr const char* amono = "amono";
inline constexpr const char* aamp = "aamp";
inline constexpr const char* vapi = "vapi";
inline constexpr const char* adevice = "adevice";
inline constexpr const char* asample = "asample";
inline constexpr const char* plang = "plang";
inline constexpr const char* precs = "precs";
inline constexpr const char* ver = "ver";
// Pause playback while a note is written; keep the playback rate with each course.
inline constexpr const char* pnotep = "pnotep";
inline constexpr const char* prcourse = "prcourse";
inline constexpr const char* csize = "csize";
// The main window's place and side panel when it last closed (WindowPlace).
inline constexpr const char* wplace = "wplace";
}  // namespace SettingsKeys
