#pragma once
#include "library/WPane.h"

#include <QList>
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
    QCheckBox* AddCheckBox(const QString& text, bool value, std::function<void(bool)> store);
    QComboBox* AddComboBox(const QString& label, const QStringList& items);
    void BuildGeneral();
    void BuildNightWindow();
    void BuildNetwork();
    void BuildVideo();
    void BuildAudio();
    void ListDevices();

    void OnLanguage(const QString& name);
    // The "Later" / "Restart" question for a choice that takes effect from the next start.
    void OfferRestart(const QString& body);
    void OnFrom(const QString& text);
    void OnTill(const QString& text);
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
