/*
 * Turns requests and answers into bytes and back. Both kinds of record begin with the same
 * five-byte prefix, which the decoders check before they look at any other field. A request has a
 * fixed size and is decoded whole. An answer is decoded in two steps: the header gives the lengths
 * of the text and the function name, and the caller then reads that many bytes itself.
 */
#include "panel/host_protocol.h"

#include <algorithm>
#include <cstring>

namespace velorin::host_protocol {

namespace {

// "VPH" and the version open every record.
constexpr std::array<unsigned char, 3> kMagic{'V', 'P', 'H'};

// Has to follow the last enumerator: prefix_operation rejects anything above it, so an operation
// added after it would be refused by both decoders.
constexpr uint8_t kLastOperation = static_cast<uint8_t>(Operation::GetErrorString);

// Fixed-width fields, least significant byte first, so a 32-bit host and a
// 64-bit program agree whatever their compilers do with padding.
void put_u32(unsigned char* out, uint32_t value) {
    // 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}
uint32_t get_u32(const unsigned char* in) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(in[i]) << (8 * i);
    return value;
}
// Negative numbers travel as two's complement: -1 becomes four FF bytes and comes back as -1.
void put_i32(unsigned char* out, int32_t value) { put_u32(out, static_cast<uint32_t>(value)); }
int32_t get_i32(const unsigned char* in) { return static_cast<int32_t>(get_u32(in)); }
void put_float(unsigned char* out, float value) {
    uint32_t bits = 0;
    // Copies the bit pattern, so the value arrives exactly; a cast would convert it to an integer
    // and lose the fraction.
    std::memcpy(&bits, &value, sizeof bits);
    put_u32(out, bits);
}
float get_float(const unsigned char* in) {
    const uint32_t bits = get_u32(in);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void put_prefix(unsigned char* out, Operation op) {
    std::memcpy(out, kMagic.data(), kMagic.size());
    out[3] = kVersion;
    out[4] = static_cast<unsigned char>(op);
}

// The operation of a record of our version, if it is one.
std::optional<Operation> prefix_operation(const unsigned char* in) {
    // The operation values run from 0 without gaps, so the upper bound alone keeps the cast below
    // within the enumerators.
    if (std::memcmp(in, kMagic.data(), kMagic.size()) != 0 || in[3] != kVersion || in[4] > kLastOperation) {
        return std::nullopt;
    }
    return static_cast<Operation>(in[4]);
}

}  // namespace

const char* operation_name(Operation op) {
    switch (op) {
        case Operation::Hello: return "start-up";
        case Operation::AISample: return "AISample";
        case Operation::EAnalogIn: return "EAnalogIn";
        case Operation::EAnalogOut: return "EAnalogOut";
        case Operation::EDigitalOut: return "EDigitalOut";
        case Operation::GetErrorString: return "GetErrorString";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// Layout: prefix (5), 3 zero bytes, number, state, ao0, ao1.
RequestBytes encode(const Request& request) {
    // The braces zero the array, which is what fills the three unused bytes after the prefix.
    RequestBytes bytes{};
    put_prefix(bytes.data(), request.op);
    put_i32(bytes.data() + 8, request.number);
    put_i32(bytes.data() + 12, request.state);
    put_float(bytes.data() + 16, request.ao0_volts);
    put_float(bytes.data() + 20, request.ao1_volts);
    return bytes;
}

std::optional<Request> decode_request(const RequestBytes& bytes) {
    const auto op = prefix_operation(bytes.data());
    if (!op) return std::nullopt;
    // Only the prefix has been checked; number, state and the voltages are passed on as they came,
    // whatever their range.
    Request request;
    request.op = *op;
    request.number = get_i32(bytes.data() + 8);
    request.state = get_i32(bytes.data() + 12);
    request.ao0_volts = get_float(bytes.data() + 16);
    request.ao1_volts = get_float(bytes.data() + 20);
    return request;
}

// Layout: prefix (5), function size (1), text size (2), code, io state, four volts.
std::string encode(const Answer& answer) {
    // Both lengths are cut before the header is written, so the header matches what is appended.
    // The function limit of 255 is the most its single length byte can hold.
    const std::size_t text_size = std::min(answer.text.size(), kMaxTextSize);
    const std::size_t function_size = std::min(answer.function.size(), kMaxFunctionSize);
    AnswerHeaderBytes header{};
    put_prefix(header.data(), answer.op);
    header[5] = static_cast<unsigned char>(function_size);
    // The longest text, 400 bytes, is 0x190 and is stored as 90 01.
    header[6] = static_cast<unsigned char>(text_size & 0xFF);
    header[7] = static_cast<unsigned char>(text_size >> 8);
    put_i32(header.data() + 8, answer.code);
    put_i32(header.data() + 12, answer.io_state);
    for (std::size_t i = 0; i < answer.volts.size(); ++i) put_float(header.data() + 16 + 4 * i, answer.volts[i]);
    std::string bytes(reinterpret_cast<const char*>(header.data()), header.size());
    // The text goes first and the name after it; a reader needs this order to split them by the
    // two lengths.
    bytes.append(answer.text, 0, text_size);
    bytes.append(answer.function, 0, function_size);
    return bytes;
}

std::optional<AnswerHeader> decode_answer_header(const AnswerHeaderBytes& bytes) {
    const auto op = prefix_operation(bytes.data());
    if (!op) return std::nullopt;
    AnswerHeader header;
    header.text_size = static_cast<std::size_t>(bytes[6]) | static_cast<std::size_t>(bytes[7]) << 8;
    header.function_size = bytes[5];
    // A larger length cannot come from encode, so the header is refused before a caller waits for
    // bytes that may not follow. The function length needs no test, being one byte.
    if (header.text_size > kMaxTextSize) return std::nullopt;
    header.answer.op = *op;
    header.answer.code = get_i32(bytes.data() + 8);
    header.answer.io_state = get_i32(bytes.data() + 12);
    for (std::size_t i = 0; i < header.answer.volts.size(); ++i) {
        header.answer.volts[i] = get_float(bytes.data() + 16 + 4 * i);
    }
    return header;
}

}  // namespace velorin::host_protocol
