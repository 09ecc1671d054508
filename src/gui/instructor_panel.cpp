#include "gui/instructor_panel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QColor>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QShowEvent>
#include <QSlider>
#include <QString>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "gui/layout_units.h"
#include "gui/zoom_keys.h"
#include "texts/messages.h"
#include "texts/text_table.h"

namespace velorin::gui {

namespace {

// Both pedals are potentiometers on a 5 V supply; their travel spans this
// range, released to fully pressed.
constexpr float kPedalReleasedVolts = 2.85F;
constexpr float kPedalPressedVolts = 4.5F;
// Shared by the tick marks, the sliders' page step and the pedal keys, so one key press moves a
// pedal by one tick.
constexpr int kSliderStep = 10;

// Linear between the two end voltages: 0 gives 2.85 V, 50 gives 3.675 V and 100 gives 4.5 V.
// pedal_percent is the inverse and must change with it.
float pedal_volts(int percent) {
    return kPedalReleasedVolts +
           (kPedalPressedVolts - kPedalReleasedVolts) * static_cast<float>(percent) / 100.0F;
}

struct LeverVolts {
    float ai0;
    float ai1;
};

// The lever's two axes: AI0 tells the left column of the gate (R, N, D) from
// the right one (B), AI1 the height within the column. At rest the lever
// sits between them, where the program reads no position.
constexpr LeverVolts kLeverRest{2.5F, 2.5F};
// Indexed by lever_index, so the order of the entries must match it. N's AI1 is almost the rest
// value; only AI0, 1.0 V against 2.5 V, tells the two apart.
constexpr std::array<LeverVolts, 4> kLeverPositions{{
    {1.0F, 3.0F},   // R
    {1.0F, 2.45F},  // N
    {1.0F, 1.5F},   // D
    {3.0F, 1.5F},   // B
}};


constexpr QRgb kGreen = 0xff43a047;
constexpr QRgb kAmber = 0xffffb300;
constexpr QRgb kYellow = 0xfffdd835;
constexpr QRgb kRed = 0xffe53935;
constexpr QRgb kBlue = 0xff1e88e5;
constexpr QRgb kCyan = 0xff29b6f6;
constexpr QRgb kOrange = 0xfffb8c00;

// The colour of each lamp line when lit; its meaning is text "panel_lamp_<line>".
constexpr std::array<QRgb, 16> kLampColours{kCyan,   kAmber, kAmber,  kGreen,  kYellow, kYellow, kYellow, kRed,
                                            kYellow, kYellow, kOrange, kGreen, kOrange, kGreen,  kOrange, kBlue};

// Sizes at zoom 1, in pixels.
constexpr int kLampSize = 20;
constexpr QSize kLeverButtonSize(52, 40);
constexpr int kPedalHeight = 170;
constexpr int kSwitchHeight = 36;
constexpr double kPanelPointSize = 9.0;

// One round lamp. Its state is also kept in the dynamic property "lit", so
// tools that only know the object name can read it.
class LampIndicator final : public QWidget {
public:
    LampIndicator(QColor lit_colour, QWidget* parent) : QWidget(parent), lit_colour_(lit_colour) {
        setFixedSize(kLampSize, kLampSize);
        setProperty("lit", false);
    }

    void set_lit(bool lit) {
        if (lit == lit_) return;
        lit_ = lit;
        setProperty("lit", lit);
        setAccessibleDescription(lit ? on_text_ : off_text_);
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
        update();
    }

