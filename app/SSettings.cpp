#include "app/SSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QUrl>

#include "app/Startup.h"
#include "core/BuildProfile.h"
#include "core/Database.h"
#include "core/HelpSite.h"
#include "core/Restart.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "media/AudioOutput.h"
#include "model/LearnerOptions.h"
#include "player/WSlider.h"
#include "ui/BButton.h"
#include "ui/WDialog.h"

namespace {
namespace K = SettingsKeys;

Settings& Record() {
    return Settings::Shared();
}

// A flag or a number shown as a check box.
bool IsOn(const char* key) {
    const Settings::Row* row = Settings::Find(key);
    if (!row) return false;
    return row->kind == Settings::Row::Kind::Flag ? Record().*row->flag : Record().*row->number != 0;
}

// The value a combo box carries for a setting: the number or text its field holds now.
QVariant Current(const char* key) {
    const Settings::Row* row = Settings::Find(key);
    if (!row) return QVariant();
    return row->kind == Settings::Row::Kind::Text ? QVariant(Record().*row->text) : QVariant(Record().*row->number);
}

// Items whose shown text is also the value stored.
void AddNamed(QComboBox* box, const QStringList& names) {
    for (const QString& name : names) box->addItem(name, name);
}

}  // namespace

SSettings::SSettings(ScheduleSink sink, QWidget* parent) : WPane(parent), setSchedule_(std::move(sink)) {
    const bool leftToRight = Record().leftToRight;
    setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    title_->setText(tr("Settings"));
    help_ = new BButton(QStringLiteral("help"), tr("Settings Help"), 18, 30, 0, 0, titleRow_);
    titleLayout_->addWidget(help_);
    connect(help_, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(HelpSite::HelpUrl(QStringLiteral("setting")))); });

    form_ = new QFormLayout(Content());
    form_->setContentsMargins(15, 15, 15, 15);
    form_->setHorizontalSpacing(15);
    form_->setVerticalSpacing(10);
    form_->setLabelAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    form_->setFormAlignment(Qt::AlignLeading | Qt::AlignTop);
    form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form_->setRowWrapPolicy(QFormLayout::DontWrapRows);

    BuildGeneral();
    BuildNightWindow();
    BuildNetwork();
    BuildVideo();
    BuildAudio();

    reset_ = new QPushButton(tr("Reset Database"), Content());
    reset_->setObjectName(QStringLiteral("reset"));
    reset_->setFlat(true);
    reset_->setCursor(Qt::PointingHandCursor);
    connect(reset_, &QPushButton::clicked, this, &SSettings::AskReset);
    form_->addRow(reset_);
}

void SSettings::AddSection(const QString& text, bool first) {
    auto* label = new QLabel(text, Content());
    label->setObjectName(QStringLiteral("sect"));
    label->setContentsMargins(0, first ? 0 : 15, 0, 5);
    form_->addRow(label);
}

QCheckBox* SSettings::AddCheckBox(const QString& text, const char* key, std::function<void(bool)> then) {
    auto* box = new QCheckBox(text, Content());
    box->setChecked(IsOn(key));
    box->setCursor(Qt::PointingHandCursor);
    connect(box, &QCheckBox::clicked, this, [key, then = std::move(then)](bool on) {
        Record().Set(key, on ? 1 : 0);
        if (then) then(on);
    });
    form_->addRow(box);
    return box;
}

// Combo boxes keep a left-to-right layout in every language: their items are numbers and names.
QComboBox* SSettings::AddComboBox(const QString& label, const QList<QPair<QString, QVariant>>& items) {
    auto* box = new QComboBox(Content());
    for (const auto& item : items) box->addItem(item.first, item.second);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->setLayoutDirection(Qt::LeftToRight);
    // A long device name must not widen the page past the side panel.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(this);
    form_->addRow(label, box);
    return box;
}

QComboBox* SSettings::AddComboBox(const QString& label, const QStringList& names) {
    QList<QPair<QString, QVariant>> items;
    for (const QString& name : names) items.append({name, name});
    return AddComboBox(label, items);
}

void SSettings::Bind(QComboBox* box, const char* key) {
    const int index = box->findData(Current(key));
    if (index >= 0) box->setCurrentIndex(index);
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [box, key](int at) {
        if (at < 0) return;
        const QVariant value = box->itemData(at);
        if (value.type() == QVariant::String) Record().Set(key, value.toString());
        else Record().Set(key, value.toInt());
    });
}

