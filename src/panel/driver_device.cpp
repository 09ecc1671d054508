#include "panel/driver_device.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <utility>

#include "panel/host_process.h"

namespace velorin {

namespace hp = host_protocol;

namespace {

// The device's own error texts are at most this long; ours match.
constexpr std::size_t kErrorTextMax = 50;

// Starting the host and loading the library is not a driver call: a slow
// disk or a busy lab PC may take longer than a call may.
constexpr std::chrono::milliseconds kStartLimit{3000};

// No input of the device reads beyond this (its inputs stand ±40 V at most):
// a value past it, infinite or not a number is a corrupted reading.
constexpr float kMostVoltsReadable = 100.0f;
// The state word holds at most the four IO lines and the sixteen D lines;
// the IO inputs are its lowest four bits.
constexpr int32_t kStateWordLines = 0xFFFFF;
constexpr int32_t kIoInputMask = 0xF;

bool readable(float volts) { return std::isfinite(volts) && std::fabs(volts) <= kMostVoltsReadable; }

std::string volts_text(float volts) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(volts));
    return text;
}

// Why a sample's readings are not a device's; empty when they are.
std::string impossible_sample(const PanelSample& sample) {
    for (std::size_t i = 0; i < sample.volts.size(); ++i)
        if (!readable(sample.volts[i])) return volts_text(sample.volts[i]) + " V on AI" + std::to_string(i);
    if (sample.io_state < 0 || sample.io_state > kStateWordLines)
        return "state word " + std::to_string(sample.io_state);
    return {};
}

std::string file_name_of(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The loader usually opens its message with the file it tried; the name
// already leads our own text, so that prefix is dropped.
std::string reason_without_file(const std::string& reason, const std::string& file_name) {
    const auto colon = reason.find(": ");
    if (colon != std::string::npos && colon >= file_name.size() &&
        reason.compare(colon - file_name.size(), file_name.size(), file_name) == 0) {
        return reason.substr(colon + 2);
    }
    return reason;
}

}  // namespace

std::string DriverDevice::default_library_name() {
#if defined(_WIN32)
    return "ljackuw.dll";
#elif defined(__APPLE__)
    return "libljackuw.dylib";
#else
    return "libljackuw.so";
#endif
}

std::string DriverDevice::host_file_name() {
#ifdef _WIN32
    return "velorin-panel-host.exe";
#else
    return "velorin-panel-host";
#endif
}

DriverDevice::DriverDevice(std::filesystem::path host_program, std::string library_path,
                           std::optional<HostMismatch> host_mismatch)
    : host_program_(std::move(host_program)), library_path_(std::move(library_path)),
      host_mismatch_(std::move(host_mismatch)) {
    start_host();
}

DriverDevice::~DriverDevice() = default;

void DriverDevice::start_host() {
    if (host_mismatch_) {
        const HostMismatch& m = *host_mismatch_;
        fail(file_name_of(library_path_) + (m.library_is_32bit ? " is 32-bit" : " is no 32-bit or 64-bit Windows library") +
             ": neither " + m.host64 + " nor " + m.host32 + " can load it");
        problem_->host_mismatch = m;
        return;
    }
    std::string error;
    auto host = HostProcess::start({host_program_.string(), library_path_}, error);
    if (!host) {
        fail("cannot start " + host_program_.string() + ": " + error);
        return;
    }
    host_ = std::move(host);
    const auto hello = call(hp::Request{}, kStartLimit);
    if (!hello) return;
    if (hello->code != 0) {
        const std::string file = file_name_of(library_path_);
        const std::string name = file.empty() ? std::string("driver") : file;
        const std::string reason = reason_without_file(hello->text, name);
        fail(name + " not loaded: " + reason);
        problem_ = DriverProblem{library_path_, hello->function, reason};
        return;
    }
    failure_.clear();
    problem_.reset();
}

std::optional<hp::Answer> DriverDevice::call(const hp::Request& request, std::chrono::milliseconds limit) {
    if (!host_) return std::nullopt;
    const char* what = hp::operation_name(request.op);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto bytes = hp::encode(request);

    const auto no_answer = [&](HostProcess::Io io) {
        if (io == HostProcess::Io::TimedOut) {
            host_->end(std::chrono::milliseconds(0));
            no_host_before_ = std::chrono::steady_clock::now() + kPauseAfterHang;
            fail(std::string(what) + ": no answer within " + std::to_string(limit.count()) + " ms");
        } else {
            const std::string ended = host_->end(HostProcess::kEndGrace);
            const bool leaked = ended == "exit status " + std::to_string(hp::kMemoryLimitExitStatus);
            fail(std::string(what) + ": driver host ended (" +
                 (leaked ? "its driver used more than " + std::to_string(hp::kHostMemoryLimitBytes >> 20) + " MB"
                         : ended) +
                 ")");
        }
        return std::nullopt;
    };

    // The host speaks first: the Hello answer is waiting when it is asked for.
    if (request.op != hp::Operation::Hello) {
        if (const auto io = host_->write(bytes.data(), bytes.size(), deadline); io != HostProcess::Io::Done) {
            return no_answer(io);
        }
    }
    hp::AnswerHeaderBytes header_bytes{};
    if (const auto io = host_->read(header_bytes.data(), header_bytes.size(), deadline); io != HostProcess::Io::Done) {
        return no_answer(io);
    }
    auto header = hp::decode_answer_header(header_bytes);
    if (!header || header->answer.op != request.op) {
        host_->end(std::chrono::milliseconds(0));
        fail(std::string("garbled answer to ") + what);
        return std::nullopt;
    }
    for (auto [field, size] : {std::pair{&header->answer.text, header->text_size},
                               std::pair{&header->answer.function, header->function_size}}) {
        field->resize(size);
        if (size == 0) continue;
        if (const auto io = host_->read(field->data(), size, deadline); io != HostProcess::Io::Done) {
            return no_answer(io);
        }
    }
    if (request.op != hp::Operation::Hello) last_reported_.clear();
    return std::move(header->answer);
}

