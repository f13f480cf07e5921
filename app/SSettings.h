#pragma once
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "library/WPane.h"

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

    int FromHour() const { return fromHour_; }

    QComboBox* LanguageBox() const { return language_; }
    QCheckBox* ContinueBox() const { return pcont_; }
    QCheckBox* PauseBox() const { return ppause_; }
    QCheckBox* PauseForNoteBox() const { return pauseNote_; }
    QCheckBox* CourseSpeedBox() const { return courseSpeed_; }
    QComboBox* FromBox() const { return from_; }
    QComboBox* TillBox() const { return till_; }
    QLabel* BufferLabel() const { return bufferLabel_; }
    WSlider* BufferSlider() const { return buffer_; }
    QCheckBox* LowBox() const { return vlow_; }
    QCheckBox* GpuBox() const { return vgpu_; }
    const QList<QRadioButton*>& QualityButtons() const { return quality_; }
    QComboBox* DeviceBox() const { return device_; }
    QComboBox* SampleTypeBox() const { return sampleType_; }
    QComboBox* SampleRateBox() const { return sampleRate_; }
    QComboBox* CaptionSizeBox() const { return captionSize_; }
    QCheckBox* MonoBox() const { return amono_; }
    QCheckBox* AmplifyBox() const { return aamp_; }
    QPushButton* ResetButton() const { return reset_; }
    BButton* HelpButton() const { return help_; }

signals:
    // The caption text size was changed (and stored): 1 small, 2 medium, 3 large.
    void CaptionSizeChanged(int size);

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

    ScheduleSink setSchedule_;
    int fromHour_ = -1;  // the night window's from hour the download list was last given

    QFormLayout* form_;
    QComboBox* language_;
    QCheckBox* pcont_;
    QCheckBox* ppause_;
    QCheckBox* pauseNote_;
    QCheckBox* courseSpeed_;
    QComboBox* from_;
    QComboBox* till_;
    QLabel* bufferLabel_;
    WSlider* buffer_;
    QCheckBox* vlow_;
    QCheckBox* vgpu_;
    QList<QRadioButton*> quality_;
    QComboBox* device_;
    bool devicesListed_ = false;
    QComboBox* sampleType_;
    QComboBox* sampleRate_;
    QComboBox* captionSize_;
    QCheckBox* amono_;
    QCheckBox* aamp_;
    QPushButton* reset_;
    BButton* help_;
};
