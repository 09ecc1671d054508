#pragma once
// The instructor panel drawn on screen, for a laptop without the acquisition
// hardware: pedals, gear lever, buttons and the plug as widgets and keys, the
// sixteen lamps and the two analog outputs as indicators.
//
// The program reads the panel only once every 200 ms, so a short tap on a
// momentary control would fall between two reads. Every change of a
// momentary input is therefore queued until a read has seen it: a tap shorter
// than a scan is read as pressed by exactly the next scan and as released by
// the one after, and a quick release-and-press is still read as two presses.

#include "panel/panel_device.h"

#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QSlider;

namespace velorin::gui {

class InstructorPanel final : public QWidget, public velorin::PanelDevice {
    Q_OBJECT

public:
    explicit InstructorPanel(QWidget* parent = nullptr);
    ~InstructorPanel() override;

    InstructorPanel(const InstructorPanel&) = delete;
    InstructorPanel& operator=(const InstructorPanel&) = delete;

    // PanelDevice. The on-screen panel never fails, so every call returns 0.
    int sample_inputs(PanelSample& sample) override;
    int read_analog_input(int channel, float& volts) override;
    int write_analog_outputs(float ao0_volts, float ao1_volts) override;
    int write_digital_line(int line, bool on) override;
    std::string error_text(int code) override;

    // For the main window to forward its own key presses and releases, so the
    // panel can be driven without giving it the focus. True when the key
    // belongs to the panel (also for ignored auto-repeats of a panel key).
    bool filter_key_event(QKeyEvent* event);
    bool handle_key(int qt_key, bool pressed, bool auto_repeat,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Lets go of everything held down from the keyboard. The panel does this
    // when it loses the focus; a main window forwarding keys should call it
    // when it loses the focus, since the key releases then go elsewhere.
    void release_held_keys();

    // The panel's texts follow the program's language (0 Spanish ... 4
    // Portuguese), its voltmeters the regional decimal separator.
    void set_language(int language, char decimal_separator = '.');
    // Draws the panel at `zoom` (Ctrl+Plus, Ctrl+Minus, Ctrl+0 on the panel too).
    void set_zoom(double zoom);
    void set_default_zoom(double zoom) { default_zoom_ = zoom; }
    double zoom() const { return zoom_; }
    // The panel's size at zoom 1, which its texts decide.
    QSize base_size() const { return natural_size_; }

    // For a replay: the panel shows the inputs a session read, and takes no
    // input of its own.
    void show_only();
    void show_inputs(const PanelSample& sample);

    bool lamp(int line) const;
    std::pair<float, float> analog_outputs() const { return {ao0_volts_, ao1_volts_}; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Lever { Rest, R, N, D, B };
    // The momentary buttons; the io_state bit of each is in kButtonBit.
    enum Button { kAirCon, kPower, kPark, kButtonCount };
    // Who holds a control down: the mouse on its widget or its key.
    enum Source : unsigned { kMouse = 1U, kKeyboard = 2U };

    // A key that a control reached with Tab left to the panel: Enter presses
    // a focused button as Space does, Escape hands the keys back to the
    // panel itself. True when it was taken.
    bool take_focused_control_key(QKeyEvent* event);

    // A level whose every change must reach the program: changes wait in a
    // queue and each read takes the oldest one not read yet.
    template <typename T>
    class SeenLevel {
    public:
        void set(T level);
        T take();

    private:
        // A few taps ahead of the reads are kept; beyond that the newest
        // change replaces the last queued one, so the reads never lag far.
        static constexpr std::size_t kMaxPending = 8;
        T read_{};
        std::deque<T> pending_;
    };

    static constexpr std::array<int32_t, kButtonCount> kButtonBit{1 << 0, 1 << 1, 1 << 3};
    static constexpr int32_t kPlugBit = 1 << 2;
    static constexpr int kLampCount = 16;

    void build();
    QGroupBox* build_pedals();
    QGroupBox* build_lever();
    QGroupBox* build_switches();
    QGroupBox* build_lamps();
    QGroupBox* build_voltmeters();
    QGroupBox* build_key_legend();
    QSize content_size();
    void on_language(std::function<void()> apply) { texts_.push_back(std::move(apply)); }
    QString text(const char* key, const std::vector<std::pair<std::string, std::string>>& values = {}) const;
    void press_button(Button button, Source source);
    void release_button(Button button, Source source);
    void press_lever(Lever position, Source source);
    void release_lever(Lever position, Source source);
    void hold_brake_fully(bool held);
    void step_slider(QSlider* slider, int delta);
    static int lever_index(Lever position) { return static_cast<int>(position) - 1; }
    // Shows a control held from the keyboard as pressed, unless the mouse is
    // holding it already (the button then manages its own look).
    static void show_down(QPushButton* button, unsigned holders);

    QSlider* accelerator_ = nullptr;
    QSlider* brake_ = nullptr;
    QLabel* accelerator_reading_ = nullptr;
    QLabel* brake_reading_ = nullptr;
    std::array<QPushButton*, 4> lever_buttons_{};
    std::array<QPushButton*, kButtonCount> buttons_{};
    QPushButton* plug_ = nullptr;
    std::array<QWidget*, kLampCount> lamps_{};
    QLabel* ao0_meter_ = nullptr;
    QLabel* ao1_meter_ = nullptr;

    std::array<unsigned, kButtonCount> button_holders_{};
    std::array<SeenLevel<bool>, kButtonCount> button_levels_{};
    // The lever stands where it was pushed last among the positions still held.
    std::array<unsigned, 4> lever_holders_{};
    std::array<uint64_t, 4> lever_pushed_at_{};
    uint64_t lever_pushes_ = 0;
    SeenLevel<Lever> lever_level_;
    // Space holds the brake fully down; the pedal returns to where it was.
    bool brake_held_fully_ = false;
    int brake_before_hold_ = 0;
    SeenLevel<bool> brake_full_level_;

    int language_ = 0;
    char decimal_separator_ = '.';
    std::vector<std::function<void()>> texts_;  // each sets texts in `language_`
    void apply_zoom(double zoom);  // fonts and sizes, the window's size unchanged
    double zoom_ = 1.0;
    double default_zoom_ = 1.0;
    QSize natural_size_;  // the panel's size at zoom 1
    bool applying_zoom_ = false;
    bool shown_once_ = false;

    std::array<bool, kLampCount> lamp_on_{};
    float ao0_volts_ = 0.0F;
    float ao1_volts_ = 0.0F;
};

}  // namespace velorin::gui
