#include "app/event_table.h"

namespace velorin {

// The route windows' handlers (Programar_recorrido, Tabla_recorrido,
// Seleccion_recorridos).
void add_route_events(EventRegistry&) {}

}  // namespace velorin
