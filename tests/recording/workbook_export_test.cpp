#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/utf8_path.h"
#include "recording/recording_fixture.h"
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
    // Cells as a user might have left them in other tests' tables.
    table().resize(10, 16);
    table().cell(8, 3) = "1.25";
    table().cell(8, 4) = "-3";
    table().cell(9, 15) = "1e3";

    const fs::path path = folder.path() / "ensayo.xls";
    ASSERT_FALSE(export_test_table(table(), path, ',', 0)) << "no failure";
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
    EXPECT_EQ(cells["D8"], "s '1.25'") << "not a number under a decimal comma";
    EXPECT_EQ(cells["E8"], "n -3");
    EXPECT_EQ(cells["P9"], "s '1e3'");
    // From row 6 an empty cell is not written at all: it has no text format.
    for (const char* empty : {"D6", "A8", "P8"}) EXPECT_EQ(cells[empty], "blank|General") << empty;
    EXPECT_EQ(cells.count("A10"), 0u) << "the table has rows 1 to 9 below its fixed row";
}

TEST_F(Export, TheButtonAsksConfirmsWritesAndReports) {
    set_up({"Velocidad"}, "1");
    record();
    ticks(2);
    t().click("Principal.Ver_datos_ensayo");
    const fs::path path = folder.path() / "datos";  // no extension is added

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
    EXPECT_TRUE(fs::is_directory(folder.path() / "a folder"));
    EXPECT_TRUE(fs::is_empty(folder.path() / "a folder"));
    EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}

TEST_F(Export, AnExistingWorkbookIsReplacedWhole) {
    set_up({"Velocidad"}, "1");
    const fs::path path = folder.path() / "old.xlsx";
    folder.write("old.xlsx", std::string(100000, 'x'));
    ASSERT_FALSE(export_test_table(table(), path, ',', 0));
    auto cells = read_workbook(path, folder.path());
    EXPECT_EQ(cells["A5"], "s 'Nº muestra'");
}

}  // namespace
}  // namespace velorin
