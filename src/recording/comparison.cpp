/*
 * Lays an earlier, exported test over the current test's graph and takes it away again. The
 * button's click either drops the held comparison or lets the user choose a file, whose test is
 * then kept in t.grafico.comparison. The drawing and the readout both work from that optional and
 * both pass over columns whose variable the current test does not record. Curves and legend go to
 * Pict1's overlay, which is cleared and redrawn as a whole, so the graph's own canvas is never
 * touched.
 */
#include "recording/comparison.h"

#include <algorithm>
#include <cmath>

#include "app/trainer.h"
#include "files/utf8_path.h"
#include "recording/export_file.h"
#include "recording/sampling.h"
#include "recording/setup.h"
#include "recording/earlier_recording.h"
#include "texts/messages.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

constexpr int kAppTitleText = 105;
constexpr double kYScale = 170;  // graph units per plot unit, as the set-up draws the grid
constexpr ui::Rgb kLegendColour{64, 64, 64};
constexpr double kLegendX = kGraphLeft, kLegendY = 1850;  // the free line above the plot

// The variables the current test records.
std::vector<bool> current_variables(const Trainer& t) {
    // Indexed by variable number, so a column of the compared test is looked up directly whatever
    // order either test keeps its columns in.
    std::vector<bool> recorded(kTestVariableCount, false);
    for (const RecordedVariable& v : t.recording.variables()) recorded[static_cast<size_t>(v.variable)] = true;
    return recorded;
}

bool shared(const std::vector<bool>& current, const ui::ComparedTest::Column& column) {
    return current[static_cast<size_t>(column.variable)];
}

// The headers of the variables only one of the two tests recorded.
std::vector<std::string> not_shared(const Trainer& t, const ui::ComparedTest& compared,
                                    const std::vector<bool>& current) {
    // With A and B in the file and B and C in the current test, the names returned are those of A
    // and C. They come in order of variable number, not in the file's column order.
    std::vector<bool> in_file(kTestVariableCount, false);
    for (const auto& column : compared.columns) in_file[static_cast<size_t>(column.variable)] = true;
    std::vector<std::string> names;
    for (int v = 0; v < kTestVariableCount; ++v)
        if (in_file[static_cast<size_t>(v)] != current[static_cast<size_t>(v)]) names.push_back(test_header(t, v));
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    // The separator goes in front of a name once there is text before it, so two names give "a, b"
    // and an empty list gives an empty string.
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Dashes laid out along x from the left axis, the same on screen and on
// paper whatever the sample spacing: a dash pattern restarted by every
// segment would look solid once the segments are shorter than a dash.
constexpr double kDashPeriod = 60, kDashLength = 36;

void dashed_line(ui::Canvas& c, double x0, double y0, double x1, double y1, ui::Rgb colour) {
    // Written as a negation so that a NaN end is turned away too; a segment of no width would make
    // y_at divide by zero.
    if (!(x1 > x0)) return;
    auto y_at = [&](double x) { return y0 + (y1 - y0) * (x - x0) / (x1 - x0); };
    // Steps back to the start of the dash period that holds x0, counted from the left axis. For x0
    // at 130 past the axis that is 120, and the first dash is drawn from 130 to 156.
    double start = kGraphLeft + std::floor((x0 - kGraphLeft) / kDashPeriod) * kDashPeriod;
    for (; start < x1; start += kDashPeriod) {
        const double from = std::max(x0, start), to = std::min(x1, start + kDashLength);
        // A segment that begins in a gap has nothing to draw in its first period: at 160 past the
        // axis the dash from 120 has already ended at 156.
        if (to > from) c.line(from, y_at(from), to, y_at(to), colour);
    }
}

void draw_curve(ui::Canvas& c, const ui::ComparedTest& compared, const ui::ComparedTest::Column& column,
                int shown, double x_step) {
    // The column without a curve holds texts, among them the gear; its "R" entries tell which
    // samples were taken in reverse. It stays null when the file has no such column, and no sample
    // then counts as reverse.
    const std::vector<std::string>* gear = nullptr;
    for (const auto& other : compared.columns)
        if (!test_variable_has_curve(other.variable)) gear = &other.texts;
    // A missing number (NaN) keeps the plot value before it, so the curve runs level across the
    // gap. Cells 5, missing, 7 give a flat second segment at the height of 5.
    auto plot_at = [&](int k, double previous) {
        const double value = column.numbers[static_cast<size_t>(k)];
        return std::isnan(value) ? previous : test_plot_of_cell(column.variable, value);
    };
    const ui::Rgb colour = test_variables()[static_cast<size_t>(column.variable)].colour;
    double previous = plot_at(0, 0);  // every curve starts flat, as when it was recorded
    // Sample k fills the stretch from k to k + 1 steps, going from the previous value to its own.
    // The caller keeps `shown` within the compared test's samples, which the indexing relies on.
    for (int k = 0; k < shown; ++k) {
        const double plot = plot_at(k, previous);
        const bool in_reverse = gear && (*gear)[static_cast<size_t>(k)] == "R";
        dashed_line(c, kGraphLeft + x_step * k, test_curve_y(column.variable, previous, kYScale, in_reverse),
                    kGraphLeft + x_step * (k + 1), test_curve_y(column.variable, plot, kYScale, in_reverse), colour);
        previous = plot;
    }
}

void open_comparison(Trainer& t, const std::string& path) {
    StoredTestOrProblem stored = read_stored_test(t, path_from_utf8(path));
    // A failed read only shows the reason; the comparison held and the button's caption stay as
    // they were.
    if (stored.problem) {
        t.desktop.message(t.text(kAppTitleText),
                          message_text("compare_failed", t.language, {{"file", path}, {"reason", *stored.problem}}),
                          MessageButtons::Ok, MessageIcon::Error, [](Answer) {});
        return;
    }
    // The test must be stored before the drawing, which reads it from here. The caption changes
    // with it, since the next click will remove the comparison.
    t.grafico.comparison = std::move(stored.test);
    t.grafico.Comparar.caption = message_text("compare_remove_caption", t.language);
    draw_comparison(t);
}

}  // namespace

