// The exercise window and the class's results through the Trainer's events,
// as the program and a session log reach them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "exercises/exercise_control.h"
#include "exercises/exercise_results.h"
#include "support/read_workbook.h"
#include "support/trainer_fixture.h"
#include "texts/messages.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// Drives the exercise window by the names of its controls and checks three things: the captions a
// student sees, the results file in the data folder, and the table and workbook made from that
// file. Exercise files go into the folder first, then the car is brought to Ready. A pedal voltage
// and a simulated clock move the car, and the goals are judged from that motion. The two goals of
// this exercise are set apart on purpose, so that a short drive meets 20 km/h and leaves 150 km/h
// open.
constexpr const char* kDrive =
    "title: Conducir\n"
    "title.en: Drive\n"
    "text: Pise el acelerador.\n"
    "goal: speed_kmh >= 20\n"
    "goal_text: Llegue a 20 km/h\n"
    "goal: speed_kmh >= 150 for 1 s\n"
    "goal_text: Aguante 150 km/h\n";

// The a_ and b_ prefixes fix the order of the list, which the tests rely on when they expect "1 de
// 2" for the good file and "2 de 2" for the faulty one.
struct ExerciseWindow : testing::TrainerFixture {
    void SetUp() override {
        TrainerFixture::SetUp();
        fs::create_directory(folder.path() / kExerciseFolderName);
        write_exercise("a_drive.txt", kDrive);
        // The fault sits on the third line: its goal differs from those of kDrive in both the
        // quantity's name and the comparison. The faulty-file test expects that line number in the
        // notice.
        write_exercise("b_faulty.txt", "title: T\ntext: I\ngoal: speed > 3\ngoal_text: g\n");
        start_ready_in_d();
    }
    // Opening the stream truncates, so a test can call this again to replace an exercise. The
    // temporary stream closes at the end of the statement, which puts the text on disk before the
    // next step reads it.
    void write_exercise(const std::string& name, const std::string& text) {
        std::ofstream(folder.path() / kExerciseFolderName / name, std::ios::binary) << text;
    }
    ui::Ejercicio& w() { return t().ejercicio; }
    std::string results() { return testing::read_whole_file(folder.path() / kExerciseResultsFileName); }
};

TEST_F(ExerciseWindow, TicksTheGoalsLiveAndRecordsTheResult) {
    ASSERT_EQ(t().click("Principal.Ejercicios"), EventResult::Handled);
    ASSERT_TRUE(w().visible);
    EXPECT_EQ(w().Titulo.caption, "Conducir (1 de 2)");
    EXPECT_EQ(w().Instrucciones[0].caption, "Pise el acelerador.");
    EXPECT_EQ(w().Objetivo[1].caption, "Aguante 150 km/h");
    // The exercise has two goals, so the third slot must be blank.
    EXPECT_EQ(w().Objetivo[2].caption, "");

    // Without a name nothing starts.
    t().click("Ejercicio.Comenzar");
    EXPECT_FALSE(t().exercise_run.running);
    EXPECT_EQ(w().Aviso[0].caption, message_text("exercise_name_needed", 0));

    // The padding must be gone from the saved row, where the name is looked for directly between
    // two commas.
    t().set_text("Ejercicio.Alumno", "  Ane  ");
    t().click("Ejercicio.Comenzar");
    ASSERT_TRUE(t().exercise_run.running);
    EXPECT_FALSE(w().Anterior.enabled);
    EXPECT_TRUE(w().Abandonar.enabled);

    device.inputs.volts[2] = 3.6f;  // the accelerator
    // Three simulated seconds are enough to pass 20 km/h but not to hold 150 km/h for one second.
    clock->run_until(clock->now_ms() + 3000);
    EXPECT_EQ(w().Marca[0].caption, "\u2714");
    EXPECT_NE(w().Cifra[0].caption.find(" km/h"), std::string::npos);
    EXPECT_EQ(w().Marca[1].caption, "\u25CB");  // still to come
    EXPECT_NE(w().Tiempo.caption.find("Ane"), std::string::npos);
    EXPECT_NE(w().Tiempo.caption.find(","), std::string::npos) << "the time in the regional notation";

    t().click("Ejercicio.Abandonar");
    EXPECT_FALSE(t().exercise_run.running);
    // Giving up turns a goal still open into a missed one, while the goal already met keeps its
    // tick.
    EXPECT_EQ(w().Marca[1].caption, "\u2718");
    EXPECT_EQ(w().Aviso[0].caption.rfind("Ejercicio abandonado: 1 de 2", 0), 0u) << w().Aviso[0].caption;
    // The file keeps fixed English codes and a decimal point. The table below turns given_up into
    // "abandonado" and met into "cumplido", and writes decimals with a comma.
    EXPECT_NE(results().find(",Ane,a_drive.txt,Conducir,given_up,met,"), std::string::npos) << results();
    EXPECT_NE(results().find(",missed,0.0,"), std::string::npos) << results();

    // The class's table shows it in the class's words.
    t().click("Ejercicio.Resultados");
    const ui::Grid& table = t().resultados_ejercicios.Tabla;
    // Row 0 holds the headings, so one recorded result makes two rows.
    ASSERT_EQ(table.rows, 2);
    EXPECT_EQ(table.cell(0, 1), "Alumno");
    EXPECT_EQ(table.cell(1, 1), "Ane");
    EXPECT_EQ(table.cell(1, 4), "abandonado");
    EXPECT_EQ(table.cell(1, 5), "cumplido");
    EXPECT_NE(table.cell(1, 6).find(','), std::string::npos) << table.cell(1, 6);
    ASSERT_TRUE(t().resultados_ejercicios.Exportar.enabled);

    // Exported as the table shows it, the figures as numbers.
    const fs::path workbook = folder.path() / "clase.xlsx";
    // Both replies are queued before the click, because the export uses them while the click is
    // being handled.
    desktop.dialog_results = {workbook.string()};
    desktop.answers = {Answer::Ok};
    t().click("Resultados_ejercicios.Exportar");
    auto cells = testing::read_workbook(workbook, folder.path());
    // Column letters follow the table's columns from A for 0, so G2 is cell(1, 6). The prefix
    // tells a text cell (s) from a number (n).
    EXPECT_EQ(cells["B1"], "s 'Alumno'");
    EXPECT_EQ(cells["B2"], "s 'Ane'");
    EXPECT_EQ(cells["F2"], "s 'cumplido'");
    EXPECT_EQ(cells["G2"].rfind("n ", 0), 0u) << cells["G2"];
    EXPECT_EQ(cells["I2"], "n 0");
}

