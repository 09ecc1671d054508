/*
 * Drives the trainer on the virtual clock and keeps what went into it. Ticks run inside advance;
 * an outside event goes through take, which first runs the ticks due before it. After record,
 * events go to the log and rows to the trace, where those are not null, and the log takes nothing
 * more once an End has passed.
 */
#include "session/live_session.h"

#include "app/trainer.h"
#include "session/recording_device.h"
#include "session/session_log.h"
#include "session/trace.h"

namespace velorin {

LiveSession::LiveSession(Trainer& t) : trainer_(t), clock_(t) {}

// The session keeps plain pointers, so all three must outlive its last tick or event.
void LiveSession::record(RecordingDevice& device, SessionLogFile* log, std::ostream* trace) {
    device_ = &device;
    log_ = log;
    trace_ = trace;
    if (trace_) *trace_ << kTraceHeader << '\n';
    // The scan's reading is logged before the scan runs: a replay feeds it
    // as a panel line, which comes before the ticks due at its time.
    clock_.before_tick = [this](const ui::Timer& timer) {
        if (&timer == &trainer_.principal.Timer1 && device_->take_sample_ahead()) log_panel_reading();
    };
}

void LiveSession::log_panel_reading() {
    using Verb = ScenarioEvent::Verb;
    const RecordingDevice::Reading& r = device_->last_reading();
    // The kept code starts at 0, so readings with codes 0, 5, 0 give device lines for the 5 and
    // the last 0 only.
    if (r.code != last_device_code_) {
        last_device_code_ = r.code;
        ScenarioEvent device_line{0, clock_.now_ms(), Verb::Device, {}, {}, {static_cast<double>(r.code)}};
        log(device_line);
        trace_row("event");
    }
    ScenarioEvent panel{0, clock_.now_ms(), Verb::Panel, {}, {}, {}};
    for (float v : r.sample.volts) panel.numbers.push_back(v);
    panel.numbers.push_back(r.sample.io_state);
    log(panel);
    trace_row("event");
}

void LiveSession::advance(int64_t wall_ms) {
    const bool was_finished = trainer_.finished();
    // A wall time behind the clock counts as the clock's own: wall 120 with the clock at 150 runs
    // until 150.
    clock_.run_until(std::max(wall_ms, clock_.now_ms()), [this](const ui::Timer& timer) {
        trace_row(trace_handler_name(timer));
    });
    if (!was_finished && trainer_.finished()) log({0, clock_.now_ms(), ScenarioEvent::Verb::End, {}, {}, {}});
}

void LiveSession::take(int64_t wall_ms, const ScenarioEvent& event, const std::function<void()>& act) {
    if (trainer_.finished()) {
        act();
        return;
    }
    advance(wall_ms);
    ScenarioEvent stamped = event;
    stamped.t_ms = clock_.now_ms();
    // If a tick in advance finished the program, its End is already logged and this line is
    // dropped; act runs all the same.
    log(stamped);
    act();
    clock_.sync();
    trace_row("event");
    if (trainer_.finished()) log({0, clock_.now_ms(), ScenarioEvent::Verb::End, {}, {}, {}});
}

void LiveSession::log(const ScenarioEvent& event) {
    if (ended_) return;
    if (event.verb == ScenarioEvent::Verb::End) ended_ = true;
    if (log_) log_->write(event);
}

void LiveSession::trace_row(const char* handler) {
    if (trace_ && device_) write_trace_row(*trace_, clock_.now_ms(), handler, trainer_, device_->lines());
}

}  // namespace velorin
