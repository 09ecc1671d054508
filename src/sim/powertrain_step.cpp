#include "sim/powertrain.h"

#include "sim/checked_math.h"
#include "sim/powertrain_internal.h"

namespace velorin {

PowertrainOutputs powertrain_step(CarState& car, const DriverInputs& inputs, PanelLines& lines, double step_s) {
    using namespace powertrain;
    PowertrainOutputs out;
    StepValues w{.step_s = step_s, .out = out, .lines = lines};
    step_time_and_distance(car, w);
    road_load(car, inputs, w);
    warning_shapes(car, w);
    driver_demand(car, inputs, w);
    power_split(car, inputs, w);
    speed_update(car, w);
    air_conditioning_load(car, inputs, w);
    brake_override(car, inputs, w);
    // The phases after a change of the inputs read them as changed: the
    // released accelerator from here on, P once the gear phase engaged it.
    DriverInputs changed = inputs;
    apply_input_changes(out, changed);
    machine_speeds_and_engine_control(car, changed, w);
    apply_input_changes(out, changed);
    engine_stop_normalisation(car);
    torque_figures(car, changed, w);
    fuel_use(car, w);
    flow_lamps(car, w);
    battery_charge(car, w);
    // The next step advances the distance with this speed.
    assign(car.speed_ms, static_cast<double>(car.speed_kmh) * 1000 / 3600);
    return out;
}

void reset_powertrain_state(CarState& car) {
    car.battery_current_a = 0;
    car.speed_kmh = 0;
    car.mg1_rpm = 0;
    car.engine_rpm = 0;
    car.mg2_rpm = 0;
    car.mg1_torque = 0;
    car.engine_torque = 0;
    car.mg2_torque = 0;
}

}  // namespace velorin
