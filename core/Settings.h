#pragma once
#include <QByteArray>
#include <QSqlQuery>
#include <QString>
#include <QVector>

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

    // Reads every row of the table from the configs table; a key that is missing keeps its default,
    // a number outside its row's bounds is clamped.
    void Load();
    // The one way a setting changes: its field takes the value (a number clamped to its row's bounds,
    // a flag as 0 or 1) and the configs table stores it at once. Keys of another kind are ignored.
    void Set(const char* key, int value);
    void Set(const char* key, const QString& value);
    // Writes a raw value under any key, for the keys outside the table and for tools.
    void Store(const char* key, const QByteArray& value);
    void StoreInt(const char* key, int value);
    void SetLanguage(const QString& name);

    bool vgpu = false;
    bool vhwd = false;
    bool vlow = false;
    bool ppause = false;
    bool pcont = true;
    bool pratea = false;
    bool pnotep = true;        // pause playback while a note is written
    bool prcourse = false;     // keep the playback rate with each course
    bool leftToRight = false;  // not stored; derived from the translation at every start
    int prate = 5;             // playback rate is (prate + 5) / 10
    int pgain = 50;
    int vquality = 1;  // 1 high, 2 medium, 3 low
    int csize = 2;     // caption text: 1 small, 2 medium, 3 large
    int pcache = 2;    // MiB
    int dlfrom = -1;   // -1: scheduled downloading is off
    int dltill = 0;
    int arate = 0;
    int amono = 0;
    int aamp = 0;
    QString adevice = QStringLiteral("Default Output Device");
    QString asample = QStringLiteral("Auto");
    QString plang;
    QByteArray wplace;  // "x y w h maximized side-panel"; empty before the first close

    // One stored setting: its key in the configs table (as stored since the first version), the field
    // that holds it, its default and, for numbers, its bounds. Keys that nothing reads any more
    // ("vapi", "precs") have no row: they stay in the table as they were written.
    struct Row {
        enum class Kind { Flag, Number, Text, Bytes };
        const char* key;
        Kind kind;
        bool Settings::*flag;
        int Settings::*number;
        QString Settings::*text;
        QByteArray Settings::*bytes;
        int defaultNumber;        // Flag (0 or 1) and Number
        const char* defaultText;  // Text and Bytes, UTF-8
        int min, max;             // Number: a loaded or set value is clamped into them
    };
    static const QVector<Row>& Table();
    static const Row* Find(const char* key);  // null for a key without a row

private:
    void ResetToDefaults();
    QSqlQuery query_;  // the record's one statement object on the default connection
};
