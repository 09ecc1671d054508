/*
 * Checks the comparison of an exported test with the current one. An earlier test is recorded
 * through user events and exported as a workbook or CSV; read_stored_test turns the file back into
 * columns, and the Comparar button draws them as dashed lines on an overlay canvas separate from
 * the graph's own items. The same button removes a comparison that is on show. Further tests cover
 * the joint readout, printing, a changed set-up, refused files and headers in another language.
 * The expected values rely on the samples of record_earlier_test.
 */
#include <gtest/gtest.h>

#include <xlsxwriter.h>

#include <filesystem>

#include "recording/csv_export.h"
#include "recording/recording_fixture.h"
#include "recording/setup.h"
#include "recording/earlier_recording.h"
#include "recording/workbook_export.h"
#include "texts/number_format.h"
#include "texts/text_table.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// A test of four samples of the battery, MG2 torque (one sample in reverse),
// speed and gear, recorded through the user's events; then its exports.
struct Comparison : testing::RecordingFixture {
    // A new test of only these variables, after cancelling the one armed
    // (Ensayo keeps the boxes of the last set-up ticked).
    void set_up_only(std::initializer_list<const char*> boxes, const std::string& duration) {
        if (t().principal.Cancelar_ensayo.visible) {
            // An ASSERT in a helper leaves the helper alone, so after a failure here the calling
            // test still goes on.
            ASSERT_EQ(t().click("Principal.Cancelar_ensayo"), EventResult::Handled);
        }
        for (int v = 0; v < kTestVariableCount; ++v) test_box(t(), v).checked = false;
        set_up(boxes, duration);
    }
    void record_earlier_test() {
        // A duration of "2" gives four samples, half a second apart, and the loop below takes one
        // sample per tick. The state is set before each tick because the tick records what it
        // finds.
        set_up({"Carga_bateria", "Nwm_MG2", "Velocidad", "Posicion_cambio"}, "2");
        record();
        const float battery[] = {55.25f, 54.5f, 33.33f, 12.0f};
        const float speed[] = {0, 12, 49, 101};
        for (int i = 0; i < 4; ++i) {
            t().s.battery_percent = battery[i];
            t().s.speed_kmh = speed[i];
            t().s.mg2_torque = 60;
            t().s.gear = i == 1 ? Gear::R : Gear::D;
            ticks(1);
        }
    }
    fs::path export_as(const std::string& name) {
        const fs::path path = folder.path() / name;
        const auto failure = name.ends_with(".csv") ? export_test_csv(t().recording, path, ',', 0)
                                                    : export_test_workbook(t().recording, path, ',', 0);
        // The exporters hand back a reason when they fail. The streamed *failure is evaluated only
        // if the check fails, so an empty result is not dereferenced.
        EXPECT_FALSE(failure) << *failure;
        return path;
    }
    // Compares through the button and the open-file dialog.
    void compare_with(const fs::path& file) {
        // The answer is queued before the click, because the button's handler asks for the file
        // while it runs.
        desktop.dialog_results = {file.string()};
        ASSERT_EQ(t().click("grafico.Comparar"), EventResult::Handled);
    }
    const ui::Canvas& overlay() { return t().grafico.Pict1.overlay; }
    // The colour is what identifies a curve on the overlay: black is the battery, {0, 0, 128} the
    // speed and {128, 0, 128} the MG2 torque.
    std::vector<ui::Primitive> overlay_lines(ui::Rgb colour) {
        std::vector<ui::Primitive> lines;
        for (const auto& p : overlay().items())
            if (p.type == ui::Primitive::Type::Line && p.colour == colour) lines.push_back(p);
        return lines;
    }
    std::string legend() {
        // Returns the first text on the overlay, or an empty string when nothing is drawn there.
        for (const auto& p : overlay().items())
            if (p.type == ui::Primitive::Type::Text) return p.text;
        return {};
    }
};

