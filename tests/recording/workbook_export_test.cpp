#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <utility>

#include "files/utf8_path.h"
#include "recording/recording_fixture.h"
#include "recording/csv_export.h"
#include "recording/workbook_export.h"
#include "support/read_workbook.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using Export = testing::RecordingFixture;

using testing::read_workbook;

TEST_F(Export, TheWorkbookHoldsTheTableWithNumbersAsNumbersAndGearLettersAsText) {
    t().s.battery_percent = 55.5f;
    t().s.gear = Gear::D;
    set_up({"Carga_bateria", "Posicion_cambio"}, "1");
    record();
    ticks(1);
    t().s.gear = Gear::R;
    t().s.battery_percent = 55.25f;
    ticks(1);
    // The table is a view: what a window left in it is not the test.
    table().cell(6, 3) = "1,25";

    const fs::path path = folder.path() / "ensayo.xls";
    ASSERT_FALSE(export_test_workbook(t().recording, path, ',', 0)) << "no failure";
    auto cells = read_workbook(path, folder.path());
    ASSERT_FALSE(cells.empty());

    EXPECT_EQ(cells["sheets"], "1");
    EXPECT_EQ(cells["A1"], "s 'Fecha del ensayo: 05/01/2026 8:00:00'");
    EXPECT_EQ(cells["A2"], "s 'Número de muestras del ensayo:2'");
    EXPECT_EQ(cells["A3"], "s 'Duración del ensayo (seg)1'");
    EXPECT_EQ(cells["A5"], "s 'Nº muestra'");
    EXPECT_EQ(cells["B5"], "s '% Batería'");
    EXPECT_EQ(cells["C5"], "s 'Cambio'");
    // Rows 1 to 5 are text cells throughout, the empty ones too.
    for (const char* empty : {"B1", "P1", "A4", "P4", "D5", "P5"}) EXPECT_EQ(cells[empty], "blank|@") << empty;
    EXPECT_EQ(cells["A6"], "n 1");
    EXPECT_EQ(cells["A7"], "n 2");
    EXPECT_EQ(cells["B6"], "n 55.5");
    EXPECT_EQ(cells["B7"], "n 55.25");
    EXPECT_EQ(cells["C6"], "s 'D'");
    EXPECT_EQ(cells["C7"], "s 'R'");
    // From row 6 an empty cell is not written at all: it has no text format.
    for (const char* empty : {"D6", "D7", "P7"}) EXPECT_EQ(cells[empty], "blank|General") << empty;
    EXPECT_EQ(cells.count("A8"), 0u) << "two samples: rows 1 to 7 below the table's title row";
}

