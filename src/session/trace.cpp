#include "session/trace.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <string>

#include "app/trainer.h"
#include "ui/controls.h"

namespace velorin {

const char* const kTraceHeader =
    "t_ms,handler,ignition_state,vehicle_ready,gear,accel_pedal,brake_pedal,slope,speed_kmh,speed_ms,"
    "distance_m,mg1_rpm,engine_rpm,mg2_rpm,mg1_torque,engine_torque,mg2_torque,hybrid_mode,park_charging,"
    "ev_mode,ac_on,drive_demand,power_demand_w,battery_wh,battery_percent,battery_current_a,"
    "battery_voltage_v,ac_current_a,charge_current_a,fuel_litres,fuel_start_litres,engine_temp_c,"
    "elapsed_time_s,shift_hold_s,route_running,route_segment,route_time_s,target_speed_kmh,"
    "analog_zero_volts,analog_out1_volts,lamps";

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

namespace {

// Room for every field of a row but the handler and the gear letter: the
// numbers, the whole numbers of at most 20 characters, the flags, the lamps,
// the commas and the line end.
constexpr size_t kRowRoom = 32 * (kRoundTripTextSize + 1) + size_t{8} * 24 + 64;

char* put(char* at, std::string_view text) {
    *at++ = ',';
    return std::copy(text.begin(), text.end(), at);
}

char* put_whole(char* at, int64_t value) {
    *at++ = ',';
    return std::to_chars(at, at + 20, value).ptr;
}

char* put_flag(char* at, bool on) {
    *at++ = ',';
    *at++ = on ? '1' : '0';
    return at;
}

}  // namespace

// Inline: it runs thirty times a row.
inline char* TraceWriter::add_number(char* at, size_t column, float value) {
    NumberColumn& c = numbers_[column];
    const auto bits = std::bit_cast<uint32_t>(value);
    if (!c.written || c.bits != bits) {
        c.length = static_cast<size_t>(write_round_trip_text(value, c.text.data()) - c.text.data());
        c.bits = bits;
        c.written = true;
    }
    // The whole array in one fixed-size copy (the row has room for it), then
    // past the text only.
    *at++ = ',';
    std::memcpy(at, c.text.data(), c.text.size());
    return at + c.length;
}

void TraceWriter::write_row(int64_t t_ms, std::string_view handler, const Trainer& t,
                            const std::array<bool, 16>& lamps) {
    const SimulationState& s = t.s;
    const std::string_view gear = gear_letter(s.gear);
    const size_t room = kRowRoom + handler.size() + gear.size();
    if (rows_.size() - used_ < room) {
        write_out();
        rows_.resize(std::max(rows_.size(), kTraceBlock + room));
    }
    char* const begin = rows_.data() + used_;
    char* at = std::to_chars(begin, begin + 20, t_ms).ptr;
    size_t column = 0;
    auto num = [&](float v) { at = add_number(at, column++, v); };
    auto flag = [&](bool b) { at = put_flag(at, b); };
    at = put(at, handler);
    at = put_whole(at, static_cast<int>(s.ignition_state));
    flag(s.vehicle_ready);
    at = put(at, gear);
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
    at = put_whole(at, static_cast<int>(s.hybrid_mode));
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
    at = put_whole(at, s.shift_hold_s);
    flag(s.route_running);
    at = put_whole(at, s.route_segment);
    num(s.route_time_s);
    num(s.target_speed_kmh);
    num(s.analog_zero_volts);
    num(s.analog_out1_volts);
    *at++ = ',';
    for (bool on : lamps) *at++ = on ? '1' : '0';
    *at++ = '\n';
    used_ = static_cast<size_t>(at - rows_.data());
    if (used_ >= kTraceBlock) write_out();
}

void TraceWriter::write_out() {
    if (used_ > 0) out_.write(rows_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
}

void write_trace_row(std::ostream& out, int64_t t_ms, std::string_view handler, const Trainer& t,
                     const std::array<bool, 16>& lamps) {
    TraceWriter(out).write_row(t_ms, handler, t, lamps);
}

const char* trace_handler_name(const ui::Timer& timer) {
    if (timer.name == "Timer1") return "scan";
    if (timer.name == "Timer_freno_aceleracion") return "step";
    if (timer.name == "Cuenta_segundos") return "clock";
    return "sample";
}

}  // namespace velorin