void SSettings::BuildGeneral() {
    Settings& s = Record();
    AddSection(tr("General Settings"), true);
    QList<QPair<QString, QVariant>> languages;
    for (const QString& name : QString::fromUtf8(kBuild.languages).split(QLatin1Char('&')))
        languages.append({Startup::OwnName(name), name});
    language_ = AddComboBox(tr("Language"), languages);
    const int stored = language_->findData(s.plang);
    if (stored >= 0) language_->setCurrentIndex(stored);
    connect(language_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int at) {
        if (at >= 0) OnLanguage(language_->itemData(at).toString());
    });
    pcont_ = AddCheckBox(tr("Continue Playback"), K::pcont);
    ppause_ = AddCheckBox(tr("Pause on Focus Lost"), K::ppause);
    // Stored beside the record's table (model/LearnerOptions), so not through AddCheckBox.
    auto learnerBox = [this](const QString& text, bool on, void (*store)(bool)) {
        auto* box = new QCheckBox(text, Content());
        box->setChecked(on);
        box->setCursor(Qt::PointingHandCursor);
        connect(box, &QCheckBox::clicked, this, [store](bool checked) { store(checked); });
        form_->addRow(box);
        return box;
    };
    pauseNote_ =
        learnerBox(tr("Pause While Writing a Note"), LearnerOptions::PauseForNote(), &LearnerOptions::SetPauseForNote);
    courseSpeed_ = learnerBox(tr("Remember Speed per Course"), LearnerOptions::RememberCourseSpeed(),
                              &LearnerOptions::SetRememberCourseSpeed);
}

void SSettings::BuildNightWindow() {
    AddSection(tr("Night Download"), false);
    QList<QPair<QString, QVariant>> hours{{QStringLiteral("Off"), -1}};
    for (int h = 0; h < 24; ++h) hours.append({QString::number(h), h});
    from_ = AddComboBox(tr("From"), hours);
    till_ = AddComboBox(tr("Till"), QList<QPair<QString, QVariant>>{{QStringLiteral("Off"), 0}});
    till_->setEnabled(false);
    auto* warning = new QLabel(QStringLiteral("<div>") + tr("Dl Warn.") + QStringLiteral("</div>"), Content());
    warning->setWordWrap(true);
    form_->addRow(warning);
    connect(from_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int at) { OnFrom(from_->itemData(at).toInt()); });
    connect(till_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int at) { OnTill(till_->itemData(at).toInt()); });

    // The window is set up last: "Off" tells the download list directly, an hour runs the handler,
    // which fills "Till" and tells it. A stored hour the list does not offer counts as off.
    const int stored = Record().dlfrom;
    const int index = stored < 0 ? -1 : from_->findData(stored);
    if (index > 0) {
        from_->setCurrentIndex(index);
    } else if (setSchedule_) {
        setSchedule_(-1, 0);
    }
}

void SSettings::BuildNetwork() {
    AddSection(tr("Network Settings"), false);
    bufferLabel_ = new QLabel(Content());
    // 70 pixels, or what the widest value needs in this language and font.
    bufferLabel_->ensurePolished();
    bufferLabel_->setFixedWidth(
        qMax(70, bufferLabel_->fontMetrics().horizontalAdvance(tr("Buffer") + QStringLiteral(" 99MB")) + 2));
    buffer_ = new WSlider(Content());
    buffer_->setOrientation(Qt::Horizontal);
    buffer_->setRange(1, 99);
    buffer_->setLayoutDirection(Qt::LeftToRight);
    buffer_->setFocusPolicy(Qt::StrongFocus);
    buffer_->installEventFilter(this);
    buffer_->setValue(Record().pcache);
    ShowBuffer(buffer_->value());
    // The label follows every move; the value is stored only when the handle is let go, so neither a
    // drag nor the keyboard writes the table at every step.
    connect(buffer_, &QSlider::valueChanged, this, &SSettings::ShowBuffer);
    connect(buffer_, &QSlider::sliderReleased, this, [this] { Record().Set(K::pcache, buffer_->value()); });
    form_->addRow(bufferLabel_, buffer_);
    vlow_ = AddCheckBox(tr("Download Low Complexity File"), K::vlow);
}

void SSettings::BuildVideo() {
    AddSection(tr("Video Settings"), false);
    vgpu_ = AddCheckBox(tr("Render Video Using GPU"), K::vgpu, [this](bool on) {
        // A run that started with the raster surface left the OpenGL stack out: the choice waits for
        // the next start, and the learner is told so.
        if (on && !Settings::GpuAvailable()) OfferRestart(tr("GPU Change Restart."));
    });
    auto* group = new QGroupBox(Content());
    group->setFlat(true);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(25);
    const QString names[] = {tr("High"), tr("Medium"), tr("Low")};
    for (int level = 1; level <= 3; ++level) {
        auto* button = new QRadioButton(names[level - 1], group);
        button->setCursor(Qt::PointingHandCursor);
        button->setChecked(Record().vquality == level);
        connect(button, &QRadioButton::clicked, this, [level](bool checked) {
            if (checked) Record().Set(K::vquality, level);
        });
        row->addWidget(button);
        quality_ << button;
    }
    row->addStretch();
    form_->addRow(tr("Quality"), group);
    captionSize_ = AddComboBox(tr("Caption Text Size"),
                               QList<QPair<QString, QVariant>>{{tr("Small"), 1}, {tr("Medium"), 2}, {tr("Large"), 3}});
    Bind(captionSize_, K::csize);
    connect(captionSize_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int at) {
        if (at >= 0) emit CaptionSizeChanged(captionSize_->itemData(at).toInt());
    });
}