TEST_F(Comparison, ATestReadBackFromEitherExportHoldsExactlyTheNumbersWritten) {
    record_earlier_test();
    for (const char* name : {"earlier.xlsx", "earlier.csv"}) {
        const fs::path file = export_as(name);
        const StoredTestOrProblem stored = read_stored_test(t(), file);
        ASSERT_FALSE(stored.problem) << name << ": " << *stored.problem;
        EXPECT_EQ(stored.test.file_name, name);
        ASSERT_EQ(stored.test.samples, 4) << name;
        ASSERT_EQ(stored.test.columns.size(), 4u) << name;
        for (size_t c = 0; c < 4; ++c) {
            // The variable numbers of the battery, MG2 torque, speed and gear. The reader has to
            // find them from the headers, since the file holds names.
            EXPECT_EQ(stored.test.columns[c].variable, std::vector<int>({0, 7, 11, 12})[c]) << name;
            for (int k = 0; k < 4; ++k) {
                // Column 0 of the table is the sample number, so stored column c is table column c
                // + 1.
                const std::string& written = table().cell(k + kFirstSampleRow, static_cast<int>(c) + 1);
                const auto& column = stored.test.columns[c];
                if (c == 3) {
                    EXPECT_EQ(column.texts[static_cast<size_t>(k)], written) << name << ": the gear letter";
                } else {
                    // Compared with the text in the table, parsed with the decimal comma, and not
                    // with the float set in the state: the export carries the figures as the table
                    // shows them. The equality is exact.
                    EXPECT_EQ(column.numbers[static_cast<size_t>(k)], *parse_number(written, ',', NumberForm::Typed))
                        << name << " " << written;
                }
            }
        }
    }
}

TEST_F(Comparison, CurvesAreDrawnDashedInTheirColoursAndTheReadoutShowsBothTests) {
    record_earlier_test();
    const fs::path file = export_as("economico.csv");
    // The current test shares the battery and the speed, not the torque and
    // the gear, and adds the accelerator.
    set_up_only({"Carga_bateria", "PEDAL_ACELERADOR", "Velocidad"}, "2");
    // The current test has four samples planned but just one taken, which later lets the readout
    // show an empty current value beside a stored one.
    record();
    t().s.battery_percent = 80;
    t().s.speed_kmh = 20;
    ticks(1);
    t().click("Principal.Ver_datos_ensayo");
    const size_t graph_items = graph().items().size();

    compare_with(file);
    EXPECT_TRUE(t().grafico.comparison);
    EXPECT_EQ(t().grafico.Comparar.caption, "Quitar comparación");
    EXPECT_EQ(graph().items().size(), graph_items) << "the current graph itself is not touched";

    // Sample k of both tests at the same x (1250 per sample for 4 samples);
    // the battery's first segment is flat at 55.25 % (y 100 + 17 * 5.525).
    const auto battery = overlay_lines({0, 0, 0});
    ASSERT_FALSE(battery.empty());
    EXPECT_DOUBLE_EQ(battery.front().x1, 200);
    EXPECT_DOUBLE_EQ(battery.front().y1, 100 + 170 * 5.525);
    EXPECT_DOUBLE_EQ(battery.front().y2, battery.front().y1);
    // The last sample ends at 200 + 4 * 1250 = 5200, the right edge, and 12 % lies at 100 + 170 *
    // 1.2 = 304. The tolerance allows for the rounding of cutting segments into dashes.
    EXPECT_NEAR(battery.back().x2, 5200, 1e-9);
    EXPECT_NEAR(battery.back().y2, 100 + 170 * 1.2, 1e-9);
    // Dashed: pieces of at most 36 units with gaps between them.
    for (size_t i = 0; i < battery.size(); ++i) {
        EXPECT_LE(battery[i].x2 - battery[i].x1, 36 + 1e-9);
        // Neighbouring pieces may touch but not overlap or run backwards, which also fixes their
        // order from left to right.
        if (i > 0) {
            EXPECT_GE(battery[i].x1 - battery[i - 1].x2, -1e-9);
        }
    }
    EXPECT_FALSE(overlay_lines({0, 0, 128}).empty()) << "the speed, shared";
    EXPECT_TRUE(overlay_lines({128, 0, 128}).empty()) << "the MG2 torque is only in the earlier test";
    // The legend names the variables found in one of the two tests only, whichever test that is,
    // in the order of the variable numbers: the accelerator of the current test stands between the
    // torque and the gear of the earlier one.
    EXPECT_EQ(legend(), "- - - economico.csv sin comparar, no están en los dos ensayos: Nwm MG2, % acelerador, Cambio");

    t().mouse_down("grafico.Pict1", 1450, 1000);  // sample 2 of both
    // x 1450 is one sample width past the left edge at 200, so it is sample 2. The current test
    // has not reached it and shows empty values, while the stored test has its own.
    EXPECT_EQ(t().grafico.Label1.caption,
              "Nº2 % Batería=  % acelerador=  Velocidad km/h=  | economico.csv: % Batería=54,50  Velocidad km/h=12  ");
    t().mouse_down("grafico.Pict1", 200, 1000);
    EXPECT_EQ(t().grafico.Label1.caption,
              "Nº1 % Batería=80,00  % acelerador=0,0  Velocidad km/h=20  "
              "| economico.csv: % Batería=55,25  Velocidad km/h=0  ");

    // Recording goes on under the comparison.
    ticks(1);
    EXPECT_GT(graph().items().size(), graph_items);
    // Row 7 of the table holds sample 2, so the tick was recorded as usual while the comparison
    // was on show.
    EXPECT_EQ(table().cell(7, 0), "2");
    EXPECT_FALSE(overlay().items().empty());

    // The print holds both tests; the graph itself keeps only its own.
    const int own_lines = graph().line_count();
    ASSERT_EQ(t().click("grafico.Command4"), EventResult::Handled);
    // The overlay's lines are added for the print alone; the next check makes sure they were not
    // left in the graph.
    EXPECT_EQ(desktop.printed_lines, own_lines + overlay().line_count());
    EXPECT_EQ(graph().line_count(), own_lines);

    // With a comparison on show, a click takes it away and gives the button its first caption
    // back.
    ASSERT_EQ(t().click("grafico.Comparar"), EventResult::Handled);
    EXPECT_FALSE(t().grafico.comparison);
    EXPECT_TRUE(overlay().items().empty());
    EXPECT_EQ(t().grafico.Comparar.caption, "Comparar");
    t().mouse_down("grafico.Pict1", 200, 1000);
    EXPECT_EQ(t().grafico.Label1.caption, "Nº1 % Batería=80,00  % acelerador=0,0  Velocidad km/h=20  ");
}