// The files hold each value as the table shows it, rounded once, half away
// from zero, from the value sampled: never the value's own further digits,
// in either notation. A value no pattern shows as a number stays its text.
TEST_F(Export, ValuesAtRoundingEdgesGoToEveryFileAsTheTableShowsThem) {
    struct Edge {
        float battery_percent, battery_current_a, engine_rpm, speed_kmh;  // in the order of the columns
        std::array<const char*, 4> shown;     // the table's cells, a period for the separator
        std::array<const char*, 4> workbook;  // as read back
        const char* csv;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Edge edges[] = {
        // Ties, and a minus that rounds away.
        {0.125f, -0.04f, 0.5f, 2.5f, {"0.13", "0.0", "1", "3"}, {"n 0.13", "n 0", "n 1", "n 3"}, "0.13,0,1,3"},
        // 2.675f lies below its tie.
        {2.675f, -0.05f, 2.5f, -0.4f, {"2.67", "-0.1", "3", "0"}, {"n 2.67", "n -0.1", "n 3", "n 0"}, "2.67,-0.1,3,0"},
        // 55.005f lies above its tie, 99.95f below; past 32 bits of units, and not a number.
        {55.005f, 99.95f, 1e10f, nan, {"55.01", "99.9", "10000000000", "NaN"},
         {"n 55.01", "n 99.9", "n 10000000000", "s 'NaN'"}, "55.01,99.9,1e+10,NaN"},
        // The edges of two bytes of units, after the values that did not fit them.
        {12.5f, -3276.8f, 40000.f, -1.5f, {"12.50", "-3276.8", "40000", "-2"}, {"n 12.5", "n -3276.8", "n 40000", "n -2"},
         "12.5,-3276.8,40000,-2"},
    };
    for (const auto& [language, sep] : {std::pair{"Spanish", ','}, std::pair{"English", '.'}}) {
        SCOPED_TRACE(language);
        start(Regional{language, sep});
        set_up({"Carga_bateria", "Corriente_batería", "Velocidad", "RPM_Motor"}, "2");
        record();
        for (const Edge& e : edges) {
            t().s.battery_percent = e.battery_percent;
            t().s.battery_current_a = e.battery_current_a;
            t().s.speed_kmh = e.speed_kmh;
            t().s.engine_rpm = e.engine_rpm;
            ticks(1);
        }
        const fs::path path = folder.path() / "edges.xlsx";
        ASSERT_FALSE(export_test_workbook(t().recording, path, sep, 0));
        auto cells = read_workbook(path, folder.path());
        const std::string csv = test_csv(t().recording, sep);
        for (int k = 0; k < 4; ++k) {
            const Edge& e = edges[k];
            for (int c = 0; c < 4; ++c) {
                std::string shown = e.shown[static_cast<size_t>(c)];
                std::replace(shown.begin(), shown.end(), '.', sep);
                EXPECT_EQ(table().cell(6 + k, c + 1), shown) << "sample " << k + 1;
                const std::string cell = std::string(1, static_cast<char>('B' + c)) + std::to_string(6 + k);
                EXPECT_EQ(cells[cell], e.workbook[static_cast<size_t>(c)]) << cell;
            }
            const std::string line = "\r\n" + std::to_string(k + 1) + "," + e.csv + std::string(11, ',') + "\r\n";
            EXPECT_NE(csv.find(line), std::string::npos) << line;
        }
    }
}

TEST_F(Export, TheButtonAsksConfirmsWritesAndReports) {
    set_up({"Velocidad"}, "1");
    record();
    ticks(2);
    t().click("Principal.Ver_datos_ensayo");
    const fs::path path = folder.path() / "datos";  // no extension is added

    // No chosen path stands for a cancelled file dialog, and then the confirmation is never asked.
    // The second path is wrapped in blanks and a null character, which must be gone from the
    // message. In that case the user declines, so nothing is written.
    struct Case {
        std::optional<std::string> chosen;
        Answer confirm;
        bool written;
        std::vector<std::string> texts;  // title|text of each message
    };
    const std::string where = path.string();
    const Case cases[] = {
        {std::nullopt, Answer::Ok, false, {"Motor híbrido Velorin|Se canceló"}},
        {"  " + where + std::string(1, '\0') + "  ", Answer::Cancel, false, {"|Seleccionó: " + where}},
        {where, Answer::Ok, true, {"|Seleccionó: " + where, "|Datos exportados en " + where}},
    };
    for (const Case& c : cases) {
        // Removing the file first makes its presence afterwards depend on this case alone.
        fs::remove(path);
        desktop.requests.clear();
        desktop.dialog_results = {c.chosen};
        desktop.answers = {c.confirm};
        ASSERT_EQ(t().click("grafico.Command1"), EventResult::Handled);
        EXPECT_EQ(fs::exists(path), c.written) << where;
        std::vector<std::string> texts;
        for (const auto& m : messages()) texts.push_back(m.fields[0] + "|" + m.fields[1]);
        EXPECT_EQ(texts, c.texts);
    }
    // Only the workbook is left beside it: the temporary file was renamed.
    int files = 0;
    // Counts the names that begin with a dot, which is how a leftover temporary file would show.
    for (const auto& entry : fs::directory_iterator(folder.path())) files += entry.path().filename().string().starts_with(".");
    EXPECT_EQ(files, 0);
}

// A teacher's folders have accents and spaces; the dialog gives the name in
// UTF-8, and the workbook lands under exactly that name (Windows' C++
// library would read a plain string in the ANSI code page).
TEST_F(Export, ANameWithAccentsAndSpacesIsWrittenUnderThatName) {
    set_up({"Velocidad"}, "1");
    record();
    ticks(2);
    t().click("Principal.Ver_datos_ensayo");
    const fs::path folder_path = folder.path() / path_from_utf8("Begoña") / path_from_utf8("Mis documentos ñandú € Ω");
    fs::create_directories(folder_path);
    const std::string chosen = utf8_of(folder_path / path_from_utf8("ensayo 1.xlsx"));
    desktop.dialog_results = {chosen};
    desktop.answers = {Answer::Ok};
    ASSERT_EQ(t().click("grafico.Command1"), EventResult::Handled);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_path)) names.push_back(utf8_of(entry.path().filename()));
    EXPECT_EQ(names, std::vector<std::string>{"ensayo 1.xlsx"});
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back().fields[1], "Datos exportados en " + chosen);
}

// Both targets pass the confirmation and fail while writing: one lies in a folder that does not
// exist, the other is itself a folder.
TEST_F(Export, EveryFailureIsReportedWithTheFileAndTheReasonAndLeavesFilesAlone) {
    set_up({"Velocidad"}, "1");
    t().click("Principal.Ver_datos_ensayo");
    fs::create_directories(folder.path() / "a folder");
    struct Case {
        fs::path target;
        const char* reason;
    };
    for (const Case& c : {Case{folder.path() / "missing" / "out.xlsx", "no se puede escribir en la carpeta"},
                          Case{folder.path() / "a folder", "es una carpeta"}}) {
        desktop.requests.clear();
        desktop.dialog_results = {c.target.string()};
        desktop.answers = {Answer::Ok};
        t().click("grafico.Command1");
        const auto m = messages();
        ASSERT_EQ(m.size(), 2u) << "the confirmation, then one failure and no success";
        EXPECT_EQ(m[1].fields[0], "Motor híbrido Velorin");
        EXPECT_NE(m[1].fields[1].find(c.target.string()), std::string::npos) << m[1].fields[1];
        EXPECT_NE(m[1].fields[1].find(c.reason), std::string::npos) << m[1].fields[1];
    }
    // The failed exports must not replace the folder, leave anything inside it or create the
    // missing one.
    EXPECT_TRUE(fs::is_directory(folder.path() / "a folder"));
    EXPECT_TRUE(fs::is_empty(folder.path() / "a folder"));
    EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}

TEST_F(Export, AnExistingWorkbookIsReplacedWhole) {
    set_up({"Velocidad"}, "1");
    const fs::path path = folder.path() / "old.xlsx";
    folder.write("old.xlsx", std::string(100000, 'x'));
    ASSERT_FALSE(export_test_workbook(t().recording, path, ',', 0));
    auto cells = read_workbook(path, folder.path());
    EXPECT_EQ(cells["A5"], "s 'Nº muestra'");
}

}  // namespace
}  // namespace velorin
