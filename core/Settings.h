#pragma once
#include <QByteArray>
#include <QSqlQuery>
#include <QString>

// The one settings record, created and loaded at start-up and shared for the whole run.
// Thread: read and written on the GUI thread only. Worker threads never read it: the decoder takes a
// copy of what an item's playback needs when the item is opened (media/PlaybackSettings.h).
class Settings {
public:
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    static Settings& Shared();  // the instance made at start-up; valid until the process ends

    // Whether this run can draw with OpenGL. Start-up leaves the OpenGL stack out when the stored
    // choice is the raster surface; a later change of vgpu then takes effect from the next start.
    static void SetGpuAvailable(bool available);
    static bool GpuAvailable();
    // The surface kind to make now: vgpu, when this run can draw with OpenGL.
    bool GpuSurface() const { return vgpu && GpuAvailable(); }

    void Load();
    void Store(const char* key, const QByteArray& value);
    void StoreInt(const char* key, int value);
    void SetLanguage(const QString& name);

    bool vgpu = false;
    bool vhwd = false;
    bool vlow = false;
    bool ppause = false;
    bool pcont = true;
    bool pratea = false;
    bool leftToRight = false;  // not stored; derived from the translation at every start
    int prate = 5;             // playback rate is (prate + 5) / 10
    int pgain = 50;
    int vquality = 1;          // 1 high, 2 medium, 3 low
    int pcache = 2;            // MiB
    int dlfrom = -1;           // -1: scheduled downloading is off
    int dltill = 0;
    int arate = 0;
    int amono = 0;
    int aamp = 0;
    QString vapi = QStringLiteral("Auto");
    QString adevice = QStringLiteral("Default Output Device");
    QString asample = QStringLiteral("Auto");
    QString plang;
    QByteArray precs;
    QByteArray wplace;         // "x y w h maximized side-panel"; empty before the first close

private:
    void ResetToDefaults();
    QSqlQuery query_;  // the record's one statement object on the default connection
};
