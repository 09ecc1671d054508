// velorin --replay: a recorded lesson played in the real windows, offscreen,
// in the language of the lesson's log whatever the locale of the replay.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "support/run_process.h"
#include "support/trainer_fixture.h"
#include "support/read_workbook.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing::read_whole_file;

struct ReplayWindows : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("velorin-replay-" + std::to_string(std::random_device{}()));
    fs::path data = root / "data";
    fs::path log = root / "2026-03-02_10-15-00.txt";
    fs::path original_workbook = root / "Documentos" / "out.xlsx";

    // The recorded test of the runner's fixtures as a lesson logged by the
    // windows: its workbook was saved under the student's documents, and the
    // two messages of the export were answered.
    void SetUp() override {
        fs::create_directories(root);
        fs::copy(VELORIN_DATA_DIR, data, fs::copy_options::recursive);
        std::ofstream(data / "NIVELES.txt", std::ios::binary) << "1000,10,0\r\n";
        std::string lesson = read_whole_file(fs::path(VELORIN_DATA_DIR) / ".." / "tests" / "fixtures" / "sim" /
                                       "test_recording" / "scenario.txt");
        const std::string relative = "dialog out.xlsx";
        lesson.replace(lesson.find(relative), relative.size(), "dialog " + original_workbook.string());
        const std::string export_click = "16400 click grafico.Command1\n";
        lesson.insert(lesson.find(export_click) + export_click.size(), "16500 answer OK\n16600 answer OK\n");
        std::ofstream(log, std::ios::binary) << "# velorin session log\n# version 0.1\n# levels 4400,45,0\n"
                                                "# locale es_ES\n# basque 0\n# ai7 0\n"
                                             << lesson;
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(ReplayWindows, PlayTheLessonAndSaveItsFilesInTheReplayFolderOnly) {
    // Links planted in the replay folder: the replay writes the levels file
    // and copies the routes there, and follows neither.
    const fs::path planted = data / "sessions" / "2026-03-02_10-15-00-replay";
    fs::create_directories(planted);
    std::ofstream(root / "elsewhere.txt", std::ios::binary) << "not the replay's\n";
    fs::create_symlink(root / "elsewhere.txt", planted / "NIVELES.txt");
    fs::create_symlink(root / "elsewhere.txt", planted / "Recorrido1.txt");
    testing::Process velorin({VELORIN_PATH, "--replay", log.string(), "--speed", "8", "--data-dir", data.string()},
                             {"QT_QPA_PLATFORM=offscreen"},
                             (root / "stderr.txt").string());
    ASSERT_TRUE(velorin.started());
    const fs::path folder = data / "sessions" / "2026-03-02_10-15-00-replay";
    // 24 s of lesson at eight times its speed; the end saves the levels.
    const auto until = std::chrono::steady_clock::now() + 60s;
    auto saved = [&] {
        return fs::symlink_status(folder / "NIVELES.txt").type() == fs::file_type::regular &&
               read_whole_file(folder / "NIVELES.txt") != "4400,45,0\r\n";
    };
    while (std::chrono::steady_clock::now() < until && !saved()) {
        ASSERT_FALSE(velorin.wait_for(0ms)) << read_whole_file(root / "stderr.txt");
        std::this_thread::sleep_for(50ms);
    }

    // The same files as velorin-sim's replay of the log.
    const fs::path sim_folder = root / "sim";
    fs::copy(VELORIN_DATA_DIR, sim_folder, fs::copy_options::recursive);
    ASSERT_EQ(testing::run_process({VELORIN_SIM_PATH, "--replay", log.string(), "--data-dir", sim_folder.string(),
                                    "--no-trace", "--messages", (root / "messages.txt").string()}),
              0);
    EXPECT_EQ(read_whole_file(folder / "NIVELES.txt"), read_whole_file(sim_folder / "NIVELES.txt"));
    EXPECT_NE(read_whole_file(folder / "NIVELES.txt"), "4400,45,0\r\n");
    EXPECT_TRUE(fs::exists(folder / "out.xlsx"));
    EXPECT_EQ(testing::read_workbook(folder / "out.xlsx", root), testing::read_workbook(sim_folder / "out.xlsx", root));

    EXPECT_FALSE(velorin.wait_for(200ms)) << "the transport bar stays until it is closed";
    velorin.signal(SIGTERM);
    EXPECT_EQ(velorin.wait_for(30s), 0) << read_whole_file(root / "stderr.txt");

    EXPECT_FALSE(fs::exists(original_workbook)) << "never over the path the session wrote";
    EXPECT_EQ(read_whole_file(root / "elsewhere.txt"), "not the replay's\n");
    for (const char* name : {"NIVELES.txt", "Recorrido1.txt"})
        EXPECT_EQ(fs::symlink_status(folder / name).type(), fs::file_type::regular) << name;
    EXPECT_EQ(read_whole_file(folder / "Recorrido1.txt"), read_whole_file(data / "Recorrido1.txt"));
    EXPECT_EQ(read_whole_file(data / "NIVELES.txt"), "1000,10,0\r\n") << "the data folder's levels are not the replay's";
    for (const auto& entry : fs::directory_iterator(data / "sessions"))
        EXPECT_EQ(entry.path(), folder) << "a replay writes no session log of its own";
}

// A power cut left the lesson's log with its last line cut and NUL bytes
// after it: the replay plays what is whole and says so in the lesson's
// language; and a replay ends on every shutdown signal, as the program does.
TEST_F(ReplayWindows, ACutLogPlaysUpToItsLastWholeLineAndEverySignalEndsTheReplay) {
    const std::string lesson = read_whole_file(log);
    const size_t cut = lesson.find('\n', lesson.size() / 2) + 5;  // a few characters into a line
    const int whole_lines = static_cast<int>(std::count(lesson.begin(), lesson.begin() + static_cast<long>(cut), '\n'));
    std::ofstream(log, std::ios::binary | std::ios::trunc) << lesson.substr(0, cut) << std::string(8192, '\0');
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal_number));
        const fs::path errors = root / "stderr.txt";
        testing::Process velorin({VELORIN_PATH, "--replay", log.string(), "--data-dir", data.string()},
                                 {"QT_QPA_PLATFORM=offscreen", "LANG=en_GB.UTF-8", "LC_ALL=en_GB.UTF-8"},
                                 errors.string());
        ASSERT_TRUE(velorin.started());
        const std::string note = "El registro termina en la línea " + std::to_string(whole_lines + 1) +
                                 ", cortada (quizá por un corte de luz): se reproduce hasta la línea " +
                                 std::to_string(whole_lines) + ", la última completa.";
        const auto until = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < until && read_whole_file(errors).find(note) == std::string::npos) {
            ASSERT_FALSE(velorin.wait_for(0ms)) << read_whole_file(errors);
            std::this_thread::sleep_for(50ms);
        }
        EXPECT_NE(read_whole_file(errors).find(note), std::string::npos) << read_whole_file(errors);
        velorin.signal(signal_number);
        EXPECT_EQ(velorin.wait_for(30s), 0) << read_whole_file(errors);
    }
}

