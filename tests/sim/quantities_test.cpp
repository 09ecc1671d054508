#include <gtest/gtest.h>

#include <map>
#include <string>

#include "sim/quantities.h"

namespace velorin {
namespace {

// A row that reads another row's field (a copy left unedited) would still
// build and would show one figure twice: with every field of the state set
// to a value of its own, no two quantities read the same number, except
// where the table derives one from the other on purpose.
TEST(Quantities, EachReadsAFieldOfItsOwn) {
    SimulationState s;
    float next = 1;
    for (float* field : {&s.accel_pedal, &s.brake_pedal, &s.slope, &s.speed_kmh, &s.speed_ms, &s.distance_m,
                         &s.mg1_rpm, &s.engine_rpm, &s.mg2_rpm, &s.mg1_torque, &s.engine_torque, &s.mg2_torque,
                         &s.mg1_current_a, &s.engine_temp_c, &s.drive_demand, &s.power_demand_w,
                         &s.auto_driver_integral, &s.battery_wh, &s.battery_percent, &s.battery_current_a,
                         &s.battery_voltage_v, &s.ac_current_a, &s.charge_current_a, &s.fuel_litres,
                         &s.fuel_start_litres, &s.elapsed_time_s, &s.route_time_s, &s.target_speed_kmh,
                         &s.analog_zero_volts, &s.analog_out1_volts})
        *field = 1000 + 7 * next++;
    s.shift_hold_s = 5;
    s.route_segment = 6;
    s.ignition_state = PowerState::Ready;   // 4
    s.hybrid_mode = HybridMode::IdleDown;   // 3
    s.gear = Gear::R;                       // 2, and MG2's torque turns its sign

    std::map<double, std::string> read;
    for (const Quantity& q : kQuantities) {
        // The flags all read 0 or 1.
        if (q.value(s) == 0 || q.value(s) == 1) continue;
        const auto [at, fresh] = read.emplace(q.value(s), q.name);
        EXPECT_TRUE(fresh) << q.name << " reads what " << at->second << " reads";
    }
    EXPECT_EQ(quantity_value(QuantityId::Mg2TorqueAsDriven, s), -s.mg2_torque);
    s.gear = Gear::D;
    EXPECT_EQ(quantity_value(QuantityId::Mg2TorqueAsDriven, s), s.mg2_torque);
}

}  // namespace
}  // namespace velorin
