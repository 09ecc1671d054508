/*
 * Collects running totals while a route is driven and turns them at its end into the figures of
 * the report window. start_route_accounts clears the totals, account_route_step adds to them on
 * every step of the run, and show_route_report combines them with the simulation state into the
 * window's figures array. The field list and the CSV read that stored array instead of
 * recomputing, so they hold what the last report computed. The totals, the figures and the route's
 * name and start time all live in t.informe_recorrido.
 */
#include "routes/route_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "app/trainer.h"
#include "recording/csv_export.h"
#include "recording/export_file.h"
#include "recording/setup.h"
#include "routes/loaded_route.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

constexpr double kStepS = 0.1;  // the powertrain step

struct Figure {
    const char* key;    // as velorin-sim's messages file and the CSV name it
    const char* label;  // message with the figure's name
    const char* unit;
    const char* pattern;
};

// Each enumerator is the index of its row in kFigures and of its slot in the window's figures
// array, so a new figure must go in at the same place in both lists, and kRouteFigureCount must
// grow with them.
enum FigureIndex : size_t {
    kDistance, kDuration, kFuel, kLitresPer100, kBatteryOut, kBatteryIn, kRegen, kEv, kEngine, kDevMean, kDevMax
};

constexpr std::array<Figure, ui::kRouteFigureCount> kFigures{{
    {"distance_km", "route_report_distance", "km", "0.000"},
    {"duration_s", "route_report_duration", "s", "0.0"},
    {"fuel_l", "route_report_fuel", "L", "0.000"},
    {"l_per_100km", "route_report_l_per_100km", "L/100 km", "0.00"},
    {"battery_out_wh", "route_report_battery_out", "Wh", "0.0"},
    {"battery_in_wh", "route_report_battery_in", "Wh", "0.0"},
    {"regen_wh", "route_report_regen", "Wh", "0.0"},
    {"ev_s", "route_report_ev", "s", "0.0"},
    {"engine_s", "route_report_engine", "s", "0.0"},
    {"speed_dev_mean_kmh", "route_report_dev_mean", "km/h", "0.00"},
    {"speed_dev_max_kmh", "route_report_dev_max", "km/h", "0.00"},
}};

// The caller chooses the separator: the window passes the regional one, while the field list and
// the CSV pass a period so that tools can read them under any locale.
std::string value_text(size_t figure, double value, char separator) {
    return format_number(value, kFigures[figure].pattern, separator);
}

std::string report_line(const Trainer& t, const char* label, const std::string& value) {
    return message_text("route_report_line", t.language,
                        {{"label", message_text(label, t.language)}, {"value", value}});
}

// The start in ISO 8601 local time, for tools reading the CSV.
std::string iso_date_time(const ui::RouteAccounts& a) {
    // Zero padding keeps the text at a fixed width, so that hour 9 gives "09"; with a four-digit
    // year it takes 19 characters and the terminator, well within the buffer.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", a.year, a.month, a.day, a.hour, a.minute,
                  a.second);
    return text;
}

}  // namespace

void start_route_accounts(Trainer& t) {
    ui::RouteAccounts& a = t.informe_recorrido.accounts;
    // This must come before the assignments below, since it also wipes the name and the start
    // time.
    a = {};
    a.trip = start_trip_accounts(t.s);
    a.route_name = loaded_route_name(t);
    // The clock is read once, so the date and the time belong to the same instant even around
    // midnight.
    const LocalTime now = t.desktop.local_time();
    a.year = now.year, a.month = now.month, a.day = now.day;
    a.hour = now.hour, a.minute = now.minute, a.second = now.second;
}

void account_route_step(Trainer& t) {
    const SimulationState& s = t.s;
    // Steps driven outside a route must not count; the totals stay as they are until the next
    // start.
    if (!s.route_running) return;
    ui::RouteAccounts& a = t.informe_recorrido.accounts;
    account_trip_step(a.trip, s, kStepS);
    // The student's own segments are not the automatic driver's.
    if (s.segment_mode != SegmentMode::Student) {
        // The absolute value stops driving too fast and too slow from cancelling out: at a target
        // of 50, speeds of 48 and 52 give a mean deviation of 2, not 0.
        const double deviation = std::fabs(static_cast<double>(s.target_speed_kmh) - s.speed_kmh);
        ++a.automatic_steps;
        a.speed_dev_sum_kmh += deviation;
        a.speed_dev_max_kmh = std::max(a.speed_dev_max_kmh, deviation);
    }
}

