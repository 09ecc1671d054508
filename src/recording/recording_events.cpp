#include "app/event_table.h"

namespace velorin {

// The test windows' handlers (Ensayo, grafico, the recording buttons).
void add_recording_events(EventRegistry&) {}

}  // namespace velorin
