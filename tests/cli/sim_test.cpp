/*
 * Runs velorin-sim as a separate process and checks its exit status, standard error and the files
 * it leaves: levels, traces, messages and an exported workbook. A test fills a temporary data
 * folder, runs the program to its end and only then reads the results. Status 0 means the run was
 * completed, 2 that the command line or scenario was rejected, and 1 that a file or folder could
 * not be used. Whole drives are compared line by line with recorded traces, while other tests
 * split the trace into named fields and judge single rows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "session/folder_lock.h"
#include "support/read_workbook.h"
#include "support/run_process.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Runs velorin-sim on a fixture folder (NIVELES.txt, scenario.txt, the
// expected traces and any data files the scenario uses) copied into a fresh
// data folder.
struct SimRun {
    TempFolder data;
    int status = -1;
    std::string trace, view_trace, messages, errors;

    // Options given by a caller replace the default list instead of adding to it, so a caller that
    // still needs Spanish messages has to repeat --locale. The constructor runs the program to its
    // end and reads all its output; the caller checks the status first.
    explicit SimRun(const std::string& fixture, std::vector<std::string> extra = {"--locale", "es_ES"}) {
        const fs::path source = fs::path(VELORIN_FIXTURES_DIR) / "sim" / fixture;
        // Only regular files are copied; a folder inside the fixture is skipped.
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), data.path() / entry.path().filename());
        // The scenario is read from the fixture itself, but the levels and all output paths lie in
        // the copy, so a run leaves the recorded files as they were.
        std::vector<std::string> args{VELORIN_SIM_PATH, "--data-dir", data.path().string(), "--scenario",
                                      (source / "scenario.txt").string(), "--trace", (data.path() / "trace.csv").string(),
                                      "--view-trace", (data.path() / "view_trace.txt").string(),
                                      "--messages", (data.path() / "messages.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        status = testing::run_process(args, (data.path() / "errors.txt").string());
        trace = testing::read_whole_file(data.path() / "trace.csv");
        view_trace = testing::read_whole_file(data.path() / "view_trace.txt");
        messages = testing::read_whole_file(data.path() / "messages.txt");
        errors = testing::read_whole_file(data.path() / "errors.txt");
    }
};

// The first line where two texts differ, with its number, or nothing.
std::optional<std::string> first_different_line(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int number = 1;; ++number) {
        const bool more_e = static_cast<bool>(std::getline(e, le)), more_a = static_cast<bool>(std::getline(a, la));
        // Reading by lines ignores whether the last one ends in a line feed, so texts that differ
        // only there count as equal.
        if (!more_e && !more_a) return std::nullopt;
        if (more_e != more_a || le != la)
            return "line " + std::to_string(number) + ": expected '" + (more_e ? le : "<end>") + "', got '" +
                   (more_a ? la : "<end>") + "'";
    }
}

TEST(VelorinSim, FoundationScenarioSavesTheLevelsAndOpensTheHelp) {
    SimRun run("foundation");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.data.read("NIVELES.txt"), "3300,22.5,0\r\n");
    // The fixture's folder has no help documents: the message names the file
    // (with its backslashes escaped, as every field of the messages file).
    std::string help_file;
    // Each backslash of a Windows path is doubled; a path with forward slashes passes through
    // unchanged.
    for (char c : (run.data.path() / "help" / "Velorin-es.html").string()) help_file += c == '\\' ? "\\\\" : std::string(1, c);
    // The whole file is compared, so this must be the only message of the run.
    EXPECT_EQ(run.messages,
              "1500\tmessage\tMotor híbrido Velorin\tNo se encuentra el documento de ayuda " + help_file + ".\tOK\n");
}

// Golden traces of whole drives, both the CSV of the state and the view
// trace of what the windows show and the device is told; see the README on
// re-baselining them.
class GoldenTraces : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenTraces, ScenarioMatchesBothTraces) {
    const std::string name = GetParam();
    // The locale is repeated here because these options take the place of the default ones.
    SimRun run(name, {"--locale", "es_ES", "--check-invariants"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const fs::path fixture = fs::path(VELORIN_FIXTURES_DIR) / "sim" / name;
    for (const auto& [file, actual] : {std::pair{"expected_trace.csv", &run.trace},
                                       std::pair{"expected_view_trace.txt", &run.view_trace}}) {
        // Only the first differing line is reported, since one early change in a drive usually
        // alters all the rows after it.
        const auto difference = first_different_line(testing::read_whole_file(fixture / file), *actual);
        // The difference is dereferenced only when the check fails, which is when there is one.
        EXPECT_FALSE(difference) << file << ": " << *difference;
    }
}

// Each value is a fixture folder and also becomes part of the test's name. GoogleTest accepts only
// letters, digits and underscores there, so a new folder's name must keep to them.
INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenTraces,
                         ::testing::Values("foundation", "power_on_ready", "drive_d_hill", "reverse",
                                           "neutral_coasting", "park_charging", "plug_in_charging", "ac_low_charge",
                                           "out_of_fuel", "ev_mode", "test_recording", "route_run", "random_drive"),
                         [](const auto& info) { return std::string(info.param); });

TEST(VelorinSim, MalformedScenariosAreRejectedWithTheirLine) {
    struct Case {
        const char* scenario;
        const char* reason;
    };
    const Case cases[] = {
        {"0 click Principal.Finalizar\n", "line 1: scenario has no end"},
        {"100 click Principal.Command4\n50 end\n", "line 2: time goes backwards"},
        {"0 end\n10 click Principal.Command4\n", "line 2: event after end"},
        {"# comment\n\nx end\n", "line 3: bad time"},
        {"0 jump Principal\n0 end\n", "line 1: unknown verb"},
        {"0 click Principal.Nope\n0 end\n", "line 1: no control 'Principal.Nope'"},
        {"0 click Nowhere.Command1\n0 end\n", "line 1: no window"},
        {"0 scroll Principal.Finalizar 3\n0 end\n", "line 1: 'Principal.Finalizar' does not take"},
        {"0 scroll Principal.Fuel_inicio 2.5\n0 end\n", "line 1: bad integer"},
        {"0 panel 1 2 3\n0 end\n", "line 1: panel takes 5"},
        {"0 panel 1 2 3 4 16\n0 end\n", "line 1: io must be 0..15"},
        {"0 check Ensayo.Velocidad 2\n0 end\n", "line 1: check takes 0 or 1"},
        {"0 answer Maybe\n0 end\n", "line 1: answer takes"},
        {"0 device -1\n0 end\n", "line 1: device takes an error code"},
        {"0 device 3 4\n0 end\n", "line 1: device takes 1"},
        // Words part at any blank, a line may end in CR LF, the last needs no line feed.
        {"0\tclick \v\fPrincipal.Nope\r\n0 end\r\n", "line 1: no control 'Principal.Nope'"},
        {"0 end\n\n# comment\n5 jump", "line 4: event after end"},
    };
    for (const auto& c : cases) {
        // Every case gets a fresh folder, so neither the levels nor the errors of one can be taken
        // for those of another.
        TempFolder data;
        data.write("NIVELES.txt", "4400,45,0\r\n");
        data.write("scenario.txt", c.scenario);
        const int status = testing::run_process({VELORIN_SIM_PATH, "--data-dir", data.path().string(), "--scenario",
                                                 (data.path() / "scenario.txt").string(), "--no-trace"},
                                                (data.path() / "errors.txt").string());
        EXPECT_EQ(status, 2) << c.scenario;
        const std::string errors = data.read("errors.txt");
        EXPECT_NE(errors.find(c.reason), std::string::npos) << c.scenario << " gave: " << errors;
        // One line feed means one message: a scenario is reported by a single fault, not by a
        // list.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        // Unchanged levels show that the scenario is checked as a whole before its first event
        // runs, even where the fault is on the last line.
        EXPECT_EQ(data.read("NIVELES.txt"), "4400,45,0\r\n") << "a rejected scenario must not run";
    }
}

TEST(VelorinSim, FinalizarEndsTheRunAndLaterLinesAreIgnored) {
    TempFolder data;
    data.write("NIVELES.txt", "4400,45,0\r\n");
    // The first scroll leaves 50 %, or 2200 Wh. Had the scroll at 500 been obeyed after the
    // program ended, the saved level would be 4400 again.
    data.write("scenario.txt", "0 scroll Principal.Bateria_inicio 50\n400 click Principal.Finalizar\n"
                               "500 scroll Principal.Bateria_inicio 0\n900 end\n");
    const int status = testing::run_process({VELORIN_SIM_PATH, "--data-dir", data.path().string(), "--scenario",
                                             (data.path() / "scenario.txt").string(), "--trace",
                                             (data.path() / "trace.csv").string()});
    ASSERT_EQ(status, 0);
    EXPECT_EQ(data.read("NIVELES.txt"), "2200,45,0\r\n");
    const std::string trace = data.read("trace.csv");
    // Starting the backward search at size - 2 steps over the final line feed, so it finds the one
    // before the last row. The ten characters after it are exactly "400,event,", which shows that
    // nothing was traced after the click.
    EXPECT_EQ(trace.substr(trace.rfind('\n', trace.size() - 2) + 1, 10), "400,event,");
}

// The trace as rows of named fields.
std::vector<std::map<std::string, std::string>> trace_rows(const std::string& trace) {
    // An empty field after the last comma is not returned, so a row can have fewer fields than the
    // header.
    auto split = [](const std::string& line) {
        std::vector<std::string> fields;
        std::stringstream in(line);
        for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
        return fields;
    };
    std::stringstream in(trace);
    std::string line;
    // The header line gives the names, so the tests do not depend on the order of the columns.
    std::getline(in, line);
    const auto names = split(line);
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        const auto fields = split(line);
        auto& row = rows.emplace_back();
        // Stops at the shorter of the two lists. A field without a name is dropped, and a name
        // without a field stays out of the row, where at() then throws instead of giving an empty
        // value.
        for (size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
    }
    return rows;
}

// A device that fails for three seconds while the car drives in D on the
// accelerator, the brake pedal just touched: every scan meanwhile reads 0 V
// (both pedals released) and the car stays Ready in D; when the device
// answers again the pedals are read as before and the drive goes on to a
// normal end.
TEST(VelorinSim, DeviceErrorsReadThePedalsAsReleasedUntilTheDeviceAnswersAgain) {
    TempFolder data;
    data.write("NIVELES.txt", "4400,45,0\r\n");
    // The three short pulses of io 2 switch the car on, the last one with the brake at 4.5 V so
    // that it reaches Ready. The lever at 1.0 and 1.5 V then selects D, the brake is released and
    // the accelerator is pressed to 3.9 V. The brake at 2.9 V from 9000 on is the light touch, and
    // device 7 is the error that lasts from 10000 to 13000.
    data.write("scenario.txt",
               "0 panel 2.5 2.5 2.85 2.85 0\n1000 panel 2.5 2.5 2.85 2.85 2\n1200 panel 2.5 2.5 2.85 2.85 0\n"
               "1600 panel 2.5 2.5 2.85 2.85 2\n1800 panel 2.5 2.5 2.85 2.85 0\n2200 panel 2.5 2.5 2.85 4.5 0\n"
               "2400 panel 2.5 2.5 2.85 4.5 2\n2600 panel 2.5 2.5 2.85 4.5 0\n3000 panel 1.0 1.5 2.85 4.5 0\n"
               "3200 panel 2.5 2.5 2.85 4.5 0\n3400 panel 2.5 2.5 3.9 2.85 0\n"
               "9000 panel 2.5 2.5 3.9 2.9 0\n"
               "10000 device 7\n13000 device 0\n20000 end\n");
    const int status = testing::run_process({VELORIN_SIM_PATH, "--data-dir", data.path().string(), "--scenario",
                                             (data.path() / "scenario.txt").string(), "--trace",
                                             (data.path() / "trace.csv").string(), "--check-invariants"},
                                            (data.path() / "errors.txt").string());
    ASSERT_EQ(status, 0) << data.read("errors.txt");
    const auto rows = trace_rows(data.read("trace.csv"));
    ASSERT_FALSE(rows.empty());
    // A missing column or a text that is no number throws and fails the test, so it cannot pass
    // for a zero.
    auto value = [](const std::map<std::string, std::string>& row, const char* name) {
        return std::stod(row.at(name));
    };
    int failed_scans = 0, scans_after = 0;
    double speed_at_failure = 0;
    for (const auto& row : rows) {
        const double t_ms = value(row, "t_ms");
        // Only scans read the panel, so the rows of other handlers are not judged.
        if (row.at("handler") != "scan") continue;
        // The last half second before the failure must show both pedals pressed; without that, the
        // zeros expected during the failure would prove nothing.
        if (t_ms > 9500 && t_ms < 10000) {
            EXPECT_GT(value(row, "accel_pedal"), 0) << t_ms;
            EXPECT_GT(value(row, "brake_pedal"), 0) << t_ms;
            // Overwritten at each scan, so it ends up as the last speed before the device fails.
            speed_at_failure = value(row, "speed_kmh");
        } else if (t_ms >= 10000 && t_ms < 13000) {
            ++failed_scans;
            EXPECT_EQ(value(row, "accel_pedal"), 0) << t_ms;
            EXPECT_EQ(value(row, "brake_pedal"), 0) << t_ms;
            // State 4 is Ready: losing the device must not switch the car off.
            EXPECT_EQ(row.at("ignition_state"), "4") << t_ms;
        } else if (t_ms > 13500) {
            // Rows from 13000 to 13500 are left unjudged, which gives the pedals half a second to
            // be read again.
            ++scans_after;
            EXPECT_GT(value(row, "accel_pedal"), 0) << t_ms;
            EXPECT_GT(value(row, "brake_pedal"), 0) << t_ms;
            EXPECT_EQ(row.at("ignition_state"), "4") << t_ms;
            EXPECT_EQ(row.at("gear"), "D") << t_ms;
        }
    }
    // The car has to be moving when the device fails, and both counts must exceed ten, or the
    // checks inside the loop could have passed on hardly any rows.
    EXPECT_GT(speed_at_failure, 0);
    EXPECT_GT(failed_scans, 10);
    EXPECT_GT(scans_after, 10);
    EXPECT_EQ(rows.back().at("handler"), "event");
    EXPECT_EQ(value(rows.back(), "t_ms"), 20000);
    EXPECT_NE(data.read("NIVELES.txt"), "4400,45,0\r\n") << "the levels of the drive are saved at the end";
}

TEST(VelorinSim, BadCommandLinesAndFilesFailWithAMessage) {
    TempFolder data;
    // No scenario is named, so the program explains its usage and ends with 2.
    EXPECT_EQ(testing::run_process({VELORIN_SIM_PATH, "--data-dir", data.path().string()}, (data.path() / "e").string()), 2);
    EXPECT_NE(data.read("e").find("usage"), std::string::npos);
    EXPECT_EQ(testing::run_process({VELORIN_SIM_PATH, "--data-dir", data.path().string(), "--scenario",
                                    (data.path() / "missing.txt").string(), "--no-trace"},
                                   (data.path() / "e").string()),
              1);
    EXPECT_NE(data.read("e").find("missing.txt"), std::string::npos);
    data.write("scenario.txt", "0 end\n");
    // The folder in this path is never created, so the trace file cannot be opened. The message
    // must give the full path.
    const std::string unwritable = (data.path() / "no_such_folder" / "view.txt").string();
    EXPECT_EQ(testing::run_process({VELORIN_SIM_PATH, "--data-dir", data.path().string(), "--scenario",
                                    (data.path() / "scenario.txt").string(), "--no-trace", "--view-trace", unwritable},
                                   (data.path() / "e").string()),
              1);
    EXPECT_NE(data.read("e").find(unwritable), std::string::npos) << data.read("e");
    // The calibration's reading is volts a panel can give.
    for (const char* volts : {"nan", "inf", "-inf", "1e39", "2,5"}) {
        // The first three are words that C's number parsing accepts though they are no finite
        // voltage. 1e39 is beyond the largest float, about 3.4e38, and "2,5" has a comma where the
        // option takes a point.
        EXPECT_EQ(testing::run_process({VELORIN_SIM_PATH, "--data-dir", data.path().string(), "--scenario",
                                        (data.path() / "scenario.txt").string(), "--no-trace", "--ai7", volts},
                                       (data.path() / "e").string()),
                  2)
            << volts;
        EXPECT_NE(data.read("e").find(std::string("--ai7 takes a number of volts, not '") + volts + "'"),
                  std::string::npos)
            << data.read("e");
    }
}

TEST(VelorinSim, ADataFolderThatCannotServeOrIsInUseEndsTheRunAtStart) {
    TempFolder root;
    const fs::path data = root.path() / "data";
    fs::create_directory(data);
    root.write("data/NIVELES.txt", "4400,45,0\r\n");
    root.write("a-file", "");
    root.write("scenario.txt", "1000 end\n");
    // A replay would put the session's levels into the folder.
    root.write("session.txt", "# velorin session log\n# version 0.1\n# levels 1000,10,0\n# locale es_ES\n# basque 0\n"
                              "# ai7 0\n1000 end\n");
    root.write("data/.NIVELES.txt.0123abcd.tmp", "left by a run cut short");
    // Another copy at work.
    std::optional<FolderLock> held;
    // The test process itself takes the lock, playing the other copy. Each call builds a new lock
    // object, and release() destroys it, which lets the folder go.
    const auto hold = [&] { return held.emplace(data).take() == FolderLock::State::Held; };
    const auto release = [&] { held.reset(); };
    struct Case {
        const char* what;
        fs::path folder;
        bool lock_held;
        std::vector<std::string> extra;
        int status;
        std::string error;  // what standard error must say
        // Being last and with a default, this can be left out of the rows that run a scenario.
        bool replay = false;
    };
    const std::string in_use = "Velorin ya está en marcha con la carpeta de datos " + data.string();
    // The order matters. The leftover temporary file must survive every case run while the folder
    // is locked, --no-lock included, and goes in the first case that finds the folder free. With
    // that one earlier, the check at the end of the loop would fail for the locked cases after it.
    // A folder that does not exist is refused for a scenario, but a replay into one succeeds.
    const Case cases[] = {
        {"a folder that does not exist", root.path() / "gone", false, {}, 1, "gone: no existe."},
        {"a file", root.path() / "a-file", false, {}, 1, "a-file: no es una carpeta."},
        {"a folder in use", data, true, {}, 1, in_use},
        {"a folder in use, with --no-lock", data, true, {"--no-lock"}, 0, ""},
        {"a replay into a folder in use", data, true, {}, 1, in_use, true},
        {"a folder free", data, false, {}, 0, ""},
        {"a replay into a new folder", root.path() / "new", false, {}, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.lock_held) {
            ASSERT_TRUE(hold());
        }
        std::vector<std::string> args{VELORIN_SIM_PATH, "--data-dir", c.folder.string(), "--no-trace"};
        // A replay gets no --locale, since the session log names its own; both kinds of run
        // therefore report in Spanish.
        for (const std::string& arg :
             c.replay ? std::vector<std::string>{"--replay", (root.path() / "session.txt").string()}
                      : std::vector<std::string>{"--scenario", (root.path() / "scenario.txt").string(), "--locale", "es_ES"})
            args.push_back(arg);
        // Read again for each case, because a run that is let through may save levels of its own.
        const std::string levels_before = root.read("data/NIVELES.txt");
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(testing::run_process(args, (root.path() / "e").string()), c.status);
        const std::string errors = root.read("e");
        if (c.error.empty()) {
            // A run that succeeds must leave standard error empty, even with another copy holding
            // the folder.
            EXPECT_EQ(errors, "");
        } else {
            EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        }
        // Released before the next case, which may need the folder free.
        if (c.lock_held) release();
        if (c.lock_held && c.status != 0) {
            EXPECT_EQ(root.read("data/NIVELES.txt"), levels_before) << "a run refused touches nothing";
        }
        // A temporary file left behind goes once the run holds the lock.
        if (c.folder == data) {
            EXPECT_EQ(fs::exists(data / ".NIVELES.txt.0123abcd.tmp"), c.lock_held);
        }
    }
}

// Run as a Spanish user runs it: the C library's locale taken from the
// environment (decimal comma), and no --locale. The exported workbook must
// still hold numbers, with their decimals, that another program can read.
TEST(VelorinSim, UnderACommaLocaleTheExportedWorkbookHoldsNumbersWithTheirDecimals) {
    TempFolder data;
    const fs::path source = fs::path(VELORIN_FIXTURES_DIR) / "sim" / "test_recording";
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), data.path() / entry.path().filename());
    // Process is used here because it takes environment variables, which is how the comma locale
    // reaches the program.
    testing::Process sim({VELORIN_SIM_PATH, "--data-dir", data.path().string(), "--scenario",
                          (data.path() / "scenario.txt").string(), "--no-trace", "--messages",
                          (data.path() / "messages.txt").string()},
                         {"LANG=es_ES.UTF-8", "LC_ALL=es_ES.UTF-8"}, (data.path() / "errors.txt").string());
    // The wait is limited to two minutes, so a program that hangs fails the test instead of
    // blocking it.
    ASSERT_EQ(sim.wait_for(std::chrono::minutes(2)), 0) << data.read("errors.txt");
    // Makes sure that the export took place before the workbook is opened.
    ASSERT_NE(data.read("messages.txt").find("Datos exportados en"), std::string::npos) << data.read("messages.txt");

    auto cells = testing::read_workbook(data.path() / "out.xlsx", data.path());
    ASSERT_FALSE(cells.empty());
    // 20 samples of the battery, MG2 torque, speed, gear and distance.
    EXPECT_EQ(cells["A5"], "s 'Nº muestra'");
    int with_decimals = 0;
    // Rows 6 to 25 are the 20 samples. The five columns listed hold numbers, 100 cells in all,
    // while column E holds the gear as text and is checked apart.
    for (int row = 6; row <= 25; ++row) {
        for (const char column : {'A', 'B', 'C', 'D', 'F'}) {
            const std::string cell = column + std::to_string(row);
            const std::string& value = cells[cell];
            // A cell that was never written comes back empty, so it fails here with its name
            // instead of being passed over.
            ASSERT_TRUE(value.starts_with("n ")) << cell << " is " << value;
            if (value.find('.') != std::string::npos) ++with_decimals;
        }
        EXPECT_EQ(cells['E' + std::to_string(row)], "s 'D'") << row;
    }
    // One column has only 20 cells, so more than 20 values with a point means that at least two
    // columns kept their decimals.
    EXPECT_GT(with_decimals, 20) << "the battery and distance columns keep their decimals";
    // A number written with a comma and cut there would leave the bare whole part, 99.
    EXPECT_NE(cells["B6"], "n 99") << "not cut at the decimal comma";
}

}  // namespace
}  // namespace velorin
