/*
 * Checks how routes get from text files into the table and back. The first tests pass bytes
 * straight to parse_route_text and the code page functions; the RouteFiles tests run a whole
 * program on a folder of its own, load with open_route_choice or seleccion_ficheros and save with
 * save_student_route. A saved file has the point as decimal separator while the cells use the
 * regional one, so numbers change form in both directions. A file or table with a fault brings a
 * message that names the place, and the table and chart, or the file already there, stay as they
 * were.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "app/startup.h"
#include "routes/route_files.h"
#include "routes/route_table.h"
#include "support/trainer_fixture.h"
#include "support/typed_route.h"

namespace velorin {
namespace {

using Kind = RouteFileProblem::Kind;
using Cells = std::vector<std::array<std::string, 4>>;  // gradient, speed, time, mode

Cells cells_of(const ParsedRoute& route) {
    Cells out;
    for (const auto& r : route.segments) out.push_back({r.gradient, r.speed, r.time, r.mode});
    return out;
}

TEST(RouteFileReader, ReadsItemByItemWhateverTheLayout) {
    struct Case {
        const char* what;
        std::string bytes;
        Cells expected;
    };
    // Four items make a record, even when a line end falls between them, and numbers come back
    // with the separator passed in: 2.5 becomes 2,5, -.5 becomes -0,5 and 1e1 becomes 10. An empty
    // item gives an empty cell and is no problem at this stage. The UTF-8 mark is a literal of its
    // own because a hexadecimal escape takes in all the hex digits that follow, and would swallow
    // the first 0 of the record.
    const Case cases[] = {
        {"CR LF lines", "2.5,50,36,\"M\"\r\n-4,60,30,\"\"\r\n", {{"2,5", "50", "36", "M"}, {"-4", "60", "30", ""}}},
        {"LF alone and a last line without its end", "0,40,20,\"\"\n3,30,10,\"M\"", {{"0", "40", "20", ""}, {"3", "30", "10", "M"}}},
        {"CR alone", "1,20,5,\"\"\r", {{"1", "20", "5", ""}}},
        {"blanks before and after items", "  -4 ,\t60 ,  30,   \"\"  \r\n", {{"-4", "60", "30", ""}}},
        {"no digit before the point", "-.5,.5,+7.25,\"\"\r\n", {{"-0,5", "0,5", "7,25", ""}}},
        {"empty items give empty cells", "1,,30,\r\n", {{"1", "", "30", ""}}},
        {"a comma inside quotes", "0,50,30,\"a, b\"\r\n", {{"0", "50", "30", "a, b"}}},
        {"an unquoted mode", "0,50,30,M\r\n", {{"0", "50", "30", "M"}}},
        {"a record spread over lines", "0,50\r\n30,\"\"\r\n", {{"0", "50", "30", ""}}},
        {"blank lines hold no items", "\r\n0,50,30,\"\"\r\n   \r\n\r\n", {{"0", "50", "30", ""}}},
        {"Windows-1252 text", "0,50,30,\"\x80 baj\xe9\"\r\n", {{"0", "50", "30", "€ bajé"}}},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "0,50,30,\"bajé\"\r\n", {{"0", "50", "30", "bajé"}}},
        {"exponent and general form", "1e1,0.1,1E2,\"\"\r\n", {{"10", "0,1", "100", ""}}},
        {"an empty file", "", {}},
    };
    for (const auto& c : cases) {
        const ParsedRoute route = parse_route_text(c.bytes, ',');
        EXPECT_FALSE(route.problem) << c.what;
        EXPECT_EQ(cells_of(route), c.expected) << c.what;
    }
}

TEST(RouteFileReader, NamesTheLineAndTheProblemOfAFileItCannotUse) {
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "0,50,10,\"\"\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        Kind kind;
        int line;
        int column = 0;  // of a number item at fault
    };
    const Case cases[] = {
        {"twenty segments", twenty, Kind::TooManySegments, 20},
        {"a short last record", "0,50,10,\"\"\r\n0,50,10\r\n", Kind::ShortRecord, 2},
        // The line that holds the extra item is named, not the last one.
        {"decimal commas shift the items", "2,5,50,36,\"\"\r\n", Kind::ExtraItems, 1},
        {"a line of five items", "0,50,10,\"\"\r\n0,50,10,\"\",9\r\n0,50,10,\"\"\r\n", Kind::ExtraItems, 2},
        {"a word for a speed", "0,50,10,\"\"\r\n0,fast,10,\"\"\r\n", Kind::NotANumber, 2, kSpeedColumn},
        {"a decimal comma inside quotes", "0,\"2,5\",10,\"\"\r\n", Kind::NotANumber, 1, kSpeedColumn},
        {"an unclosed quote", "0,50,10,\"\"\r\n1,40,10,\"M\r\n", Kind::UnclosedQuote, 2},
        {"an unclosed quote opening a record", "0,50,10,\"\"\r\n\"1,40,10\r\n", Kind::UnclosedQuote, 2},
        // Values no road has: outside -40..40 %, 0..200 km/h, 0..36000 s.
        {"a gradient of 1e6 %", "0,50,10,\"\"\r\n1e6,50,10,\"\"\r\n", Kind::OutOfLimits, 2, kGradientColumn},
        {"a gradient just past -40 %", "-40.01,50,10,\"\"\r\n", Kind::OutOfLimits, 1, kGradientColumn},
        {"a speed of 1e30 km/h", "0,1e30,10,\"\"\r\n", Kind::OutOfLimits, 1, kSpeedColumn},
        {"a speed of -50 km/h", "0,-50,10,\"\"\r\n", Kind::OutOfLimits, 1, kSpeedColumn},
        {"a time of -100 s", "0,50,-100,\"\"\r\n", Kind::OutOfLimits, 1, kTimeColumn},
        {"a time of 1e300 s", "0,50,1e300,\"\"\r\n", Kind::OutOfLimits, 1, kTimeColumn},
        {"a time past 36000 s", "0,50,36000.5,\"\"\r\n", Kind::OutOfLimits, 1, kTimeColumn},
    };
    for (const auto& c : cases) {
        const ParsedRoute route = parse_route_text(c.bytes, ',');
        ASSERT_TRUE(route.problem) << c.what;
        EXPECT_EQ(route.problem->kind, c.kind) << c.what;
        EXPECT_EQ(route.problem->line, c.line) << c.what;
        if (c.column != 0) {
            EXPECT_EQ(route.problem->column, c.column) << c.what;
        }
    }
    // The limits themselves are values a road has.
    EXPECT_FALSE(parse_route_text("-40,0,0,\"\"\r\n40,200,36000,\"\"\r\n", ',').problem);
    // One record takes 12 bytes with its CR LF, so this cuts off exactly the last of the twenty.
    const auto nineteen = parse_route_text(twenty.substr(0, twenty.size() - 12), ',');
    EXPECT_FALSE(nineteen.problem);
    EXPECT_EQ(nineteen.segments.size(), 19u);
    const auto word = parse_route_text("0,fast,10,\"\"\r\n", ',');
    EXPECT_EQ(word.problem->column, kSpeedColumn);
    EXPECT_EQ(word.problem->item, "fast");
    EXPECT_EQ(parse_route_text("0,50,10\r\n", ',').problem->items, 3);
}

TEST(RouteFileText, Windows1252RoundTripsEveryCharacterItHas) {
    std::string all;
    // The 224 bytes include some that Windows-1252 leaves unassigned, such as 0x81. Those too must
    // become something that converts back to the same byte, or the round trip would lose them.
    for (int b = 32; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = cp1252_to_utf8(all);
    EXPECT_EQ(utf8_to_cp1252(utf8), all);
    EXPECT_EQ(cp1252_to_utf8("\x80\x8a\xe9\xff"), "€Šéÿ");
    // A result without a value means that the text cannot be converted. 0xC3 announces a second
    // byte, which is not there in the next check.
    EXPECT_FALSE(utf8_to_cp1252("Ω"));       // not in the code page
    EXPECT_FALSE(utf8_to_cp1252("\xC3"));    // a cut sequence
}

struct RouteFiles : testing::TrainerFixture {
    void SetUp() override {
        folder.write("NIVELES.txt", "4400,45,0\r\n");
        make();
        start_up(t());
    }
    ui::Grid& grid() { return route_grid(t()); }
    std::vector<std::string> message_texts() const {
        std::vector<std::string> texts;
        for (const auto& r : desktop.requests)
            if (r.kind == "message") texts.push_back(r.fields[1]);
        return texts;
    }
    // Writes the count's caption directly instead of typing it, because a typed count would
    // replace the rows with random ones.
    void set_table(const Cells& rows) {
        testing::set_typed_route(t(), rows);
        t().tabla_recorrido.N_tramos.caption = std::to_string(rows.size());
    }
    Cells table() {
        // Row 0 holds the headers, and columns 0 and 1 the segment number and the distance, so the
        // four items of a Cells row start at column 2.
        Cells out;
        for (int r = 1; r < grid().rows; ++r)
            out.push_back({grid().cell(r, 2), grid().cell(r, 3), grid().cell(r, 4), grid().cell(r, 5)});
        return out;
    }
};

TEST_F(RouteFiles, LoadingFillsTheTableAndTheCountWithoutRegeneratingIt) {
    // Fifteen segments are more than the editor accepts as a typed count, so a regenerated table
    // would show in the number of rows. The first segment runs 36 s at 50 km/h, which is 500 m,
    // and the other fourteen add 10 s each, for 176 s in all.
    std::string fifteen = "2.5,50,36,\"M\"\r\n";
    for (int i = 2; i <= 15; ++i) fifteen += std::to_string(i) + ",30,10,\"\"\r\n";
    folder.write("Recorrido3.txt", fifteen);
    open_route_choice(t(), 3);
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(grid().rows, 16);
    EXPECT_EQ(t().tabla_recorrido.N_tramos.caption, "15");
    EXPECT_FALSE(t().tabla_recorrido.route_loading);
    EXPECT_EQ(grid().cell(1, kSegmentColumn), "1");
    EXPECT_EQ(table()[0], (std::array<std::string, 4>{"2,5", "50", "36", "M"}));
    EXPECT_EQ(grid().cell(1, kDistanceColumn), "500");
    EXPECT_EQ(grid().cell(15, kGradientColumn), "15");
    EXPECT_EQ(grid().cell(0, kSpeedColumn), "Velocidad km/h");  // headers survive loading
    EXPECT_FLOAT_EQ(t().route.duration_s, 36 + 14 * 10);

    // An empty file is a route without segments and not a failure: the header row remains and the
    // count becomes 0.
    folder.write("Recorrido alumno.txt", "");
    open_route_choice(t(), 6);
    EXPECT_EQ(grid().rows, 1);
    EXPECT_EQ(t().tabla_recorrido.N_tramos.caption, "0");
}

TEST_F(RouteFiles, AFileThatCannotBeUsedLeavesTableAndChartAsTheyWere) {
    set_table({{"1", "40", "20", ""}});
    open_route_choice(t(), 6);  // the chart of that table
    const Cells before = table();
    const auto chart_before = t().programar_recorrido.Pict1.canvas.items().size();
    // Kept as well as the number of items, because drawing the same table again would give the
    // same number.
    const unsigned generation = t().programar_recorrido.Pict1.canvas.generation();

    std::filesystem::remove(folder.path() / "Recorrido2.txt");
    folder.write("Recorrido4.txt", "0,50,10,\"\"\r\n0,quick,10,\"\"\r\n");
    folder.write("Recorrido5.txt", "0,50,10\r\n");
    // A folder under the name of the route file: the name exists, so the message must say that it
    // cannot be read and not that it is missing.
    std::filesystem::create_directory(folder.path() / "Recorrido1.txt");
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "0,50,10,\"\"\r\n";
    folder.write("Recorrido3.txt", twenty);
    desktop.requests.clear();
    // The messages come in this order, so texts[0] belongs to choice 2 and texts[4] to choice 3.
    for (int choice : {2, 4, 5, 1, 3}) open_route_choice(t(), choice);

    const auto texts = message_texts();
    ASSERT_EQ(texts.size(), 5u);
    const auto file = [&](const char* name) { return (folder.path() / name).string(); };
    EXPECT_EQ(texts[0], "No existe el archivo de recorrido " + file("Recorrido2.txt") + ". La tabla y la gráfica no han cambiado.");
    EXPECT_EQ(texts[1], "No se ha cargado el archivo de recorrido " + file("Recorrido4.txt") +
                            ": en la línea 2, el dato «quick» de la columna Velocidad km/h no es un "
                            "número. La tabla y la gráfica no han cambiado.");
    EXPECT_EQ(texts[2], "No se ha cargado el archivo de recorrido " + file("Recorrido5.txt") +
                            ": en la línea 1, el último tramo solo tiene 3 de sus 4 datos. La tabla y "
                            "la gráfica no han cambiado.");
    // The comparison ends at the opening bracket, since the reason given inside it is not fixed by
    // this test.
    EXPECT_NE(texts[3].find("No se puede leer el archivo de recorrido " + file("Recorrido1.txt") + " ("), std::string::npos);
    EXPECT_EQ(texts[4], "No se ha cargado el archivo de recorrido " + file("Recorrido3.txt") +
                            ": en la línea 20, el recorrido pasa de 19 tramos. La tabla y la gráfica no "
                            "han cambiado.");
    EXPECT_EQ(table(), before);
    EXPECT_EQ(t().tabla_recorrido.N_tramos.caption, "1");
    EXPECT_EQ(t().programar_recorrido.Pict1.canvas.generation(), generation);
    EXPECT_EQ(t().programar_recorrido.Pict1.canvas.items().size(), chart_before);

    desktop.requests.clear();
    open_route_choice(t(), 0);  // the chooser cancelled
    EXPECT_TRUE(desktop.requests.empty());
    EXPECT_EQ(t().programar_recorrido.Pict1.canvas.generation(), generation);
}

TEST_F(RouteFiles, HostileFilesAreRefusedWithTheirProblemBeforeTheyCostMemory) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::string problem;  // what follows the file's name in the message
    };
    // The function returned keeps its own copy of the content, because the parameter is gone by
    // the time a case is run.
    const auto bytes = [](std::string content) {
        return [content](const std::filesystem::path& p) { std::ofstream(p, std::ios::binary) << content; };
    };
    const Case cases[] = {
        {"a junk download", bytes(std::string(64 * 1024 + 1, ',')),
         ": ocupa 65537 bytes, y un archivo de recorrido ocupa como máximo 65536 bytes."},
#ifndef _WIN32  // Windows has no pipes among the files of a folder
        {"a pipe, which would keep the reader waiting", [](const std::filesystem::path& p) { mkfifo(p.c_str(), 0644); },
         " (no es un archivo normal, sino una tubería o un dispositivo)."},
#endif
        {"a line of five items", bytes("0,50,10,\"\"\r\n5,60,40,\"\",9\r\n0,50,10,\"\"\r\n"),
         ": en la línea 2, la línea tiene más de 4 datos."},
        {"a speed below 0", bytes("0,-50,10,\"\"\r\n"),
         ": en la línea 1, el dato «-50» de la columna Velocidad km/h no está entre 0 y 200."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = folder.path() / "hostile.txt";
        // Removes what the case before left behind. After the pipe this is essential: opening it
        // to write the next case would block, as nothing reads from the other end.
        std::filesystem::remove(file);
        c.make(file);
        desktop.requests.clear();
        EXPECT_FALSE(seleccion_ficheros(t(), file));
        ASSERT_EQ(message_texts().size(), 1u);
        EXPECT_NE(message_texts()[0].find(file.string() + c.problem), std::string::npos) << message_texts()[0];
    }
    // Up to the limit a file is read: blank lines around a segment.
    const auto file = folder.path() / "padded.txt";
    // The record takes 12 bytes, so the newlines fill the file to exactly 65536, the largest size
    // accepted; the first case above is one byte larger. The temporary stream closes at the end of
    // the statement, so the size read next is complete.
    std::ofstream(file, std::ios::binary) << std::string(64 * 1024 - 12, '\n') << "0,50,10,\"\"\r\n";
    ASSERT_EQ(std::filesystem::file_size(file), 64u * 1024);
    desktop.requests.clear();
    EXPECT_TRUE(seleccion_ficheros(t(), file));
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(RouteFiles, BraceNamesInTheFileItsFolderOrItsItemsAreShownAsTheyAre) {
    // The message's own placeholders written into a folder name and an item
    // must not be filled in again (once, that never ended).
    const auto dir = folder.path() / "{line}";
    std::filesystem::create_directory(dir);
    const auto file = dir / "{file}.txt";
    // The speed is not a number, so the message quotes it together with the path. That brings
    // {line}, {file} and {problem} into one text, and comparing the whole message shows whether
    // one of them was replaced.
    std::ofstream(file, std::ios::binary) << "0,110{problem},10,\"\"\r\n";
    EXPECT_FALSE(seleccion_ficheros(t(), file));
    EXPECT_EQ(message_texts(), std::vector<std::string>{"No se ha cargado el archivo de recorrido " + file.string() +
                                                        ": en la línea 1, el dato «110{problem}» de la columna "
                                                        "Velocidad km/h no es un número. La tabla y la gráfica no "
                                                        "han cambiado."});
}

TEST_F(RouteFiles, AFileIsFoundWhateverTheCaseOfItsName) {
    // The folder gets the name in capitals, while the messages of the other tests spell it
    // Recorrido2.txt.
    folder.write("RECORRIDO2.TXT", "0,50,10,\"\"\r\n");
    open_route_choice(t(), 2);
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(t().tabla_recorrido.N_tramos.caption, "1");
}

TEST_F(RouteFiles, SavingThenLoadingKeepsTheCells) {
    // Saving writes the numbers in general form with a point: " 0,25 " loses its blanks, 1e1
    // becomes 10 and ,5 becomes 0.5. The third segment is a stop, yet its 0.25 % still reaches the
    // file; it turns into 0 only after the load.
    const Cells route{{"2,5", "50", "36", "M"}, {"-4", "60", "30", ""}, {" 0,25 ", "0", "15", "m"}, {"1e1", ",5", "10", "x y"}};
    set_table(route);
    save_student_route(t());
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(folder.read("Recorrido alumno.txt"),
              "2.5,50,36,\"M\"\r\n-4,60,30,\"\"\r\n0.25,0,15,\"m\"\r\n10,0.5,10,\"x y\"\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Recorrido alumno.txt.tmp"));

    // Another table is put in place first, so the cells compared below can only come from the
    // file.
    set_table({{"9", "9", "9", "9"}});
    open_route_choice(t(), 6);
    EXPECT_EQ(table(), (Cells{{"2,5", "50", "36", "M"}, {"-4", "60", "30", ""}, {"0", "0", "15", "m"},  // a stop is flat
                              {"10", "0,5", "10", "x y"}}));
    EXPECT_EQ(grid().cell(2, kDistanceColumn), "500");
}

TEST_F(RouteFiles, SavingUsesTheRegionalSeparatorOfTheCells) {
    // Makes the program again with the point as regional separator, and so has to start it again.
    // Cell and file then show the same digits.
    make({"English", '.'});
    start_up(t());
    set_table({{"2.5", "50", "36", ""}});
    save_student_route(t());
    EXPECT_EQ(folder.read("Recorrido alumno.txt"), "2.5,50,36,\"\"\r\n");
    open_route_choice(t(), 6);
    EXPECT_EQ(grid().cell(1, kGradientColumn), "2.5");
}

TEST_F(RouteFiles, ATableThatCannotBeStoredLeavesTheFileAlone) {
    struct Case {
        Cells table;
        std::string message;
    };
    const std::string refused = "No se ha grabado Recorrido alumno.txt: ";
    // Each table has a single fault, so the one message expected tells which check found it.
    // Values are held to the same limits as in a file that is read, such as 0 to 200 km/h and 0 to
    // 36000 s. A mode with a comma is refused although the reader accepts a comma inside quotes,
    // so saving is the stricter side.
    const Case cases[] = {
        {{{"0", "50", "10", ""}, {"0", "", "10", ""}},
         refused + "en el tramo 2, la columna Velocidad km/h está vacía o no contiene un número. El archivo no ha cambiado."},
        {{{"abc", "50", "10", ""}},
         refused + "en el tramo 1, la columna Desnivel (%) está vacía o no contiene un número. El archivo no ha cambiado."},
        {{{"0", "50", "2.5", ""}},  // a period is not the regional separator
         refused + "en el tramo 1, la columna Tiempo seg está vacía o no contiene un número. El archivo no ha cambiado."},
        {{{"0", "50", "10", "say \"M\""}},
         refused + "el modo «say \"M\"» del tramo 1 contiene comillas, comas u otros caracteres que un archivo de "
                   "recorrido no puede guardar. El archivo no ha cambiado."},
        {{{"0", "1e30", "10", ""}},
         refused + "en el tramo 1, el valor «1e30» de la columna Velocidad km/h no está entre 0 y 200. El archivo no "
                   "ha cambiado."},
        {{{"0", "50", "-100", ""}},
         refused + "en el tramo 1, el valor «-100» de la columna Tiempo seg no está entre 0 y 36000. El archivo no ha "
                   "cambiado."},
        {{{"0", "50", "10", ""}, {"0", "50", "10", "M,M"}},
         refused + "el modo «M,M» del tramo 2 contiene comillas, comas u otros caracteres que un archivo de recorrido "
                   "no puede guardar. El archivo no ha cambiado."},
    };
    for (const auto& c : cases) {
        // The old file is written anew for each case, so a case that damaged it could not affect
        // the next one.
        folder.write("Recorrido alumno.txt", "1,2,3,\"old\"\r\n");
        desktop.requests.clear();
        set_table(c.table);
        save_student_route(t());
        EXPECT_EQ(message_texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(folder.read("Recorrido alumno.txt"), "1,2,3,\"old\"\r\n");
    }
}

TEST_F(RouteFiles, AFailedWriteIsReportedAndLeavesWhatWasThere) {
    // A folder in the way cannot be replaced by a file.
    std::filesystem::create_directory(folder.path() / "Recorrido alumno.txt");
    // The file inside shows afterwards whether the folder was touched, and a folder with content
    // cannot be removed by a plain delete.
    folder.write("Recorrido alumno.txt/keep", "x");
    set_table({{"0", "50", "10", ""}});
    save_student_route(t());
    const auto texts = message_texts();
    ASSERT_EQ(texts.size(), 1u);
    // With 0 as its start, rfind can match only at the very beginning, so this is a test for the
    // prefix. The reason that follows the bracket is not compared.
    EXPECT_EQ(texts[0].rfind("No se ha podido grabar " + (folder.path() / "Recorrido alumno.txt").string() + " (", 0), 0u)
        << texts[0];
    EXPECT_EQ(folder.read("Recorrido alumno.txt/keep"), "x");
    // A save that fails must also clear away the file under its temporary name, as the successful
    // one above does.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Recorrido alumno.txt.tmp"));
}

}  // namespace
}  // namespace velorin
