// The two analog outputs of the panel, scaled so that the zero level (about
// 2.5 V) is the middle of the 0..5 V range and +/- full scale reaches its ends.

#include <array>
#include <optional>

#include "sim/checked_math.h"
#include "sim/powertrain.h"
#include "sim/quantities.h"

namespace velorin {

namespace {

// What variable 1..10 carries, and how: `gain` volts from the zero level at
// `full_scale` of the quantity.
struct AnalogScale {
    QuantityId quantity;
    double gain, full_scale;
};
constexpr std::array<AnalogScale, 10> kScales{{
    {QuantityId::BatteryPercent, 2.5, 100},
    {QuantityId::SpeedKmh, 5.0, 2000},
    {QuantityId::BrakePedal, 2.5, 180},
    {QuantityId::Slope, 2.5, 0.1},
    {QuantityId::Mg1Rpm, 2.5, 10000},
    {QuantityId::Mg2Rpm, 2.5, 10000},
    {QuantityId::EngineRpm, 2.5, 10000},
    {QuantityId::AccelPedal, 2.5, 180},
    {QuantityId::BatteryVoltageV, 2.5, 1000},
    {QuantityId::BatteryCurrentA, 2.5, 100},
}};
static_assert(kScales.size() == static_cast<size_t>(AnalogVariable::BatteryCurrent));

// Variable 1..10 as volts; nothing for an unknown number.
std::optional<double> scaled_variable(const SimulationState& s, AnalogVariable variable) {
    const auto n = static_cast<size_t>(variable);
    if (n < 1 || n > kScales.size()) return std::nullopt;
    const AnalogScale& scale = kScales[n - 1];
    return s.analog_zero_volts + quantity_value(scale.quantity, s) * scale.gain / scale.full_scale;
}

template <typename Volts>
void set_output(const SimulationState& s, AnalogVariable variable, Volts& volts, AnalogCaption& caption) {
    if (variable == AnalogVariable::Zero) {
        volts = s.analog_zero_volts;
        caption = AnalogCaption{true, variable};
    } else if (auto scaled = scaled_variable(s, variable)) {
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

void analog_outputs(SimulationState& s, PowertrainOutputs& out) {
    double out2_volts = 0;
    set_output(s, s.analog_out1_var, s.analog_out1_volts, out.analog_captions[0]);
    set_output(s, s.analog_out2_var, out2_volts, out.analog_captions[1]);
    clamp_to_range(s.analog_out1_volts);
    clamp_to_range(out2_volts);
    // AO0 carries the second variable, AO1 the first.
    out.analog_out0_volts = static_cast<float>(out2_volts);
    out.analog_out1_volts = s.analog_out1_volts;
}

}  // namespace velorin
