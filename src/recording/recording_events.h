#pragma once

namespace velorin {

struct EventRegistry;

// The test windows' handlers (Ensayo, grafico, the recording buttons), and
// the keeping of a test nobody exported when the program ends.
void add_recording_events(EventRegistry& registry);

}  // namespace velorin
