#pragma once
// Informe_recorrido: the report of a route driven to its end.

#include <array>
#include <string>

#include "sim/trip_accounts.h"
#include "ui/controls.h"

namespace velorin::ui {

// What a route run has added up so far, step by step (0.1 s each).
struct RouteAccounts {
    TripAccounts trip;
    long automatic_steps = 0;
    double speed_dev_sum_kmh = 0, speed_dev_max_kmh = 0;
    // The route driven and the local date and time it started, as the
    // report names them.
    std::string route_name;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

inline constexpr size_t kRouteFigureCount = 11;

struct InformeRecorrido : WindowModel {
    InformeRecorrido();
    Label Recorrido, Fecha;  // the route and the date and time it was driven
    // One line per figure: its name and its value with the unit.
    ControlArray<Label, kRouteFigureCount> Nombre, Valor;
    Button Guardar, Cerrar;

    RouteAccounts accounts;
    // The figures of the report shown, in the order of the lines (the C
    // form's numbers, so that saving writes what the window shows).
    std::array<double, kRouteFigureCount> figures{};
};

}  // namespace velorin::ui
