#pragma once
// The route report: what a route driven to its end used and how closely the
// automatic driver kept to the target speeds, in the window
// Informe_recorrido, saved as CSV by its Guardar button.

#include <string>
#include <vector>

namespace velorin {

class Trainer;

// At the start of a route: the accounts start from nothing.
void start_route_accounts(Trainer& t);
// After every powertrain step while a route runs.
void account_route_step(Trainer& t);
// When the route reaches its end: fills and shows the report, and tells
// whoever listens (velorin-sim's messages file) its figures.
void show_route_report(Trainer& t);

// The report's figures as "name=value" fields, numbers with a period.
std::vector<std::string> route_report_fields(const Trainer& t);
// The report as CSV: a header line, then one line per figure (its name, its
// text in the chosen language, its value with a period, its unit), then the
// route's name ("route") and the local date and time it started
// ("driven_at", ISO 8601), both without a unit.
std::string route_report_csv(const Trainer& t);

void Informe_recorrido_Guardar_Click(Trainer& t);
void Informe_recorrido_Cerrar_Click(Trainer& t);

}  // namespace velorin
