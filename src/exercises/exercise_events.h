#pragma once

namespace velorin {

struct EventRegistry;

// The exercise windows' handlers, the goals' check after every powertrain
// step, and the end of an exercise left running when the program ends.
void add_exercise_events(EventRegistry& registry);

}  // namespace velorin
