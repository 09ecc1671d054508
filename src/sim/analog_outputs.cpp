// The two analog outputs of the panel, scaled so that the zero level (about
// 2.5 V) is the middle of the 0..5 V range and +/- full scale reaches its ends.

#include <optional>

#include "sim/checked_math.h"
#include "sim/powertrain_internal.h"

namespace velorin::powertrain {

namespace {

// Variable 1..10 as volts; nothing for an unknown number.
std::optional<double> scaled_variable(const CarState& s, const DriverInputs& in, AnalogVariable variable) {
    const double zero = s.analog_zero_volts;
    switch (variable) {
        case AnalogVariable::BatteryPercent: return zero + s.battery_percent * 2.5 / 100;
        case AnalogVariable::SpeedKmh: return zero + s.speed_kmh * 5.0 / 2000;
        case AnalogVariable::BrakePedal: return zero + in.brake_pedal * 2.5 / 180;
        case AnalogVariable::Slope: return zero + in.slope * 2.5 / 0.1;
        case AnalogVariable::Mg1Rpm: return zero + s.mg1_rpm * 2.5 / 10000;
        case AnalogVariable::Mg2Rpm: return zero + s.mg2_rpm * 2.5 / 10000;
        case AnalogVariable::EngineRpm: return zero + s.engine_rpm * 2.5 / 10000;
        case AnalogVariable::AccelPedal: return zero + in.accel_pedal * 2.5 / 180;
        case AnalogVariable::BatteryVoltage: return zero + s.battery_voltage_v * 2.5 / 1000;
        case AnalogVariable::BatteryCurrent: return zero + s.battery_current_a * 2.5 / 100;
        case AnalogVariable::Zero: break;
    }
    return std::nullopt;
}

template <typename Volts>
void set_output(const CarState& s, const DriverInputs& in, AnalogVariable variable, Volts& volts, AnalogCaption& caption) {
    if (variable == AnalogVariable::Zero) {
        volts = s.analog_zero_volts;
        caption = AnalogCaption{true, variable};
    } else if (auto scaled = scaled_variable(s, in, variable)) {
        assign(volts, *scaled);
        caption = AnalogCaption{true, variable};
    }
}

template <typename Volts>
void clamp_to_range(Volts& volts) {
    if (volts > 5) volts = 5;
    if (volts < 0) volts = 0;
}

}  // namespace

void analog_outputs(CarState& s, const DriverInputs& in, StepValues& w) {
    auto& captions = w.out.analog_captions;
    set_output(s, in, s.analog_out1_var, s.analog_out1_volts, captions[0]);
    set_output(s, in, s.analog_out2_var, w.analog_out2_volts, captions[1]);
    clamp_to_range(s.analog_out1_volts);
    clamp_to_range(w.analog_out2_volts);
    // AO0 carries the second variable, AO1 the first.
    w.out.analog_out0_volts = static_cast<float>(w.analog_out2_volts);
    w.out.analog_out1_volts = s.analog_out1_volts;
}

}  // namespace velorin::powertrain
