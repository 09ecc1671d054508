#include "panel_host/driver_library.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "files/windows_text.h"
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

}  // namespace

DriverLibrary::DriverLibrary(std::string library_path) : library_path_(std::move(library_path)) { load(); }

DriverLibrary::~DriverLibrary() { unload(); }

void DriverLibrary::load() {
    if (library_path_.empty()) {
        // dlopen("") would hand back the program itself, not a driver.
        load_error_ = "no driver library given";
        return;
    }
#ifdef _WIN32
    // No "insert the disk" box from the system if the file is on a drive
    // that is gone: the host has no one to answer it.
    const UINT previous_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    handle_ = reinterpret_cast<void*>(LoadLibraryW(windows::wide(library_path_).c_str()));
    if (handle_ == nullptr) load_error_ = library_path_ + ": " + windows::system_error(GetLastError());
    SetErrorMode(previous_mode);
    if (handle_ == nullptr) return;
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

void* DriverLibrary::resolve(const char* name) {
#ifdef _WIN32
    void* symbol = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
    if (symbol == nullptr && load_error_.empty()) {
        load_error_ = std::string("missing function ") + name + ": " + windows::system_error(GetLastError());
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

void DriverLibrary::unload() {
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

int DriverLibrary::sample_inputs(PanelSample& sample) {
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
    // The word goes as the driver gave it: the program judges it, and keeps
    // the IO bits of a sound one. A word that does not fit is no device's.
    sample.io_state = state_io >= INT32_MIN && state_io <= INT32_MAX ? static_cast<int32_t>(state_io) : -1;
    return 0;
}

int DriverLibrary::read_analog_input(int channel, float& volts) {
    volts = 0.0f;
    if (!loaded_) return kNoDeviceError;

    long idnum = 0;
    long over_voltage = 0;
    float reading = 0.0f;
    const long code = analog_in_(&idnum, /*demo=*/0, channel, kGainCode, &over_voltage, &reading);
    if (code == 0) volts = reading;
    return static_cast<int>(code);
}

int DriverLibrary::write_analog_outputs(float ao0_volts, float ao1_volts) {
    if (!loaded_) return kNoDeviceError;

    long idnum = 0;
    return static_cast<int>(analog_out_(&idnum, /*demo=*/0, ao0_volts, ao1_volts));
}

int DriverLibrary::write_digital_line(int line, bool on) {
    if (!loaded_) return kNoDeviceError;

    long idnum = 0;
    return static_cast<int>(digital_out_(&idnum, /*demo=*/0, line, kSelectDLines, on ? 1 : 0));
}

std::string DriverLibrary::error_text(int code) {
    if (!loaded_) return {};
    std::array<char, kErrorBufferSize> buffer{};
    get_error_string_(code, buffer.data());
    const auto limit = buffer.begin() + kErrorTextMax;
    return std::string(buffer.begin(), std::find(buffer.begin(), limit, '\0'));
}

}  // namespace velorin
