#pragma once
// The windows' run in virtual time. One clock, advanced from a monotonic wall
// clock, runs the timers in the runner's order, and every event is taken at a
// virtual millisecond: after the ticks due before it, before those due at it.
// What the run received can go to a session log (the panel as sampled, every
// event and answer) and its trace to a CSV file, exactly as velorin-sim
// writes them for that log.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>

#include "app/virtual_clock.h"
#include "session/scenario.h"

namespace velorin {

class Trainer;
class RecordingDevice;
class SessionLogFile;

class LiveSession {
public:
    explicit LiveSession(Trainer& t);
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    // Logs to `log` and traces to `trace` (either may be null); the panel's
    // readings and lamps come from `device`.
    void record(RecordingDevice& device, SessionLogFile* log, std::ostream* trace);

    // Runs every tick due before `wall_ms`.
    void advance(int64_t wall_ms);
    // Takes an event at `wall_ms` (at the clock's time if that is later):
    // logs it, lets `act` hand it to the program, and traces it.
    void take(int64_t wall_ms, const ScenarioEvent& event, const std::function<void()>& act);
    std::optional<int64_t> next_due_ms() const { return clock_.next_due_ms(); }
    int64_t now_ms() const { return clock_.now_ms(); }
    VirtualClock& clock() { return clock_; }

private:
    void log(const ScenarioEvent& event);
    void trace_row(const char* handler);
    void log_panel_reading();

    Trainer& trainer_;
    VirtualClock clock_;
    RecordingDevice* device_ = nullptr;
    SessionLogFile* log_ = nullptr;
    std::ostream* trace_ = nullptr;
    int last_device_code_ = 0;
    bool ended_ = false;
};

}  // namespace velorin
