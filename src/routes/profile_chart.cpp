#include "routes/profile_chart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/trainer.h"
#include "routes/route_table.h"
#include "sim/rounding.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

constexpr ui::Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};
// The student's own segments, in a colour the axes, the profile and the
// speeds do not use.
constexpr ui::Rgb kStudentOrange{230, 110, 0};

// Texts stand with their top-left corner on a white point of the current
// line width.
void put_text(ui::Canvas& canvas, double x, double y, const std::string& text, ui::Rgb colour) {
    canvas.point(x, y, kWhite);
    canvas.fore = colour;
    canvas.print(text);
}

// The room a label of the chart's 8-point font takes in the chart's scale
// (6000 x 2000 over a picture of 13830 x 6330 layout units), with a margin.
constexpr double kLabelHeight = 62;
constexpr double kLabelCharWidth = 42;

// The chart's width and height in its scale.
constexpr double kChartRight = 6000, kChartTop = 2000;

// The labels of short segments would stand on one another: a label that
// would cover an earlier one (or one of the chart's own texts) moves down
// below it, or up above it where below would leave the chart. A label at
// the chart's right end moves left into it.
class ChartLabels {
public:
    struct At {
        double x, y;
    };
    // A text the labels keep clear of.
    void reserve(double x, double y, size_t characters) { boxes_.push_back({x, y, width_of(characters)}); }

    At place(double x, double y, size_t characters) {
        const double width = width_of(characters);
        x = std::min(x, kChartRight - width);
        y = std::clamp(y, kLabelHeight, kChartTop);
        double placed = y;
        for (const double step : {-kLabelHeight, kLabelHeight}) {
            placed = clear(x, y, width, step);
            if (placed >= kLabelHeight && placed <= kChartTop) break;
        }
        boxes_.push_back({x, placed, width});
        return {x, placed};
    }

private:
    struct Box {
        double x, y, width;
    };
    static double width_of(size_t characters) { return kLabelCharWidth * static_cast<double>(characters); }
    // The first place from `y` on, by `step` (down when negative), that covers no box.
    double clear(double x, double y, double width, double step) const {
        for (bool moved = true; moved;) {
            moved = false;
            for (const Box& b : boxes_)
                if (x < b.x + b.width && b.x < x + width && y > b.y - kLabelHeight && b.y > y - kLabelHeight) {
                    y = b.y + step;
                    moved = true;
                }
        }
        return y;
    }
    std::vector<Box> boxes_;
};

void time_tick(ui::Canvas& canvas, double x) { canvas.line(x, 80, x, 120, kRed); }

// Cleared picture, scale, font and the three red axes.
void draw_frame(ui::Canvas& canvas) {
    canvas.clear();
    canvas.font_size = 8;
    canvas.set_scale(0, 2000, 6000, 0);
    canvas.line_width = 2;
    canvas.dotted = false;
    canvas.line(100, 100, 5900, 100, kRed);
    canvas.line(100, 100, 100, 1900, kRed);
    canvas.line(100, 1000, 5900, 1000, kRed);
}

// Every whole number below this fits in an int64_t.
constexpr double kWholeLimit = 9.2e18;

// A route file may hold times no lab day could drive (1e300 s): past the
// range of whole numbers the count saturates instead of being undefined.
int64_t nearest(double x) {
    const double whole = round_half_even(x);
    if (std::isnan(whole)) return 0;
    return static_cast<int64_t>(std::clamp(whole, -kWholeLimit, kWholeLimit));
}

// The segments the student drives on the pedals (mode M): a bar along the
// top of the chart over each, just under the totals, with an "M" under its
// middle.
constexpr double kStudentBarY = 1870;

void mark_student_segments(ui::Canvas& canvas, const RouteOfSegments& route, double duration) {
    double start_time = 0;
    canvas.dotted = false;
    for (const RouteSegment& segment : route.segments) {
        const double end_time = start_time + segment.time_s.value_or(0);
        if (segment.mode == SegmentMode::Student) {
            const auto x_start = static_cast<double>(chart_time_offset(start_time, duration).value_or(0));
            const auto x_end = static_cast<double>(chart_time_offset(end_time, duration).value_or(0));
            canvas.line_width = 5;
            canvas.line(100 + x_start, kStudentBarY, 100 + x_end, kStudentBarY, kStudentOrange);
            canvas.line_width = 1;
            put_text(canvas, 100 + (x_start + x_end) / 2 - kLabelCharWidth / 2, kStudentBarY - 15, "M", kStudentOrange);
        }
        start_time = end_time;
    }
}

}  // namespace

std::optional<int64_t> chart_time_offset(double time_s, double duration_s) {
    const double divisor = round_half_even(duration_s), scaled = round_half_even(5800 * time_s);
    if (divisor == 0 || std::isnan(divisor) || std::isnan(scaled)) return std::nullopt;
    if (std::fabs(divisor) < kWholeLimit && std::fabs(scaled) < kWholeLimit)
        return static_cast<int64_t>(scaled) / static_cast<int64_t>(divisor);
    // The same quotient for times beyond whole numbers, within the axis.
    const double quotient = std::trunc(scaled / divisor);
    if (std::isnan(quotient)) return std::nullopt;
    return static_cast<int64_t>(std::clamp(quotient, -kWholeLimit, kWholeLimit));
}

