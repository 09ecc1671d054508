#pragma once
// Which velorin-panel-host loads the device's driver library. A process
// loads only libraries of its own bitness, and on older lab PCs the driver
// may be 32-bit only: beside the 64-bit host stands a 32-bit one
// (x86\velorin-panel-host.exe), and the library's PE header says which fits.

#include <filesystem>
#include <optional>
#include <string>

#include "panel/panel_device.h"

namespace velorin {

enum class PeBitness { NotPe, Bits32, Bits64, Other };

// The machine a Windows executable or DLL is built for, from its PE header.
PeBitness pe_bitness(const std::filesystem::path& file);

struct HostChoice {
    std::filesystem::path host;
    // Set when neither host can load the library.
    std::optional<HostMismatch> mismatch;
};

// The host in `program_dir` (or its x86 folder) for `library`: a path, or a
// bare name found as the system's loader finds it. Elsewhere than on Windows
// the one host beside the program.
HostChoice choose_host(const std::filesystem::path& program_dir, const std::string& library);

}  // namespace velorin