    // What a screen reader says of the lamp: its meaning, then on or off.
    void set_texts(const QString& meaning, const QString& on, const QString& off) {
        on_text_ = on;
        off_text_ = off;
        setAccessibleName(meaning);
        setAccessibleDescription(lit_ ? on_text_ : off_text_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        const QColor base = lit_ ? lit_colour_ : lit_colour_.darker(420);
        QRadialGradient glow(disc.center() - QPointF(disc.width() / 6, disc.height() / 6),
                             disc.width() / 1.6);
        glow.setColorAt(0.0, lit_ ? base.lighter(170) : base.lighter(130));
        glow.setColorAt(1.0, base);
        painter.setBrush(glow);
        // The rim in the text colour: a lamp that is off still shows on a dark desktop palette.
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
        painter.drawEllipse(disc);
    }

private:
    QColor lit_colour_;
    bool lit_ = false;
    QString on_text_, off_text_;
};

// A control is reached with Tab, never by a click: after a click the keys
// still drive the panel, and a control a keyboard user chose takes its own
// keys (Space a button, the arrows a slider).
template <typename W>
W* reached_by_tab(W* widget) {
    widget->setFocusPolicy(Qt::TabFocus);
    return widget;
}

// QString::number always writes a point, whatever the locale, so replacing it is enough: output 1
// at 2.5 V with a comma as separator gives "AO1  2,500 V".
QString meter_text(int output, float volts, char decimal_separator) {
    return QStringLiteral("AO%1  %2 V")
        .arg(output)
        .arg(QString::number(static_cast<double>(volts), 'f', 3).replace(QLatin1Char('.'), QLatin1Char(decimal_separator)));
}

}  // namespace

// Queues a level that the reader has not seen yet. Repeats of the newest level are dropped, so
// neighbouring entries differ. When the queue is full, the newest entry gives way to the new
// level, and nothing is added if that level equals the one now last; the queue therefore still
// ends at the control's true level.
template <typename T>
void InstructorPanel::SeenLevel<T>::set(T level) {
    if (level == (pending_.empty() ? read_ : pending_.back())) return;
    if (pending_.size() >= kMaxPending) pending_.pop_back();
    if (level != (pending_.empty() ? read_ : pending_.back())) pending_.push_back(level);
}

// Hands out one queued change per call and repeats the last level once the queue is empty. A
// button pressed and released between two reads has queued true and false: the next read returns
// true and the one after it false, so a quick click is not lost.
template <typename T>
T InstructorPanel::SeenLevel<T>::take() {
    if (!pending_.empty()) {
        read_ = pending_.front();
        pending_.pop_front();
    }
    return read_;
}

InstructorPanel::InstructorPanel(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("InstructorPanel"));
    setFocusPolicy(Qt::StrongFocus);
    // Has to come first: apply_zoom uses the widgets that build creates, and set_language runs the
    // text setters. set_language then measures natural_size_, which the resize below needs.
    build();
    add_zoom_keys(*this, [this] { return zoom_; }, [this](double zoom) { set_zoom(zoom); },
                  [this] { return default_zoom_; });
    apply_zoom(1.0);
    set_language(kSpanish);
    resize(natural_size_);
}

QString InstructorPanel::text(const char* key, const std::vector<std::pair<std::string, std::string>>& values) const {
    return QString::fromStdString(message_text(key, language_, values));
}

void InstructorPanel::set_language(int language, char decimal_separator) {
    language_ = language;
    decimal_separator_ = decimal_separator;
    write_analog_outputs(ao0_volts_, ao1_volts_);
    for (const auto& apply : texts_) apply();
    // The texts decide the panel's size.
    natural_size_ = (QSizeF(content_size()) / zoom_).toSize();
}

QSize InstructorPanel::content_size() {
    // Until the layouts have taken the requests a new text or font posted,
    // they answer with the sizes of the texts before.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return sizeHint();
}

void InstructorPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The keys drive the panel itself when it opens: a window without a
    // focus of its own would hand it to the first control Tab reaches.
    if (focusWidget() == nullptr) setFocus(Qt::OtherFocusReason);
    // Before a panel first shows, its parts have not taken their fonts and
    // texts into their sizes: its size at its zoom is worked out again now,
    // before it is drawn.
    if (shown_once_ || event->spontaneous()) return;
    shown_once_ = true;
    natural_size_ = (QSizeF(content_size()) / zoom_).toSize();
    set_zoom(zoom_);
}

void InstructorPanel::set_zoom(double zoom) {
    apply_zoom(zoom);
    // Some parts (a slider's handle) do not shrink with the text: never less
    // than the content needs.
    resize((QSizeF(natural_size_) * zoom_).toSize().expandedTo(content_size()));
}

void InstructorPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resized by hand: the content grows or shrinks to fill the window.
    if (applying_zoom_ || natural_size_.isEmpty()) return;
    // The smaller ratio wins so that the content fits both ways: with a natural size of 800 by
    // 600, a window of 1200 by 750 gives min(1.5, 1.25) = 1.25.
    const double zoom = std::min(width() / static_cast<double>(natural_size_.width()),
                                 height() / static_cast<double>(natural_size_.height()));
    // Small differences are ignored, so the rounding to whole pixels in set_zoom does not start
    // another round of layout.
    if (std::fabs(zoom - zoom_) > 0.01) apply_zoom(zoom);
}

// Computes each size from its value at zoom 1 and not from the current size, so rounding errors do
// not add up over many zoom steps. At zoom 1.25 a lever button is 65 by 50 pixels.
void InstructorPanel::apply_zoom(double zoom) {
    // New fonts and sizes can make the layout resize the window; while the flag is set,
    // resizeEvent does not answer with a zoom of its own.
    applying_zoom_ = true;
    zoom_ = clamp_zoom(zoom);
    const auto scaled = [this](int pixels) { return static_cast<int>(std::lround(pixels * zoom_)); };
    setFont(layout_font(kPanelPointSize, false, zoom_));
    for (QWidget* lamp : lamps_) lamp->setFixedSize(scaled(kLampSize), scaled(kLampSize));
    for (QPushButton* button : lever_buttons_) button->setFixedSize(scaled(kLeverButtonSize.width()), scaled(kLeverButtonSize.height()));
    // Copies the size of a lever button, so it must follow the loop that sets them.
    buttons_[kPark]->setFixedSize(lever_buttons_[0]->size());
    for (QSlider* pedal : {accelerator_, brake_}) pedal->setMinimumHeight(scaled(kPedalHeight));
    for (QPushButton* button : {buttons_[kPower], buttons_[kAirCon], plug_}) button->setMinimumHeight(scaled(kSwitchHeight));
    QFont meter_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    meter_font.setPointSizeF(kPanelPointSize * 1.25 * zoom_);
    for (QLabel* meter : {ao0_meter_, ao1_meter_}) meter->setFont(meter_font);
    applying_zoom_ = false;
}

InstructorPanel::~InstructorPanel() = default;

void InstructorPanel::build() {
    auto* root = new QVBoxLayout(this);
    // The window may be made smaller than its content at this zoom: the
    // content then shrinks with it.
    root->setSizeConstraint(QLayout::SetNoConstraint);
    auto* controls_row = new QHBoxLayout;
    root->addLayout(controls_row);
    controls_row->addWidget(build_pedals());
    controls_row->addWidget(build_lever());
    controls_row->addWidget(build_switches());
    for (int index = 0; index < kButtonCount; ++index) {
        const auto button = static_cast<Button>(index);
        connect(buttons_[index], &QPushButton::pressed, this, [this, button] { press_button(button, kMouse); });
        connect(buttons_[index], &QPushButton::released, this,
                [this, button] { release_button(button, kMouse); });
    }
    root->addWidget(build_lamps());

    auto* bottom_row = new QHBoxLayout;
    root->addLayout(bottom_row);
    bottom_row->addWidget(build_voltmeters());
    bottom_row->addWidget(build_key_legend(), 1);
}

