#pragma once
// The device's driver library, loaded into this process at run time. Only
// velorin-panel-host loads it: a driver that crashes or hangs then takes the
// host down, never the program.

#include <string>

#include "panel/panel_device.h"

// The driver's prototypes are __stdcall on Windows (it matters only to a
// 32-bit build; x64 has one convention) and the plain C convention elsewhere.
#ifdef _WIN32
#define VELORIN_DRIVER_CALL __stdcall
#else
#define VELORIN_DRIVER_CALL
#endif

namespace velorin {

class DriverLibrary final : public PanelDevice {
public:
    // A bare name goes through the platform loader's usual search; a path
    // containing a slash loads exactly that file (UTF-8 on every platform).
    explicit DriverLibrary(std::string library_path);
    ~DriverLibrary() override;

    DriverLibrary(const DriverLibrary&) = delete;
    DriverLibrary& operator=(const DriverLibrary&) = delete;

    // True when the library was opened and all five functions were found.
    bool loaded() const { return loaded_; }
    // Why loading failed, starting with the file's name; empty when loaded.
    std::string load_error() const { return load_error_; }
    // The first of the five functions the library lacks; empty when it did
    // not open at all, or has them all.
    std::string missing_function() const { return missing_function_; }

    // The readings as the driver gave them, the state word whole (or -1 when
    // it does not fit in 32 bits): velorin judges them.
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