// A lesson in which a student did a guided exercise: the replay finds the
// exercises the lesson read, and records the same result in its own folder.
TEST_F(ReplayWindows, ReplayTheExerciseTheLessonDid) {
    std::string lesson = "0 panel 2.5 2.5 2.85 2.85 0\n100 click Principal.Ejercicios\n200 click Ejercicio.Siguiente\n"
                         "300 text Ejercicio.Alumno Ane\n400 click Ejercicio.Comenzar\n";
    std::istringstream driving(read_whole_file(fs::path(VELORIN_DATA_DIR) / ".." / "tests" / "fixtures" / "exercises" /
                                               "2_arranque_del_motor.txt"));
    for (std::string line; std::getline(driving, line);)
        if (!line.empty() && line[0] != '#' && line.rfind("0 ", 0) != 0) lesson += line + "\n";
    std::ofstream(log, std::ios::binary | std::ios::trunc)
        << "# velorin session log\n# version 0.1\n# levels 4400,45,0\n# locale es_ES\n# basque 0\n# ai7 0\n" << lesson;

    testing::Process velorin({VELORIN_PATH, "--replay", log.string(), "--speed", "8", "--data-dir", data.string()},
                             {"QT_QPA_PLATFORM=offscreen"}, (root / "stderr.txt").string());
    ASSERT_TRUE(velorin.started());
    const fs::path folder = data / "sessions" / "2026-03-02_10-15-00-replay";
    const fs::path results = folder / "Resultados ejercicios.csv";
    // The lesson's end saves the levels, from the exercise's starting ones.
    const auto until = std::chrono::steady_clock::now() + 60s;
    auto saved = [&] {
        const std::string levels = read_whole_file(folder / "NIVELES.txt");
        return !levels.empty() && levels != "4400,45,0\r\n";
    };
    while (std::chrono::steady_clock::now() < until && !saved()) {
        ASSERT_FALSE(velorin.wait_for(0ms)) << read_whole_file(root / "stderr.txt");
        std::this_thread::sleep_for(50ms);
    }
    velorin.signal(SIGTERM);
    EXPECT_EQ(velorin.wait_for(30s), 0) << read_whole_file(root / "stderr.txt");

    const fs::path sim_folder = root / "sim";
    fs::copy(VELORIN_DATA_DIR, sim_folder, fs::copy_options::recursive);
    ASSERT_EQ(testing::run_process({VELORIN_SIM_PATH, "--replay", log.string(), "--data-dir", sim_folder.string(),
                                    "--no-trace", "--messages", (root / "messages.txt").string()}),
              0);
    const std::string expected = read_whole_file(sim_folder / "Resultados ejercicios.csv");
    EXPECT_NE(expected.find(",Ane,2_arranque_del_motor.txt,El arranque del motor con MG1,all_met,met,"),
              std::string::npos)
        << expected;
    EXPECT_EQ(read_whole_file(results), expected);
    EXPECT_FALSE(fs::exists(data / "Resultados ejercicios.csv")) << "the data folder's results are not the replay's";
}

}  // namespace
}  // namespace velorin