QGroupBox* InstructorPanel::build_pedals() {
    auto* pedals = new QGroupBox(this);
    on_language([this, pedals] { pedals->setTitle(text("panel_pedals")); });
    auto* pedals_layout = new QGridLayout(pedals);
    const auto make_pedal = [&](const QString& name, const char* caption, int column, QLabel*& reading) {
        auto* slider = reached_by_tab(new QSlider(Qt::Vertical, pedals));
        slider->setObjectName(name);
        slider->setRange(0, 100);
        slider->setSingleStep(1);
        slider->setPageStep(kSliderStep);
        slider->setTickPosition(QSlider::TicksBothSides);
        slider->setTickInterval(kSliderStep);
        reading = new QLabel(QStringLiteral("0 %"), pedals);
        reading->setAlignment(Qt::AlignCenter);
        reading->setMinimumWidth(48);
        connect(slider, &QSlider::valueChanged, reading,
                [reading](int percent) { reading->setText(QStringLiteral("%1 %").arg(percent)); });
        auto* title = new QLabel(pedals);
        title->setBuddy(slider);  // names the pedal for a screen reader
        on_language([this, title, caption] { title->setText(text(caption)); });
        pedals_layout->addWidget(title, 0, column, Qt::AlignHCenter);
        pedals_layout->addWidget(slider, 1, column, Qt::AlignHCenter);
        pedals_layout->addWidget(reading, 2, column, Qt::AlignHCenter);
        return slider;
    };
    accelerator_ = make_pedal(QStringLiteral("Accelerator"), "panel_accelerator", 0, accelerator_reading_);
    brake_ = make_pedal(QStringLiteral("Brake"), "panel_brake", 1, brake_reading_);
    return pedals;
}

// The gear lever, laid out like its gate: R, N, D down the left column and B
// beside D. The P button belongs to the selector, so it sits with it.
QGroupBox* InstructorPanel::build_lever() {
    auto* selector = new QGroupBox(this);
    on_language([this, selector] { selector->setTitle(text("panel_lever")); });
    auto* selector_layout = new QGridLayout(selector);
    struct LeverPlace {
        Lever position;
        const char* name;
        const char* caption;
        int row;
        int column;
    };
    constexpr std::array<LeverPlace, 4> places{{
        {Lever::R, "Lever_R", "R", 0, 0},
        {Lever::N, "Lever_N", "N", 1, 0},
        {Lever::D, "Lever_D", "D", 2, 0},
        {Lever::B, "Lever_B", "B", 2, 1},
    }};
    for (const LeverPlace& place : places) {
        auto* button = reached_by_tab(new QPushButton(QString::fromLatin1(place.caption), selector));
        button->setObjectName(QString::fromLatin1(place.name));
        on_language([this, button, caption = std::string(place.caption)] {
            button->setToolTip(text("panel_lever_tip", {{"position", caption}}));
        });
        const Lever position = place.position;
        connect(button, &QPushButton::pressed, this, [this, position] { press_lever(position, kMouse); });
        connect(button, &QPushButton::released, this,
                [this, position] { release_lever(position, kMouse); });
        lever_buttons_[lever_index(position)] = button;
        selector_layout->addWidget(button, place.row, place.column);
    }
    auto* park = reached_by_tab(new QPushButton(QStringLiteral("P"), selector));
    park->setObjectName(QStringLiteral("P_button"));
    on_language([this, park] { park->setToolTip(text("panel_park_tip")); });
    selector_layout->addWidget(park, 0, 1);
    selector_layout->setRowStretch(3, 1);
    buttons_[kPark] = park;
    return selector;
}

// The power button, the A/C switch and the charging plug.
QGroupBox* InstructorPanel::build_switches() {
    auto* switches = new QGroupBox(this);
    auto* switches_layout = new QVBoxLayout(switches);
    auto* power = reached_by_tab(new QPushButton(switches));
    power->setObjectName(QStringLiteral("Power_button"));
    auto* air_con = reached_by_tab(new QPushButton(switches));
    air_con->setObjectName(QStringLiteral("AC_switch"));
    plug_ = reached_by_tab(new QPushButton(switches));
    plug_->setObjectName(QStringLiteral("Charging_plug"));
    plug_->setCheckable(true);
    on_language([this, switches, power, air_con] {
        switches->setTitle(text("panel_switches"));
        power->setText(text("panel_power"));
        air_con->setText(text("panel_air_con"));
        plug_->setText(text("panel_plug"));
        plug_->setToolTip(text("panel_plug_tip"));
    });
    for (QPushButton* button : {power, air_con, plug_}) switches_layout->addWidget(button);
    switches_layout->addStretch(1);
    buttons_[kAirCon] = air_con;
    buttons_[kPower] = power;
    return switches;
}

