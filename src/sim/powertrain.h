#pragma once
// The powertrain step: the handler of Timer_freno_aceleracion, every 100 ms
// while the vehicle is Ready. It turns the car's state and the driver's inputs
// into the next state, and tells what the panel and the displays are to show
// and what it changes of the inputs; it writes to none of them.

#include <array>
#include <cstddef>
#include <optional>

#include "sim/simulation_state.h"

namespace velorin {

// (No default values: a step's list is left unfilled past what it pushed,
// as every step makes one.)
struct LineWrite {
    int line;
    bool on;
};

// The panel lines a step switches, in the order it switches them.
class LineWrites {
public:
    void push(int line, bool on) { items_.at(count_++) = LineWrite{line, on}; }
    const LineWrite* begin() const { return items_.data(); }
    const LineWrite* end() const { return items_.data() + count_; }

private:
    // A change of gear clears six lamps and lights one; the flow lamps add four.
    std::array<LineWrite, 16> items_;  // only the first count_ are written
    size_t count_ = 0;
};

// Where the battery's energy flows, as the flow lamps and the synoptic's
// arrows show it. The lamps and the arrows read it in two passes: first
// while a motor-generator turns (lines 12 and 11), then for the battery
// itself (lines 14 and 13).
enum class Flow { Unchanged, Delivering, Taking, Neither };
struct BatteryFlow {
    Flow machines = Flow::Unchanged;
    Flow battery = Flow::Unchanged;
};
BatteryFlow battery_flow(const CarState& car);

// The variable an output's caption on Valores names (Zero: the heading alone).
struct AnalogCaption {
    bool set = false;
    AnalogVariable variable = AnalogVariable::Zero;
};

struct PowertrainOutputs {
    LineWrites lines;
    // AO0 carries the second variable, AO1 the first.
    float analog_out0_volts = 0;
    float analog_out1_volts = 0;
    std::array<AnalogCaption, 2> analog_captions{};

    // The warnings blink while the battery is nearly empty or the tank
    // holds less than a litre, as the step found them at its start.
    bool battery_warning_blinks = false;
    bool fuel_warning_blinks = false;
    bool gear_phase_ran = false;

    // What the step changes of the driver's inputs, applied to them by
    // apply_input_changes: the compressor stopped for a low battery, the brake
    // winning over the accelerator, P engaged in N for a low battery.
    bool compressor_stopped = false;
    bool accelerator_released = false;
    bool park_engaged = false;

    // The figures of Valores: the power the engine and MG2 deliver, when
    // they deliver, the torque of MG2 as the driver sees it (reverse turns
    // its sign) and the power the friction brakes take.
    std::optional<double> delivered_cv;
    float shown_mg2_torque = 0;
    double friction_brake_w = 0;

    // Where the energy flowed as the flow lamps showed it; the synoptic's
    // arrows show the same.
    BatteryFlow flow;
};

// One step of `step_s` seconds. It reads the inputs only, and writes the
// panel's lines it switches to `lines` besides out.lines. battery_percent is
// read as the last panel scan worked it out; the step changes battery_wh but
// leaves the percentage to the scan.
PowertrainOutputs powertrain_step(CarState& car, const DriverInputs& inputs, PanelLines& lines, double step_s);

// Applies to the inputs what a step changed of them, as the step made the
// changes (the phases after a change read the changed inputs).
inline void apply_input_changes(const PowertrainOutputs& out, DriverInputs& inputs) {
    if (out.compressor_stopped) inputs.ac_on = false;
    if (out.accelerator_released) inputs.accel_pedal = 0;
    if (out.park_engaged) shift_gear(inputs, Gear::P);
}

// While a route runs, its clock advances one step; in an automatic segment
// the automatic driver then works the pedals towards the target speed.
void route_clock_and_auto_driver(CarState& car, DriverInputs& inputs);

// The analog outputs' volts and captions from the car after its step, with
// the inputs as the step left them: each variable a quantity of the table.
void analog_outputs(SimulationState& s, PowertrainOutputs& out);

// A tick of Timer_freno_aceleracion on the whole car: the route clock and
// its automatic driver set the pedals, then the step runs, its changes to
// the inputs are applied and the analog outputs read the result. (Inline,
// as the step's caller has always been.)
inline PowertrainOutputs powertrain_tick(SimulationState& s, double step_s) {
    CarState& car = s;
    DriverInputs& inputs = s;
    PanelLines& lines = s;
    route_clock_and_auto_driver(car, inputs);
    PowertrainOutputs out = powertrain_step(car, inputs, lines, step_s);
    apply_input_changes(out, inputs);
    analog_outputs(s, out);
    return out;
}

// Zero speeds and torques, as a switch-off leaves them.
void reset_powertrain_state(CarState& car);

}  // namespace velorin
