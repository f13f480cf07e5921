/*
 * Keeps the settings fields and the configs table in step, driven by one list of rows that tie a
 * key to a field, a default and bounds. Load puts the defaults in place and lays the stored values
 * over them; Set finds the row, changes the field and writes it through Store. The default
 * connection must exist before a Settings is built, because query_ is bound to it there. Load and
 * Store share that one statement, so each finishes it before the other can use it.
 */
#include "core/Settings.h"

#include <QSqlRecord>
#include <QVariant>
#include <cstring>
#include <limits>

#include "core/SettingsKeys.h"

namespace {
Settings* g_shared = nullptr;
bool g_gpuAvailable = true;

// Text that is empty, not a number or too large for an int counts as 0, not as the setting's
// default; surrounding blanks are ignored.
int ToInt(const QByteArray& v) {
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : 0;
}
}  // namespace

Settings::Settings() : query_(QSqlDatabase::database()) {
    // The first instance becomes the shared one; a later one works on its own fields without
    // replacing it.
    if (!g_shared) g_shared = this;
}

Settings::~Settings() {
    if (g_shared == this) g_shared = nullptr;
}

Settings& Settings::Shared() {
    // An instance must already exist; the assertion checks this in debug builds only.
    Q_ASSERT(g_shared);
    return *g_shared;
}

void Settings::SetGpuAvailable(bool available) {
    g_gpuAvailable = available;
}

bool Settings::GpuAvailable() {
    return g_gpuAvailable;
}

const QVector<Settings::Row>& Settings::Table() {
    namespace K = SettingsKeys;
    using Kind = Row::Kind;
    // The full int range stands for no bounds: clamping to it leaves a value as it is.
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // Each helper sets the one member pointer that matches its kind and leaves the others null.
    // The switches pick the pointer by kind alone, so the two must agree.
    auto flag = [](const char* key, bool Settings::*field, bool on) {
        return Row{key, Kind::Flag, field, nullptr, nullptr, nullptr, on ? 1 : 0, "", 0, 1};
    };
    auto number = [](const char* key, int Settings::*field, int value, int min, int max) {
        return Row{key, Kind::Number, nullptr, field, nullptr, nullptr, value, "", min, max};
    };
    auto text = [](const char* key, QString Settings::*field, const char* value) {
        return Row{key, Kind::Text, nullptr, nullptr, field, nullptr, 0, value, 0, 0};
    };
    // Built once, on the first call, and never changed, so the row pointers that Find returns stay
    // valid.
    static const QVector<Row> table{
        flag(K::vgpu, &Settings::vgpu, false),
        flag(K::vhwd, &Settings::vhwd, false),
        flag(K::vlow, &Settings::vlow, false),
        flag(K::ppause, &Settings::ppause, false),
        flag(K::pcont, &Settings::pcont, true),
        flag(K::pratea, &Settings::pratea, false),
        flag(K::pnotep, &Settings::pnotep, true),
        flag(K::prcourse, &Settings::prcourse, false),
        number(K::prate, &Settings::prate, 5, kMin, kMax),
        number(K::pgain, &Settings::pgain, 50, kMin, kMax),
        number(K::vquality, &Settings::vquality, 1, 1, 3),
        number(K::csize, &Settings::csize, 2, 1, 3),
        number(K::pcache, &Settings::pcache, 2, 1, 100),
        number(K::dlfrom, &Settings::dlfrom, -1, kMin, kMax),
        number(K::dltill, &Settings::dltill, 0, kMin, kMax),
        number(K::arate, &Settings::arate, 0, kMin, kMax),
        number(K::amono, &Settings::amono, 0, kMin, kMax),
        number(K::aamp, &Settings::aamp, 0, kMin, kMax),
        text(K::adevice, &Settings::adevice, "Default Output Device"),
        text(K::asample, &Settings::asample, "Auto"),
        text(K::plang, &Settings::plang, ""),
        Row{K::wplace, Kind::Bytes, nullptr, nullptr, nullptr, &Settings::wplace, 0, "", 0, 0},
    };
    return table;
}

const Settings::Row* Settings::Find(const char* key) {
    // Compares the characters, not the pointers, because Load passes keys read from the database.
    for (const Row& row : Table())
        if (std::strcmp(row.key, key) == 0) return &row;
    return nullptr;
}

// Touches only fields that have a row, so leftToRight keeps its value through a Load.
void Settings::ResetToDefaults() {
    for (const Row& row : Table()) {
        switch (row.kind) {
        case Row::Kind::Flag:
            this->*row.flag = row.defaultNumber != 0;
            break;
        case Row::Kind::Number:
            this->*row.number = row.defaultNumber;
            break;
        case Row::Kind::Text:
            this->*row.text = QString::fromUtf8(row.defaultText);
            break;
        case Row::Kind::Bytes:
            this->*row.bytes = QByteArray(row.defaultText);
            break;
        }
    }
}

void Settings::Load() {
    ResetToDefaults();
    // When the table cannot be read, the defaults just set stay in force.
    if (!query_.exec(QStringLiteral("SELECT * FROM configs"))) return;
    // Columns are found by name because SELECT * gives them in whatever order the table has.
    const int keyCol = query_.record().indexOf(QStringLiteral("key"));
    const int valCol = query_.record().indexOf(QStringLiteral("val"));
    while (query_.next()) {
        const QByteArray key = query_.value(keyCol).toString().toUtf8();
        const Row* row = Find(key.constData());
        if (!row) continue;
        const QByteArray val = query_.value(valCol).toByteArray();
        switch (row->kind) {
        case Row::Kind::Flag:
            this->*row->flag = ToInt(val) != 0;
            break;
        case Row::Kind::Number:
            // Unreadable text becomes 0 and is then clamped: for pcache that gives 1, the lower
            // bound, not the default 2.
            this->*row->number = qBound(row->min, ToInt(val), row->max);
            break;
        case Row::Kind::Text:
            this->*row->text = QString::fromUtf8(val);
            break;
        case Row::Kind::Bytes:
            this->*row->bytes = val;
            break;
        }
    }
    // Resets the statement so that it does not stay active on the connection.
    query_.finish();
}

void Settings::Set(const char* key, int value) {
    const Row* row = Find(key);
    if (!row) return;
    if (row->kind == Row::Kind::Flag) {
        this->*row->flag = value != 0;
        StoreInt(key, value != 0 ? 1 : 0);
    } else if (row->kind == Row::Kind::Number) {
        this->*row->number = qBound(row->min, value, row->max);
        // Writes the clamped field, not the argument: vquality set to 9 is kept and stored as 3,
        // so the next Load gives the same value.
        StoreInt(key, this->*row->number);
    }
}

void Settings::Set(const char* key, const QString& value) {
    const Row* row = Find(key);
    if (!row || row->kind != Row::Kind::Text) return;
    this->*row->text = value;
    Store(key, value.toUtf8());
}

// Changes the table only; a field with the same key keeps its old value until the next Load.
void Settings::Store(const char* key, const QByteArray& value) {
    // REPLACE relies on key being unique in configs; otherwise each save would add another row.
    query_.prepare(QStringLiteral("REPLACE INTO configs (key, val) VALUES (?, ?)"));
    query_.addBindValue(QString::fromLatin1(key));
    query_.addBindValue(value);
    query_.exec();
    query_.finish();
}

void Settings::StoreInt(const char* key, int value) {
    // Numbers are stored as decimal text, which ToInt reads back.
    Store(key, QByteArray::number(value));
}

void Settings::SetLanguage(const QString& name) {
    Set(SettingsKeys::plang, name);
}