// The sixteen lamps, in two columns of eight in line order.
QGroupBox* InstructorPanel::build_lamps() {
    auto* lamps = new QGroupBox(this);
    on_language([this, lamps] { lamps->setTitle(text("panel_lamps")); });
    auto* lamps_layout = new QGridLayout(lamps);
    lamps_layout->setHorizontalSpacing(6);
    lamps_layout->setVerticalSpacing(3);
    for (int line = 0; line < kLampCount; ++line) {
        auto* indicator = new LampIndicator(QColor::fromRgb(kLampColours[static_cast<std::size_t>(line)]), lamps);
        indicator->setObjectName(QStringLiteral("Lamp%1").arg(line));
        auto* caption = new QLabel(lamps);
        caption->setObjectName(QStringLiteral("Lamp%1_caption").arg(line));
        on_language([this, indicator, caption, line] {
            indicator->setToolTip(text("panel_lamp_line", {{"line", std::to_string(line)}}));
            const std::string meaning = "panel_lamp_" + std::to_string(line);
            caption->setText(QStringLiteral("%1  %2").arg(line, 2).arg(text(meaning.c_str())));
            indicator->set_texts(text(meaning.c_str()), text("panel_lamp_on"), text("panel_lamp_off"));
        });
        const int row = line % 8;
        const int column = (line / 8) * 2;
        lamps_layout->addWidget(indicator, row, column);
        lamps_layout->addWidget(caption, row, column + 1);
        lamps_[static_cast<std::size_t>(line)] = indicator;
    }
    lamps_layout->setColumnMinimumWidth(2, 24);
    return lamps;
}

// The two voltmeters of the analog outputs.
QGroupBox* InstructorPanel::build_voltmeters() {
    auto* outputs = new QGroupBox(this);
    on_language([this, outputs] { outputs->setTitle(text("panel_outputs")); });
    auto* outputs_layout = new QVBoxLayout(outputs);
    const auto make_meter = [&](int output) {
        auto* meter = new QLabel(meter_text(output, 0.0F, decimal_separator_), outputs);
        meter->setObjectName(QStringLiteral("AO%1_meter").arg(output));
        meter->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        meter->setMargin(4);
        outputs_layout->addWidget(meter);
        return meter;
    };
    ao0_meter_ = make_meter(0);
    ao1_meter_ = make_meter(1);
    outputs_layout->addStretch(1);
    return outputs;
}

// The keys that drive the panel; the window's title goes with them.
QGroupBox* InstructorPanel::build_key_legend() {
    auto* keys = new QGroupBox(this);
    auto* keys_layout = new QVBoxLayout(keys);
    auto* legend = new QLabel(keys);
    legend->setObjectName(QStringLiteral("Keys_legend"));
    on_language([this, keys, legend] {
        setWindowTitle(text("panel_title"));
        keys->setTitle(text("panel_keys"));
        legend->setText(text("panel_keys_1") + '\n' + text("panel_keys_2") + '\n' + text("panel_keys_3") + '\n' +
                        text("panel_keys_4"));
    });
    keys_layout->addWidget(legend);
    return keys;
}

// Takes one step from each queue, so call it once per sample: an extra call would use up a short
// press that the program then misses. The slider positions and the plug are read as they are now.
// The volts are ordered AI0, AI1, accelerator, brake, and show_inputs relies on that order.
int InstructorPanel::sample_inputs(PanelSample& sample) {
    const Lever lever = lever_level_.take();
    const LeverVolts lever_volts =
        lever == Lever::Rest ? kLeverRest : kLeverPositions[static_cast<std::size_t>(lever_index(lever))];
    // A short tap on Space may be over before the sample, with the slider already back at, say,
    // 20. The queued level still reports the full press as 4.5 V.
    const bool brake_full = brake_full_level_.take();
    sample.volts = {lever_volts.ai0, lever_volts.ai1, pedal_volts(accelerator_->value()),
                    pedal_volts(brake_full ? 100 : brake_->value())};

    int32_t io = 0;
    for (std::size_t index = 0; index < kButtonCount; ++index) {
        if (button_levels_[index].take()) io |= kButtonBit[index];
    }
    if (plug_->isChecked()) io |= kPlugBit;
    sample.io_state = io;
    return 0;
}

