/*
 * Fills one registry on the first call, in a function static that C++ initialises only once, and
 * returns that same object on later calls.
 */
#include "session/program_events.h"

#include "exercises/exercise_events.h"
#include "recording/recording_events.h"
#include "routes/route_events.h"

namespace velorin {

const EventRegistry& program_events() {
    static const EventRegistry built = [] {
        EventRegistry r;
        add_shell_events(r);
        add_recording_events(r);
        add_route_events(r);
        add_exercise_events(r);
        return r;
    }();
    return built;
}

}  // namespace velorin
