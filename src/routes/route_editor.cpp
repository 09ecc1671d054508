#include "routes/route_editor.h"

#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "app/trainer.h"
#include "routes/loaded_route.h"
#include "routes/profile_chart.h"
#include "routes/route_chooser.h"
#include "routes/route_files.h"
#include "routes/route_table.h"
#include "sim/rounding.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

uint32_t next_seed(Trainer& t) {
    if (t.route_seed) return (*t.route_seed)++;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

// Uniform in [0, 1): 24 random bits, so 1 itself can never come out.
class UnitRandom {
public:
    // The engine's sequence is fixed by the C++ standard, so an installed source that repeats a
    // seed repeats the draws.
    explicit UnitRandom(uint32_t seed) : engine_(seed) {}
    double next() { return std::ldexp(static_cast<double>(engine_() >> 8), -24); }

private:
    std::mt19937 engine_;
};

enum class Draw { AtCreation, Regeneration };

// The cast cuts off fractions, so callers round first. It also drops the sign of a negative zero:
// a gradient of -0.3, once rounded, is written "0".
std::string whole(double value) { return std::to_string(static_cast<long long>(value)); }

std::vector<Segment> random_segments(Trainer& t, int count, Draw draw) {
    Route& route = t.route;
    const char sep = t.decimal_separator();
    UnitRandom random(next_seed(t));
    route.length_m = 0;
    route.duration_s = 0;
    std::vector<Segment> segments(static_cast<size_t>(count));
    for (Segment& segment : segments) {
        // Drawn in this order: gradient, speed, time.
        const double gradient = round_half_away(20 * random.next() - 10);
        const double speed = round_half_away(100 * random.next() + 20);
        const double time =
            draw == Draw::AtCreation ? round_half_away(60 * random.next()) : round_half_away(30 * random.next() + 5);
        segment.gradient_pct = typed_number(whole(gradient), sep);
        segment.speed_kmh = typed_number(whole(speed), sep);
        segment.time_s = typed_number(whole(time), sep);
        route.duration_s = static_cast<float>(static_cast<double>(route.duration_s) + time);
        double distance = segment_distance_m(speed, time);
        if (draw == Draw::AtCreation) {
            segment.distance_m = shown_number(distance, sep);
        } else {
            distance = round_half_even(distance);
            segment.distance_m = typed_number(whole(distance), sep);
        }
        route.length_m = static_cast<float>(static_cast<double>(route.length_m) + distance);
    }
    return segments;
}

// What is typed goes only into a cell that shows: the distance column is
// hidden and derived, and a digit typed there would change it unseen.
bool on_segment_cell(const ui::Grid& grid) {
    return grid.row >= 1 && grid.row < grid.rows && grid.col >= 1 && grid.col < grid.cols && !grid.column_hidden(grid.col);
}

// The text of segment `number`'s cell in `column` (1..5), as the grid shows it.
const std::string& cell_text(const Route& route, int number, int column) {
    const Segment& segment = route.segments[static_cast<size_t>(number - 1)];
    return column == kModeColumn ? segment.mode : segment.number(column).text;
}

// An edit of a cell is taken into the route at once, as typed: a text that
// is no number stays the segment's until it is mended, and is what the
// messages quote.
void edit_route_cell(Trainer& t, int number, int column, std::string text) {
    if (number < 1 || static_cast<size_t>(number) > t.route.segments.size()) return;
    Segment& segment = t.route.segments[static_cast<size_t>(number - 1)];
    if (column == kModeColumn)
        segment.mode = std::move(text);
    else
        segment.number(column) = typed_number(std::move(text), t.decimal_separator());
    show_route_segment(t, number);
    note_route_changed(t);
}

}  // namespace

void Tabla_recorrido_Load(Trainer& t) {
    const int segments = typed_segment_count(t).value_or(10);
    set_route_segments(t, random_segments(t, segments, Draw::AtCreation));
    write_route_headers(t);
    note_route_loaded(t, 0);
    // At start-up nobody is looking yet; an undrawable table (every segment
    // 0 s long) shows its fault when the route is accepted or started.
    refresca_grafica(t);
}

void genera_datos(Trainer& t) {
    const auto segments = typed_segment_count(t);
    if (!segments) return;
    set_route_segments(t, random_segments(t, *segments, Draw::Regeneration));
    write_route_headers(t);
    note_route_loaded(t, 0);
    refresca_grafica(t);  // segments of 5 s at least: always drawable
}

// The upper bound keeps the cast to int in range; a larger count also gives nothing. Halves go to
// the even neighbour: 2.5 gives 2, 3.5 gives 4.
std::optional<int> typed_segment_count(const Trainer& t) {
    const auto value = parse_number(t.tabla_recorrido.N_tramos.caption, t.decimal_separator());
    if (!value || *value < 0 || *value > 1e6) return std::nullopt;
    return static_cast<int>(round_half_even(*value));
}

void N_tramos_Change(Trainer& t) {
    auto& box = t.tabla_recorrido.N_tramos;
    if (!box.caption.empty() && !t.tabla_recorrido.route_loading) {
        const auto value = parse_number(box.caption, t.decimal_separator());
        if (value && *value > kMaxTypedSegments) {
            // The new text runs this handling again, which builds the table.
            box.caption = "10";
            N_tramos_Change(t);
            return;
        }
        // A count that is negative or not a number leaves the table alone.
        if (typed_segment_count(t)) genera_datos(t);
    }
    t.tabla_recorrido.route_loading = false;
}

void MSFlexGrid1_KeyPress(Trainer& t, int code) {
    const ui::Grid& grid = route_grid(t);
    if (!on_segment_cell(grid) || static_cast<size_t>(grid.row) > t.route.segments.size()) return;
    std::string text = cell_text(t.route, grid.row, grid.col);
    // Nothing checks what is typed: the chart, the start and the save read
    // the route and say what is wrong with it.
    if (code >= 32 && code <= 127)
        text += static_cast<char>(code);
    else if (code == 8)
        text.clear();
    else
        return;
    edit_route_cell(t, grid.row, grid.col, std::move(text));
}

void MSFlexGrid1_MouseDown(Trainer& t, double row, double column) {
    ui::Grid& grid = route_grid(t);
    if (!std::isfinite(row) || !std::isfinite(column)) return;
    if (row < 1 || row >= grid.rows || column < 1 || column >= grid.cols) return;
    grid.row = static_cast<int>(row);
    grid.col = static_cast<int>(column);
    edit_route_cell(t, grid.row, grid.col, "");
}

void Tabla_recorrido_Command1_Click(Trainer& t) {
    // A cancelled chooser passes 0, for which open_route_choice finds no path and leaves the table
    // as it is.
    open_route_chooser(t, [&t](int choice) { open_route_choice(t, choice); });
}

void Tabla_recorrido_Command3_Click(Trainer& t) {
    if (auto problem = refresca_grafica(t)) {
        report_chart_problem(t, *problem);
        return;
    }
    t.tabla_recorrido.visible = false;
}

}  // namespace velorin