int InstructorPanel::read_analog_input(int /*channel*/, float& volts) {
    // Nothing is wired to the remaining inputs, so the zero reference reads 0 V.
    volts = 0.0F;
    return 0;
}

// Keeps the voltages as well as showing them, because set_language has to format them again.
int InstructorPanel::write_analog_outputs(float ao0_volts, float ao1_volts) {
    ao0_volts_ = ao0_volts;
    ao1_volts_ = ao1_volts;
    ao0_meter_->setText(meter_text(0, ao0_volts, decimal_separator_));
    ao1_meter_->setText(meter_text(1, ao1_volts, decimal_separator_));
    return 0;
}

int InstructorPanel::write_digital_line(int line, bool on) {
    // A line without a lamp is ignored and still counts as success.
    if (line < 0 || line >= kLampCount) return 0;
    const auto index = static_cast<std::size_t>(line);
    lamp_on_[index] = on;
    // The cast is unchecked; it holds because build stores nothing but LampIndicator objects in
    // lamps_.
    static_cast<LampIndicator*>(lamps_[index])->set_lit(on);
    return 0;
}

std::string InstructorPanel::error_text(int code) {
    if (code == 0) return {};
    return "On-screen panel: unknown error " + std::to_string(code);
}

bool InstructorPanel::lamp(int line) const {
    return line >= 0 && line < kLampCount && lamp_on_[static_cast<std::size_t>(line)];
}

// Returns true when the panel has used the key, and accepts the event then. Other events, and keys
// without a meaning here, return false, and the key handlers pass them on to QWidget.
bool InstructorPanel::filter_key_event(QKeyEvent* event) {
    if (event == nullptr) return false;
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease) return false;
    const bool handled = handle_key(event->key(), press, event->isAutoRepeat(), event->modifiers());
    if (handled) event->accept();
    return handled;
}

