/*
 * Advances the vehicle by one step through a fixed chain of phases that share the persistent state
 * and one set of scratch values.
 */
#include "sim/powertrain.h"

#include "sim/checked_math.h"
#include "sim/powertrain_internal.h"

namespace velorin {

PowertrainOutputs powertrain_step(SimulationState& s, double step_s) {
    using namespace powertrain;
    PowertrainOutputs out;
    // w refers to out, so what the phases write through w.out is already in the returned result.
    StepValues w{.step_s = step_s, .out = out};
    route_clock_and_auto_driver(s, w);
    step_time_and_distance(s, w);
    road_load(s, w);
    warning_shapes(s, w);
    driver_demand(s, w);
    power_split(s, w);
    speed_update(s, w);
    air_conditioning_load(s, w);
    brake_override(s);
    machine_speeds_and_engine_control(s, w);
    engine_stop_normalisation(s);
    torque_figures(s, w);
    fuel_use(s, w);
    flow_lamps(s, w);
    battery_charge(s, w);
    // The next step advances the distance with this speed.
    assign(s.speed_ms, static_cast<double>(s.speed_kmh) * 1000 / 3600);
    analog_outputs(s, w);
    return out;
}

// Pedals, gear, hybrid mode and energy stores keep their values.
void reset_powertrain_state(SimulationState& s) {
    s.battery_current_a = 0;
    s.speed_kmh = 0;
    s.mg1_rpm = 0;
    s.engine_rpm = 0;
    s.mg2_rpm = 0;
    s.mg1_torque = 0;
    s.engine_torque = 0;
    s.mg2_torque = 0;
}

}  // namespace velorin