// An exercise started without the window (velorin-sim's --exercise) or
// with it closed: opening it shows how far the student got.
TEST_F(ExerciseWindow, OpenedLaterTheWindowShowsTheProgressSoFar) {
    // A false return means the exercise started; start_exercise reports a refusal by a true one.
    ASSERT_FALSE(start_exercise(t(), parse_exercise(kDrive).exercise, "a_drive.txt", "Ane"));
    device.inputs.volts[2] = 3.6f;
    clock->run_until(clock->now_ms() + 3000);
    EXPECT_FALSE(w().visible);
    t().click("Principal.Ejercicios");
    // No "(1 de 2)" here, since the exercise was not picked from the window's list.
    EXPECT_EQ(w().Titulo.caption, "Conducir");
    EXPECT_EQ(w().Marca[0].caption, "\u2714");
    EXPECT_NE(w().Tiempo.caption.find("Ane"), std::string::npos);
    EXPECT_FALSE(w().Comenzar.enabled);
}

TEST_F(ExerciseWindow, AFaultyFileIsShownWithItsReasonAndCannotStart) {
    t().click("Principal.Ejercicios");
    t().click("Ejercicio.Siguiente");
    EXPECT_EQ(w().Titulo.caption, "b_faulty.txt (2 de 2)");
    std::string notice;
    // The notice can run over several labels, so they are joined with spaces to find a phrase that
    // is split between two.
    for (size_t i = 0; i < w().Aviso.size(); ++i) notice += w().Aviso[i].caption + " ";
    EXPECT_NE(notice.find("en la línea 3"), std::string::npos) << notice;
    EXPECT_FALSE(w().Comenzar.enabled);
    t().click("Ejercicio.Siguiente");  // round to the first
    EXPECT_EQ(w().Titulo.caption, "Conducir (1 de 2)");
    EXPECT_TRUE(w().Comenzar.enabled);
}

TEST_F(ExerciseWindow, StartingLevelsNeedTheCarOffAndTheProgramsEndFinishesTheExercise) {
    // Rewritten after SetUp but before the window opens, so the window meets the version with a
    // starting battery level.
    write_exercise("a_drive.txt", std::string(kDrive) + "battery: 40\n");
    t().click("Principal.Ejercicios");
    t().set_text("Ejercicio.Alumno", "Ane");
    t().click("Ejercicio.Comenzar");
    EXPECT_FALSE(t().exercise_run.running);  // the car is at Ready
    EXPECT_EQ(w().Aviso[0].caption.rfind("Este ejercicio fija la batería", 0), 0u) << w().Aviso[0].caption;

    t().click("Principal.Finalizar");
    EXPECT_EQ(results(), "");  // nothing was started, nothing is recorded
}

TEST_F(ExerciseWindow, AResultThatCannotBeSavedIsReportedAndTheEarlierOnesStay) {
    const std::string earlier = exercise_results_header() + "2026-01-01 09:00:00,Iker,x.txt,X,finished,met,1\r\n";
    folder.write(kExerciseResultsFileName, earlier);
    // Replaces all the permissions, leaving no write bit, so that saving the result fails.
    fs::permissions(folder.path() / kExerciseResultsFileName, fs::perms::owner_read | fs::perms::group_read);
    const ParsedExercise parsed = parse_exercise(kDrive);
    ASSERT_FALSE(start_exercise(t(), parsed.exercise, "a_drive.txt", "Ane"));
    end_exercise(t(), ExerciseEnding::Finished);
    ASSERT_FALSE(desktop.requests.empty());
    const auto& shown = desktop.requests.back();
    EXPECT_EQ(shown.kind, "message");
    EXPECT_NE(shown.fields.at(1).find(kExerciseResultsFileName), std::string::npos) << shown.fields.at(1);
    EXPECT_EQ(results(), earlier);

    fs::permissions(folder.path() / kExerciseResultsFileName, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_FALSE(start_exercise(t(), parsed.exercise, "a_drive.txt", "Ane"));
    end_exercise(t(), ExerciseEnding::Finished);
    // Finding the old text at position 0 proves that the earlier bytes are unchanged and that the
    // new row comes after them.
    EXPECT_EQ(results().rfind(earlier, 0), 0u);
    EXPECT_NE(results().find(",Ane,a_drive.txt,"), std::string::npos);
}

}  // namespace
}  // namespace velorin