TEST_F(Comparison, ALongerTestIsCutAtTheRightEdgeAndANewSetUpRedrawsIt) {
    record_earlier_test();
    const fs::path file = export_as("largo.xlsx");
    // Two samples share the full width of 5000, so each is 2500 wide and the second ends at 200 +
    // 2 * 2500 = 5200. The other two samples of the stored test have no room, which the legend
    // reports.
    set_up_only({"Carga_bateria"}, "1");  // 2 samples
    t().click("Principal.Ver_datos_ensayo");
    compare_with(file);
    EXPECT_EQ(legend(), "- - - largo.xlsx (se muestran 2 de sus 4 muestras) sin comparar, no están en los dos "
                        "ensayos: Nwm MG2, Velocidad km/h, Cambio");
    EXPECT_NEAR(overlay_lines({0, 0, 0}).back().x2, 5200, 1e-9);

    // Eight samples now hold all four of the stored test, so the note about cut samples goes, and
    // the speed leaves the list because both tests have it. No file is chosen again: the
    // comparison outlives the new set-up.
    set_up_only({"Carga_bateria", "Velocidad"}, "4");
    ASSERT_TRUE(t().grafico.comparison);
    EXPECT_EQ(legend(), "- - - largo.xlsx sin comparar, no están en los dos ensayos: Nwm MG2, Cambio");
    EXPECT_FALSE(overlay_lines({0, 0, 128}).empty());
}

