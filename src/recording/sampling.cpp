#include "recording/sampling.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "app/trainer.h"
#include "present/dashboard.h"
#include "recording/control.h"
#include "recording/setup.h"
#include "recording/test_table.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

enum class Limit { None, Always, UnlessReverse };

// Per variable, in the order of test_variables(): the slot of
// test_prev_values, the base line, whether the curve stays in the plot, the
// format of its cell and how many cell units make one plot unit (a curve
// drawn again from its cells, as a compared test's is).
struct Curve {
    int slot;
    double base;
    Limit limit;
    const char* pattern;
    double cell_per_plot;
};

constexpr int kGearVariable = 12;  // Posicion_cambio: a letter, no curve
constexpr int kSlopeVariable = 13;

constexpr std::array<Curve, kTestVariableCount> kCurves{{
    {0, 100, Limit::None, "##0.00", 10},               // battery charge
    {10, 950, Limit::Always, "##0.0", 40},             // battery current
    {11, 100, Limit::Always, "##0.0", 25},             // battery voltage
    {5, 950, Limit::Always, "####0", 2000},            // MG1 speed
    {6, 950, Limit::None, "####0", 2000},              // MG2 speed
    {7, 950, Limit::None, "####0", 2000},              // engine speed
    {12, 950, Limit::Always, "####0", 30},             // MG1 torque
    {13, 950, Limit::UnlessReverse, "####0", 30},      // MG2 torque
    {14, 950, Limit::None, "####0", 30},               // engine torque
    {8, 100, Limit::None, "##0.0", 10},                // accelerator
    {9, 100, Limit::None, "##0.0", 10},                // brake
    {1, 100, Limit::None, "##0", 20},                  // speed
    {4, 0, Limit::None, "", 1},                        // gear
    {3, 950, Limit::None, "##0.00", 2},                // gradient
    {2, 100, Limit::None, "###0.00", 1},               // distance
}};

const Curve& curve(int variable) { return kCurves[static_cast<size_t>(variable)]; }

bool reverse(const Trainer& t) { return t.s.gear == Gear::R; }

}  // namespace

namespace {

// One variable's sample: the value the recording keeps (the gear as its
// number) and the value its curve plots.
struct TestSample {
    double value = 0;
    double plot = 0;
};

TestSample sample_of(const Trainer& t, int variable) {
    const SimulationState& s = t.s;
    auto number = [](double value, double plot) { return TestSample{value, plot}; };
    switch (variable) {
        case 0: return number(s.battery_percent, s.battery_percent / 10.0);
        case 1: return number(s.battery_current_a, s.battery_current_a / 40.0);
        case 2: return number(s.battery_voltage_v, s.battery_voltage_v / 25.0);
        case 3: return number(s.mg1_rpm, s.mg1_rpm / 2000.0);
        case 4: return number(s.mg2_rpm, s.mg2_rpm / 2000.0);
        case 5: return number(s.engine_rpm, s.engine_rpm / 2000.0);
        case 6: return number(s.mg1_torque, s.mg1_torque / 30.0);
        case 7: {
            // In reverse MG2 turns backwards: its torque is shown with the
            // sign of the direction of travel.
            const double torque = reverse(t) ? -static_cast<double>(s.mg2_torque) : s.mg2_torque;
            return number(torque, torque / 30);
        }
        case 8: return number(s.engine_torque, s.engine_torque / 30.0);
        case 9: return number(s.accel_pedal * 100.0 / 180, s.accel_pedal * 10.0 / 180);
        case 10: return number(s.brake_pedal * 100.0 / 180, s.brake_pedal * 10.0 / 180);
        case 11: return number(s.speed_kmh, s.speed_kmh / 20.0);
        case kGearVariable: return {static_cast<double>(static_cast<int>(s.gear)), 0};
        case kSlopeVariable: return number(s.slope * 100.0, s.slope * 50.0);
        case 14: return number(s.distance_m / 1000.0, s.distance_m / 1000.0);
        default: return {};
    }
}

}  // namespace

RecordedVariable recorded_variable(int variable) {
    return {variable, variable == kGearVariable, NumberPattern(curve(variable).pattern)};
}

double test_curve_y(const Trainer& t, int variable, double plot) {
    return test_curve_y(variable, plot, t.test_y_scale, reverse(t));
}

double test_curve_y(int variable, double plot, double y_scale, bool in_reverse) {
    const Curve& c = curve(variable);
    const double y = c.base + y_scale * plot;
    const bool limited = c.limit == Limit::Always || (c.limit == Limit::UnlessReverse && !in_reverse);
    return limited ? std::clamp(y, kGraphBottom, kGraphTop) : y;
}

bool test_variable_has_curve(int variable) { return variable != kGearVariable; }

std::string test_cell_text(int variable, double value, char decimal_separator) {
    return format_number(value, curve(variable).pattern, decimal_separator);
}

double test_plot_of_cell(int variable, double value) { return value / curve(variable).cell_per_plot; }

void Muestreo_datos_Timer(Trainer& t) {
    ui::Canvas& canvas = t.grafico.Pict1.canvas;

    if (t.test_samples_left == 0) set_sampling(t, false);  // the tick still runs to its end

    const int i = t.test_sample_index;
    const double x0 = kGraphLeft + static_cast<double>(t.test_x_step) * i;
    const double x1 = kGraphLeft + static_cast<double>(t.test_x_step) * (i + 1);

    std::array<TestSample, kTestVariableCount> samples{};
    for (int v = 0; v < kTestVariableCount; ++v) {
        const TestSample sample = samples[static_cast<size_t>(v)] = sample_of(t, v);
        if (!test_box(t, v).checked) continue;
        float& previous = t.test_prev_values[static_cast<size_t>(curve(v).slot)];
        if (i == 0) previous = static_cast<float>(sample.plot);  // every curve starts flat
        if (test_variable_has_curve(v)) {
            canvas.dotted = false;
            canvas.line_width = 1;
            canvas.line(x0, test_curve_y(t, v, previous), x1, test_curve_y(t, v, sample.plot),
                        test_variables()[static_cast<size_t>(v)].colour);
        }
        if (v == kSlopeVariable) Show_Pendiente(t, t.s.slope);
    }

    // The recording takes the sample while its table has a row for it (a
    // tick after the last sample adds nothing), and the table shows it.
    std::array<double, kTestVariableCount> values{};
    const std::vector<RecordedVariable>& recorded = t.recording.variables();
    for (size_t c = 0; c < recorded.size(); ++c) values[c] = samples[static_cast<size_t>(recorded[c].variable)].value;
    if (t.recording.add(std::span<const double>(values.data(), recorded.size()))) write_test_table_sample(t, i);

    t.test_sample_index = i + 1;
    t.test_unexported = true;

    t.test_samples_left = static_cast<int16_t>(t.test_samples_left - 1);
    if (t.test_samples_left == 0) {
        set_sampling(t, false);
        show_finished_controls(t);
    }

    // Unticked curves too, so a curve continues from its last point after a
    // pause of the recording: there is no gap.
    for (int v = 0; v < kTestVariableCount; ++v)
        if (test_variable_has_curve(v))
            t.test_prev_values[static_cast<size_t>(curve(v).slot)] = static_cast<float>(samples[static_cast<size_t>(v)].plot);
}

}  // namespace velorin
