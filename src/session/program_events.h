#pragma once
// The whole program's event table: the shell's handlers, then the lab
// tests', the routes' and the exercises', each subsystem entering its own.
// Where several take one event (a timer's tick, the end of the program),
// they run in that order.

#include "app/event_table.h"

namespace velorin {

const EventRegistry& program_events();

}  // namespace velorin
