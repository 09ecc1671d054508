#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/run_process.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A whole lab day (bench/soak_day.cpp): power cycles, driving in every gear
// on hills, tests, routes, plug-in charging and device failures, with the
// invariants checked after every powertrain step. Everything the day does is
// meant to be accepted, so the program must not ask anything of the desktop
// (a refused test, an unusable route file, a failed save), and the data
// folder must come out whole.
TEST(Soak, EightHourLabDayKeepsTheInvariantsAndTheDataFolder) {
#ifndef VELORIN_SOAK_DAY_PATH
    GTEST_SKIP() << "the lab-day generator is built with the benchmarks (VELORIN_BENCHMARKS=ON)";
#else
    TempFolder data, work;
    fs::copy(VELORIN_DATA_DIR, data.path(), fs::copy_options::recursive);
    const fs::path scenario = work.path() / "lab_day.txt";
    ASSERT_EQ(testing::run_process({VELORIN_SOAK_DAY_PATH, scenario.string(), "1"}), 0);

    const int status = testing::run_process(
        {VELORIN_SIM_PATH, "--data-dir", data.path().string(), "--scenario", scenario.string(), "--no-trace",
         "--check-invariants", "--locale", "es_ES", "--messages", (work.path() / "messages.txt").string()},
        (work.path() / "errors.txt").string());
    ASSERT_EQ(status, 0) << testing::read_whole_file(work.path() / "errors.txt");
    EXPECT_EQ(testing::read_whole_file(work.path() / "errors.txt"), "");
    // Only the reports of the routes driven to their end and the notices of
    // the tests nobody exported, each kept as a workbook; never a question.
    const std::regex kept_notice(R"(\tmessage\t[^\t]*\tEl ensayo del [^\t]* se ha guardado en ([^\t]*\.xlsx)\.\tOK$)");
    std::istringstream messages(testing::read_whole_file(work.path() / "messages.txt"));
    for (std::string line; std::getline(messages, line);) {
        std::smatch kept;
        if (std::regex_search(line, kept, kept_notice))
            EXPECT_GT(fs::file_size(kept[1].str()), 0u) << line;
        else
            EXPECT_NE(line.find("\treport\tdistance_km="), std::string::npos) << line;
    }

    for (const auto& entry : fs::recursive_directory_iterator(VELORIN_DATA_DIR)) {
        if (!entry.is_regular_file() || entry.path().filename() == "NIVELES.txt") continue;
        const fs::path copy = data.path() / fs::relative(entry.path(), VELORIN_DATA_DIR);
        EXPECT_EQ(testing::read_whole_file(copy), testing::read_whole_file(entry.path())) << copy;
    }
    const std::string levels = testing::read_whole_file(data.path() / "NIVELES.txt");
    EXPECT_TRUE(std::regex_match(levels, std::regex(R"([0-9]+(\.[0-9]+)?,[0-9]+(\.[0-9]+)?,0\r\n)"))) << levels;
    EXPECT_NE(levels, testing::read_whole_file(fs::path(VELORIN_DATA_DIR) / "NIVELES.txt")) << "the day's levels are saved";
#endif
}

}  // namespace
}  // namespace velorin
