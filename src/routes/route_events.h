#pragma once

namespace velorin {

struct EventRegistry;

// The route windows' handlers, the main window's Pausa, and what a route
// adds to the panel scan, the powertrain step and a change of language.
void add_route_events(EventRegistry& registry);

}  // namespace velorin
