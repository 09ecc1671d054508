// Battery and fuel accounts of the powertrain step: the low-level warnings,
// the air-conditioning load, fuel use, the flow lamps and arrows, and the
// battery voltage and charge.

#include "sim/checked_math.h"
#include "sim/powertrain_internal.h"
#include "sim/battery.h"

namespace velorin::powertrain {

using namespace vehicle;

namespace {

// The panel's lines cannot be read back, so each one is written only when
// its recorded state differs.
void set_line(LineWrites& lines, bool& recorded, int line, bool on) {
    if (recorded == on) return;
    lines.push(line, on);
    recorded = on;
}

}  // namespace

// Blinking: the shape's visibility flips once per step.
void warning_shapes(CarState& s, StepValues& w) {
    w.out.battery_warning_blinks = s.battery_wh < 300;
    // At one litre or more the panel scan hides it.
    w.out.fuel_warning_blinks = s.fuel_litres < 1;
    if (s.fuel_litres == 0) s.engine_rpm = 0;
}

// The compressor takes its energy twice: once here from the charge, once
// more through the battery current at the end of the step.
void air_conditioning_load(CarState& s, const DriverInputs& in, StepValues& w) {
    if (in.ac_on) {
        if (s.battery_percent > 20) {
            assign(s.battery_wh, s.battery_wh - 0.1 * battery::ac_compressor_w / 3600);
            assign(s.ac_current_a, battery::ac_compressor_w / battery_nominal_v);
            assign(s.battery_current_a, static_cast<double>(s.battery_current_a) + s.ac_current_a);
            assign(s.battery_voltage_v, battery::terminal_v(s.battery_current_a));
        } else {
            // Only the compressor leaves the synoptic: its flow arrow, the
            // dashboard's A/C sign and the lamp stay as they were, as the
            // traces of the trainer have always shown them.
            w.out.compressor_stopped = true;
        }
    }
    if (!in.ac_on || w.out.compressor_stopped) s.ac_current_a = 0;
}

// One litre per 20 MJ of engine work, at 0.1 s per step.
void fuel_use(CarState& s, const StepValues& w) {
    if (w.engine_power_w > 0 && s.engine_rpm >= 100) {
        assign(s.fuel_litres, s.fuel_litres - w.engine_power_w / 200000000);
        if (s.fuel_litres < 0) s.fuel_litres = 0;
    }
}

// Lines 12 and 11 show discharge and charge while a motor-generator turns,
// lines 14 and 13 those of the battery itself; between 0.1 A and exactly 0
// lines 13 and 14 keep their state.
void flow_lamps(CarState& s, StepValues& w) {
    auto& lines = w.out.lines;
    PanelLines& written = w.lines;
    const auto line_11 = [&](bool on) { set_line(lines, written.lamp_state_a[1], 11, on); };
    const auto line_12 = [&](bool on) { set_line(lines, written.lamp_state_a[2], 12, on); };
    const auto line_13 = [&](bool on) { set_line(lines, written.lamp_state_b[1], 13, on); };
    const auto line_14 = [&](bool on) { set_line(lines, written.lamp_state_b[0], 14, on); };

    const BatteryFlow flow = w.out.flow = velorin::battery_flow(s);
    line_12(flow.machines == Flow::Delivering);
    line_11(flow.machines == Flow::Taking);
    if (flow.battery == Flow::Delivering) {
        line_14(true);
        line_13(false);
    } else if (flow.battery == Flow::Taking) {
        line_13(true);
        line_14(false);
    } else if (flow.battery == Flow::Neither) {
        line_13(false);
        line_14(false);
    }
}

void battery_charge(CarState& s, const StepValues& w) {
    assign(s.battery_voltage_v, battery::terminal_v(s.battery_current_a));
    assign(s.battery_wh,
           s.battery_wh - w.step_s * s.battery_current_a * static_cast<double>(s.battery_voltage_v) / 3600);
    if (s.battery_wh >= battery_capacity_wh) s.battery_wh = static_cast<float>(battery_capacity_wh);
    if (s.battery_wh < 0) s.battery_wh = 0;
}

}  // namespace velorin::powertrain

namespace velorin {

BatteryFlow battery_flow(const CarState& s) {
    BatteryFlow flow;
    if (s.mg2_rpm == 0 && s.mg1_rpm == 0)
        flow.machines = Flow::Unchanged;
    else if (s.battery_current_a >= 0.5)
        flow.machines = Flow::Delivering;
    else if (s.battery_current_a <= -0.5)
        flow.machines = Flow::Taking;
    else
        flow.machines = Flow::Neither;

    if (s.battery_current_a > 0.1)
        flow.battery = Flow::Delivering;
    else if (s.battery_current_a < -0.1)
        flow.battery = Flow::Taking;
    else if (s.battery_current_a == 0)
        flow.battery = Flow::Neither;
    return flow;
}

}  // namespace velorin
