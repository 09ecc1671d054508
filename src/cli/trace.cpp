/*
 * Turns the simulation state into CSV rows, and timers into the handler words used in them. A row
 * is put together in one reused buffer and handed to the stream in a single write. Float fields
 * pass through a cache with one slot per float column, numbered by the field's position among the
 * row's floats.
 */
#include "cli/trace.h"

#include <bit>
#include <string>

#include "app/trainer.h"
#include "texts/number_format.h"
#include "ui/controls.h"

namespace velorin {

// The names stand in the order in which write_row adds the fields, so a field is added or moved in
// both places. The lamps are one column of sixteen digits.
const char* const kTraceHeader =
    "t_ms,handler,ignition_state,vehicle_ready,gear,accel_pedal,brake_pedal,slope,speed_kmh,speed_ms,"
    "distance_m,mg1_rpm,engine_rpm,mg2_rpm,mg1_torque,engine_torque,mg2_torque,hybrid_mode,park_charging,"
    "ev_mode,ac_on,drive_demand,power_demand_w,battery_wh,battery_percent,battery_current_a,"
    "battery_voltage_v,ac_current_a,charge_current_a,fuel_litres,fuel_start_litres,engine_temp_c,"
    "elapsed_time_s,shift_hold_s,route_running,route_segment,route_time_s,target_speed_kmh,"
    "analog_zero_volts,analog_out1_volts,lamps";

// The backslash is doubled so that the text can be recovered: a line end gives \n, while a
// backslash followed by the letter n gives \\n.
std::string escaped_field(std::string_view field) {
    std::string out;
    for (char c : field) {
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\0') out += "\\0";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

// Bits are compared because 0 and -0 are equal as floats and a NaN differs even from itself. The
// written flag covers the first row, where a 0 would match the initial bits and leave the field
// empty.
void TraceWriter::add_number(size_t column, float value) {
    NumberColumn& c = numbers_[column];
    const auto bits = std::bit_cast<uint32_t>(value);
    if (!c.written || c.bits != bits) {
        c.text = round_trip_text(value);
        c.bits = bits;
        c.written = true;
    }
    row_ += ',';
    row_ += c.text;
}

void TraceWriter::write_row(int64_t t_ms, std::string_view handler, const Trainer& t,
                            const std::array<bool, 16>& lamps) {
    const SimulationState& s = t.s;
    row_.clear();
    auto add = [&](std::string_view field) {
        row_ += ',';
        row_ += field;
    };
    // Restarts with each row. The 28 num calls below fit the 32 cache slots; a 33rd would index
    // past the array.
    size_t column = 0;
    auto num = [&](float v) { add_number(column++, v); };
    auto flag = [&](bool b) { add(b ? "1" : "0"); };
    row_ += std::to_string(t_ms);
    add(handler);
    add(std::to_string(static_cast<int>(s.ignition_state)));
    flag(s.vehicle_ready);
    add(gear_letter(s.gear));
    num(s.accel_pedal);
    num(s.brake_pedal);
    num(s.slope);
    num(s.speed_kmh);
    num(s.speed_ms);
    num(s.distance_m);
    num(s.mg1_rpm);
    num(s.engine_rpm);
    num(s.mg2_rpm);
    num(s.mg1_torque);
    num(s.engine_torque);
    num(s.mg2_torque);
    add(std::to_string(static_cast<int>(s.hybrid_mode)));
    flag(s.park_charging);
    flag(s.ev_mode);
    flag(s.ac_on);
    num(s.drive_demand);
    num(s.power_demand_w);
    num(s.battery_wh);
    num(s.battery_percent);
    num(s.battery_current_a);
    num(s.battery_voltage_v);
    num(s.ac_current_a);
    num(s.charge_current_a);
    num(s.fuel_litres);
    num(s.fuel_start_litres);
    num(s.engine_temp_c);
    num(s.elapsed_time_s);
    add(std::to_string(s.shift_hold_s));
    flag(s.route_running);
    add(std::to_string(s.route_segment));
    num(s.route_time_s);
    num(s.target_speed_kmh);
    num(s.analog_zero_volts);
    num(s.analog_out1_volts);
    row_ += ',';
    for (bool on : lamps) row_ += on ? '1' : '0';
    row_ += '\n';
    out_ << row_;
}

void write_trace_row(std::ostream& out, int64_t t_ms, std::string_view handler, const Trainer& t,
                     const std::array<bool, 16>& lamps) {
    TraceWriter(out).write_row(t_ms, handler, t, lamps);
}

// Any timer not named here, a new one included, is traced as "sample".
const char* trace_handler_name(const ui::Timer& timer) {
    if (timer.name == "Timer1") return "scan";
    if (timer.name == "Timer_freno_aceleracion") return "step";
    if (timer.name == "Cuenta_segundos") return "clock";
    return "sample";
}

}  // namespace velorin
