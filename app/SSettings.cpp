#include "app/SSettings.h"

#include "core/BuildProfile.h"
#include "core/Restart.h"
#include "core/Database.h"
#include "core/HelpSite.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "media/AudioOutput.h"
#include "player/WSlider.h"
#include "ui/BButton.h"
#include "ui/WDialog.h"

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

namespace {
namespace K = SettingsKeys;

Settings& Record() {
    return Settings::Shared();
}

}  // namespace

SSettings::SSettings(ScheduleSink sink, QWidget* parent) : WPane(parent), setSchedule(std::move(sink)) {
    const bool leftToRight = Record().leftToRight;
    setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    title->setText(tr("Settings"));
    help = new BButton(QStringLiteral("help"), tr("Settings Help"), 18, 30, 0, 0, titleRow);
    titleLayout->addWidget(help);
    connect(help, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + HelpSite::Base() +
                                       QStringLiteral("/player/help/setting")));
    });

    form = new QFormLayout(Content());
    form->setContentsMargins(15, 15, 15, 15);
    form->setHorizontalSpacing(15);
    form->setVerticalSpacing(10);
    form->setLabelAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    form->setFormAlignment(Qt::AlignLeading | Qt::AlignTop);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);

    BuildGeneral();
    BuildNightWindow();
    BuildNetwork();
    BuildVideo();
    BuildAudio();

    reset = new QPushButton(tr("Reset Database"), Content());
    reset->setObjectName(QStringLiteral("reset"));
    reset->setFlat(true);
    reset->setCursor(Qt::PointingHandCursor);
    connect(reset, &QPushButton::clicked, this, &SSettings::AskReset);
    form->addRow(reset);
}

void SSettings::AddSection(const QString& text, bool first) {
    auto* label = new QLabel(text, Content());
    label->setObjectName(QStringLiteral("sect"));
    label->setContentsMargins(0, first ? 0 : 15, 0, 5);
    form->addRow(label);
}

QCheckBox* SSettings::AddCheckBox(const QString& text, bool value, std::function<void(bool)> store) {
    auto* box = new QCheckBox(text, Content());
    box->setChecked(value);
    box->setCursor(Qt::PointingHandCursor);
    connect(box, &QCheckBox::clicked, this, std::move(store));
    form->addRow(box);
    return box;
}

// Combo boxes keep a left-to-right layout in every language: their items are numbers and names.
QComboBox* SSettings::AddComboBox(const QString& label, const QStringList& items) {
    auto* box = new QComboBox(Content());
    box->addItems(items);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->setLayoutDirection(Qt::LeftToRight);
    // A long device name must not widen the page past the side panel.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(this);
    form->addRow(label, box);
    return box;
}

void SSettings::BuildGeneral() {
    Settings& s = Record();
    AddSection(tr("General Settings"), true);
    language = AddComboBox(tr("Language"), QString::fromUtf8(kBuild.languages).split(QLatin1Char('&')));
    language->setCurrentText(s.plang);
    connect(language, &QComboBox::currentTextChanged, this, &SSettings::OnLanguage);
    pcont = AddCheckBox(tr("Continue Playback"), s.pcont, [](bool on) {
        Record().pcont = on;
        Record().StoreInt(K::pcont, on);
    });
    ppause = AddCheckBox(tr("Pause on Focus Lost"), s.ppause, [](bool on) {
        Record().ppause = on;
        Record().StoreInt(K::ppause, on);
    });
}

void SSettings::BuildNightWindow() {
    AddSection(tr("Night Download"), false);
    QStringList hours{QStringLiteral("Off")};
    for (int h = 0; h < 24; ++h) hours << QString::number(h);
    from = AddComboBox(tr("From"), hours);
    till = AddComboBox(tr("Till"), {QStringLiteral("Off")});
    till->setEnabled(false);
    auto* warning = new QLabel(QStringLiteral("<div>") + tr("Dl Warn.") + QStringLiteral("</div>"), Content());
    warning->setWordWrap(true);
    form->addRow(warning);
    connect(from, &QComboBox::currentTextChanged, this, &SSettings::OnFrom);
    connect(till, &QComboBox::currentTextChanged, this, &SSettings::OnTill);

    // The window is set up last: "Off" tells the download list directly, an hour runs the handler,
    // which fills "Till" and tells it. A stored hour the list does not offer counts as off.
    const int stored = Record().dlfrom;
    const int index = stored < 0 ? -1 : from->findText(QString::number(stored));
    if (index > 0) {
        from->setCurrentIndex(index);
    } else if (setSchedule) {
        setSchedule(-1, 0);
    }
}

void SSettings::BuildNetwork() {
    AddSection(tr("Network Settings"), false);
    bufferLabel = new QLabel(Content());
    // 70 pixels, or what the widest value needs in this language and font.
    bufferLabel->ensurePolished();
    bufferLabel->setFixedWidth(qMax(70, bufferLabel->fontMetrics().horizontalAdvance(tr("Buffer") +
                                                                                   QStringLiteral(" 99MB")) + 2));
    buffer = new WSlider(Content());
    buffer->setOrientation(Qt::Horizontal);
    buffer->setRange(1, 99);
    buffer->setLayoutDirection(Qt::LeftToRight);
    buffer->setFocusPolicy(Qt::StrongFocus);
    buffer->installEventFilter(this);
    buffer->setValue(Record().pcache);
    ShowBuffer(buffer->value());
    // The label follows every move; the value is stored only when the handle is let go, so neither a
    // drag nor the keyboard writes the table at every step.
    connect(buffer, &QSlider::valueChanged, this, &SSettings::ShowBuffer);
    connect(buffer, &QSlider::sliderReleased, this, [this] {
        Record().pcache = buffer->value();
        Record().StoreInt(K::pcache, buffer->value());
    });
    form->addRow(bufferLabel, buffer);
    vlow = AddCheckBox(tr("Download Low Complexity File"), Record().vlow, [](bool on) {
        Record().vlow = on;
        Record().StoreInt(K::vlow, on);
    });
}

