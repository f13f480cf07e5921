#include "core/Settings.h"

#include "core/SettingsKeys.h"

#include <QSqlRecord>
#include <QVariant>
#include <cstring>

namespace {
Settings* g_shared = nullptr;
bool g_gpuAvailable = true;

int ToInt(const QByteArray& v) {
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : 0;
}
}  // namespace

Settings::Settings() : query_(QSqlDatabase::database()) {
    if (!g_shared) g_shared = this;
}

Settings::~Settings() {
    if (g_shared == this) g_shared = nullptr;
}

Settings& Settings::Shared() {
    Q_ASSERT(g_shared);
    return *g_shared;
}

void Settings::SetGpuAvailable(bool available) {
    g_gpuAvailable = available;
}

bool Settings::GpuAvailable() {
    return g_gpuAvailable;
}

void Settings::ResetToDefaults() {
    vgpu = vhwd = vlow = ppause = pratea = false;
    pcont = true;
    prate = 5;
    pgain = 50;
    vquality = 1;
    pcache = 2;
    dlfrom = -1;
    dltill = arate = amono = aamp = 0;
    vapi = QStringLiteral("Auto");
    adevice = QStringLiteral("Default Output Device");
    asample = QStringLiteral("Auto");
    plang.clear();
    precs.clear();
    wplace.clear();
}

void Settings::Load() {
    ResetToDefaults();
    namespace K = SettingsKeys;
    struct BoolField { const char* key; bool Settings::*field; };
    struct IntField { const char* key; int Settings::*field; };
    struct TextField { const char* key; QString Settings::*field; };
    static const BoolField bools[] = {{K::vgpu, &Settings::vgpu},     {K::vhwd, &Settings::vhwd},
                                      {K::vlow, &Settings::vlow},     {K::ppause, &Settings::ppause},
                                      {K::pcont, &Settings::pcont},   {K::pratea, &Settings::pratea}};
    static const IntField ints[] = {{K::prate, &Settings::prate},       {K::pgain, &Settings::pgain},
                                    {K::vquality, &Settings::vquality}, {K::pcache, &Settings::pcache},
                                    {K::dlfrom, &Settings::dlfrom},     {K::dltill, &Settings::dltill},
                                    {K::arate, &Settings::arate},       {K::amono, &Settings::amono},
                                    {K::aamp, &Settings::aamp}};
    static const TextField texts[] = {{K::vapi, &Settings::vapi},
                                      {K::adevice, &Settings::adevice},
                                      {K::asample, &Settings::asample},
                                      {K::plang, &Settings::plang}};

    if (!query_.exec(QStringLiteral("SELECT * FROM configs"))) return;
    const int keyCol = query_.record().indexOf(QStringLiteral("key"));
    const int valCol = query_.record().indexOf(QStringLiteral("val"));
    while (query_.next()) {
        const QByteArray key = query_.value(keyCol).toString().toUtf8();
        const QByteArray val = query_.value(valCol).toByteArray();
        bool matched = false;
        for (const auto& f : bools)
            if (key == f.key) { this->*f.field = ToInt(val) != 0; matched = true; }
        for (const auto& f : ints)
            if (key == f.key) { this->*f.field = ToInt(val); matched = true; }
        for (const auto& f : texts)
            if (key == f.key) { this->*f.field = QString::fromUtf8(val); matched = true; }
        if (!matched && key == K::precs) precs = val;
        if (!matched && key == K::wplace) wplace = val;
    }
    query_.finish();
    if (vquality > 3) vquality = 3;
    if (vquality < 2) vquality = 1;
    if (pcache > 100) pcache = 100;
    if (pcache < 2) pcache = 1;
}

void Settings::Store(const char* key, const QByteArray& value) {
    query_.prepare(QStringLiteral("REPLACE INTO configs (key, val) VALUES (?, ?)"));
    query_.addBindValue(QString::fromLatin1(key));
    query_.addBindValue(value);
    query_.exec();
    query_.finish();
}

void Settings::StoreInt(const char* key, int value) {
    Store(key, QByteArray::number(value));
}

void Settings::SetLanguage(const QString& name) {
    plang = name;
    Store(SettingsKeys::plang, name.toUtf8());
}
