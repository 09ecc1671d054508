#include "routes/route_run.h"

#include <algorithm>
#include <string>

#include "app/trainer.h"
#include "present/dashboard.h"
#include "recording/control.h"
#include "routes/profile_chart.h"
#include "routes/route_chooser.h"
#include "routes/route_files.h"
#include "routes/route_report.h"
#include "routes/route_table.h"
#include "sim/checked_math.h"
#include "sim/rounding.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

// Two buttons carry the same caption, so both are set here: text 9 while paused, 32 while running.
void set_pause_captions(Trainer& t, int text) {
    t.programar_recorrido.Command_Pause.caption = t.text(text);
    t.principal.Pausa.caption = t.text(text);
}

void pause_simulation(Trainer& t) {
    auto& p = t.principal;
    p.Timer1.stop();
    p.Timer_freno_aceleracion.stop();
    sampling_pause(t);
    p.Cuenta_segundos.stop();
    set_pause_captions(t, 9);
}

void resume_simulation(Trainer& t) {
    auto& p = t.principal;
    p.Timer1.start();
    p.Timer_freno_aceleracion.start();
    p.Cuenta_segundos.start();
    sampling_resume(t);
    set_pause_captions(t, 32);
}

// Start, pause and end buttons as they stand while no route runs. A route
// ended while paused leaves the main window's Pausa showing "Reanudar": it is
// then the only way back to a running simulation (a new route start would
// also resume, but it throws the car back to standstill).
void show_idle_buttons(Trainer& t) {
    auto& w = t.programar_recorrido;
    w.Command_StartRecorrido.visible = true;
    w.Command_EndRecorrido.visible = false;
    w.Command_Pause.visible = false;
    t.principal.Pausa.visible = !t.principal.Timer1.enabled();
    w.Command1.visible = true;
    w.Command7.visible = true;
}

std::optional<std::string> start_problem(const Trainer& t) {
    const int language = t.language;
    if (t.route.segments.empty()) return message_text("route_start_no_segments", language);
    if (auto bad = first_bad_cell(t.route)) return bad_cell_text(t, *bad, "route_start");
    // The progress and the chart divide by the rounded duration.
    if (round_half_even(route_to_drive(t.route).duration_s) == 0)
        return message_text("route_start_zero_duration", language);
    return std::nullopt;
}

// The inverse of hold_position: a field added to RoutePosition belongs in both, or it is lost
// between scans. The values follow the declaration order.
RoutePosition position_of(const SimulationState& s) {
    return {s.route_segment, s.segment_end_time_s, s.target_speed_kmh, s.slope, s.segment_mode};
}

// The road's gradient the route has set, on the slope box and on the
// gradient bar of Valores, so that the bar's next step starts from the road
// the car is on (as far as the bar reaches).
void show_route_gradient(Trainer& t) {
    ui::Range& bar = t.valores.HScroll1;
    const float percent = t.s.slope * 100;  // in single precision, as the slope box rounds it
    bar.value = static_cast<int>(std::clamp<double>(round_half_even(percent), bar.lowest(), bar.highest()));
    Show_Pendiente(t.pending_displays, t.s.slope);
}

void hold_position(SimulationState& s, const RoutePosition& p) {
    s.route_segment = p.segment;
    s.segment_end_time_s = p.end_time_s;
    s.target_speed_kmh = p.target_speed_kmh;
    s.slope = p.slope;
    s.segment_mode = p.mode;
}

void finish_route(Trainer& t) {
    auto& s = t.s;
    t.programar_recorrido.final_ensayo.visible = true;
    s.route_running = false;
    ++s.routes_finished;
    show_idle_buttons(t);
    t.principal.Label1.caption.clear();
    s.accel_pedal = 0;
    s.brake_pedal = 0;
    s.slope = 0;
    show_route_gradient(t);
    show_route_report(t);  // its duration is the route clock's
    s.route_time_s = 0;
}

}  // namespace

void pause_or_resume(Trainer& t) {
    // Timer1 alone tells paused from running, so pausing and resuming must switch it along with
    // the rest.
    if (t.principal.Timer1.enabled())
        pause_simulation(t);
    else
        resume_simulation(t);
}

void start_route(Trainer& t) {
    auto& s = t.s;
    if (s.route_running || !s.vehicle_ready) return;
    if (auto problem = start_problem(t)) {
        t.desktop.message(t.text(105), *problem, MessageButtons::Ok, MessageIcon::Error, [](Answer) {});
        return;
    }

    t.tabla_recorrido.visible = false;
    refresca_grafica(t);  // drawable: start_problem has checked the cells and the duration
    s.auto_driver_integral = 0;
    // Nothing can change the route while it runs: the editor is closed and
    // the buttons that open it or the chooser are hidden until the end. So
    // the run takes its copy here, once.
    s.route = route_to_drive(t.route);
    t.route.length_m = s.route.length_m;
    t.route.duration_s = s.route.duration_s;

    auto& p = t.principal;
    p.Timer_freno_aceleracion.start();
    if (!p.Timer1.enabled()) resume_simulation(t);
    p.Timer1.start();
    p.Cuenta_segundos.start();

    s.elapsed_time_s = 0;
    s.distance_m = 0;
    s.fuel_start_litres = s.fuel_litres;

    hold_position(s, first_position(s.route));
    s.speed_kmh = 0;
    s.speed_ms = 0;
    s.route_running = true;
    start_route_accounts(t);

    auto& w = t.programar_recorrido;
    w.final_ensayo.visible = false;
    w.Command_EndRecorrido.visible = true;
    w.Command_StartRecorrido.visible = false;
    w.Command_Pause.caption = t.text(32);
    w.Command_Pause.visible = true;
    p.Pausa.caption = t.text(32);
    p.Pausa.visible = true;
    w.Command1.visible = false;
    w.Command7.visible = false;
    show_route_gradient(t);
}

void end_route(Trainer& t) {
    auto& s = t.s;
    if (!s.route_running) return;
    s.route_running = false;
    show_idle_buttons(t);
    s.route_time_s = 0;
}

void route_progress(Trainer& t) {
    auto& s = t.s;
    if (!s.route_running) return;
    const RouteScan scan = scan_route(s.route, position_of(s), s.route_time_s);
    if (scan.step == RouteStep::Finished) {
        finish_route(t);
        return;
    }
    if (auto progress_x = chart_time_offset(s.route_time_s, t.route.duration_s))
        draw_route_progress(t, *progress_x, s.speed_kmh);
    if (scan.step == RouteStep::NextSegment) {
        hold_position(s, scan.position);
        show_route_gradient(t);
    }
}

void Programar_recorrido_Command7_Click(Trainer& t) {
    // The editor's accept button has already charted the table and reported
    // what could not be charted.
    t.open_modal(t.tabla_recorrido, [&t] { refresca_grafica(t); });
}

void Programar_recorrido_Command1_Click(Trainer& t) {
    open_route_chooser(t, [&t](int choice) { open_route_choice(t, choice); });
}

void Programar_recorrido_Command6_Click(Trainer& t) { t.programar_recorrido.visible = false; }

}  // namespace velorin
