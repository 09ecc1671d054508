#include "recording/sampling.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "app/trainer.h"
#include "present/dashboard.h"
#include "recording/control.h"
#include "recording/setup.h"
#include "recording/grafico_table.h"
#include "sim/quantities.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

enum class Limit { None, Always, UnlessReverse };

// Per variable, in the order of test_variables(): the slot of
// test_prev_values, the base line, whether the curve stays in the plot, the
// quantity of its cell and the cell's format, how many cell units make one
// plot unit (a curve drawn again from its cells, as a compared test's is),
// and what the live curve is drawn from: the quantity and how many of its
// units make one plot unit.
struct Curve {
    int slot;
    double base;
    Limit limit;
    QuantityId cell;
    const char* pattern;
    double cell_per_plot;
    QuantityId plotted;
    double plotted_per_plot;
};

// A curve drawn from its cell's value; `pattern` where the table shows other
// decimals than the windows do.
constexpr Curve drawn_from_cell(int slot, double base, Limit limit, QuantityId cell, double cell_per_plot,
                                const char* pattern = nullptr) {
    return {slot, base, limit, cell, pattern ? pattern : quantity(cell).pattern, cell_per_plot, cell, cell_per_plot};
}
// A pedal's cell is its percent, its curve its travel (0..180 draws 0..10),
// not the percent rounded once more.
constexpr Curve pedal(int slot, QuantityId percent, QuantityId travel) {
    return {slot, 100, Limit::None, percent, quantity(percent).pattern, 10, travel, 18};
}

constexpr int kGearVariable = 12;  // Posicion_cambio: a letter, no curve
constexpr int kSlopeVariable = 13;

using Q = QuantityId;
constexpr std::array<Curve, kTestVariableCount> kCurves{{
    drawn_from_cell(0, 100, Limit::None, Q::BatteryPercent, 10, "0.00"),
    drawn_from_cell(10, 950, Limit::Always, Q::BatteryCurrentA, 40),
    drawn_from_cell(11, 100, Limit::Always, Q::BatteryVoltageV, 25),
    drawn_from_cell(5, 950, Limit::Always, Q::Mg1Rpm, 2000),
    drawn_from_cell(6, 950, Limit::None, Q::Mg2Rpm, 2000),
    drawn_from_cell(7, 950, Limit::None, Q::EngineRpm, 2000),
    drawn_from_cell(12, 950, Limit::Always, Q::Mg1Torque, 30, "0"),
    drawn_from_cell(13, 950, Limit::UnlessReverse, Q::Mg2TorqueAsDriven, 30),
    drawn_from_cell(14, 950, Limit::None, Q::EngineTorque, 30, "0"),
    pedal(8, Q::AcceleratorPercent, Q::AccelPedal),
    pedal(9, Q::BrakePercent, Q::BrakePedal),
    drawn_from_cell(1, 100, Limit::None, Q::SpeedKmh, 20),
    drawn_from_cell(4, 0, Limit::None, Q::Gear, 1),  // the letter
    drawn_from_cell(3, 950, Limit::None, Q::SlopePercent, 2, "0.00"),
    drawn_from_cell(2, 100, Limit::None, Q::DistanceKm, 1),
}};

const Curve& curve(int variable) { return kCurves[static_cast<size_t>(variable)]; }

bool reverse(const Trainer& t) { return t.s.gear == Gear::R; }

// One variable's sample: the value the recording keeps (the gear as its
// number) and the value its curve plots.
struct TestSample {
    double value = 0;
    double plot = 0;
};

TestSample sample_of(const Trainer& t, int variable) {
    const SimulationState& s = t.s;
    if (variable == kGearVariable) return {static_cast<double>(static_cast<int>(s.gear)), 0};
    const Curve& c = curve(variable);
    return {quantity_value(c.cell, s), quantity_value(c.plotted, s) / c.plotted_per_plot};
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
        if (v == kSlopeVariable) Show_Pendiente(t.pending_displays, t.s.slope);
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
