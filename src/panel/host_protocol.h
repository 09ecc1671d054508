#pragma once
// The request/answer records between the program and velorin-panel-host,
// the small process that holds the device's driver library. Both sides are
// built from this file; the version in every record keeps an old host from
// being misread by a newer program (or the other way round).
//
// A record is a fixed header, little-endian on every platform we build for,
// followed (answers only) by a short text and a function's name. The host
// opens every session with a Hello answer that says whether the driver
// library loaded and, if not, why and which function it lacks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace velorin::host_protocol {

// 2: the Hello answer names the first function the library lacks.
// 3: AISample's state word comes whole, as the driver gave it.
inline constexpr uint8_t kVersion = 3;

// The host ends with this status when its memory passes kHostMemoryLimitBytes
// (a leaking driver), before the lab PC runs short.
inline constexpr int kMemoryLimitExitStatus = 86;
inline constexpr std::size_t kHostMemoryLimitBytes = 256u << 20;

enum class Operation : uint8_t {
    Hello = 0,
    AISample = 1,
    EAnalogIn = 2,
    EAnalogOut = 3,
    EDigitalOut = 4,
    GetErrorString = 5,
};

inline constexpr std::size_t kOperationCount = 6;

// The name the driver gives the operation, for messages.
const char* operation_name(Operation op);

struct Request {
    Operation op = Operation::Hello;
    int32_t number = 0;  // EAnalogIn channel, EDigitalOut line, GetErrorString code
    int32_t state = 0;   // EDigitalOut: 1 on, 0 off
    float ao0_volts = 0;  // EAnalogOut
    float ao1_volts = 0;
};

struct Answer {
    Operation op = Operation::Hello;
    int32_t code = 0;
    int32_t io_state = 0;
    std::array<float, 4> volts{};
    std::string text;      // error text, or the loader's reason in a failed Hello
    std::string function;  // a failed Hello: the first of the five functions the library lacks
};

inline constexpr std::size_t kRequestSize = 24;
inline constexpr std::size_t kAnswerHeaderSize = 32;
// Longer texts are cut; the loader's reasons fit easily.
inline constexpr std::size_t kMaxTextSize = 400;
inline constexpr std::size_t kMaxFunctionSize = 255;

using RequestBytes = std::array<unsigned char, kRequestSize>;
using AnswerHeaderBytes = std::array<unsigned char, kAnswerHeaderSize>;

RequestBytes encode(const Request& request);
// Nothing when the bytes are not a request of this version.
std::optional<Request> decode_request(const RequestBytes& bytes);

// The header followed by the text and the function's name.
std::string encode(const Answer& answer);
// The answer without its text and function, and the lengths of the two that
// follow; nothing when the header is not an answer of this version.
struct AnswerHeader {
    Answer answer;
    std::size_t text_size = 0;
    std::size_t function_size = 0;
};
std::optional<AnswerHeader> decode_answer_header(const AnswerHeaderBytes& bytes);

}  // namespace velorin::host_protocol
