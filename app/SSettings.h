#pragma once
#include "library/WPane.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <functional>

class BButton;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class WSlider;

// The settings page of the side panel: every control shows a field of the shared settings record and
// writes it back, through Settings, the moment the user changes it; nothing is applied on leaving.
// It also sets the download list's night window and offers the database reset. GUI thread only.
class SSettings : public WPane {
    Q_OBJECT
public:
    // The download list's SetSchedule(from, till): from -1 turns scheduled downloading off. Called once
    // while the page is built and again whenever "From" or "Till" change. May be empty.
    using ScheduleSink = std::function<void(int from, int till)>;

    explicit SSettings(ScheduleSink setSchedule, QWidget* parent = nullptr);

    int FromHour() const { return fromHour; }

    QComboBox* LanguageBox() const { return language; }
    QCheckBox* ContinueBox() const { return pcont; }
    QCheckBox* PauseBox() const { return ppause; }
    QComboBox* FromBox() const { return from; }
    QComboBox* TillBox() const { return till; }
    QLabel* BufferLabel() const { return bufferLabel; }
    WSlider* BufferSlider() const { return buffer; }
    QCheckBox* LowBox() const { return vlow; }
    QCheckBox* GpuBox() const { return vgpu; }
    const QList<QRadioButton*>& QualityButtons() const { return quality; }
    QComboBox* DeviceBox() const { return device; }
    QComboBox* SampleTypeBox() const { return sampleType; }
    QComboBox* SampleRateBox() const { return sampleRate; }
    QCheckBox* MonoBox() const { return amono; }
    QCheckBox* AmplifyBox() const { return aamp; }
    QPushButton* ResetButton() const { return reset; }
    BButton* HelpButton() const { return help; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AddSection(const QString& text, bool first);
    // A check box bound to a flag or number of the settings table; `then` runs after each change is stored.
    QCheckBox* AddCheckBox(const QString& text, const char* key, std::function<void(bool)> then = {});
    // Combo boxes carry the value each item stands for as its data; shown text is never parsed.
    QComboBox* AddComboBox(const QString& label, const QList<QPair<QString, QVariant>>& items);
    QComboBox* AddComboBox(const QString& label, const QStringList& names);  // each name its own value
    // Selects the item carrying the setting's value and stores the value of every item chosen.
    void Bind(QComboBox* box, const char* key);
    void BuildGeneral();
    void BuildNightWindow();
    void BuildNetwork();
    void BuildVideo();
    void BuildAudio();
    void ListDevices();

    void OnLanguage(const QString& name);
    // The "Later" / "Restart" question for a choice that takes effect from the next start.
    void OfferRestart(const QString& body);
    void OnFrom(int hour);
    void OnTill(int hour);
    void ShowBuffer(int megabytes);
    void AskReset();

    ScheduleSink setSchedule;
    int fromHour = -1;  // the night window's from hour the download list was last given

    QFormLayout* form;
    QComboBox* language;
    QCheckBox* pcont;
    QCheckBox* ppause;
    QComboBox* from;
    QComboBox* till;
    QLabel* bufferLabel;
    WSlider* buffer;
    QCheckBox* vlow;
    QCheckBox* vgpu;
    QList<QRadioButton*> quality;
    QComboBox* device;
    bool devicesListed = false;
    QComboBox* sampleType;
    QComboBox* sampleRate;
    QCheckBox* amono;
    QCheckBox* aamp;
    QPushButton* reset;
    BButton* help;
};
