/*
 * Checks the CSV export at two levels: the text that test_csv builds from a recording, and the
 * path through the export button, with its file dialog, confirmation and messages. Answers for the
 * dialogs are queued on the scripted desktop before the click. The second test uses test_csv as
 * the reference for the file's content, so it relies on the first for the format.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "recording/csv_export.h"
#include "recording/recording_fixture.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using CsvExport = testing::RecordingFixture;

TEST_F(CsvExport, TheRowsOfTheWorkbookInRfc4180WithNumbersInTheCForm) {
    t().s.battery_percent = 55.5f;
    t().s.gear = Gear::D;
    set_up({"Carga_bateria", "Posicion_cambio"}, "1,5");  // 3 samples, the last never taken
    record();
    ticks(1);
    t().s.battery_percent = 1234.25f;
    ticks(1);
    table().cell(7, 3) = "dice";  // the table is a view: what a window left in it is not the test

    // Rows are 16 columns wide, which takes 15 commas: two between the three filled fields and
    // these 13 after them.
    const std::string empty13(13, ',');
    // The duration line is quoted because its text contains a comma. Values have a decimal point
    // and no thousands mark, and the sample that was never taken gets no row, although the second
    // line still counts it.
    EXPECT_EQ(test_csv(t().recording, ','),
              "Fecha del ensayo: 05/01/2026 8:00:00,,,,,,,,,,,,,,,\r\n"
              "Número de muestras del ensayo:3,,,,,,,,,,,,,,,\r\n"
              "\"Duración del ensayo (seg)1,5\",,,,,,,,,,,,,,,\r\n"
              ",,,,,,,,,,,,,,,\r\n"
              "Nº muestra,% Batería,Cambio" + empty13 + "\r\n"
              "1,55.5,D" + empty13 + "\r\n"
              "2,1234.25,D" + empty13 + "\r\n");
}

TEST_F(CsvExport, TheButtonGoesThroughTheDialogTheConfirmationAndTheMessages) {
    set_up({"Velocidad"}, "1");
    record();
    ticks(2);
    t().click("Principal.Ver_datos_ensayo");
    const fs::path path = folder.path() / "datos.csv";
    desktop.dialog_results = {path.string()};
    desktop.answers = {Answer::Ok};
    ASSERT_EQ(t().click("grafico.Exportar_CSV"), EventResult::Handled);
    const auto m = messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].fields[1], "Seleccionó: " + path.string());
    EXPECT_EQ(m[1].fields[1], "Datos exportados en " + path.string());
    EXPECT_EQ(folder.read("datos.csv"), test_csv(t().recording, ','));

    // A failure names the file and the reason, and leaves no file.
    desktop.requests.clear();
    const fs::path nowhere = folder.path() / "missing" / "datos.csv";
    desktop.dialog_results = {nowhere.string()};
    desktop.answers = {Answer::Ok};
    t().click("grafico.Exportar_CSV");
    // The chosen path is still reported first; the second message carries the failure in place of
    // the success.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_NE(messages()[1].fields[1].find(nowhere.string()), std::string::npos);
    EXPECT_NE(messages()[1].fields[1].find("no se puede escribir en la carpeta"), std::string::npos);
    // The export does not create a missing folder to make room for its file.
    EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}

}  // namespace
}  // namespace velorin
