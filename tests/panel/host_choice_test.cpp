#include "panel/host_choice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "panel/driver_device.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// The start of a PE file: "MZ", the offset of the PE header at 0x3C, then
// "PE\0\0" and the machine there.
std::string pe_header(std::uint16_t machine, std::uint32_t pe_offset = 0x80) {
    std::string bytes(pe_offset + 24, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    for (int i = 0; i < 4; ++i) bytes[0x3C + i] = static_cast<char>((pe_offset >> (8 * i)) & 0xFF);
    bytes.replace(pe_offset, 4, std::string("PE\0\0", 4));
    bytes[pe_offset + 4] = static_cast<char>(machine & 0xFF);
    bytes[pe_offset + 5] = static_cast<char>(machine >> 8);
    return bytes;
}

TEST(HostChoice, ThePeHeaderSaysTheLibrarysBitness) {
    testing::TempFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        PeBitness expected;
    };
    const std::string amd64 = pe_header(0x8664);
    const Case cases[] = {
        {"i386.dll", pe_header(0x014C), PeBitness::Bits32},
        {"amd64.dll", amd64, PeBitness::Bits64},
        {"far_header.dll", pe_header(0x8664, 0x400), PeBitness::Bits64},
        {"arm64.dll", pe_header(0xAA64), PeBitness::Other},
        {"elf.so", "\x7f" "ELF\x02\x01\x01", PeBitness::NotPe},
        {"empty.dll", "", PeBitness::NotPe},
        {"cut_short.dll", amd64.substr(0, 0x82), PeBitness::NotPe},
        {"offset_past_the_end.dll", pe_header(0x8664).substr(0, 0x40), PeBitness::NotPe},
        {"mz_without_pe.dll", std::string("MZ") + std::string(0x100, '\0'), PeBitness::NotPe},
    };
    for (const Case& c : cases) {
        folder.write(c.name, c.bytes);
        EXPECT_EQ(pe_bitness(folder.path() / c.name), c.expected) << c.name;
    }
    EXPECT_EQ(pe_bitness(folder.path() / "missing.dll"), PeBitness::NotPe);
}

#ifdef _WIN32
// A 32-bit driver goes to the 32-bit host in x86\ when it is installed;
// otherwise the problem names both hosts and the library.
TEST(HostChoice, A32BitDriverGoesToThe32BitHostOrNamesBoth) {
    testing::TempFolder folder;
    const fs::path dir = folder.path();
    folder.write("driver32.dll", pe_header(0x014C));
    folder.write("driver64.dll", pe_header(0x8664));
    const std::string host = DriverDevice::host_file_name();
    folder.write(host, pe_header(0x8664));

    EXPECT_EQ(choose_host(dir, (dir / "driver64.dll").string()).host, dir / host);
    const HostChoice without_x86 = choose_host(dir, (dir / "driver32.dll").string());
    ASSERT_TRUE(without_x86.mismatch);
    EXPECT_TRUE(without_x86.mismatch->library_is_32bit);
    EXPECT_EQ(without_x86.mismatch->host64, host);
    EXPECT_EQ(without_x86.mismatch->host32, "x86\\" + host);
    fs::create_directories(dir / "x86");
    folder.write("x86/" + host, pe_header(0x014C));
    const HostChoice with_x86 = choose_host(dir, (dir / "driver32.dll").string());
    EXPECT_EQ(with_x86.host, dir / "x86" / host);
    EXPECT_FALSE(with_x86.mismatch);
    // A bare name is looked for beside the program first, as the loader does.
    EXPECT_EQ(choose_host(dir, "driver32.dll").host, dir / "x86" / host);
    EXPECT_EQ(choose_host(dir, "nowhere.dll").host, dir / host) << "the 64-bit host reports it missing";
}
#endif

}  // namespace
}  // namespace velorin