// Maps a key to its control and returns true for the releases of known keys too, so that both
// halves of a keystroke stay with the panel. Pedal steps follow auto-repeat, so holding Up keeps
// pressing the accelerator; held controls and the plug ignore it.
bool InstructorPanel::handle_key(int qt_key, bool pressed, bool auto_repeat,
                                 Qt::KeyboardModifiers modifiers) {
    // With Ctrl, Alt or Meta a key is a shortcut of the main window. Releases
    // count whatever the modifiers, or a key let go with Ctrl down would
    // stay held.
    if (pressed && (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    const auto momentary_lever = [&](Lever position) {
        // Auto-repeat can arrive as pairs of release and press; without this test a key held down
        // would look like a series of short pushes.
        if (auto_repeat) return;
        if (pressed) {
            press_lever(position, kKeyboard);
        } else {
            release_lever(position, kKeyboard);
        }
    };
    const auto momentary_button = [&](Button button) {
        if (auto_repeat) return;
        if (pressed) {
            press_button(button, kKeyboard);
        } else {
            release_button(button, kKeyboard);
        }
    };

    switch (qt_key) {
    case Qt::Key_Up:
        if (pressed) step_slider(accelerator_, kSliderStep);
        return true;
    case Qt::Key_Down:
        if (pressed) step_slider(accelerator_, -kSliderStep);
        return true;
    case Qt::Key_Home:
        if (pressed) accelerator_->setValue(0);
        return true;
    case Qt::Key_PageUp:
        if (pressed) step_slider(brake_, kSliderStep);
        return true;
    case Qt::Key_PageDown:
        if (pressed) step_slider(brake_, -kSliderStep);
        return true;
    case Qt::Key_Space:
        if (!auto_repeat) hold_brake_fully(pressed);
        return true;
    case Qt::Key_R:
        momentary_lever(Lever::R);
        return true;
    case Qt::Key_N:
        momentary_lever(Lever::N);
        return true;
    case Qt::Key_D:
        momentary_lever(Lever::D);
        return true;
    case Qt::Key_B:
        momentary_lever(Lever::B);
        return true;
    case Qt::Key_P:
        momentary_button(kPark);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        momentary_button(kPower);
        return true;
    case Qt::Key_A:
        momentary_button(kAirCon);
        return true;
    case Qt::Key_C:
        // Acts on the first press alone, or holding C would keep plugging and unplugging.
        if (pressed && !auto_repeat) plug_->toggle();
        return true;
    default:
        return false;
    }
}

// Lets go of the keyboard's holds only; a control that the mouse still holds stays down. Controls
// that no key holds are left alone by the early returns in the release methods.
void InstructorPanel::release_held_keys() {
    for (int index = 0; index < kButtonCount; ++index) release_button(static_cast<Button>(index), kKeyboard);
    for (const Lever position : {Lever::R, Lever::N, Lever::D, Lever::B}) release_lever(position, kKeyboard);
    hold_brake_fully(false);
}

void InstructorPanel::keyPressEvent(QKeyEvent* event) {
    if (!take_focused_control_key(event) && !filter_key_event(event)) QWidget::keyPressEvent(event);
}

void InstructorPanel::keyReleaseEvent(QKeyEvent* event) {
    if (!take_focused_control_key(event) && !filter_key_event(event)) QWidget::keyReleaseEvent(event);
}

bool InstructorPanel::take_focused_control_key(QKeyEvent* event) {
    QWidget* focused = focusWidget();
    if (focused == nullptr || focused == this) return false;
    const bool press = event->type() == QEvent::KeyPress;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (press) setFocus(Qt::OtherFocusReason);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        auto* button = qobject_cast<QAbstractButton*>(focused);
        if (button == nullptr) return false;
        if (press && !event->isAutoRepeat()) button->animateClick();
        break;
    }
    default: return false;
    }
    event->accept();
    return true;
}

void InstructorPanel::focusOutEvent(QFocusEvent* event) {
    // The releases of keys held now would go to another window.
    release_held_keys();
    QWidget::focusOutEvent(event);
}

// `holders` has one bit per source, so the mouse and a key can hold the same button together. A
// second press from the same source changes nothing, and a press from the other source adds its
// bit without queueing a new level.
void InstructorPanel::press_button(Button button, Source source) {
    unsigned& holders = button_holders_[static_cast<std::size_t>(button)];
    if ((holders & source) != 0U) return;
    holders |= source;
    show_down(buttons_[static_cast<std::size_t>(button)], holders);
    button_levels_[static_cast<std::size_t>(button)].set(true);
}

void InstructorPanel::release_button(Button button, Source source) {
    unsigned& holders = button_holders_[static_cast<std::size_t>(button)];
    if ((holders & source) == 0U) return;
    holders &= ~static_cast<unsigned>(source);
    show_down(buttons_[static_cast<std::size_t>(button)], holders);
    // The level falls only when the last holder lets go: with both the key and the mouse down,
    // releasing the mouse leaves the button pressed.
    button_levels_[static_cast<std::size_t>(button)].set(holders != 0U);
}

void InstructorPanel::press_lever(Lever position, Source source) {
    const auto index = static_cast<std::size_t>(lever_index(position));
    unsigned& holders = lever_holders_[index];
    if ((holders & source) != 0U) return;
    // Numbers the push when the position goes from free to held, so that release_lever can find
    // the most recent one. A second source joining the same position keeps the number.
    if (holders == 0U) lever_pushed_at_[index] = ++lever_pushes_;
    holders |= source;
    show_down(lever_buttons_[index], holders);
    lever_level_.set(position);
}

