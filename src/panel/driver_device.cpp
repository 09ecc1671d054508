#include "panel/driver_device.h"

#include <algorithm>
#include <array>
#include <utility>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace velorin {

namespace {

// The device's own error texts are at most this long; ours match.
constexpr std::size_t kErrorTextMax = 50;

// The driver asks for 50 characters or more; the extra room guards against a
// driver that writes a little past its documented length.
constexpr std::size_t kErrorBufferSize = 256;

// The lines handled by the device in one AISample: AI0..AI3 single-ended.
constexpr long kSampleChannels = 4;

// Channel gain code 0 reads the single-ended inputs at their full range.
constexpr long kGainCode = 0;

// EDigitalOut's selector: 1 addresses the D lines, 0 would be the IO lines.
constexpr long kSelectDLines = 1;

// Only the lowest four bits of the state word are the IO0..IO3 inputs.
constexpr long kIoInputMask = 0xF;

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

#ifdef _WIN32
std::string last_system_error() {
    const DWORD code = GetLastError();
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string message = length != 0 && text != nullptr ? std::string(text, length)
                                                         : "error " + std::to_string(code);
    if (text != nullptr) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}
#endif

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

DriverDevice::DriverDevice(std::string library_path) : library_path_(std::move(library_path)) {
    load();
}

DriverDevice::~DriverDevice() { unload(); }

void DriverDevice::load() {
    if (library_path_.empty()) {
        // dlopen("") would hand back the program itself, not a driver.
        load_error_ = "no driver library given";
        return;
    }
#ifdef _WIN32
    handle_ = reinterpret_cast<void*>(LoadLibraryA(library_path_.c_str()));
    if (handle_ == nullptr) {
        load_error_ = last_system_error();
        return;
    }
#else
    dlerror();  // clear any stale message so the one we report is ours
    handle_ = dlopen(library_path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = dlerror();
        load_error_ = reason != nullptr ? reason : "unknown loader error";
        return;
    }
#endif
    analog_in_ = reinterpret_cast<EAnalogInFn>(resolve("EAnalogIn"));
    analog_out_ = reinterpret_cast<EAnalogOutFn>(resolve("EAnalogOut"));
    digital_out_ = reinterpret_cast<EDigitalOutFn>(resolve("EDigitalOut"));
    ai_sample_ = reinterpret_cast<AISampleFn>(resolve("AISample"));
    get_error_string_ = reinterpret_cast<GetErrorStringFn>(resolve("GetErrorString"));

    if (analog_in_ && analog_out_ && digital_out_ && ai_sample_ && get_error_string_) {
        loaded_ = true;
    } else {
        // A library missing any of the five is not a driver we can work with;
        // behave exactly as if none were installed.
        unload();
    }
}

void* DriverDevice::resolve(const char* name) {
#ifdef _WIN32
    void* symbol = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
    if (symbol == nullptr && load_error_.empty()) {
        load_error_ = std::string("missing function ") + name + ": " + last_system_error();
        missing_function_ = name;
    }
#else
    dlerror();
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr && load_error_.empty()) {
        const char* reason = dlerror();
        load_error_ = reason != nullptr ? reason : std::string("missing function ") + name;
        missing_function_ = name;
    }
#endif
    return symbol;
}

void DriverDevice::unload() {
    if (handle_ != nullptr) {
#ifdef _WIN32
        FreeLibrary(static_cast<HMODULE>(handle_));
#else
        dlclose(handle_);
#endif
    }
    handle_ = nullptr;
    loaded_ = false;
    analog_in_ = nullptr;
    analog_out_ = nullptr;
    digital_out_ = nullptr;
    ai_sample_ = nullptr;
    get_error_string_ = nullptr;
}

int DriverDevice::sample_inputs(PanelSample& sample) {
    // The scan treats a failed read as "0 V, nothing pressed", so that is
    // what the sample holds unless the driver reports success.
    sample = PanelSample{};
    if (!loaded_) return kNoDeviceError;

    long idnum = 0;
    long state_io = 0;  // IO lines are only read, so the word starts empty
    long over_voltage = 0;
    std::array<long, kSampleChannels> channels{0, 1, 2, 3};
    std::array<long, kSampleChannels> gains{kGainCode, kGainCode, kGainCode, kGainCode};
    std::array<float, kSampleChannels> voltages{};
    const long code = ai_sample_(&idnum, /*demo=*/0, &state_io, /*updateIO=*/0, /*ledOn=*/1,
                                 kSampleChannels, channels.data(), gains.data(),
                                 /*disableCal=*/0, &over_voltage, voltages.data());
    if (code != 0) return static_cast<int>(code);

    for (std::size_t i = 0; i < sample.volts.size(); ++i) sample.volts[i] = voltages[i];
    sample.io_state = static_cast<int32_t>(state_io & kIoInputMask);
    return 0;
}

int DriverDevice::read_analog_input(int channel, float& volts) {
    volts = 0.0f;
    if (!loaded_) return kNoDeviceError;

    long idnum = 0;
    long over_voltage = 0;
    float reading = 0.0f;
    const long code = analog_in_(&idnum, /*demo=*/0, channel, kGainCode, &over_voltage, &reading);
    if (code == 0) volts = reading;
    return static_cast<int>(code);
}

int DriverDevice::write_analog_outputs(float ao0_volts, float ao1_volts) {
    if (!loaded_) return kNoDeviceError;

    long idnum = 0;
    return static_cast<int>(analog_out_(&idnum, /*demo=*/0, ao0_volts, ao1_volts));
}

int DriverDevice::write_digital_line(int line, bool on) {
    if (!loaded_) return kNoDeviceError;

    long idnum = 0;
    return static_cast<int>(digital_out_(&idnum, /*demo=*/0, line, kSelectDLines, on ? 1 : 0));
}

std::optional<DriverProblem> DriverDevice::driver_problem() const {
    if (loaded_) return std::nullopt;
    return DriverProblem{library_path_, missing_function_, reason_without_file(load_error_, file_name_of(library_path_))};
}

std::string DriverDevice::error_text(int code) {
    if (!loaded_) {
        // Without a driver there is no device text to ask for; say why instead.
        const std::string file = file_name_of(library_path_);
        const std::string name = file.empty() ? std::string("driver") : file;
        const std::string text = name + " not loaded: " + reason_without_file(load_error_, name);
        return text.substr(0, kErrorTextMax);
    }

    std::array<char, kErrorBufferSize> buffer{};
    get_error_string_(code, buffer.data());
    const auto limit = buffer.begin() + kErrorTextMax;
    return std::string(buffer.begin(), std::find(buffer.begin(), limit, '\0'));
}

}  // namespace velorin