void SSettings::BuildVideo() {
    AddSection(tr("Video Settings"), false);
    vgpu = AddCheckBox(tr("Render Video Using GPU"), Record().vgpu, [this](bool on) {
        Record().vgpu = on;
        Record().StoreInt(K::vgpu, on);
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
            if (!checked) return;
            Record().vquality = level;
            Record().StoreInt(K::vquality, level);
        });
        row->addWidget(button);
        quality << button;
    }
    row->addStretch();
    form->addRow(tr("Quality"), group);
}

void SSettings::BuildAudio() {
    Settings& s = Record();
    AddSection(tr("Audio Settings"), false);
    device = AddComboBox(tr("Device"), {QStringLiteral("Default Output Device")});
    device->setCurrentText(s.adevice);
    connect(device, &QComboBox::currentTextChanged, this, [](const QString& text) {
        Record().adevice = text;
        Record().Store(K::adevice, text.toUtf8());
    });
    sampleType = AddComboBox(tr("Sample Type"), {QStringLiteral("Auto"), QStringLiteral("Float"),
                                                 QStringLiteral("Int16"), QStringLiteral("Int32"),
                                                 QStringLiteral("UInt8")});
    sampleType->setCurrentText(s.asample);
    connect(sampleType, &QComboBox::currentTextChanged, this, [](const QString& text) {
        Record().asample = text;
        Record().Store(K::asample, text.toUtf8());
    });
    QStringList rates{QStringLiteral("Auto")};
    for (int rate : {48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000}) rates << QString::number(rate);
    sampleRate = AddComboBox(tr("Sample Rate"), rates);
    sampleRate->setCurrentText(s.arate == 0 ? QStringLiteral("Auto") : QString::number(s.arate));
    connect(sampleRate, &QComboBox::currentTextChanged, this, [](const QString& text) {
        const int rate = text == QLatin1String("Auto") ? 0 : text.toInt();
        Record().arate = rate;
        Record().StoreInt(K::arate, rate);
    });
    amono = AddCheckBox(tr("Mono Audio"), s.amono != 0, [](bool on) {
        Record().amono = on;
        Record().StoreInt(K::amono, on);
    });
    aamp = AddCheckBox(tr("Amplify Audio"), s.aamp != 0, [](bool on) {
        Record().aamp = on;
        Record().StoreInt(K::aamp, on);
    });
}

void SSettings::showEvent(QShowEvent* event) {
    WPane::showEvent(event);
    if (!devicesListed) ListDevices();
}

// Listing the platform's devices takes a few hundred milliseconds (the ALSA back end reads its whole
// configuration for each), so the page lists them when it is first shown, not at every start.
void SSettings::ListDevices() {
    devicesListed = true;
    const QSignalBlocker quiet(device);  // filling the list is no choice of the user's
    device->addItems(AudioOutput::OutputDeviceNames());
    device->setCurrentText(Record().adevice);
}

bool SSettings::eventFilter(QObject* watched, QEvent* event) {
    // The wheel scrolls the page; it changes a combo box or the buffer only once the user has given
    // that control the focus, so that scrolling past them changes no setting.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Wheel && widget && !widget->hasFocus()) {
        QCoreApplication::sendEvent(scroll->viewport(), event);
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

void SSettings::OnFrom(const QString& text) {
    const int hour = text == QLatin1String("Off") ? -1 : text.toInt();
    Settings& s = Record();
    s.dlfrom = hour;
    s.StoreInt(K::dlfrom, hour);
    till->setEnabled(hour != -1);
    if (hour == -1) {
        fromHour = -1;
        if (setSchedule) setSchedule(-1, 0);
        return;
    }
    // "Till" lists only hours after the from hour, so the window never crosses midnight.
    const bool blocked = till->blockSignals(true);
    till->clear();
    for (int h = hour + 1; h <= 24; ++h) till->addItem(QString::number(h));
    // A stored end past midnight (written by something else) is taken as midnight.
    const int end = qMin(qMax(s.dltill, hour + 1), 24);
    s.dltill = end;
    s.StoreInt(K::dltill, end);
    till->setCurrentText(QString::number(end));
    fromHour = hour;
    if (setSchedule) setSchedule(hour, end);
    till->blockSignals(blocked);
}

void SSettings::OnTill(const QString& text) {
    const int hour = text.toInt();
    Record().dltill = hour;
    Record().StoreInt(K::dltill, hour);
    if (setSchedule) setSchedule(fromHour, hour);
}

void SSettings::ShowBuffer(int megabytes) {
    bufferLabel->setText(tr("Buffer") + QLatin1Char(' ') + QString::number(megabytes) + QStringLiteral("MB"));
}

void SSettings::AskReset() {
    auto* dialog = new WDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->AddButton(tr("Cancel"));
    dialog->AddButton(QStringLiteral("Reset DB"), [] { ResetDatabase(); });
    dialog->SetBody(tr("Reset Database?"), true);
}
