// The route window's title, the chooser and the report name the route the
// table holds, through every way the table changes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/trainer.h"
#include "exercises/exercise_control.h"
#include "routes/loaded_route.h"
#include "routes/route_files.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// Works the trainer through its own controls, so the captions are read as the program leaves them
// after each action. begin() comes first, since it builds the trainer that choose() and
// edit_cell() act on. These helpers return void because the ASSERT macros need that.
struct LoadedRouteNames : testing::TrainerFixture {
    void begin(Regional regional = {"Spanish", ','}) {
        make(std::move(regional));
        for (const char* name : {"Recorrido1.txt", "Recorrido2.txt", "Recorrido3.txt", "Recorrido4.txt",
                                 "Recorrido5.txt", "Recorrido alumno.txt"}) {
            // Copied byte for byte into the test's folder, so that a test can overwrite or save a
            // route without touching the data directory; binary mode keeps the line ends as they
            // are.
            std::ifstream in(fs::path(VELORIN_DATA_DIR) / name, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            folder.write(name, bytes.str());
        }
        start_ready_in_d();
        ASSERT_EQ(t().click("Principal.Command3"), EventResult::Handled);
    }
    // Through the route window's chooser button, as a teacher does.
    void choose(int entry) {
        ASSERT_EQ(t().click("Programar_recorrido.Command1"), EventResult::Handled);
        ASSERT_TRUE(t().seleccion_recorridos.visible);
        // The student route has a label of its own, Label12; another entry takes its number, so
        // choose(3) clicks Label3.
        const std::string label = entry == kStudentRouteChoice ? "Label12" : "Label" + std::to_string(entry);
        ASSERT_EQ(t().click("Seleccion_recorridos." + label), EventResult::Handled);
    }
    void edit_cell(double row, double column, int key) {
        ASSERT_EQ(t().click("Programar_recorrido.Command7"), EventResult::Handled);
        ASSERT_EQ(t().mouse_down("Tabla_recorrido.MSFlexGrid1", row, column), EventResult::Handled);
        ASSERT_EQ(t().key("Tabla_recorrido.MSFlexGrid1", key), EventResult::Handled);
    }
    // Both return references to the live captions, so each call reads the caption as it then
    // stands.
    const std::string& title() { return t().programar_recorrido.caption; }
    const std::string& chooser_title() { return t().seleccion_recorridos.caption; }
};

TEST_F(LoadedRouteNames, TheTitlesFollowTheTableFromFileToEditToSaveToRandom) {
    begin();
    EXPECT_EQ(title(), "Recorrido") << "the random table of the start has no file";
    EXPECT_EQ(chooser_title(), "Recorridos predefinidos");

    choose(3);
    EXPECT_EQ(title(), "Recorrido — Recorrido3.txt (montaña)");
    EXPECT_EQ(chooser_title(), "Recorridos predefinidos — cargado: Recorrido3.txt (montaña)");
    EXPECT_EQ(loaded_route_name(t()), "Recorrido3.txt (montaña)");

    edit_cell(2, 3, '7');
    EXPECT_EQ(title(), "Recorrido — Recorrido3.txt (montaña), modificado");

    ASSERT_EQ(t().click("Tabla_recorrido.ChameleonBtn1"), EventResult::Handled);
    EXPECT_EQ(title(), "Recorrido — Recorrido alumno.txt") << "saved, the table is the student route";
    ASSERT_EQ(t().click("Tabla_recorrido.Command3"), EventResult::Handled);

    // A file that cannot be read leaves the table, and so its name, as it was.
    folder.write("Recorrido2.txt", "0,50,abc,\"\"\r\n");
    // The third field, abc, is no number. The click still counts as handled, so it is the
    // unchanged title that shows the refusal here.
    choose(2);
    EXPECT_EQ(title(), "Recorrido — Recorrido alumno.txt");

    ASSERT_EQ(t().click("Programar_recorrido.Command7"), EventResult::Handled);
    // A new segment count replaces the table with a random one that belongs to no file, so both
    // titles lose the file's name.
    ASSERT_EQ(t().set_text("Tabla_recorrido.N_tramos", "4"), EventResult::Handled);
    EXPECT_EQ(title(), "Recorrido");
    EXPECT_EQ(chooser_title(), "Recorridos predefinidos");
    EXPECT_EQ(loaded_route_name(t()), "recorrido aleatorio");
}

// An exercise's route is named like any other loaded route, whatever the
// table held before: a predefined route with its kind, another file by its name.
TEST_F(LoadedRouteNames, AnExercisesRouteIsTheOneNamed) {
    begin();
    folder.write("Subida del puerto.txt", "6,40,30,\"M\"\r\n");
    struct Case {
        const char* file;
        const char* title;
    };
    // The second case is given with a small r and expected with the capital: a known route is
    // shown in its own spelling. The third is not predefined, so it has a name and no kind.
    for (const Case& c : {Case{"Recorrido5.txt", "Recorrido — Recorrido5.txt (conducción económica)"},
                          Case{"recorrido alumno.txt", "Recorrido — Recorrido alumno.txt"},
                          Case{"Subida del puerto.txt", "Recorrido — Subida del puerto.txt"}}) {
        // Each round first loads route 3 and edits it, so the titles carry another name and the
        // modified mark; the exercise's route has to replace both.
        choose(3);
        edit_cell(2, 3, '7');
        ASSERT_EQ(t().click("Tabla_recorrido.Command3"), EventResult::Handled);
        Exercise exercise;
        exercise.route = c.file;
        ASSERT_FALSE(start_exercise(t(), exercise, "ruta.txt", "Ane")) << c.file;
        EXPECT_EQ(title(), c.title);
        // Skips the leading "Recorrido — " in bytes, not letters: 9 for the word, 1 for the space,
        // 3 for the dash in UTF-8 and 1 for the space make 14. What is left must follow the
        // chooser's own prefix.
        EXPECT_EQ(chooser_title(), std::string("Recorridos predefinidos — cargado: ") + (c.title + 14));
        end_exercise(t(), ExerciseEnding::GivenUp);
    }
    // The last exercise has ended, yet its route is still in the table, and an edit marks it just
    // as it marks one loaded from the chooser.
    edit_cell(1, 3, '7');
    EXPECT_EQ(loaded_route_name(t()), "Subida del puerto.txt, modificado");
}

// The entries say what kind of drive each route is, in the class's language.
TEST_F(LoadedRouteNames, TheChooserEntriesNameTheKindOfDriveInEveryLanguage) {
    struct Case {
        const char* language;
        const char* first;
        const char* fifth;
        const char* loaded_title;
    };
    for (const Case& c : {Case{"Spanish", "Recorrido programado 1 — ciudad", "Recorrido programado 5 — conducción económica",
                               "Recorrido — Recorrido2.txt (autopista)"},
                          Case{"French", "Parcour prédéfini 1 — ville", "Parcour prédéfini 5 — écoconduite",
                               "Parcours — Recorrido2.txt (autoroute)"},
                          Case{"English", "Programmed route 1 — town", "Programmed route 5 — economy driving",
                               "Route — Recorrido2.txt (motorway)"},
                          Case{"Portuguese", "Percurso programado 1 — cidade",
                               "Percurso programado 5 — condução económica", "Percurso — Recorrido2.txt (autoestrada)"}}) {
        SCOPED_TRACE(c.language);
        begin({c.language, ','});
        EXPECT_EQ(t().seleccion_recorridos.Label1.caption, c.first);
        EXPECT_EQ(t().seleccion_recorridos.Label5.caption, c.fifth);
        choose(2);
        // The file name is the same in each language; only the window's word and the kind of drive
        // are translated.
        EXPECT_EQ(title(), c.loaded_title);
    }
}

}  // namespace
}  // namespace velorin