void draw_comparison(Trainer& t) {
    ui::Canvas& c = t.grafico.Pict1.overlay;
    // Clearing comes before the test for a comparison, so calling this without one simply erases
    // the old curves and legend.
    c.clear();
    if (!t.grafico.comparison) return;
    const ui::ComparedTest& compared = *t.grafico.comparison;
    c.set_scale(0, 2000, 5500, 0);
    c.font_size = 8;

    // Sample k of both tests stands at the same x: the current test's count
    // sets the spacing, and a longer compared test is cut at the right edge.
    const long current_n = static_cast<long>(t.test_sample_index) + t.test_samples_left;
    // Without a current test the compared test's own count sets the spacing, and its curves fill
    // the whole width.
    const int n = current_n > 0 ? static_cast<int>(current_n) : compared.samples;
    const double x_step = kGraphWidth / n;
    // With 600 current samples and 1000 compared ones, 600 are drawn and the legend says so; with
    // 1000 and 400, the curves end at 40% of the width.
    const int shown = std::min(n, compared.samples);
    const std::vector<bool> current = current_variables(t);

    c.line_width = 1;
    for (const auto& column : compared.columns)
        if (test_variable_has_curve(column.variable) && shared(current, column))
            draw_curve(c, compared, column, shown, x_step);

    const int language = t.language;
    std::string legend = message_text("compare_legend", language, {{"file", compared.file_name}});
    if (shown < compared.samples)
        legend += " " + message_text("compare_legend_cut", language,
                                     {{"shown", std::to_string(shown)}, {"samples", std::to_string(compared.samples)}});
    // Variables recorded by one test only have no dashed curve to compare, so the legend names
    // them.
    const std::vector<std::string> left_out = not_shared(t, compared, current);
    if (!left_out.empty())
        legend += " " + message_text("compare_legend_not_shared", language, {{"variables", joined(left_out)}});
    c.fore = kLegendColour;
    c.move_to(kLegendX, kLegendY);
    c.print(legend);
}

std::string comparison_readout(const Trainer& t, long k) {
    if (!t.grafico.comparison) return {};
    const ui::ComparedTest& compared = *t.grafico.comparison;
    const std::vector<bool> current = current_variables(t);
    std::string line = "| " + compared.file_name + ": ";
    for (const auto& column : compared.columns) {
        if (!shared(current, column)) continue;
        std::string value;
        // The current test may be longer than the compared one. Past its last sample, or where a
        // number is missing, the header is still written with nothing after the equals sign.
        if (k >= 0 && k < compared.samples) {
            const auto at = static_cast<size_t>(k);
            if (!test_variable_has_curve(column.variable)) value = column.texts[at];
            else if (!std::isnan(column.numbers[at]))
                value = test_cell_text(column.variable, column.numbers[at], t.decimal_separator());
        }
        line += test_header(t, column.variable) + "=" + value + "  ";
    }
    return line;
}

void grafico_Comparar_Click(Trainer& t) {
    // The button is a toggle, and the held comparison is its state. It is reset before
    // draw_comparison runs, which then finds nothing to draw and leaves the overlay empty.
    if (t.grafico.comparison) {
        t.grafico.comparison.reset();
        t.grafico.Comparar.caption = message_text("compare_caption", t.language);
        draw_comparison(t);
        return;
    }
    t.desktop.open_file_dialog(message_text("compare_title", t.language),
                               file_filters(t, "compare_files", "*.xlsx *.csv"), export_start_folder(),
                               [&t](std::optional<std::string> chosen) {
                                   // A dialog closed without a choice gives no path, and nothing
                                   // changes.
                                   if (chosen) open_comparison(t, *chosen);
                               });
}

}  // namespace velorin
