#pragma once
// The route profile chart on Pict1 of Programar_recorrido: elevation profile,
// target speeds, segment boundaries and totals, and the progress of a run.

#include <cstdint>
#include <optional>

#include "models/route.h"

namespace velorin {

class Trainer;

// Why a table cannot be charted: a cell that is not a number, or (no cell)
// segments whose total duration rounds to 0 s.
struct ChartProblem {
    std::optional<BadCell> cell;
};

// Recomputes the Route's derived numbers (shown in the grid again) and its
// totals and redraws the whole chart from it. A route it cannot chart
// leaves its numbers and totals as they were and
// shows the bare axes; the problem is returned for the caller to report.
std::optional<ChartProblem> refresca_grafica(Trainer& t);
void report_chart_problem(Trainer& t, const ChartProblem& problem);

// The time axis: the offset from x 100 of route time `time_s`, N(5800 t)
// div N(duration), N rounding halves to even. Nothing when N(duration) is 0.
std::optional<int64_t> chart_time_offset(double time_s, double duration_s);

// One step of a run's progress: the driven speed at `progress_x` and the bar
// under the time axis up to it.
void draw_route_progress(Trainer& t, int64_t progress_x, float speed_kmh);

}  // namespace velorin
