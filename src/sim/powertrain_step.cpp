#include "sim/powertrain.h"

#include "app/nomogram.h"
#include "app/synoptic.h"
#include "app/trainer.h"
#include "sim/checked_math.h"
#include "sim/powertrain_internal.h"

namespace velorin {

namespace {

void redraw_and_keep_speed(Trainer& t) {
    draw_nomogram(t);
    // The next step advances the distance with this speed.
    assign(t.s.speed_ms, static_cast<double>(t.s.speed_kmh) * 1000 / 3600);
    imagenes_dinamicas(t);
}

}  // namespace

// Pending window events have already run: the event loop delivers them
// between handlers.
void powertrain_step(Trainer& t) {
    using namespace powertrain;
    StepValues w;
    route_clock_and_auto_driver(t, w);
    step_time_and_distance(t, w);
    road_load(t, w);
    warning_shapes(t);
    driver_demand(t, w);
    power_split(t, w);
    speed_update(t, w);
    air_conditioning_load(t);
    brake_override(t);
    machine_speeds_and_engine_control(t, w);
    engine_stop_normalisation(t);
    torque_figures(t, w);
    fuel_use(t, w);
    flow_lamps(t);
    battery_charge(t, w);
    redraw_and_keep_speed(t);
    analog_outputs(t, w);
}

}  // namespace velorin