// Chooses the held position with the highest push number. If R was pushed first and D second,
// releasing D puts the lever back at R, while releasing R leaves it at D. With nothing held it
// goes to Rest.
void InstructorPanel::release_lever(Lever position, Source source) {
    const auto index = static_cast<std::size_t>(lever_index(position));
    unsigned& holders = lever_holders_[index];
    if ((holders & source) == 0U) return;
    holders &= ~static_cast<unsigned>(source);
    show_down(lever_buttons_[index], holders);

    // With two positions held at once (a key and the mouse), letting go of
    // one leaves the lever at the other.
    Lever now = Lever::Rest;
    uint64_t latest = 0;
    for (const Lever candidate : {Lever::R, Lever::N, Lever::D, Lever::B}) {
        const auto i = static_cast<std::size_t>(lever_index(candidate));
        if (lever_holders_[i] != 0U && lever_pushed_at_[i] > latest) {
            latest = lever_pushed_at_[i];
            now = candidate;
        }
    }
    lever_level_.set(now);
}

// Presses the brake to 100 while held and puts it back afterwards. The first test matters: a
// repeated hold would otherwise save 100 as the position to return to. With the brake at 30, Space
// shows 100, Page Up during the hold changes the saved value to 40, and the release sets 40.
void InstructorPanel::hold_brake_fully(bool held) {
    if (held == brake_held_fully_) return;
    brake_held_fully_ = held;
    if (held) {
        brake_before_hold_ = brake_->value();
        brake_->setValue(100);
    } else {
        brake_->setValue(brake_before_hold_);
    }
    brake_full_level_.set(held);
}

void InstructorPanel::step_slider(QSlider* slider, int delta) {
    // While Space holds the brake down, Page Up / Page Down move the position
    // the pedal returns to.
    if (slider == brake_ && brake_held_fully_) {
        // This value bypasses the slider, so it has to be clamped here.
        brake_before_hold_ = std::clamp(brake_before_hold_ + delta, brake_->minimum(), brake_->maximum());
        return;
    }
    slider->setValue(slider->value() + delta);  // QSlider clamps to its range
}

// While the mouse holds a button, Qt draws it down itself, so a key going up must not raise it.
// setDown emits no pressed signal, so the change of looks does not come back as another press.
void InstructorPanel::show_down(QPushButton* button, unsigned holders) {
    if ((holders & kMouse) != 0U) return;
    button->setDown(holders != 0U);
}

namespace {

// Drops the mouse and the keys on its way to a widget that only shows.
class InputSink : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true stops the event before it reaches the widget; painting, resizing and the rest
    // pass through.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease: return true;
            default: return false;
        }
    }
};

// Inverse of pedal_volts: 3.675 V gives 50. Voltages outside the pedal's travel are clamped, so 0
// V, which works out at -173, shows as 0.
int pedal_percent(float volts) {
    const float share = (volts - kPedalReleasedVolts) / (kPedalPressedVolts - kPedalReleasedVolts);
    return std::clamp(static_cast<int>(std::lround(share * 100.0F)), 0, 100);
}

}  // namespace

// Reaches only the child widgets that exist at the time of the call. The sink is a child of the
// panel and is deleted with it.
void InstructorPanel::show_only() {
    auto* sink = new InputSink(this);
    installEventFilter(sink);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(sink);
}

// The reverse of sample_inputs: sets the controls' looks from a sample without touching the
// holders or the level queues.
void InstructorPanel::show_inputs(const PanelSample& sample) {
    accelerator_->setValue(pedal_percent(sample.volts[2]));
    brake_->setValue(pedal_percent(sample.volts[3]));
    for (std::size_t i = 0; i < kLeverPositions.size(); ++i) {
        const LeverVolts& at = kLeverPositions[i];
        // Neighbouring positions are at least 0.55 V apart on one axis, so a tolerance of 0.2 V
        // matches one button at most. The rest voltages match none, which leaves all four up.
        const bool here = std::abs(sample.volts[0] - at.ai0) < 0.2F && std::abs(sample.volts[1] - at.ai1) < 0.2F;
        lever_buttons_[i]->setDown(here);
    }
    for (std::size_t i = 0; i < kButtonCount; ++i) buttons_[i]->setDown((sample.io_state & kButtonBit[i]) != 0);
    plug_->setChecked((sample.io_state & kPlugBit) != 0);
}

}  // namespace velorin::gui
