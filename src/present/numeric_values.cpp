/*
 * Hands figures from a snapshot to the captions of Valores and Principal without formatting them.
 * The ten boxes run off one table, while the trip figures are worked out here from distance, fuel
 * and time. The average speed goes to the pending displays, together with its language.
 */
#include "present/numeric_values.h"

#include "present/number_caption.h"
#include "sim/checked_math.h"
#include "sim/quantities.h"

namespace velorin {

namespace {

// Valores' boxes Text1..Text10, in the order they are written, each with its
// unit as the box shows it.
struct NumericValue {
    ui::TextBox ui::Valores::*box;
    QuantityId quantity;
    const char* suffix;
};
constexpr NumericValue kNumericValues[] = {
    {&ui::Valores::Text2, QuantityId::BatteryVoltageV, "V."},
    {&ui::Valores::Text3, QuantityId::BatteryCurrentA, "A."},
    {&ui::Valores::Text4, QuantityId::BatteryWh, "W/h"},
    {&ui::Valores::Text5, QuantityId::AcceleratorPercent, "%"},
    {&ui::Valores::Text6, QuantityId::BrakePercent, "%"},
    {&ui::Valores::Text1, QuantityId::FuelLitres, "L"},
    {&ui::Valores::Text7, QuantityId::SpeedKmh, "Km/h"},
    {&ui::Valores::Text8, QuantityId::EngineRpm, " RPM"},
    {&ui::Valores::Text9, QuantityId::Mg1Rpm, " RPM"},
    {&ui::Valores::Text10, QuantityId::Mg2Rpm, " RPM"},
};

}  // namespace

void write_numeric_values(const Snapshot& s, ui::Valores& v) {
    for (const NumericValue& n : kNumericValues) {
        const Quantity& q = quantity(n.quantity);
        set_number_caption(v.*n.box, q.value(s.car), q.pattern, s.separator, n.suffix);
    }
}

void write_trip_labels(const Snapshot& s, ui::Principal& principal, ui::Valores& valores, PendingDisplays& p) {
    const SimulationState& car = s.car;
    set_number_caption(principal.Label_distancia, static_cast<double>(car.distance_m) / 1000, "####0.00", s.separator);
    // Litres used times 100000 over metres gives litres per 100 km: 2 L over 50000 m is 4. Without
    // a quotient the caption keeps its earlier figure.
    if (auto per_100km = divide((static_cast<double>(car.fuel_start_litres) - car.fuel_litres) * 100000, car.distance_m))
        set_number_caption(valores.cosumo_100Km, *per_100km, "#0.00", s.separator);
    if (car.elapsed_time_s > 0) {
        // Metres per second times 3.6 gives km/h: 1000 m in 100 s is 36.
        if (auto average = divide(car.distance_m, car.elapsed_time_s)) p.average_speed = {{*average * 3.6, s.language}};
    }
}

}  // namespace velorin
