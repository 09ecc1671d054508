#pragma once
// A fresh Trainer on the scripted device and desktop, in virtual time, with a
// data folder of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/scripted_desktop.h"
#include "app/trainer.h"
#include "app/virtual_clock.h"
#include "app/window_writers.h"
#include "panel/scripted_device.h"
#ifdef VELORIN_WORKBOOK_READER
#include "workbook_reader/xlsx_reader.h"
#endif

namespace velorin::testing {

// The whole content of a file, bytes as they are; empty when it cannot be read.
std::string read_whole_file(const std::filesystem::path& file);
// Sets a variable of this process's environment, which the programs it
// starts inherit.
void set_environment(const char* name, const std::string& value);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

struct TrainerFixture : ::testing::Test {
    TempFolder folder;
    ScriptedDevice device;
    ScriptedDesktop desktop;
#ifdef VELORIN_WORKBOOK_READER
    XlsxReader workbook_reader;
#endif
    std::unique_ptr<Trainer> trainer;
    std::unique_ptr<VirtualClock> clock;

    // Builds the Trainer; tests that need other regional settings call it again.
    void make(Regional regional = {"Spanish", ','});
    void SetUp() override { make(); }
    Trainer& t() { return *trainer; }
    // Brings the captions up to date, as the windows do before they show.
    void look() { write_pending_displays(*trainer); }
    // Started from a levels file (full, Spanish unless given), then Ready in
    // D with the panel at rest and the device log off.
    void start_ready_in_d(const std::string& levels = "4400,45,0\r\n");
};

}  // namespace velorin::testing