// Writes a workbook that is not an exported test.
void write_other_workbook(const fs::path& path) {
    lxw_workbook* book = workbook_new(path.string().c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    worksheet_write_string(sheet, 0, 0, "Lista de clase", nullptr);
    // Row 4, column 0 counted from zero is cell A5, where an exported test has its sample header;
    // here it holds a number.
    worksheet_write_number(sheet, 4, 0, 3, nullptr);
    // Closing writes the file and frees the book, so the pointers may not be used afterwards.
    workbook_close(book);
}

TEST_F(Comparison, AFileThatIsNotAnExportedTestIsRefusedByNameAndReasonAndTheGraphStays) {
    record_earlier_test();
    const fs::path good = export_as("bueno.xlsx");
    const std::string workbook = testing::read_whole_file(good);
    const std::string csv = testing::read_whole_file(export_as("bueno.csv"));
    write_other_workbook(folder.path() / "otro.xlsx");
    // A zip archive keeps its directory at the end, so half the file has lost it and cannot be
    // opened as a workbook.
    folder.write("truncado.xlsx", workbook.substr(0, workbook.size() / 2));
    std::string flipped = workbook;
    const size_t sheet = flipped.find("xl/worksheets/sheet1.xml") + 100;  // inside the sheet's compressed data
    // XOR with a non-zero value changes every one of the 40 bytes but not the length, so the
    // archive still opens and the damage shows only when the sheet itself is read.
    for (size_t i = sheet; i < sheet + 40; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
    folder.write("alterado.xlsx", flipped);
    std::string other_headers = csv;
    other_headers.replace(other_headers.find("% Batería"), std::string("% Batería").size(), "Nota");
    folder.write("cabeceras.csv", other_headers);
    std::string bad_value = csv;
    // The match is the start of sample 1's row; 4 skips the line end, the number and the comma.
    // The five characters after it are the battery value 55.25, in cell B6.
    bad_value.replace(bad_value.find("\r\n1,") + 4, 5, "mucho");
    folder.write("valor.csv", bad_value);
    folder.write("comillas.csv", csv.substr(0, 40) + "\"sin cerrar\r\n");
    folder.write("vacio.csv", "");
    // A path that exists and ends in .csv but is not a file, which needs another reason than a
    // missing one.
    std::filesystem::create_directory(folder.path() / "carpeta.csv");

    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"otro.xlsx", "la celda A5 no dice «Nº muestra»"},
        {"truncado.xlsx", "el libro está dañado"},
        {"alterado.xlsx", "el libro está dañado"},
        {"cabeceras.csv", "la celda B5 tiene «Nota», que no es una variable de ensayo"},
        {"valor.csv", "la celda B6 tiene «mucho», que no es un número"},
        {"comillas.csv", "no se cierran"},
        {"vacio.csv", "la celda A5 no dice"},
        {"no_existe.csv", "no se puede leer (el archivo no existe)"},
        {"carpeta.csv", "no se puede leer (es una carpeta, no un archivo)"},
    };
    set_up_only({"Carga_bateria"}, "2");
    t().click("Principal.Ver_datos_ensayo");
    compare_with(good);  // a comparison shown stays when another file is refused
    const size_t overlay_items = overlay().items().size();
    const size_t graph_items = graph().items().size();
    for (const Case& c : cases) {
        // Leaves only this round's message for the checks below.
        desktop.requests.clear();
        // Each round starts with the good comparison on show. This click removes it, so that the
        // next one opens the dialog for the bad file.
        ASSERT_EQ(t().click("grafico.Comparar"), EventResult::Handled) << "removes the comparison";
        compare_with(folder.path() / c.file);
        const auto m = messages();
        ASSERT_EQ(m.size(), 1u) << c.file;
        // Position 0 means that the message begins with the refusal and the full path; the reason
        // may stand anywhere after it.
        EXPECT_EQ(m[0].fields[1].find("No se puede comparar con " + (folder.path() / c.file).string() + ": "), 0u)
            << m[0].fields[1];
        EXPECT_NE(m[0].fields[1].find(c.reason), std::string::npos) << c.file << ": " << m[0].fields[1];
        EXPECT_FALSE(t().grafico.comparison) << c.file;
        EXPECT_EQ(graph().items().size(), graph_items) << c.file;
        // The good file can be compared again after the refusal and draws as many items as before,
        // which also restores the starting point of the next round.
        compare_with(good);
        EXPECT_EQ(overlay().items().size(), overlay_items);
    }
}

TEST_F(Comparison, CancellingTheDialogChangesNothing) {
    set_up({"Carga_bateria"}, "2");
    t().click("Principal.Ver_datos_ensayo");
    // An empty result stands for a dialog closed without choosing a file.
    desktop.dialog_results = {std::nullopt};
    ASSERT_EQ(t().click("grafico.Comparar"), EventResult::Handled);
    EXPECT_FALSE(t().grafico.comparison);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(t().grafico.Comparar.caption, "Comparar");
}

TEST_F(Comparison, HeadersAreRecognisedInEveryLanguage) {
    // A test recorded in French, compared in a Spanish session.
    folder.write("essai.csv",
                 "Date de l'essai: x,,,,,,,,,,,,,,,\r\n,,,,,,,,,,,,,,,\r\n,,,,,,,,,,,,,,,\r\n,,,,,,,,,,,,,,,\r\n" +
                     [&] {
                         // The headers are taken from the text table itself, in language 1, so the
                         // file follows any change of wording. The four rows written before them
                         // put the header in row 5, where the reader looks for it.
                         const TextTable& fr = TextTable::built_in();
                         return fr.text(1, 130) + "," + fr.text(1, 37) + "," + fr.text(1, 47) + ",,,,,,,,,,,,,\r\n";
                     }() +
                     "1,50.5,30,,,,,,,,,,,,,\r\n2,50.25,31,,,,,,,,,,,,,\r\n");
    const StoredTestOrProblem stored = read_stored_test(t(), folder.path() / "essai.csv");
    ASSERT_FALSE(stored.problem) << *stored.problem;
    ASSERT_EQ(stored.test.columns.size(), 2u);
    // The French headers lead back to the same variable numbers as the Spanish ones, 0 for the
    // battery and 11 for the speed.
    EXPECT_EQ(stored.test.columns[0].variable, 0);
    EXPECT_EQ(stored.test.columns[1].variable, 11);
    EXPECT_EQ(stored.test.samples, 2);
}

}  // namespace
}  // namespace velorin
