#include "session/trace.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "app/trainer.h"
#include "sim/quantities.h"
#include "ui/controls.h"
#include "texts/round_trip_text.h"

namespace velorin {

namespace {

// How a column writes its quantity: a float as "%.9g", a whole number, a
// flag as 0 or 1, the gear as its letter.
enum class TraceForm : uint8_t { Number, Whole, Flag, GearLetter };
struct TraceColumn {
    QuantityId quantity;
    TraceForm form;
};

using Q = QuantityId;
using F = TraceForm;
// Outside tools read the columns by these names in this order.
constexpr TraceColumn kTraceColumns[] = {
    {Q::IgnitionState, F::Whole},
    {Q::VehicleReady, F::Flag},
    {Q::Gear, F::GearLetter},
    {Q::AccelPedal, F::Number},
    {Q::BrakePedal, F::Number},
    {Q::Slope, F::Number},
    {Q::SpeedKmh, F::Number},
    {Q::SpeedMs, F::Number},
    {Q::DistanceM, F::Number},
    {Q::Mg1Rpm, F::Number},
    {Q::EngineRpm, F::Number},
    {Q::Mg2Rpm, F::Number},
    {Q::Mg1Torque, F::Number},
    {Q::EngineTorque, F::Number},
    {Q::Mg2Torque, F::Number},
    {Q::HybridMode, F::Whole},
    {Q::ParkCharging, F::Flag},
    {Q::EvMode, F::Flag},
    {Q::AcOn, F::Flag},
    {Q::DriveDemand, F::Number},
    {Q::PowerDemandW, F::Number},
    {Q::BatteryWh, F::Number},
    {Q::BatteryPercent, F::Number},
    {Q::BatteryCurrentA, F::Number},
    {Q::BatteryVoltageV, F::Number},
    {Q::AcCurrentA, F::Number},
    {Q::ChargeCurrentA, F::Number},
    {Q::FuelLitres, F::Number},
    {Q::FuelStartLitres, F::Number},
    {Q::EngineTempC, F::Number},
    {Q::ElapsedTimeS, F::Number},
    {Q::ShiftHoldS, F::Whole},
    {Q::RouteRunning, F::Flag},
    {Q::RouteSegment, F::Whole},
    {Q::RouteTimeS, F::Number},
    {Q::TargetSpeedKmh, F::Number},
    {Q::AnalogZeroVolts, F::Number},
    {Q::AnalogOut1Volts, F::Number},
};

constexpr size_t number_columns() {
    size_t n = 0;
    for (const TraceColumn& c : kTraceColumns) n += c.form == TraceForm::Number ? 1 : 0;
    return n;
}

std::string header_of_columns() {
    std::string header = "t_ms,handler";
    for (const TraceColumn& c : kTraceColumns) (header += ',') += quantity(c.quantity).name;
    return header + ",lamps";
}

}  // namespace

const std::string kTraceHeader = header_of_columns();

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
    static_assert(number_columns() <= std::tuple_size_v<decltype(numbers_)>);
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
    at = put(at, handler);
    // Each column is known when this is compiled, so its field is read in
    // place, without a call through the table: the row costs what a row
    // written field by field does.
    auto write_column = [&]<size_t I>() {
        constexpr TraceColumn c = kTraceColumns[I];
        constexpr auto read = quantity(c.quantity).value;
        if constexpr (c.form == TraceForm::Number) num(static_cast<float>(read(s)));
        else if constexpr (c.form == TraceForm::Whole) at = put_whole(at, static_cast<int64_t>(read(s)));
        else if constexpr (c.form == TraceForm::Flag) at = put_flag(at, read(s) != 0);
        else at = put(at, gear);
    };
    [&]<size_t... I>(std::index_sequence<I...>) {
        (write_column.template operator()<I>(), ...);
    }(std::make_index_sequence<std::size(kTraceColumns)>{});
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
