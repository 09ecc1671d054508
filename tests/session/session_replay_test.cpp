/*
 * Checks that a lesson recorded as text can be read back and played again. The first tests write
 * events and headers as log text, parse them back and compare; the next ones work on the sessions
 * folder, where opening a log also prunes old ones, and on logs that were cut short. The Replay
 * fixture then drives the replaying desktop in process, with a scripted desktop recording the
 * requests. The SimReplay fixture runs the simulator as a child process on a whole log and judges
 * it by its exit status and the files it leaves. Each test works in temporary folders of its own,
 * so only runs within one test share files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/scripted_desktop.h"
#include "files/utf8_path.h"
#include "session/replay_desktop.h"
#include "session/scenario.h"
#include "session/session_log.h"
#include "support/run_process.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using Verb = ScenarioEvent::Verb;

// Whatever the windows log must read back as the same event.
TEST(SessionLogLines, EveryEventReadsBackAsItWasWritten) {
    // The samples hold what a line format could easily lose: a comma and spaces inside a text, an
    // empty text, a path with spaces, a negative number, fractions, and two events at the same
    // millisecond. The leading 0 of each event is not compared below.
    const ScenarioEvent events[] = {
        {0, 200, Verb::Panel, {}, {}, {2.5, 1.0, 3.0149998664855957, 4.5, 10}},
        {0, 201, Verb::Click, "Principal.Finalizar", {}, {}},
        {0, 202, Verb::Scroll, "Principal.Bateria_inicio", {}, {-50}},
        {0, 203, Verb::Text, "Ensayo.Duracion_muestreo", "12,5 s", {}},
        {0, 204, Verb::Text, "Ensayo.Duracion_muestreo", "", {}},
        {0, 205, Verb::Check, "Ensayo.Velocidad", {}, {1}},
        {0, 206, Verb::Key, "Tabla_recorrido.MSFlexGrid1", {}, {52}},
        {0, 207, Verb::Mouse, "grafico.Pict1", {}, {2700.25, 0.1}},
        {0, 207, Verb::Select, "Tabla_recorrido.MSFlexGrid1", {}, {3, 4}},
        {0, 208, Verb::Close, "grafico", {}, {}},
        {0, 209, Verb::Dialog, "/home/ana/Mis ensayos/prueba 1.xlsx", {}, {}},
        {0, 210, Verb::Dialog, "cancel", {}, {}},
        {0, 211, Verb::Answer, "Yes", {}, {}},
        {0, 212, Verb::Device, {}, {}, {2}},
    };
    std::string text;
    for (const auto& e : events) text += scenario_line(e) + "\n";
    // The closing line parses as an event too, hence the one extra event in the count below.
    text += "300 end\n";
    const auto read = parse_scenario(text);
    // This has to stop the test on a mismatch, since the loop indexes what was read by the
    // positions of what was written.
    ASSERT_EQ(read.size(), std::size(events) + 1);
    for (size_t i = 0; i < std::size(events); ++i) {
        SCOPED_TRACE(scenario_line(events[i]));
        EXPECT_EQ(read[i].t_ms, events[i].t_ms);
        EXPECT_EQ(read[i].verb, events[i].verb);
        EXPECT_EQ(read[i].target, events[i].target);
        EXPECT_EQ(read[i].text, events[i].text);
        // A fatal check again: the inner loop runs over the numbers read and uses the same index
        // on the numbers written.
        ASSERT_EQ(read[i].numbers.size(), events[i].numbers.size());
        for (size_t n = 0; n < read[i].numbers.size(); ++n) {
            // Panel volts are floats: what the runner feeds is the float read.
            if (events[i].verb == Verb::Panel)
                EXPECT_EQ(static_cast<float>(read[i].numbers[n]), static_cast<float>(events[i].numbers[n]));
            else
                EXPECT_EQ(read[i].numbers[n], events[i].numbers[n]);
        }
    }
}

TEST(SessionLogHeader, ReadsBackAndNamesWhatIsMissing) {
    // 0.125 is an exact binary fraction, so the volts can be compared without a tolerance. The
    // route seed is not given here and reads back as 1 further down.
    SessionHeader h{"0.1", "4400,45,0", "fr_FR", true, 0.125f, LocalTime{2026, 3, 2, 10, 15, 7, 45}};
    const SessionHeader back = parse_session_header(session_header_text(h) + "0 end\n");
    ASSERT_TRUE(back.start);
    // The file name stops at whole seconds, so the 45 milliseconds have to come back through the
    // header's start line and are checked apart.
    EXPECT_EQ(session_log_file_name(*back.start), "2026-03-02_10-15-07.txt");
    EXPECT_EQ(back.start->millisecond, 45) << session_header_text(h);
    EXPECT_EQ(back.version, "0.1");
    EXPECT_EQ(back.levels_line, std::optional<std::string>("4400,45,0"));
    EXPECT_EQ(back.locale, "fr_FR");
    EXPECT_TRUE(back.basque_marker);
    EXPECT_EQ(back.ai7_volts, 0.125f);
    EXPECT_EQ(back.route_seed, 1u);
    // Above 2147483647 but within 32 unsigned bits: a seed read as a signed 32-bit number would
    // not survive.
    h.route_seed = 4000000000u;
    EXPECT_EQ(parse_session_header(session_header_text(h)).route_seed, 4000000000u);
    // A session without a levels line still gives a header that parses, with the value left empty.
    // That differs from a log that says nothing at all about levels, which is refused in the cases
    // below.
    h.levels_line.reset();
    EXPECT_FALSE(parse_session_header(session_header_text(h)).levels_line);

    struct Case {
        std::string text, reason;
    };
    const std::string first = "# velorin session log\n";
    for (const Case& c : {Case{"0 end\n", "line 1: not a session log"},
                          Case{first + "# levels 1,2,0\n# locale es_ES\n# basque 0\n", "no ai7 line"},
                          Case{first + "# levels 1,2,0\n# locale es_ES\n# basque 2\n# ai7 0\n", "line 4: basque"},
                          Case{first + "# levels 1,2,0\n# locale es_ES\n# basque 0\n# ai7 x\n", "line 5: bad ai7"},
                          Case{first + "# levels 1,2,0\n# locale es_ES\n# basque 0\n# ai7 nan\n", "line 5: bad ai7"},
                          Case{first + "# levels 1,2,0\n# locale es_ES\n# basque 0\n# ai7 -inf\n", "line 5: bad ai7"},
                          Case{first + "# locale es_ES\n# basque 0\n# ai7 0\n0 end\n", "no levels line"},
                          Case{first + "# start 2026-03-02 10h15\n", "line 2: bad start time"},
                          Case{first + "# start 2026-03-02 10:15:07.5\n", "line 2: bad start time"},
                          Case{first + "# start 2026-03-02 10:15:07 \n", "line 2: bad start time"},
                          Case{first + "# route-seed -3\n", "line 2: bad route seed"}}) {
        // A header that parses is recorded as a failure without ending the loop, so the remaining
        // cases still run. Only part of the message is compared.
        try {
            parse_session_header(c.text);
            ADD_FAILURE() << c.text << " was taken";
        } catch (const ScenarioError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// The replay's clock runs from the log's start to the millisecond, so a test
// set up 0.4 s into a session begun at 10:15:07.700 is dated 10:15:08 as in
// the lesson; a log of an earlier version, in whole seconds, still replays.
TEST(SessionLogHeader, TheStartKeepsItsMillisecondsAndTheReplaysClockCountsFromThem) {
    // The start line is added after the others in each case, so the header must be accepted with
    // its start in last place.
    const std::string first = "# velorin session log\n# levels 1,2,0\n# locale es_ES\n# basque 0\n# ai7 0\n";
    struct Case {
        const char* start;
        int64_t now_ms;
        int second, millisecond;
    };
    // 7.700 s plus 400 ms is 8.100, which carries into the seconds, while plus 299 ms is 7.999,
    // which just does not. A start without a fraction counts from .000, and one millisecond after
    // 23:59:59.999 both seconds and milliseconds are back at 0.
    for (const Case& c : {Case{"2026-03-02 10:15:07.700", 400, 8, 100}, Case{"2026-03-02 10:15:07.700", 299, 7, 999},
                          Case{"2026-03-02 10:15:07", 400, 7, 400}, Case{"2026-03-02 23:59:59.999", 1, 0, 0}}) {
        SCOPED_TRACE(c.start);
        const SessionHeader h = parse_session_header(first + "# start " + c.start + "\n0 end\n");
        ASSERT_TRUE(h.start);
        ScriptedDesktop desktop;
        desktop.start_time = *h.start;
        // The clock is asked for elapsed milliseconds and adds them to the start time. The capture
        // by reference holds because the desktop lives no longer than this round of the loop.
        desktop.now_ms = [&] { return c.now_ms; };
        const LocalTime now = desktop.local_time();
        EXPECT_EQ(now.second, c.second);
        EXPECT_EQ(now.millisecond, c.millisecond);
    }
}

TEST(SessionLogs, TheFolderKeepsTheNewestThirtyWithinAHundredMegabytes) {
    TempFolder data;
    const fs::path sessions = data.path() / kSessionsFolderName;
    fs::create_directories(sessions);
    // The logs are written in date order, so the order of their names and the order of writing do
    // not contradict each other here; the rotation test below sets them against each other.
    for (int day = 1; day <= 31; ++day) {
        const std::string name = session_log_file_name({2026, 1, day, 9, 0, 0});
        std::ofstream(sessions / name) << "# velorin session log\n";
    }
    std::ofstream(sessions / "notes.txt") << "the teacher's own file\n";
    // A folder whose name begins like the log of 2 January: that log is pruned below and the
    // folder has to stay.
    fs::create_directory(sessions / "2026-01-02_09-00-00-replay");

    SessionLogFile log;
    // A false result means the log was opened. With the new one there are 32 logs, so those of 1
    // and 2 January go and 30 remain.
    ASSERT_FALSE(log.open_in(data.path(), {2026, 2, 1, 9, 0, 0}, {"0.1", "4400,45,0", "es_ES", false, 0, {}}));
    EXPECT_EQ(log.path().filename(), "2026-02-01_09-00-00.txt");
    EXPECT_FALSE(fs::exists(sessions / "2026-01-01_09-00-00.txt"));
    EXPECT_FALSE(fs::exists(sessions / "2026-01-02_09-00-00.txt"));
    EXPECT_TRUE(fs::exists(sessions / "2026-01-03_09-00-00.txt"));
    EXPECT_TRUE(fs::exists(sessions / "notes.txt")) << "only logs are pruned";
    EXPECT_TRUE(fs::exists(sessions / "2026-01-02_09-00-00-replay"));

    // A session begun within the same second gets a name of its own (and the
    // 30 kept now start on 4 January).
    SessionLogFile again;
    ASSERT_FALSE(again.open_in(data.path(), {2026, 2, 1, 9, 0, 0}, {"0.1", "4400,45,0", "es_ES", false, 0, {}}));
    EXPECT_EQ(again.path().filename(), "2026-02-01_09-00-00_2.txt");

    // Big logs give way to the newest ones, within the size limit.
    const auto big = static_cast<std::uintmax_t>(40) * 1024 * 1024;
    // Three logs of 40 MiB make 120 MiB, over the limit, while two make 80 MiB, so only the oldest
    // of the three goes and the small logs still fit beside the others. Growing a file leaves its
    // first line as it was, which matters because a log is known by that line too.
    for (int day : {4, 5, 6}) fs::resize_file(sessions / session_log_file_name({2026, 1, day, 9, 0, 0}), big);
    prune_session_logs(sessions);
    EXPECT_TRUE(fs::exists(sessions / "2026-01-06_09-00-00.txt"));
    EXPECT_TRUE(fs::exists(sessions / "2026-01-05_09-00-00.txt"));
    EXPECT_FALSE(fs::exists(sessions / "2026-01-04_09-00-00.txt"));
    EXPECT_TRUE(fs::exists(sessions / "2026-01-07_09-00-00.txt"));
}

// Rotation goes by the time each log was written, and only over the logs the
// program wrote: a far-future name, logs from a clock that ran ahead and a
// teacher's own files named like logs cost no real lesson.
TEST(SessionLogs, RotationKeepsTheNewestWrittenAndOnlyTheProgramsOwnLogs) {
    TempFolder data;
    const fs::path sessions = data.path() / kSessionsFolderName;
    fs::create_directories(sessions);
    const auto now = fs::file_time_type::clock::now();
    // The first line can be replaced so that a file can bear a log's name without being one.
    auto write_log = [&](const std::string& name, fs::file_time_type written, const std::string& first_line =
                                                                                   "# velorin session log") {
        // The stream is a temporary, closed at the end of this statement. The write time must be
        // set after that, or the data flushed on closing would date the file anew.
        std::ofstream(sessions / name, std::ios::binary) << first_line << "\n# version 0.1\n";
        fs::last_write_time(sessions / name, written);
    };
    using days = std::chrono::hours;  // a day is 24 of them
    // Thirty real lessons of the last thirty days, newest first.
    std::vector<std::string> lessons;
    // Day 1 gives the lesson of 30 March and day 30 that of 1 March, so a higher index in the list
    // means an older write time.
    for (int day = 1; day <= 30; ++day) {
        lessons.push_back(session_log_file_name({2026, 3, 31 - day, 9, 0, 0}));
        write_log(lessons.back(), now - days(24 * day));
    }
    write_log("9999-12-31_23-59-59.txt", now - days(24 * 40));  // the oldest written, whatever its name
    std::vector<std::string> ahead;  // thirty sessions of a PC whose clock ran a year ahead
    for (int day = 1; day <= 30; ++day) {
        ahead.push_back(session_log_file_name({2027, 4, day, 9, 0, 0}));
        // The last term adds hours, not days, so these logs are dated one hour apart, all over a
        // year in the future. They are expected to go: a write time ahead of the clock must not
        // push out real lessons.
        write_log(ahead.back(), now + days(24 * 365) + days(day));
    }
    // Three near misses, each written 90 days ago so that it would be among the first to go if it
    // counted: a name with words after the time, a right name over another first line, and a
    // suffix that is not a number like the _2 of a second session.
    write_log("2026-02-02_10-00-00 notas.txt", now - days(24 * 90), "# velorin session log");
    write_log("2026-02-03_10-00-00.txt", now - days(24 * 90), "Notas de la clase");
    write_log("2026-02-04_10-00-00_x.txt", now - days(24 * 90));
    std::error_code no_links;  // Windows may not make one
    // The link points to a lesson that is kept and begins as a log does, so only its being a link
    // sets it apart. The error code keeps a refusal from throwing, and the check below is then
    // skipped.
    fs::create_symlink(sessions / lessons[0], sessions / "2026-02-05_10-00-00.txt", no_links);

    SessionLogFile log;
    ASSERT_FALSE(log.open_in(data.path(), {2026, 3, 31, 9, 0, 0}, {"0.1", "4400,45,0", "es_ES", false, 0, {}}));
    EXPECT_TRUE(fs::exists(log.path()));
    // Thirty lessons and the new log make 31, one too many, so the last of the list, 1 March,
    // goes.
    for (size_t i = 0; i < lessons.size(); ++i)
        EXPECT_EQ(fs::exists(sessions / lessons[i]), i < 29) << lessons[i] << ": the newest 29 beside the new one";
    for (const std::string& name : ahead) EXPECT_FALSE(fs::exists(sessions / name)) << name;
    EXPECT_FALSE(fs::exists(sessions / "9999-12-31_23-59-59.txt"));
    for (const char* own : {"2026-02-02_10-00-00 notas.txt", "2026-02-03_10-00-00.txt", "2026-02-04_10-00-00_x.txt"})
        EXPECT_TRUE(fs::exists(sessions / own)) << own << " is not a log";
    if (!no_links) {
        EXPECT_TRUE(fs::is_symlink(sessions / "2026-02-05_10-00-00.txt")) << "a link is not a log";
    }

    // The current session's log stays even when it is the oldest written
    // and thirty newer ones are there.
    fs::last_write_time(log.path(), now - days(24 * 400));
    // This brings the folder to 31 logs again: 29 lessons, the current one and this. One has to
    // go, and by write time it would be the current one, were it not passed to the pruning as the
    // log to keep.
    write_log(session_log_file_name({2026, 4, 1, 9, 0, 0}), now);
    prune_session_logs(sessions, log.path());
    EXPECT_TRUE(fs::exists(log.path()));
}

// A power cut leaves a log whose last line is cut, or NUL bytes after the
// last one written: it is read up to its last whole line, and says which
// line was left out.
TEST(SessionLogs, APowerCutLeavesALogThatIsReadUpToItsLastWholeLine) {
    const std::string head = "# velorin session log\n0 panel 0 0 0 0 0\n";
    // Built by count, since a NUL in a plain literal would end the string there when it is
    // converted.
    const std::string nuls(4096, '\0');
    struct Case {
        std::string log, whole;
        int cut_line;
    };
    for (const Case& c : {Case{head + "700 click Principal.Command4\n", head + "700 click Principal.Command4\n", 0},
                          Case{head + "700 click Princ", head, 3},
                          Case{head + "700 click Principal.Command4\n" + nuls, head + "700 click Principal.Command4\n", 4},
                          Case{head + "700 cli" + nuls, head, 3},
                          Case{nuls, "", 1}}) {
        const LogWholeLines whole = log_whole_lines(c.log);
        EXPECT_EQ(whole.text, c.whole) << c.cut_line;
        EXPECT_EQ(whole.cut_line, c.cut_line) << c.whole;
    }
}

// A session cut short by a crash still replays, up to its last line.
TEST(SessionLogs, ALogWithoutItsEndLineEndsAtItsLastLine) {
    // The added end takes the time of the last event, 700. A log that already has its end line
    // comes back unchanged.
    EXPECT_EQ(log_with_end_line("# h\n0 panel 0 0 0 0 0\n700 click Principal.Command4\n"),
              "# h\n0 panel 0 0 0 0 0\n700 click Principal.Command4\n700 end\n");
    EXPECT_EQ(log_with_end_line("# h\n5 end\n"), "# h\n5 end\n");
}

// The desktop is built from the two members above it, and members are initialised in the order
// they are declared, so it has to stay below them.
struct Replay : ::testing::Test {
    TempFolder folder;
    ScriptedDesktop records;
    ReplayDesktop desktop{records, folder.path()};
    std::vector<std::string> events;

    // Opens a message whose callback notes the name and the answer, so the events list shows both
    // which message was answered and in what order.
    void ask(const std::string& name) {
        desktop.message("t", name, MessageButtons::YesNo, MessageIcon::None,
                        [this, name](Answer a) { events.push_back(name + " " + answer_name(a)); });
    }
    // As with messages, the callback notes the outcome, and a dialog closed without a path is
    // noted as "cancel".
    void save(const std::string& name) {
        desktop.save_file_dialog(name, {}, "", [this, name](std::optional<std::string> p) {
            events.push_back(name + " " + p.value_or("cancel"));
        });
    }
};

// The message stood open while the session went on; its answer came later.
TEST_F(Replay, AMessageWaitsForItsAnswerAndTheNewestIsAnsweredFirst) {
    ask("first");
    ask("second");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(desktop.waiting(), 2U);
    desktop.answer(Answer::No);
    desktop.answer(Answer::Yes);
    EXPECT_EQ(events, (std::vector<std::string>{"second No", "first Yes"}));
    ASSERT_EQ(records.requests.size(), 2U);
    // A request is recorded once its answer is known, with that answer as the last field, so the
    // message asked second comes first here.
    EXPECT_EQ(records.requests[0].fields, (std::vector<std::string>{"t", "second", "No"}));
}

TEST_F(Replay, ASavedFileGoesIntoTheReplayFolderUnderItsOwnName) {
    save("export");
    // Only the file name is kept from the recorded path, so a replay writes nothing into the
    // user's own folders. The Windows path below must be split at its backslashes on every
    // platform.
    desktop.choose("/home/ana/Documentos/clase 3.xlsx");
    save("on Windows");
    desktop.choose("C:\\Users\\Begoña\\Mis documentos\\ensayo 1.xlsx");
    save("again");
    desktop.choose(std::nullopt);
    EXPECT_EQ(events, (std::vector<std::string>{"export " + utf8_of(folder.path() / "clase 3.xlsx"),
                                                "on Windows " + utf8_of(folder.path() / "ensayo 1.xlsx"),
                                                "again cancel"}));
    // An open dialog reads where the session read.
    desktop.open_file_dialog("open", {}, "", [this](std::optional<std::string> p) { events.push_back(*p); });
    // Unlike a save, the path comes back whole and is not moved into the replay folder.
    desktop.choose("/home/ana/ruta.txt");
    EXPECT_EQ(events.back(), "/home/ana/ruta.txt");
}

// Runs the real simulator on a log given as text. A second run in the same test finds the output
// folder as the first one left it.
struct SimReplay : ::testing::Test {
    TempFolder data;
    // Writes the log, starts the simulator with its data folder, trace and messages all inside the
    // temporary folder, and returns the exit status. Extra arguments go last; the error output is
    // kept in errors.txt for the checks.
    int run(const std::string& log, std::vector<std::string> extra = {}) {
        data.write("session.txt", log);
        std::vector<std::string> args{VELORIN_SIM_PATH, "--replay", (data.path() / "session.txt").string(),
                                      "--data-dir", (data.path() / "out").string(), "--trace",
                                      (data.path() / "trace.csv").string(), "--messages",
                                      (data.path() / "messages.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return testing::run_process(args, (data.path() / "errors.txt").string());
    }
};

TEST_F(SimReplay, TheHeaderGivesTheLevelsTheLanguageAndTheZeroReading) {
    // A session in French with half a battery; its levels file was saved at
    // the end, 1 s in; the calibration read 0.4 V.
    ASSERT_EQ(run("# velorin session log\n# version 0.1\n# levels 2200,20,0\n# locale fr_FR\n# basque 0\n"
                  "# ai7 0.4\n0 panel 2.5 2.5 2.85 2.85 0\n1000 click Principal.Finalizar\n1000 end\n"),
              0)
        << data.read("errors.txt");
    // The log's levels line ends in 0, yet the file ends in 1: the language comes from the locale
    // line.
    EXPECT_EQ(data.read("out/NIVELES.txt"), "2200,20,1\r\n") << "French is language 1";
    const std::string trace = data.read("trace.csv");
    // The line break in the search ties the 0 to the start of a row; without it a row at 1000 ms
    // would match as well.
    const size_t row = trace.find("\n0,event,");
    ASSERT_NE(row, std::string::npos);
    // 0.4 / 4 is 0.1, and 2.508 - 0.1 is 2.408, which a float printed to nine digits shows as
    // 2.40799999.
    EXPECT_NE(trace.find(",2.40799999,", row), std::string::npos) << "2.508 - 0.4 / 4 as the analog zero";
}

TEST_F(SimReplay, ABasqueSessionReplaysInBasqueAndAMissingLevelsFileIsSaidAgain) {
    ASSERT_EQ(run("# velorin session log\n# version 0.1\n# levels-file missing\n# locale es_ES\n# basque 1\n"
                  "# ai7 0\n300 answer OK\n600 end\n"),
              0)
        << data.read("errors.txt");
    EXPECT_TRUE(fs::exists(data.path() / "out" / "euskara.txt"));
    // The locale is Spanish, but the Basque marker decides and the language is written as 2.
    EXPECT_EQ(data.read("out/NIVELES.txt"), "4400,45,2\r\n");
    // The twelve characters are the time, a tab, the word and a tab. The time is that of the
    // answer line at 300.
    EXPECT_EQ(data.read("messages.txt").substr(0, 12), "300\tmessage\t") << "answered when the user did";
}

TEST_F(SimReplay, ALogCutByAPowerCutPlaysUpToItsLastWholeLine) {
    ASSERT_EQ(run("# velorin session log\n# version 0.1\n# levels 2200,20,0\n# locale es_ES\n# basque 0\n# ai7 0\n"
                  "0 panel 2.5 2.5 2.85 2.85 0\n1000 click Principal.Finalizar\n1500 click Princ" +
                  std::string(512, '\0')),
              0)
        << data.read("errors.txt");
    EXPECT_EQ(data.read("out/NIVELES.txt"), "2200,20,0\r\n") << "the lesson's last whole line ran";
    // The cut is reported on the error output although the exit status is 0.
    EXPECT_NE(data.read("errors.txt").find("session.txt: line 9 is cut off; replaying up to line 8"), std::string::npos)
        << data.read("errors.txt");
}

TEST_F(SimReplay, BadUsesAreRefusedWithTheirReason) {
    struct Case {
        std::string log;
        std::vector<std::string> extra;
        int status;
        std::string reason;
    };
    const std::string header = "# velorin session log\n# levels 4400,45,0\n# locale es_ES\n# basque 0\n# ai7 0\n";
    // The locale comes from the log, so giving one on the command line is refused. The last two
    // cases have a good header and fail on an event: one closes a control that is not a window,
    // the other a window that does not exist.
    for (const Case& c : {Case{header + "0 end\n", {"--locale", "en_GB"}, 2, "takes the locale"},
                          Case{"0 end\n", {}, 2, "session.txt: line 1: not a session log"},
                          Case{header + "0 close Principal.Command4\n0 end\n", {}, 2, "close takes a window"},
                          Case{header + "0 close Nowhere\n0 end\n", {}, 2, "no window 'Nowhere'"}}) {
        EXPECT_EQ(run(c.log, c.extra), c.status) << c.log;
        const std::string errors = data.read("errors.txt");
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
    }
    // The session ran without the Basque marker: one in the folder is not removed.
    data.write("out/euskara.txt", "");
    // The status is 1 here, not the 2 of a bad command line or log: the log is sound, but the
    // state of the data folder contradicts its "basque 0".
    EXPECT_EQ(run(header + "0 end\n"), 1);
    EXPECT_NE(data.read("errors.txt").find("euskara.txt is there"), std::string::npos);
    EXPECT_TRUE(fs::exists(data.path() / "out" / "euskara.txt"));
}

}  // namespace
}  // namespace velorin
