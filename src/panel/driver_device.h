#pragma once
// The panel device backed by the vendor's driver library, loaded at run time
// so the program starts (and can tell the user) when no driver is installed.

#include "panel/panel_device.h"

#include <optional>
#include <string>

// The driver exports its functions with __stdcall on 32-bit Windows and the
// plain C convention everywhere else.
#if defined(_WIN32) && !defined(_WIN64)
#define VELORIN_DRIVER_CALL __stdcall
#else
#define VELORIN_DRIVER_CALL
#endif

namespace velorin {

class DriverDevice final : public PanelDevice {
public:
    // A bare name goes through the platform loader's usual search; a path
    // containing a slash loads exactly that file.
    explicit DriverDevice(std::string library_path = default_library_name());
    ~DriverDevice() override;

    DriverDevice(const DriverDevice&) = delete;
    DriverDevice& operator=(const DriverDevice&) = delete;

    // The driver's file name on this platform.
    static std::string default_library_name();

    // True when the library was opened and all five functions were found.
    bool loaded() const { return loaded_; }
    // The loader's own text for why loading failed; empty when loaded.
    std::string load_error() const { return load_error_; }
    // The library, the first missing function and the loader's reason, for
    // the user; nothing when loaded.
    std::optional<DriverProblem> driver_problem() const override;

    int sample_inputs(PanelSample& sample) override;
    int read_analog_input(int channel, float& volts) override;
    int write_analog_outputs(float ao0_volts, float ao1_volts) override;
    int write_digital_line(int line, bool on) override;
    std::string error_text(int code) override;

private:
    using EAnalogInFn = long(VELORIN_DRIVER_CALL*)(long* idnum, long demo, long channel, long gain,
                                                   long* overVoltage, float* voltage);
    using EAnalogOutFn = long(VELORIN_DRIVER_CALL*)(long* idnum, long demo, float analogOut0,
                                                    float analogOut1);
    using EDigitalOutFn = long(VELORIN_DRIVER_CALL*)(long* idnum, long demo, long channel,
                                                     long writeD, long state);
    using AISampleFn = long(VELORIN_DRIVER_CALL*)(long* idnum, long demo, long* stateIO,
                                                  long updateIO, long ledOn, long numChannels,
                                                  long* channels, long* gains, long disableCal,
                                                  long* overVoltage, float* voltages);
    using GetErrorStringFn = void(VELORIN_DRIVER_CALL*)(long errorcode, char* errorString);

    void load();
    void unload();
    // Looks one function up; on failure records the loader's reason.
    void* resolve(const char* name);

    std::string library_path_;
    void* handle_ = nullptr;
    bool loaded_ = false;
    std::string load_error_;
    std::string missing_function_;

    EAnalogInFn analog_in_ = nullptr;
    EAnalogOutFn analog_out_ = nullptr;
    EDigitalOutFn digital_out_ = nullptr;
    AISampleFn ai_sample_ = nullptr;
    GetErrorStringFn get_error_string_ = nullptr;
};

}  // namespace velorin
