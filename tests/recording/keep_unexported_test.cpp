#include <gtest/gtest.h>

#include <filesystem>

#include "recording/keep_unexported.h"
#include "recording/recording_fixture.h"
#include "support/read_workbook.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using UnexportedTest = testing::RecordingFixture;

fs::path sessions(const testing::TempFolder& folder) { return folder.path() / "sessions"; }

// A recorded test nobody exported outlives the program: Finalizar saves it in
// sessions/ under its set-up time, the whole table as an export writes it,
// and the end message says where; the levels are saved as ever.
TEST_F(UnexportedTest, FinalizarKeepsARecordedTestNobodyExported) {
    t().s.speed_kmh = 13;
    set_up({"Velocidad"}, "1");
    record();
    ticks(2);
    ASSERT_EQ(t().click("Principal.Finalizar"), EventResult::Handled);

    const fs::path kept = sessions(folder) / "2026-01-05_08-00-00.xlsx";
    auto cells = testing::read_workbook(kept, folder.path());
    EXPECT_EQ(cells["A1"], "s 'Fecha del ensayo: 05/01/2026 8:00:00'");
    EXPECT_EQ(cells["B5"], "s 'Velocidad km/h'");
    EXPECT_EQ(cells["A7"], "n 2");
    EXPECT_EQ(cells["B7"], "n 13");
    const auto m = messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].fields[0], "Motor híbrido Velorin");
    EXPECT_EQ(m[0].fields[1],
              "El ensayo del 05/01/2026 8:00:00 no se había exportado: se ha guardado en " + kept.string() + ".");
    EXPECT_TRUE(t().finished());
    EXPECT_NE(folder.read("NIVELES.txt"), "");
}

// What an export (workbook or CSV) wrote is not kept again; samples taken
// after it, or a failed export, are.
TEST_F(UnexportedTest, OnlySamplesNoExportHasWrittenAreKept) {
    struct Case {
        const char* name;
        const char* export_button;  // nullptr: none
        bool export_fails;
        int samples_after;
        bool kept;
    };
    const Case cases[] = {
        {"never exported", nullptr, false, 0, true},
        {"exported as a workbook", "grafico.Command1", false, 0, false},
        {"exported as CSV", "grafico.Exportar_CSV", false, 0, false},
        {"exported, then recorded on", "grafico.Command1", false, 1, true},
        {"export failed", "grafico.Command1", true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(sessions(folder));
        start(Regional{"Spanish", ','});
        set_up({"Velocidad"}, "2");
        record();
        ticks(2);
        if (c.export_button) {
            t().click("Principal.Ver_datos_ensayo");
            const fs::path target = c.export_fails ? folder.path() : folder.path() / "datos";
            desktop.dialog_results = {target.string()};
            desktop.answers = {Answer::Ok};
            ASSERT_EQ(t().click(c.export_button), EventResult::Handled);
        }
        ticks(c.samples_after);
        t().click("grafico.Command2");
        t().click("Principal.Finalizar");
        EXPECT_TRUE(t().finished());
        EXPECT_EQ(fs::exists(sessions(folder) / "2026-01-05_08-00-00.xlsx"), c.kept);
    }
}

// A new set-up clears the table: the test it replaces is kept first, under a
// name of its own when two were set up within one second.
TEST_F(UnexportedTest, ANewSetUpKeepsTheTestItReplaces) {
    for (const float speed : {10.f, 20.f}) {
        t().s.speed_kmh = speed;
        set_up({"Velocidad"}, "1");
        record();
        ticks(2);  // the test ends by itself
    }
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].fields[1], "El ensayo del 05/01/2026 8:00:00 no se había exportado: se ha guardado en " +
                                           (sessions(folder) / "2026-01-05_08-00-00.xlsx").string() + ".");
    set_up({"RPM_Motor"}, "1");
    EXPECT_FALSE(t().ensayo.visible) << "the set-up goes on";
    EXPECT_EQ(table().cell(5, 1), "RPM Motor");

    EXPECT_EQ(testing::read_workbook(sessions(folder) / "2026-01-05_08-00-00.xlsx", folder.path())["B6"], "n 10");
    EXPECT_EQ(testing::read_workbook(sessions(folder) / "2026-01-05_08-00-00_2.xlsx", folder.path())["B6"], "n 20");
    EXPECT_EQ(kept_test_path(folder.path(), t().test_set_up_time), sessions(folder) / "2026-01-05_08-00-00_3.xlsx");
}

// When the test cannot be kept, the set-up that would clear it is refused
// (the teacher can still export it); at the end the program says so and ends.
TEST_F(UnexportedTest, ATestThatCannotBeKeptStaysInTheTable) {
    folder.write("sessions", "a file where the folder should be");
    set_up({"Velocidad"}, "1");
    record();
    ticks(2);
    const std::string sample = table().cell(6, 1);
    set_up({"Velocidad"}, "1");
    ASSERT_EQ(messages().size(), 1u);
    const std::string text = messages()[0].fields[1];
    EXPECT_TRUE(text.starts_with("El ensayo del 05/01/2026 8:00:00 no se había exportado y no se ha podido guardar en "))
        << text;
    EXPECT_TRUE(text.ends_with("Expórtelo antes de programar otro ensayo.")) << text;
    EXPECT_TRUE(t().ensayo.visible) << "the set-up waits";
    EXPECT_EQ(table().cell(6, 1), sample);

    t().click("Ensayo.Command2");
    desktop.requests.clear();
    t().click("Principal.Finalizar");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].fields[1].starts_with("El ensayo del 05/01/2026 8:00:00 no se había exportado y no"));
    EXPECT_TRUE(t().finished());
}

}  // namespace
}  // namespace velorin
