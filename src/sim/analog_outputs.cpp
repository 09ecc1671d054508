// The two analog outputs of the panel, scaled so that the zero level (about
// 2.5 V) is the middle of the 0..5 V range and +/- full scale reaches its ends.

#include <optional>
#include <string>

#include "sim/checked_math.h"
#include "sim/powertrain_internal.h"

namespace velorin::powertrain {

namespace {

struct Scaled {
    double volts;
    int text;  // name of the variable on Valores and in the choosers
};

// Variable 1..10 as volts; nothing for 0 or an unknown number.
std::optional<Scaled> scaled_variable(const SimulationState& s, int16_t variable) {
    const double zero = s.analog_zero_volts;
    switch (variable) {
        case 1: return Scaled{zero + s.battery_percent * 2.5 / 100, 46};
        case 2: return Scaled{zero + s.speed_kmh * 5.0 / 2000, 47};
        case 3: return Scaled{zero + s.brake_pedal * 2.5 / 180, 48};
        case 4: return Scaled{zero + s.slope * 2.5 / 0.1, 51};
        case 5: return Scaled{zero + s.mg1_rpm * 2.5 / 10000, 55};
        case 6: return Scaled{zero + s.mg2_rpm * 2.5 / 10000, 38};
        case 7: return Scaled{zero + s.engine_rpm * 2.5 / 10000, 50};
        case 8: return Scaled{zero + s.accel_pedal * 2.5 / 180, 49};
        case 9: return Scaled{zero + s.battery_voltage_v * 2.5 / 1000, 52};
        case 10: return Scaled{zero + s.battery_current_a * 2.5 / 100, 53};
        default: return std::nullopt;
    }
}

template <typename Volts>
void set_output(const SimulationState& s, int16_t variable, int heading_text, Volts& volts, AnalogCaption& caption) {
    if (variable == 0) {
        volts = s.analog_zero_volts;
        caption = AnalogCaption{true, heading_text, 0};
    } else if (auto scaled = scaled_variable(s, variable)) {
        assign(volts, scaled->volts);
        caption = AnalogCaption{true, heading_text, scaled->text};
    }
}

template <typename Volts>
void clamp_to_range(Volts& volts) {
    if (volts > 5) volts = 5;
    if (volts < 0) volts = 0;
}

}  // namespace

void analog_outputs(SimulationState& s, StepValues& w) {
    auto& captions = w.out.analog_captions;
    set_output(s, s.analog_out1_var, 73, s.analog_out1_volts, captions[0]);
    set_output(s, s.analog_out2_var, 74, w.analog_out2_volts, captions[1]);
    clamp_to_range(s.analog_out1_volts);
    clamp_to_range(w.analog_out2_volts);
    // AO0 carries the second variable, AO1 the first.
    w.out.analog_out0_volts = static_cast<float>(w.analog_out2_volts);
    w.out.analog_out1_volts = s.analog_out1_volts;
}

}  // namespace velorin::powertrain