void SSettings::BuildAudio() {
    AddSection(tr("Audio Settings"), false);
    device_ = AddComboBox(tr("Device"), QStringList{QStringLiteral("Default Output Device")});
    // A stored device is chosen once the list comes, when the page is first shown.
    Bind(device_, K::adevice);
    sampleType_ = AddComboBox(tr("Sample Type"),
                              QStringList{QStringLiteral("Auto"), QStringLiteral("Float"), QStringLiteral("Int16"),
                                          QStringLiteral("Int32"), QStringLiteral("UInt8")});
    Bind(sampleType_, K::asample);
    QList<QPair<QString, QVariant>> rates{{QStringLiteral("Auto"), 0}};
    for (int rate : {48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000})
        rates.append({QString::number(rate), rate});
    sampleRate_ = AddComboBox(tr("Sample Rate"), rates);
    Bind(sampleRate_, K::arate);
    amono_ = AddCheckBox(tr("Mono Audio"), K::amono);
    aamp_ = AddCheckBox(tr("Amplify Audio"), K::aamp);
}

void SSettings::showEvent(QShowEvent* event) {
    WPane::showEvent(event);
    if (!devicesListed_) ListDevices();
}

// Listing the platform's devices takes a few hundred milliseconds (the ALSA back end reads its whole
// configuration for each), so the page lists them when it is first shown, not at every start.
void SSettings::ListDevices() {
    devicesListed_ = true;
    const QSignalBlocker quiet(device_);  // filling the list is no choice of the user's
    QStringList names = AudioOutput::OutputDeviceNames();
    for (int i = 0; i < device_->count(); ++i) names.removeAll(device_->itemText(i));
    AddNamed(device_, names);
    device_->setCurrentIndex(qMax(0, device_->findData(Record().adevice)));
}

bool SSettings::eventFilter(QObject* watched, QEvent* event) {
    // The wheel scrolls the page; it changes a combo box or the buffer only once the user has given
    // that control the focus, so that scrolling past them changes no setting.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Wheel && widget && !widget->hasFocus()) {
        QCoreApplication::sendEvent(scroll_->viewport(), event);
        return true;
    }
    return WPane::eventFilter(watched, event);
}

void SSettings::OnLanguage(const QString& name) {
    Record().SetLanguage(name);
    OfferRestart(tr("Language Change Restart."));
}

void SSettings::OfferRestart(const QString& body) {
    auto* dialog = new WDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->AddButton(tr("Later"));
    dialog->AddButton(tr("Restart"), [] { Restart::FreshProcess(); });
    dialog->SetBody(body, true);
}

void SSettings::OnFrom(int hour) {
    Settings& s = Record();
    s.Set(K::dlfrom, hour);
    till_->setEnabled(hour != -1);
    if (hour == -1) {
        fromHour_ = -1;
        if (setSchedule_) setSchedule_(-1, 0);
        return;
    }
    // "Till" lists only hours after the from hour, so the window never crosses midnight.
    const bool blocked = till_->blockSignals(true);
    till_->clear();
    for (int h = hour + 1; h <= 24; ++h) till_->addItem(QString::number(h), h);
    // A stored end past midnight (written by something else) is taken as midnight.
    const int end = qMin(qMax(s.dltill, hour + 1), 24);
    s.Set(K::dltill, end);
    till_->setCurrentIndex(till_->findData(end));
    fromHour_ = hour;
    if (setSchedule_) setSchedule_(hour, end);
    till_->blockSignals(blocked);
}

void SSettings::OnTill(int hour) {
    Record().Set(K::dltill, hour);
    if (setSchedule_) setSchedule_(fromHour_, hour);
}

void SSettings::ShowBuffer(int megabytes) {
    bufferLabel_->setText(tr("Buffer") + QLatin1Char(' ') + QString::number(megabytes) + QStringLiteral("MB"));
}

void SSettings::AskReset() {
    auto* dialog = new WDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->AddButton(tr("Cancel"));
    dialog->AddButton(QStringLiteral("Reset DB"), [] { ResetDatabase(); });
    dialog->SetBody(tr("Reset Database?"), true);
}
