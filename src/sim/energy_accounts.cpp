// Battery and fuel accounts of the powertrain step: the low-level warnings,
// the air-conditioning load, fuel use, the flow lamps and arrows, and the
// battery voltage and charge.

#include "app/trainer.h"
#include "sim/checked_math.h"
#include "sim/powertrain_internal.h"
#include "sim/battery.h"

namespace velorin::powertrain {

using namespace vehicle;

namespace {

// The panel's lines cannot be read back, so each one is written only when
// its recorded state differs.
void set_line(Trainer& t, bool& recorded, int line, bool on) {
    if (recorded == on) return;
    t.device.write_digital_line(line, on);
    recorded = on;
}

void line_11(Trainer& t, bool on) { set_line(t, t.s.lamp_state_a[1], 11, on); }
void line_12(Trainer& t, bool on) { set_line(t, t.s.lamp_state_a[2], 12, on); }
void line_13(Trainer& t, bool on) { set_line(t, t.s.lamp_state_b[1], 13, on); }
void line_14(Trainer& t, bool on) { set_line(t, t.s.lamp_state_b[0], 14, on); }

}  // namespace

// Blinking: the shape's visibility flips once per step.
void warning_shapes(Trainer& t) {
    auto& s = t.s;
    auto& p = t.principal;
    if (s.battery_wh >= 300)
        p.Sin_bateria.visible = false;
    else
        p.Sin_bateria.visible = !p.Sin_bateria.visible;
    // At one litre or more the panel scan hides it.
    if (s.fuel_litres < 1) p.Sin_combustible.visible = !p.Sin_combustible.visible;
    if (s.fuel_litres == 0) s.engine_rpm = 0;
}

// The compressor takes its energy twice: once here from the charge, once
// more through the battery current at the end of the step.
void air_conditioning_load(Trainer& t) {
    auto& s = t.s;
    if (s.ac_on) {
        if (s.battery_percent > 20) {
            assign(s.battery_wh, s.battery_wh - 0.1 * battery::ac_compressor_w / 3600);
            assign(s.ac_current_a, battery::ac_compressor_w / battery_nominal_v);
            assign(s.battery_current_a, static_cast<double>(s.battery_current_a) + s.ac_current_a);
            assign(s.battery_voltage_v, battery::terminal_v(s.battery_current_a));
        } else {
            // Only the compressor leaves the synoptic: its flow arrow, the
            // dashboard's A/C sign and the lamp stay as they were, as the
            // traces of the trainer have always shown them.
            s.ac_on = false;
            t.sinoptico.Compresor.visible = false;
        }
    }
    if (!s.ac_on) s.ac_current_a = 0;
}

// One litre per 20 MJ of engine work, at 0.1 s per step.
void fuel_use(Trainer& t, const StepValues& w) {
    auto& s = t.s;
    if (w.engine_power_w > 0 && s.engine_rpm >= 100) {
        assign(s.fuel_litres, s.fuel_litres - w.engine_power_w / 200000000);
        if (s.fuel_litres < 0) s.fuel_litres = 0;
    }
}

// Lines 12 and 11 show discharge and charge while a motor-generator turns,
// lines 14 and 13 those of the battery itself; between 0.1 A and exactly 0
// lines 13 and 14 keep their state.
void flow_lamps(Trainer& t) {
    auto& s = t.s;
    auto& delivering = t.sinoptico.Image2;
    auto& taking = t.sinoptico.Image3;

    if (s.mg2_rpm == 0 && s.mg1_rpm == 0) {
        line_12(t, false);
        line_11(t, false);
    } else if (s.battery_current_a >= 0.5) {
        if (s.mg2_rpm != 0) delivering.visible = true;
        taking.visible = false;
        line_12(t, true);
        line_11(t, false);
    } else if (s.battery_current_a <= -0.5) {
        delivering.visible = false;
        taking.visible = true;
        line_12(t, false);
        line_11(t, true);
    } else {
        delivering.visible = false;
        taking.visible = false;
        line_12(t, false);
        line_11(t, false);
    }

    if (s.battery_current_a > 0.1) {
        if (s.mg2_rpm > 0) delivering.visible = true;
        taking.visible = false;
        line_14(t, true);
        line_13(t, false);
    }
    if (s.battery_current_a < -0.1) {
        delivering.visible = false;
        taking.visible = true;
        line_13(t, true);
        line_14(t, false);
    }
    if (s.battery_current_a == 0) {
        delivering.visible = false;
        taking.visible = false;
        line_13(t, false);
        line_14(t, false);
    }
}

void battery_charge(Trainer& t, const StepValues& w) {
    auto& s = t.s;
    assign(s.battery_voltage_v, battery::terminal_v(s.battery_current_a));
    assign(s.battery_wh,
           s.battery_wh - w.step_s * s.battery_current_a * static_cast<double>(s.battery_voltage_v) / 3600);
    if (s.battery_wh >= battery_capacity_wh) s.battery_wh = static_cast<float>(battery_capacity_wh);
    if (s.battery_wh < 0) s.battery_wh = 0;
}

}  // namespace velorin::powertrain