std::optional<ChartProblem> refresca_grafica(Trainer& t) {
    Route& route = t.route;
    ui::Canvas& canvas = t.programar_recorrido.Pict1.canvas;
    const char sep = t.decimal_separator();

    if (auto bad = first_bad_cell(route)) {
        draw_frame(canvas);
        return ChartProblem{bad};
    }
    if (!route.segments.empty() && nearest(route_to_drive(route).duration_s) == 0) {
        draw_frame(canvas);
        return ChartProblem{};
    }

    const RouteTotals totals = recompute_route(route, sep);
    show_route_segments(t);
    route.length_m = totals.length_m;
    route.duration_s = totals.duration_s;
    const double duration = route.duration_s;

    draw_frame(canvas);
    ChartLabels labels;
    const auto put_fixed = [&](double x, double y, const std::string& text) {
        put_text(canvas, x, y, text, kBlack);
        labels.reserve(x, y, text.size());
    };
    put_fixed(1500, 1950, t.text(29) + format_number(route.length_m, "####.0", sep));
    put_fixed(3000, 1950, t.text(30) + format_number(totals.elevation_m, "##0.0", sep));

    put_fixed(5650, 100, number_text(route.duration_s, sep) + "seg");
    time_tick(canvas, 5900);
    put_fixed(2800, 100, std::to_string(nearest(duration) / 2) + "seg");
    time_tick(canvas, 3000);
    put_fixed(1400, 100, std::to_string(nearest(duration) / 4) + "seg");
    time_tick(canvas, 1550);
    put_fixed(4200, 100, " " + std::to_string(nearest(3 * duration) / 4) + " seg");
    time_tick(canvas, 4450);

    canvas.line_width = 1;
    canvas.dotted = false;
    double previous_x = 0, previous_elevation = 0, cumulative_time = 0, cumulative_elevation = 0;
    const RouteOfSegments driven = route_to_drive(route);
    for (const RouteSegment& segment : driven.segments) {
        const double gradient = segment.gradient_pct.value_or(0);
        const double speed = segment.speed_kmh.value_or(0);
        const double time = segment.time_s.value_or(0);
        const double distance = segment.distance_m.value_or(0);
        cumulative_time += time;
        cumulative_elevation += distance * gradient / 100;
        const auto x_end = static_cast<double>(chart_time_offset(cumulative_time, duration).value_or(0));

        canvas.dotted = true;
        canvas.line(100 + x_end, 100, 100 + x_end, 1900, kBlack);
        canvas.dotted = false;
        canvas.line(100 + previous_x, 1000 + 5 * previous_elevation, 100 + x_end, 1000 + 5 * cumulative_elevation,
                    kBlack);
        // The gradient as the table holds it: a 2,5 % segment reads 2,5 %, not 3 %.
        const std::string gradient_label = number_text(gradient, sep) + " %";
        const ChartLabels::At gradient_at = labels.place(
            (previous_x + x_end) / 2 + 120, 1050 + (5 * previous_elevation + 5 * cumulative_elevation) / 2,
            gradient_label.size());
        put_text(canvas, gradient_at.x, gradient_at.y, gradient_label, kBlack);
        canvas.line(100 + previous_x, 100 + 10 * speed, 100 + x_end, 100 + 10 * speed, kBlue);
        const std::string speed_label = format_number(speed, "##0", sep) + " Km/h";
        const ChartLabels::At speed_at = labels.place(previous_x + 120, 150 + 10 * speed, speed_label.size());
        put_text(canvas, speed_at.x, speed_at.y, speed_label, kBlue);

        previous_x = x_end;
        previous_elevation = cumulative_elevation;
    }
    mark_student_segments(canvas, driven, duration);
    return std::nullopt;
}

void report_chart_problem(Trainer& t, const ChartProblem& problem) {
    const std::string text =
        problem.cell ? bad_cell_text(t, *problem.cell, "route_chart")
                     : message_text("route_chart_zero_duration", t.language);
    t.desktop.message(t.text(105), text, MessageButtons::Ok, MessageIcon::Error, [](Answer) {});
}

void draw_route_progress(Trainer& t, int64_t progress_x, float speed_kmh) {
    ui::Canvas& canvas = t.programar_recorrido.Pict1.canvas;
    const double x = 100 + static_cast<double>(progress_x);
    canvas.dotted = false;
    canvas.line_width = 1;
    canvas.line(x, 100, x, 100 + 10 * static_cast<double>(speed_kmh), kBlue);
    canvas.line_width = 5;
    canvas.line(100, 15, x, 15, kBlue);
    canvas.line_width = 1;
}

}  // namespace velorin
