#include "app/powertrain_timer.h"

#include "app/trainer.h"
#include "app/window_writers.h"
#include "sim/powertrain.h"

namespace velorin {

// Pending window events have already run: the event loop delivers them
// between handlers. The device hears the lines in the order the step
// switched them, the synoptic's engine lamp after them and the analog
// outputs last.
void powertrain_step(Trainer& t) {
    const PowertrainOutputs out = powertrain_tick(t.s, t.principal.Timer_freno_aceleracion.interval_ms() / 1000.0);
    t.gear_phase_ran = out.gear_phase_ran;
    for (const LineWrite& w : out.lines) t.device.write_digital_line(w.line, w.on);
    show_step(t, out);
    t.device.write_analog_outputs(out.analog_out0_volts, out.analog_out1_volts);
}

}  // namespace velorin
