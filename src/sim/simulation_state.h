#pragma once
// The record of the car: its physical state, the driver's inputs, the panel's
// latches and the memory of its lines; and the vehicle constants.
// Fields keep their own storage type (32-bit floats unless said otherwise);
// expressions may be computed in double and are stored back in the field's type.

#include <array>
#include <cstdint>

#include "sim/route_of_segments.h"

namespace velorin {

namespace vehicle {
inline constexpr double mass_kg = 1370;
inline constexpr double gravity_ms2 = 9.81;
inline constexpr double rolling_coefficient = 0.02;
inline constexpr double aero_factor = 0.306;          // N per (m/s)^2
inline constexpr double battery_nominal_v = 201.6;
inline constexpr double battery_resistance_ohm = 0.3;
inline constexpr double battery_capacity_wh = 4400;   // 100 %
inline constexpr double fuel_tank_litres = 45;
inline constexpr double mg2_rpm_per_kmh = 36;
inline constexpr double rpm_to_rad_s = 0.10471975511666667;
}  // namespace vehicle

// How the power split runs; the trace and the nomogram show the number.
enum class HybridMode : int8_t { Electric = 0, EngineStart = 1, EngineDrive = 2, IdleDown = 3 };
// The power button's states, in the order the button steps through them
// (switching on lasts one scan); the trace shows the number.
enum class PowerState : int8_t { IgOff = 0, SwitchingOn = 1, Acc = 2, IgOn = 3, Ready = 4 };

// The lever's gears; None only until the start-up engages P.
enum class Gear : int8_t { None, P, R, N, D, B };
// The gear's letter, as the trace and the test table show it ("" for None).
inline const char* gear_letter(Gear gear) {
    constexpr const char* kLetters[] = {"", "P", "R", "N", "D", "B"};
    return kLetters[static_cast<int>(gear)];
}

// What an analog output carries; LabelN of the choosers picks variable N.
// Zero holds the output at the zero level.
enum class AnalogVariable : int16_t {
    Zero = 0,
    BatteryPercent,
    SpeedKmh,
    BrakePedal,
    Slope,
    Mg1Rpm,
    Mg2Rpm,
    EngineRpm,
    AccelPedal,
    BatteryVoltage,
    BatteryCurrent,
};

// What the driver and the road give the car: the scan sets the pedals and
// the gear from the panel (the route runner drives in automatic segments),
// the driver's buttons the modes, Valores and the routes the gradient.
struct DriverInputs {
    float accel_pedal = 0;  // 0..180
    float brake_pedal = 0;  // 0..180
    Gear gear = Gear::None;
    bool ev_mode = false;
    bool ac_on = false;  // the air conditioning runs
    float slope = 0;  // fraction, positive uphill
};

// Engages a gear in the inputs. Uphill and downhill refer to the direction
// of travel, so going into or out of R turns the slope round.
inline void shift_gear(DriverInputs& inputs, Gear gear) {
    const bool into_or_out_of_reverse = (inputs.gear == Gear::R) != (gear == Gear::R);
    if (into_or_out_of_reverse) inputs.slope = -inputs.slope;
    inputs.gear = gear;
}

// The panel's latches: a held switch acts once, and after D the lever waits.
struct PanelLatches {
    bool power_latch = false, ac_latch = false, plug_latch = false;
    int16_t shift_hold_s = 0;
};

// The panel's lines cannot be read back, so what they were last written is
// remembered here, and a line is written only when it is to change.
struct PanelLines {
    std::array<bool, 3> lamp_state_a{};  // lines 10, 11, 12
    std::array<bool, 2> lamp_state_b{};  // lines 14, 13
    std::array<bool, 6> gear_lamp_on{};  // lines 4..9, one per lamp slot
};

// The car's physical state: what the powertrain step and the panel scan work
// out from the inputs.
struct CarState {
    // Vehicle motion
    float speed_kmh = 0;
    float speed_ms = 0;
    float distance_m = 0;

    // Machines and operating mode
    float mg1_rpm = 0;
    float engine_rpm = 0;
    float mg2_rpm = 0;
    float mg1_torque = 0;
    float engine_torque = 0;
    float mg2_torque = 0;
    HybridMode hybrid_mode = HybridMode::Electric;
    bool park_charging = false;
    float mg1_current_a = 0;
    float engine_temp_c = 0;

    // Demand and power
    float drive_demand = 0;
    float power_demand_w = 0;
    float auto_driver_integral = 0;

    // Energy stores
    float battery_wh = 0;
    float battery_percent = 0;
    float battery_current_a = 0;
    float battery_voltage_v = 0;
    float ac_current_a = 0;
    float charge_current_a = 0;
    float fuel_litres = 0;
    float fuel_start_litres = 0;

    // Outputs
    AnalogVariable analog_out1_var = AnalogVariable::Zero;
    AnalogVariable analog_out2_var = AnalogVariable::Zero;
    float analog_out1_volts = 0;
    float analog_zero_volts = 0;

    // Panel and power state
    PowerState ignition_state = PowerState::IgOff;
    bool vehicle_ready = false;
    bool battery_empty_latch = false;

    // Routes
    bool route_running = false;
    RouteOfSegments route;  // the route being run, copied from the Route at the start
    int16_t route_segment = 0;
    SegmentMode segment_mode = SegmentMode::Automatic;
    float target_speed_kmh = 0;
    float segment_end_time_s = 0;
    float route_time_s = 0;
    float elapsed_time_s = 0;
    int32_t routes_finished = 0;  // routes driven to their end since the start
};

// The car: its inputs, the panel's latches and lines, and its physical state.
struct SimulationState : DriverInputs, PanelLatches, PanelLines, CarState {};

}  // namespace velorin
