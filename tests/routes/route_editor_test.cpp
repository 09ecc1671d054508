/*
 * Drives the route table editor as a user would, with typed texts, clicks and keys sent to named
 * controls, and reads the outcome from the grid, the route, the canvas and the requests that the
 * scripted desktop records. A valid segment count draws a new random table from the trainer's
 * route_seed, a key changes one cell and the route behind it, and the accept button charts the
 * route and closes the editor or tells why it cannot. RouteChooser builds on RouteEditor and opens
 * the choice of route files from it. The last test brings its own desktop, on which no text editor
 * starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/startup.h"
#include "routes/route_editor.h"
#include "routes/route_files.h"
#include "routes/route_table.h"
#include "session/program_events.h"
#include "support/trainer_fixture.h"
#include "texts/number_format.h"

namespace velorin {
namespace {

struct RouteEditor : testing::TrainerFixture {
    void SetUp() override {
        folder.write("NIVELES.txt", "4400,45,0\r\n");
        make();
        // Set before start_up(), which already draws the first table and so uses up this seed.
        t().route_seed = 1;  // random tables from a fixed sequence of seeds, so a failure repeats
        start_up(t());
        t().open_modal(t().tabla_recorrido);
    }
    ui::Grid& grid() { return route_grid(t()); }
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    void type_count(const std::string& text) { ASSERT_EQ(t().set_text("Tabla_recorrido.N_tramos", text), EventResult::Handled); }
    // A cell that holds no number gives NaN. That fails the range checks in expect_random_segments
    // and its check for whole numbers too, since NaN does not equal itself.
    double cell(int row, int column) { return parse_number(grid().cell(row, column), ',').value_or(NAN); }
};

// Every random segment lies in its ranges, and its distance follows from the
// speed and time as written (the chart refresh that ends every generation
// writes it in the general form).
void expect_random_segments(RouteEditor& e, int segments, double min_time, double max_time) {
    // The grid has one row more than there are segments, for the headers. With a wrong row count
    // the checks stop here, before the loop asks for rows that may not exist.
    ASSERT_EQ(e.grid().rows, segments + 1);
    for (int row = 1; row <= segments; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(e.grid().cell(row, kSegmentColumn), std::to_string(row));
        const double gradient = e.cell(row, kGradientColumn), speed = e.cell(row, kSpeedColumn),
                     time = e.cell(row, kTimeColumn);
        for (double v : {gradient, speed, time}) EXPECT_EQ(v, std::round(v));
        EXPECT_GE(gradient, -10);
        EXPECT_LE(gradient, 10);
        EXPECT_GE(speed, 20);
        EXPECT_LE(speed, 120);
        EXPECT_GE(time, min_time);
        EXPECT_LE(time, max_time);
        EXPECT_EQ(e.grid().cell(row, kModeColumn), "");
        // Turns km/h times seconds into metres: 36 km/h for 10 s gives 36 * 10 * 1000 / 3600 =
        // 100. Texts are compared, so the digits written must agree as well as the value.
        const double distance = speed * time * 1000 / 3600;
        EXPECT_EQ(e.grid().cell(row, kDistanceColumn), number_text(distance, ','));
    }
}

TEST_F(RouteEditor, StartsWithTenRandomSegmentsOfUpToAMinute) {
    expect_random_segments(*this, 10, 0, 60);
    // The width 0 in second place hides the distance column, whose cells are filled all the same.
    EXPECT_EQ(grid().col_widths, (std::vector<int>{500, 0, 1800, 2100, 1800, 800}));
    EXPECT_EQ(grid().cell(0, kDistanceColumn), "Espacio m");
    EXPECT_EQ(grid().cell(0, kGradientColumn), "Desnivel (%)");
    EXPECT_EQ(grid().cell(0, kTimeColumn), "Tiempo seg");
    EXPECT_EQ(grid().cell(0, kModeColumn), "Modo");
    EXPECT_FALSE(t().programar_recorrido.Pict1.canvas.items().empty());  // charted at once
}

TEST_F(RouteEditor, TablesDifferFromSeedToSeedAndRepeatForTheSameSeed) {
    type_count("5");
    const auto first = grid().cells();
    // A new table takes one seed and moves on to the next: the start used 1 and the first "5" used
    // 2. Setting 2 again therefore repeats that table, and the "5" after it draws from 3. Typing
    // the same count again is thus a request for a new table.
    t().route_seed = 2;  // the seed "5" took
    type_count("5");
    EXPECT_EQ(grid().cells(), first);
    type_count("5");
    EXPECT_NE(grid().cells(), first);
    // Across many seeds the draws cover the whole ranges.
    double lowest_time = 99, highest_time = 0, lowest_gradient = 99, highest_gradient = -99;
    for (int i = 0; i < 60; ++i) {
        type_count("11");
        for (int row = 1; row <= 11; ++row) {
            lowest_time = std::min(lowest_time, cell(row, kTimeColumn));
            highest_time = std::max(highest_time, cell(row, kTimeColumn));
            lowest_gradient = std::min(lowest_gradient, cell(row, kGradientColumn));
            highest_gradient = std::max(highest_gradient, cell(row, kGradientColumn));
        }
    }
    EXPECT_EQ(lowest_time, 5);
    EXPECT_EQ(highest_time, 35);
    EXPECT_EQ(lowest_gradient, -10);
    EXPECT_EQ(highest_gradient, 10);
}

TEST_F(RouteEditor, AnotherTrainerDrawingTakesNoneOfItsSeeds) {
    type_count("5");
    const auto first = grid().cells();
    t().route_seed = 2;  // the seed "5" took
    // A second trainer in the same process, with the same folder and the same seed. If the two
    // shared a seed or a random generator, the table drawn by the other's start would shift the
    // sequence, and the "5" typed afterwards would not match the first.
    ScriptedDevice other_device;
    ScriptedDesktop other_desktop;
    Trainer other(other_device, other_desktop, {"Spanish", ','}, folder.path(), program_events());
    other.route_seed = 2;
    start_up(other);  // draws its table at creation
    type_count("5");
    EXPECT_EQ(grid().cells(), first);
    EXPECT_EQ(other.route_seed, 3u);
}

TEST_F(RouteEditor, TheCountRegeneratesUpToElevenSegments) {
    struct Case {
        const char* typed;
        const char* shown;
        int segments;
    };
    // A count above 11 becomes 10, and the caption is rewritten to say so. The limit applies to
    // the number as typed, before rounding: 11,4 would round to 11 but still gives 10. Halves go
    // to the even number, 2,5 to 2 and 3,5 to 4, while the caption keeps the fraction. With 0 the
    // header row stands alone.
    const Case cases[] = {
        {"12", "10", 10}, {"11", "11", 11}, {"3", "3", 3}, {"0", "0", 0}, {"2,5", "2,5", 2},
        {"3,5", "3,5", 4}, {"11,4", "10", 10}, {"999", "10", 10},
    };
    for (const auto& c : cases) {
        type_count(c.typed);
        EXPECT_EQ(t().tabla_recorrido.N_tramos.caption, c.shown) << c.typed;
        expect_random_segments(*this, c.segments, 5, 35);
    }
    type_count("0");
    const auto& items = t().programar_recorrido.Pict1.canvas.items();
    EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](const ui::Primitive& p) { return p.dotted; }))
        << "no segment boundaries without segments";
}

TEST_F(RouteEditor, ACountThatIsNotACountKeepsTheTable) {
    type_count("4");
    const auto kept = grid().cells();
    // The caption keeps the typed text even though the table no longer follows it, so a count can
    // be typed through stages such as "-" or an empty field without losing the segments.
    for (const char* typed : {"", "-", "-3", "abc", "4x"}) {
        type_count(typed);
        EXPECT_EQ(grid().cells(), kept) << '"' << typed << '"';
        EXPECT_EQ(t().tabla_recorrido.N_tramos.caption, typed);
    }
}

TEST_F(RouteEditor, TheCountWrittenByALoadDoesNotRegenerateButTheNextTypedOneDoes) {
    std::string route;
    // Fifteen segments are more than a typed count allows, so a regeneration during the load would
    // show as a table of ten. The gradient is i % 7, which is 1 in row 15.
    for (int i = 1; i <= 15; ++i) route += std::to_string(i % 7) + ",40,12,\"\"\r\n";
    folder.write("Recorrido alumno.txt", route);
    open_route_choice(t(), 6);
    EXPECT_EQ(t().tabla_recorrido.N_tramos.caption, "15");
    EXPECT_EQ(grid().rows, 16);
    EXPECT_EQ(grid().cell(15, kGradientColumn), "1");
    EXPECT_FALSE(t().tabla_recorrido.route_loading);
    type_count("1");
    expect_random_segments(*this, 1, 5, 35);
}

TEST_F(RouteEditor, AClickEmptiesACellAndKeysRetypeIt) {
    ASSERT_EQ(t().mouse_down("Tabla_recorrido.MSFlexGrid1", 3, kSpeedColumn), EventResult::Handled);
    EXPECT_EQ(grid().row, 3);
    EXPECT_EQ(grid().col, kSpeedColumn);
    EXPECT_EQ(grid().cell(3, kSpeedColumn), "");
    const std::string distance = grid().cell(3, kDistanceColumn);
    // Printable characters are added to the cell, while 31, 128, 13 and 200 are ignored, so of
    // these codes only the 8 and the 0 arrive.
    for (int code : {int{'8'}, int{'0'}, 31, 128, 13, 200}) t().key("Tabla_recorrido.MSFlexGrid1", code);
    EXPECT_EQ(grid().cell(3, kSpeedColumn), "80");
    EXPECT_EQ(grid().cell(3, kDistanceColumn), distance) << "nothing follows while typing";
    for (int code : {int{' '}, int{'k'}, int{'-'}}) t().key("Tabla_recorrido.MSFlexGrid1", code);
    EXPECT_EQ(grid().cell(3, kSpeedColumn), "80 k-");
    // Backspace empties the whole cell, not just its last character.
    t().key("Tabla_recorrido.MSFlexGrid1", 8);
    EXPECT_EQ(grid().cell(3, kSpeedColumn), "");

    // The mode column takes letters like any other.
    t().mouse_down("Tabla_recorrido.MSFlexGrid1", 2, kModeColumn);
    t().key("Tabla_recorrido.MSFlexGrid1", 'M');
    EXPECT_EQ(grid().cell(2, kModeColumn), "M");
}

// The grid is a view: what is typed goes into the route at once, and what
// the chart, the save and a run use is the route, never the grid's cells.
TEST_F(RouteEditor, AnEditGoesIntoTheRouteAndTheGridIsNeverReadBack) {
    type_count("2");
    t().mouse_down("Tabla_recorrido.MSFlexGrid1", 2, kSpeedColumn);
    // A reference into the route itself, so the checks see the effect of a key at once. It stays
    // valid only while the vector is not rebuilt, so no new count may be typed before its last
    // use.
    const Segment& second = t().route.segments[1];
    EXPECT_FALSE(second.speed_kmh.value) << "an emptied cell holds no number";
    for (int code : {int{'4'}, int{','}, int{'5'}}) t().key("Tabla_recorrido.MSFlexGrid1", code);
    EXPECT_EQ(second.speed_kmh.value, 4.5);
    EXPECT_EQ(second.speed_kmh.text, "4,5");
    t().key("Tabla_recorrido.MSFlexGrid1", 'x');
    EXPECT_FALSE(second.speed_kmh.value);
    EXPECT_EQ(grid().cell(2, kSpeedColumn), "4,5x");
    t().key("Tabla_recorrido.MSFlexGrid1", 8);
    t().key("Tabla_recorrido.MSFlexGrid1", '9');
    EXPECT_TRUE(t().route.changed);

    // Cells scribbled over behind the editor's back change nothing.
    for (int column : {kGradientColumn, kSpeedColumn, kTimeColumn}) grid().cell(1, column) = "bad";
    // A quotation mark is a mode that the save refuses. If the save read the grid, a message would
    // appear in the requests and the file would not be written.
    grid().cell(2, kModeColumn) = "\"";
    t().click("Tabla_recorrido.ChameleonBtn1");
    EXPECT_TRUE(desktop.requests.empty()) << "saved from the route";
    const Segment& first = t().route.segments[0];
    const std::string line1 = number_text(*first.gradient_pct.value, '.') + "," +
                              number_text(*first.speed_kmh.value, '.') + "," + number_text(*first.time_s.value, '.');
    // The 5 characters after the numbers are the comma, the two quotes of an empty mode, and CR
    // LF.
    EXPECT_EQ(folder.read("Recorrido alumno.txt").substr(0, line1.size() + 5), line1 + ",\"\"\r\n");
    t().click("Tabla_recorrido.Command3");
    EXPECT_FALSE(t().tabla_recorrido.visible) << "charted from the route";
    EXPECT_EQ(grid().cell(1, kSpeedColumn), first.speed_kmh.text) << "the chart shows the route again";
    EXPECT_EQ(grid().cell(2, kSpeedColumn), "9");
}

TEST_F(RouteEditor, HeaderCellsAndPressesOutsideTheTableSelectNothing) {
    t().mouse_down("Tabla_recorrido.MSFlexGrid1", 2, kTimeColumn);
    const auto cells = grid().cells();
    // In turn: the header row, the column of segment numbers, a row past the ten segments, a
    // column past the last one and a negative row. The cells were copied after the first press,
    // which had already emptied its own cell.
    for (auto [row, column] : {std::pair{0.0, 3.0}, {4.0, 0.0}, {11.0, 2.0}, {2.0, 6.0}, {-1.0, 2.0}}) {
        t().mouse_down("Tabla_recorrido.MSFlexGrid1", row, column);
        EXPECT_EQ(grid().cells(), cells) << row << "," << column;
        EXPECT_EQ(grid().row, 2);
        EXPECT_EQ(grid().col, kTimeColumn);
    }
    type_count("0");
    t().key("Tabla_recorrido.MSFlexGrid1", '5');
    EXPECT_EQ(grid().cell(0, 1), "Espacio m") << "keys never reach the headers";
}

TEST_F(RouteEditor, TypingNeverReachesTheHiddenDistanceColumn) {
    // The table opens with its cell cursor on the hidden column.
    ASSERT_EQ(grid().col, kDistanceColumn);
    ASSERT_TRUE(grid().column_hidden(kDistanceColumn));
    const auto cells = grid().cells();
    for (int code : {int{'4'}, int{'5'}, 8}) t().key("Tabla_recorrido.MSFlexGrid1", code);
    EXPECT_EQ(grid().cells(), cells) << "nothing is typed where it cannot be seen";

    // The keyboard's cell cursor goes only onto shown cells that take typing.
    struct Case {
        int row, col;
        EventResult result;
    };
    // The move that succeeds comes last, because the refused ones are checked against row 1, where
    // the cursor stood when the table opened.
    for (const Case& c : {Case{2, kDistanceColumn, EventResult::Ignored}, Case{0, kSpeedColumn, EventResult::Ignored},
                          Case{2, 0, EventResult::Ignored}, Case{99, kSpeedColumn, EventResult::Ignored},
                          Case{2, kGradientColumn, EventResult::Handled}}) {
        EXPECT_EQ(t().select_cell("Tabla_recorrido.MSFlexGrid1", c.row, c.col), c.result) << c.row << "," << c.col;
        EXPECT_EQ(grid().row, c.result == EventResult::Handled ? c.row : 1);
    }
    EXPECT_EQ(grid().col, kGradientColumn);
    EXPECT_EQ(grid().cells(), cells) << "moving the cursor empties no cell, unlike a click";
    t().key("Tabla_recorrido.MSFlexGrid1", '7');
    // The key is added to the old text, since no click emptied the cell. cells() is one flat list,
    // so index() turns row and column into a position in it.
    EXPECT_EQ(grid().cell(2, kGradientColumn), cells[grid().index(2, kGradientColumn)] + "7");
}

TEST_F(RouteEditor, AcceptChartsTheTableOrSaysWhyItCannot) {
    type_count("2");
    // One letter in a time cell is enough for a refusal. The message counts segments from 1 and
    // names the column by its header.
    t().mouse_down("Tabla_recorrido.MSFlexGrid1", 2, kTimeColumn);
    t().key("Tabla_recorrido.MSFlexGrid1", 'x');
    t().click("Tabla_recorrido.Command3");
    ASSERT_EQ(desktop.requests.size(), 1u);
    EXPECT_EQ(desktop.requests[0].fields[1],
              "No se puede dibujar la gráfica: en el tramo 2, la columna Tiempo seg está vacía o no contiene un número.");
    EXPECT_TRUE(t().tabla_recorrido.visible) << "left open for mending";
    EXPECT_EQ(grid().cell(2, kTimeColumn), "x");

    // The refusal left the cursor where it was, so these keys still go to the time of segment 2.
    // With both times at 0 each cell holds a valid number and only the total is refused. Segment 1
    // then gets 9 s, which is enough, because a single segment may last 0 s. The requests are not
    // cleared, so their count runs on.
    t().key("Tabla_recorrido.MSFlexGrid1", 8);
    t().key("Tabla_recorrido.MSFlexGrid1", '0');
    t().mouse_down("Tabla_recorrido.MSFlexGrid1", 1, kTimeColumn);
    t().key("Tabla_recorrido.MSFlexGrid1", '0');
    t().click("Tabla_recorrido.Command3");
    ASSERT_EQ(desktop.requests.size(), 2u);
    EXPECT_EQ(desktop.requests[1].fields[1],
              "No se puede dibujar la gráfica: la duración total del recorrido es de 0 segundos.");

    t().key("Tabla_recorrido.MSFlexGrid1", 8);
    t().key("Tabla_recorrido.MSFlexGrid1", '9');
    t().click("Tabla_recorrido.Command3");
    EXPECT_EQ(desktop.requests.size(), 2u);
    EXPECT_FALSE(t().tabla_recorrido.visible);
    EXPECT_FLOAT_EQ(t().route.duration_s, 9);
}

struct RouteChooser : RouteEditor {
    int chosen = -1;
    // The chooser is opened with the editor's own button, so the editor is still there when the
    // choice is closed.
    void open() {
        chosen = -1;
        t().click("Tabla_recorrido.Command1");
        ASSERT_TRUE(t().seleccion_recorridos.visible);
    }
};

TEST_F(RouteChooser, EntriesCancelAndTheCloseBoxAnswerTheirChoice) {
    folder.write("Recorrido alumno.txt", "1,30,10,\"M\"\r\n");
    folder.write("Recorrido4.txt", "4,40,10,\"\"\r\n4,40,10,\"\"\r\n");
    open();
    // The tag carries the answer: 6 stands for the student's route and 0 for no choice. One record
    // in the file gives two grid rows, with the headers.
    t().click("Seleccion_recorridos.Label12");
    EXPECT_FALSE(t().seleccion_recorridos.visible);
    EXPECT_EQ(t().seleccion_recorridos.tag, "6");
    EXPECT_EQ(grid().rows, 2);
    EXPECT_EQ(grid().cell(1, kModeColumn), "M");

    open();
    t().click("Seleccion_recorridos.Label4");
    EXPECT_EQ(grid().rows, 3);
    const auto loaded = grid().cells();
    // Equal cells alone would not reveal a redraw of the same route; an unchanged generation shows
    // that neither way of cancelling touched the chart.
    const unsigned generation = t().programar_recorrido.Pict1.canvas.generation();

    open();
    t().click("Seleccion_recorridos.Command2");
    EXPECT_EQ(t().seleccion_recorridos.tag, "0");
    open();
    EXPECT_EQ(t().close("Seleccion_recorridos"), EventResult::Handled);
    EXPECT_FALSE(t().seleccion_recorridos.visible);
    EXPECT_EQ(t().seleccion_recorridos.tag, "0");
    EXPECT_EQ(grid().cells(), loaded);
    EXPECT_EQ(t().programar_recorrido.Pict1.canvas.generation(), generation);
    EXPECT_TRUE(t().tabla_recorrido.visible) << "back in the editor";
}

TEST_F(RouteChooser, ClickAreasOpenTheRouteFileInTheTextEditor) {
    folder.write("Recorrido3.txt", "0,50,10,\"\"\r\n");
    open();
    desktop.requests.clear();
    // This area asks for the file to be edited, not chosen, so the chooser stays open and its tag
    // stays 0.
    t().click("Seleccion_recorridos.Label8");
    ASSERT_EQ(desktop.requests.size(), 1u);
    EXPECT_EQ(desktop.requests[0].kind, "edit");
    EXPECT_EQ(desktop.requests[0].fields[0], (folder.path() / "Recorrido3.txt").string());
    EXPECT_TRUE(t().seleccion_recorridos.visible);
    EXPECT_EQ(t().seleccion_recorridos.tag, "0");

    folder.write("recorrido1.txt", "0,50,10,\"\"\r\n");  // the exact spelling wins
    folder.write("RECORRIDO1.TXT", "0,50,10,\"\"\r\n");
    t().click("Seleccion_recorridos.Label6");
    EXPECT_EQ(desktop.requests.back().fields[0], (folder.path() / "recorrido1.txt").string());

    desktop.requests.clear();
    t().click("Seleccion_recorridos.Label10");
    ASSERT_EQ(desktop.requests.size(), 1u);
    EXPECT_EQ(desktop.requests[0].kind, "message");
    EXPECT_EQ(desktop.requests[0].fields[1],
              "No existe el archivo de recorrido " + (folder.path() / "recorrido5.txt").string() + ".");
}

// A desktop without a text editor.
struct NoEditorDesktop final : Desktop {
    std::vector<std::string> messages;
    void message(const std::string&, const std::string& text, MessageButtons, MessageIcon,
                 std::function<void(Answer)> then) override {
        // The answer is given inside the call, so the program never waits for one. The test of the
        // callback is needed because calling an empty std::function throws.
        messages.push_back(text);
        if (then) then(Answer::Ok);
    }
    void open_file_dialog(const std::string&, const std::vector<FileFilter>&, const std::string&,
                          std::function<void(std::optional<std::string>)> then) override {
        then(std::nullopt);
    }
    void save_file_dialog(const std::string&, const std::vector<FileFilter>&, const std::string&,
                          std::function<void(std::optional<std::string>)> then) override {
        then(std::nullopt);
    }
    bool open_document(const std::string&) override { return false; }
    bool start_editor(const std::string&) override { return false; }
    void print(const std::string&, const ui::Canvas&) override {}
    LocalTime local_time() override { return {}; }
};

TEST(RouteChooserWithoutEditor, SaysThatTheEditorCouldNotBeStarted) {
    testing::TempFolder folder;
    folder.write("NIVELES.txt", "4400,45,0\r\n");
    // The route file exists, so the message can only concern the editor and not a missing file.
    folder.write("Recorrido2.txt", "0,50,10,\"\"\r\n");
    ScriptedDevice device;
    // Device and desktop are declared before the trainer built on them, so they are destroyed
    // after it.
    NoEditorDesktop desktop;
    Trainer t(device, desktop, {"English", '.'}, folder.path(), program_events());
    start_up(t);
    t.open_modal(t.seleccion_recorridos);
    t.click("Seleccion_recorridos.Label7");
    EXPECT_EQ(desktop.messages, std::vector<std::string>{"The text editor could not be started on the file " +
                                                         (folder.path() / "Recorrido2.txt").string() + "."});
    EXPECT_TRUE(t.seleccion_recorridos.visible);
}

}  // namespace
}  // namespace velorin