// Must run before the caller clears route_time_s, which is read here as the duration.
void show_route_report(Trainer& t) {
    const SimulationState& s = t.s;
    ui::InformeRecorrido& w = t.informe_recorrido;
    const ui::RouteAccounts& a = w.accounts;
    auto& f = w.figures;
    f[kDistance] = s.distance_m / 1000.0;
    f[kDuration] = s.route_time_s;
    // A tank fuller than at the start gives 0, not a negative consumption.
    f[kFuel] = std::max(0.0, static_cast<double>(s.fuel_start_litres) - s.fuel_litres);
    // A route without distance shows 0 instead of dividing by zero. Otherwise 0.5 L over 10 km
    // gives 0.5 / 10 * 100 = 5 L/100 km.
    f[kLitresPer100] = f[kDistance] > 0 ? f[kFuel] / f[kDistance] * 100 : 0;
    f[kBatteryOut] = a.trip.battery_out_wh;
    f[kBatteryIn] = a.trip.battery_in_wh;
    f[kRegen] = a.trip.regen_wh;
    f[kEv] = a.trip.ev_s;
    f[kEngine] = a.trip.engine_s;
    // automatic_steps stays 0 when every segment was the student's own, hence the guard.
    f[kDevMean] = a.automatic_steps > 0 ? a.speed_dev_sum_kmh / static_cast<double>(a.automatic_steps) : 0;
    f[kDevMax] = a.speed_dev_max_kmh;

    w.Recorrido.caption = report_line(t, "route_report_route", a.route_name);
    w.Fecha.caption = report_line(t, "route_report_driven_at",
                                  general_date_text(a.year, a.month, a.day, a.hour, a.minute, a.second));
    for (size_t i = 0; i < kFigures.size(); ++i) {
        w.Nombre[i].caption = message_text(kFigures[i].label, t.language);
        w.Valor[i].caption = value_text(i, f[i], t.decimal_separator()) + " " + kFigures[i].unit;
    }
    show_window(t, w);
    // The listener comes last because route_report_fields reads the figures filled in above.
    if (t.on_route_report) t.on_route_report(route_report_fields(t));
}

std::vector<std::string> route_report_fields(const Trainer& t) {
    std::vector<std::string> fields;
    for (size_t i = 0; i < kFigures.size(); ++i)
        fields.push_back(std::string(kFigures[i].key) + "=" + value_text(i, t.informe_recorrido.figures[i], '.'));
    return fields;
}

std::string route_report_csv(const Trainer& t) {
    std::string csv = csv_line({"key", "figure", "value", "unit"});
    for (size_t i = 0; i < kFigures.size(); ++i)
        csv += csv_line({kFigures[i].key, message_text(kFigures[i].label, t.language),
                         value_text(i, t.informe_recorrido.figures[i], '.'), kFigures[i].unit});
    // Added after the figures, so that the figures keep their lines.
    const ui::RouteAccounts& a = t.informe_recorrido.accounts;
    // The empty last item keeps these rows at the same four columns as the figures.
    csv += csv_line({"route", message_text("route_report_route", t.language), a.route_name, ""});
    csv += csv_line({"driven_at", message_text("route_report_driven_at", t.language), iso_date_time(a), ""});
    return csv;
}

void Informe_recorrido_Guardar_Click(Trainer& t) {
    // The CSV is built when the callback receives a path, not at the click.
    export_through_dialog(t, file_filters(t, "test_csv_files", "*.csv"), [&t](const fs::path& path) {
        return export_bytes(path, route_report_csv(t), t.language);
    });
}

void Informe_recorrido_Cerrar_Click(Trainer& t) { t.informe_recorrido.visible = false; }

}  // namespace velorin