void DriverDevice::fail(const std::string& reason) {
    host_.reset();
    failure_ = reason;
    problem_ = DriverProblem{library_path_, {}, reason};
    report(reason);
}

void DriverDevice::report(const std::string& reason) {
    // A driver that fails on every scan is reported once, not five times a second.
    if (reason != last_reported_) {
        std::cerr << "velorin: panel driver: " << reason << "\n";
        last_reported_ = reason;
    }
}

int DriverDevice::refuse(hp::Operation op, const std::string& reason) {
    // Other calls answer soundly between two refusals: each operation keeps
    // its own last reason, so a driver refused on every scan is told once.
    std::string& last = refused_[static_cast<std::size_t>(op)];
    if (reason != last) std::cerr << "velorin: panel driver: " << reason << "\n";
    last = reason;
    return kNoDeviceError;
}

int DriverDevice::sound(hp::Operation op) {
    refused_[static_cast<std::size_t>(op)].clear();
    return 0;
}

int DriverDevice::sample_inputs(PanelSample& sample) {
    // The scan treats a failed read as "0 V, nothing pressed", so that is
    // what the sample holds unless the driver reports success.
    sample = PanelSample{};
    if (!host_ && std::chrono::steady_clock::now() >= no_host_before_) start_host();
    hp::Request request;
    request.op = hp::Operation::AISample;
    const auto answer = call(request);
    if (!answer) return kNoDeviceError;
    if (answer->code != 0) return answer->code;
    PanelSample reading;
    reading.volts = answer->volts;
    reading.io_state = answer->io_state;
    if (const std::string why = impossible_sample(reading); !why.empty())
        return refuse(hp::Operation::AISample, "AISample: impossible reading (" + why + ")");
    sample.volts = reading.volts;
    sample.io_state = reading.io_state & kIoInputMask;
    return sound(hp::Operation::AISample);
}

int DriverDevice::read_analog_input(int channel, float& volts) {
    volts = 0.0f;
    hp::Request request;
    request.op = hp::Operation::EAnalogIn;
    request.number = channel;
    const auto answer = call(request);
    if (!answer) return kNoDeviceError;
    if (answer->code != 0) return answer->code;
    if (!readable(answer->volts[0]))
        return refuse(hp::Operation::EAnalogIn, "EAnalogIn: impossible reading (" + volts_text(answer->volts[0]) + " V on AI" +
                      std::to_string(channel) + ")");
    volts = answer->volts[0];
    return sound(hp::Operation::EAnalogIn);
}

int DriverDevice::write_analog_outputs(float ao0_volts, float ao1_volts) {
    // The outputs keep their last volts rather than be driven by no number.
    if (!std::isfinite(ao0_volts) || !std::isfinite(ao1_volts))
        return refuse(hp::Operation::EAnalogOut, "EAnalogOut: refused " + volts_text(ao0_volts) + " V, " + volts_text(ao1_volts) + " V");
    hp::Request request;
    request.op = hp::Operation::EAnalogOut;
    request.ao0_volts = ao0_volts;
    request.ao1_volts = ao1_volts;
    const auto answer = call(request);
    if (answer && answer->code == 0) sound(hp::Operation::EAnalogOut);
    return answer ? answer->code : kNoDeviceError;
}

int DriverDevice::write_digital_line(int line, bool on) {
    hp::Request request;
    request.op = hp::Operation::EDigitalOut;
    request.number = line;
    request.state = on ? 1 : 0;
    const auto answer = call(request);
    return answer ? answer->code : kNoDeviceError;
}

std::optional<DriverProblem> DriverDevice::driver_problem() const { return problem_; }

std::string DriverDevice::error_text(int code) {
    // Without a working driver there is no device text to ask for; say why instead.
    if (host_) {
        hp::Request request;
        request.op = hp::Operation::GetErrorString;
        request.number = code;
        if (auto answer = call(request)) return answer->text.substr(0, kErrorTextMax);
    }
    return failure_.substr(0, kErrorTextMax);
}

}  // namespace velorin
