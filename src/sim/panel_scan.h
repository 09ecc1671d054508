#pragma once
// The panel scan's rules: what the readings of the instructor panel do to the
// car every 200 ms (pedals, gear lever, power button, air conditioning,
// charging plug), and what the panel's lines and the windows must then show.
// The scan changes the car; it writes to neither the device nor a window.

#include <array>
#include <cstddef>
#include <cstdint>

#include "sim/simulation_state.h"

namespace velorin {

// The panel's inputs as the scan reads them: the four analog inputs (lever
// axes, accelerator, brake) to two decimals, and the four switches.
struct PanelReading {
    double v0 = 0, v1 = 0, v2 = 0, v3 = 0;
    bool ac = false, power = false, plug = false, p_button = false;
};

// The steps of the power-state machine IG-OFF, ACC, IG-ON, Ready.
enum class PowerTransition : int8_t { ToAcc, ToIgOn, ToReady, OffFromIgOn, OffFromReady };

// One write to the panel. A Lamp also fetches the call's error text.
// (No default values: a scan's lists are left unfilled past what it pushed.)
struct DeviceWrite {
    enum class Kind : int8_t { Line, Lamp, AnalogOff };
    Kind kind;
    int8_t line;
    bool on;
};

// One change the windows must show, in the order the rules made it.
struct WindowChange {
    enum class Kind : int8_t {
        GearIndicator,    // `gear` engaged
        Power,            // `transition`; a switch-off from Ready shows `levels`
        AirConditioning,  // the compressor runs (`on`)
        Charger,          // the charger shown (`on`)
        PlugIn,           // the plug connected (`on`)
        BatteryNotEmpty,  // the empty-battery warning goes
    };
    Kind kind;
    Gear gear;
    PowerTransition transition;
    bool on;
    float battery_wh, fuel_litres;
};

template <typename T, size_t N>
class FixedList {
public:
    void push(const T& item) { items_.at(count_++) = item; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + count_; }
    size_t size() const { return count_; }

private:
    std::array<T, N> items_;  // only the first count_ are written
    size_t count_ = 0;
};

struct ScanOutputs {
    // A switch-off clears the sixteen lines; two gear changes and the lamps
    // of one transition fit beside it.
    FixedList<DeviceWrite, 48> device;
    FixedList<WindowChange, 12> windows;

    void line(int line, bool on) { device.push({DeviceWrite::Kind::Line, static_cast<int8_t>(line), on}); }
    void lamp(int line, bool on) { device.push({DeviceWrite::Kind::Lamp, static_cast<int8_t>(line), on}); }
};

// One scan of the panel's readings.
ScanOutputs scan(SimulationState& car, const PanelReading& reading);

// Engages a gear (callers check whether the change is allowed): its lamp,
// the gradient's sign and the indicator.
void engage(SimulationState& car, Gear gear, ScanOutputs& out);

// One step of the power-state machine.
void power_transition(SimulationState& car, PowerTransition transition, ScanOutputs& out);

}  // namespace velorin
