/*
 * Picks the host executable that can load a given driver library, judging by the machine field in
 * the library file's header. On Windows choose_host locates the file with find_library, has
 * pe_bitness read its header, and pairs the result with a host path or a mismatch. The library is
 * read as plain bytes and never loaded here. On other platforms the answer is the host in the
 * program's folder, whatever the library.
 */
#include "panel/host_choice.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include "files/utf8_path.h"
#include "panel/driver_device.h"

namespace velorin {

namespace fs = std::filesystem;

namespace {

constexpr std::uint16_t kMachineI386 = 0x014C;
constexpr std::uint16_t kMachineAmd64 = 0x8664;
constexpr std::streamoff kNewHeaderOffset = 0x3C;
constexpr const char* kHost32Folder = "x86";

// Starts at the last byte, the most significant: 64 86 becomes 0x86, then 0x8664. The result holds
// 32 bits, so `count` must not exceed 4.
std::uint32_t little_endian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

#ifdef _WIN32
// The folders the loader of a program in `program_dir` searches for a bare
// name, in its order; System32 and then SysWOW64, where 32-bit DLLs live on
// a 64-bit Windows.
std::vector<fs::path> loader_folders(const fs::path& program_dir) {
    std::vector<fs::path> folders{program_dir};
    std::array<wchar_t, MAX_PATH> buffer{};
    // These calls return 0 on failure and the needed size when the buffer is too small, so both
    // bounds must hold before the buffer is used.
    if (UINT n = GetSystemDirectoryW(buffer.data(), MAX_PATH); n > 0 && n < MAX_PATH) folders.emplace_back(buffer.data());
    if (UINT n = GetSystemWow64DirectoryW(buffer.data(), MAX_PATH); n > 0 && n < MAX_PATH) folders.emplace_back(buffer.data());
    if (UINT n = GetWindowsDirectoryW(buffer.data(), MAX_PATH); n > 0 && n < MAX_PATH) folders.emplace_back(buffer.data());
    if (const wchar_t* path = _wgetenv(L"PATH")) {
        std::wstring rest = path;
        // "a;;b" yields "a" and "b". The empty piece is skipped, since joining a name to it would
        // search the current directory.
        for (std::size_t start = 0; start <= rest.size();) {
            const std::size_t end = std::min(rest.find(L';', start), rest.size());
            if (end > start) folders.emplace_back(rest.substr(start, end - start));
            start = end + 1;
        }
    }
    return folders;
}

std::optional<fs::path> find_library(const fs::path& program_dir, const std::string& library) {
    const fs::path name = path_from_utf8(library);
    if (library.find_first_of("/\\") != std::string::npos) return name;
    // With an error code, a folder that cannot be reached counts as not holding the file instead
    // of throwing.
    std::error_code ec;
    for (const fs::path& folder : loader_folders(program_dir))
        if (fs::is_regular_file(folder / name, ec)) return folder / name;
    return std::nullopt;
}
#endif

}  // namespace

PeBitness pe_bitness(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 4> offset{};
    std::array<unsigned char, 6> signature{};
    char mz[2] = {};
    if (!in.read(mz, 2) || mz[0] != 'M' || mz[1] != 'Z') return PeBitness::NotPe;
    if (!in.seekg(kNewHeaderOffset) || !in.read(reinterpret_cast<char*>(offset.data()), 4)) return PeBitness::NotPe;
    // The offset comes from the file itself; one past the end makes the read fail, which gives
    // NotPe.
    if (!in.seekg(little_endian(offset.data(), 4)) || !in.read(reinterpret_cast<char*>(signature.data()), 6))
        return PeBitness::NotPe;
    if (signature[0] != 'P' || signature[1] != 'E' || signature[2] != 0 || signature[3] != 0) return PeBitness::NotPe;
    // The machine field is the two bytes right after the signature.
    switch (little_endian(signature.data() + 4, 2)) {
        case kMachineI386: return PeBitness::Bits32;
        case kMachineAmd64: return PeBitness::Bits64;
        default: return PeBitness::Other;
    }
}

HostChoice choose_host(const fs::path& program_dir, const std::string& library) {
    const fs::path host64 = program_dir / DriverDevice::host_file_name();
#ifdef _WIN32
    const fs::path host32 = program_dir / kHost32Folder / DriverDevice::host_file_name();
    // Not found: the 64-bit host says so with the loader's own words.
    const auto file = find_library(program_dir, library);
    if (!file) return {host64, {}};
    const PeBitness bitness = pe_bitness(*file);
    std::error_code ec;
    if (bitness == PeBitness::Bits64) return {host64, {}};
    if (bitness == PeBitness::Bits32 && fs::is_regular_file(host32, ec)) return {host32, {}};
    // Reached by a 32-bit library without an installed 32-bit host, and by NotPe or Other; the
    // flag tells the two cases apart.
    return {host64, HostMismatch{bitness == PeBitness::Bits32, host64.filename().string(),
                                 std::string(kHost32Folder) + "\\" + host32.filename().string()}};
#else
    (void)library;
    return {host64, {}};
#endif
}

}  // namespace velorin
