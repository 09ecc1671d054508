#include "present/numeric_values.h"

#include "present/number_caption.h"
#include "sim/checked_math.h"

namespace velorin {

void write_numeric_values(const Snapshot& s, ui::Valores& v) {
    const SimulationState& car = s.car;
    const char sep = s.separator;
    set_number_caption(v.Text2, car.battery_voltage_v, "#####0.0", sep, "V.");
    set_number_caption(v.Text3, car.battery_current_a, "#####0.0", sep, "A.");
    set_number_caption(v.Text4, car.battery_wh, "#####0.0", sep, "W/h");
    set_number_caption(v.Text5, static_cast<double>(car.accel_pedal) * 100 / 180, "###0.0", sep, "%");
    set_number_caption(v.Text6, static_cast<double>(car.brake_pedal) * 100 / 180, "###0.0", sep, "%");
    set_number_caption(v.Text1, car.fuel_litres, "##0.000", sep, "L");
    set_number_caption(v.Text7, car.speed_kmh, "##0", sep, "Km/h");
    set_number_caption(v.Text8, car.engine_rpm, "##0", sep, " RPM");
    set_number_caption(v.Text9, car.mg1_rpm, "##0", sep, " RPM");
    set_number_caption(v.Text10, car.mg2_rpm, "##0", sep, " RPM");
}

void write_trip_labels(const Snapshot& s, ui::Principal& principal, ui::Valores& valores, PendingDisplays& p) {
    const SimulationState& car = s.car;
    set_number_caption(principal.Label_distancia, static_cast<double>(car.distance_m) / 1000, "####0.00", s.separator);
    if (auto per_100km = divide((static_cast<double>(car.fuel_start_litres) - car.fuel_litres) * 100000, car.distance_m))
        set_number_caption(valores.cosumo_100Km, *per_100km, "#0.00", s.separator);
    if (car.elapsed_time_s > 0) {
        if (auto average = divide(car.distance_m, car.elapsed_time_s)) p.average_speed = {{*average * 3.6, s.language}};
    }
}

}  // namespace velorin
