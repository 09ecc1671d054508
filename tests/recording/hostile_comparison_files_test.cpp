// Files chosen in Comparar that no export of this program wrote: damaged,
// cut or built to exhaust the reader. Each is refused with its name and the
// reason, and the reader never builds more than a test's worth of cells.

#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <filesystem>

#include "recording/csv_reader.h"
#include "recording/earlier_recording.h"
#include "recording/recording_fixture.h"
#include "recording/workbook_parts.h"
#include "texts/text_table.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// Reserves the full length first, so the 100,000 pieces of the nesting case are appended without
// the buffer growing again. A negative count must not be passed: the cast would turn it into a
// huge size.
std::string repeated(const std::string& piece, int times) {
    std::string out;
    out.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// A workbook of one sheet with the given XML, and shared strings if any.
void write_workbook(const fs::path& path, const std::string& sheet, const std::string& shared_strings = {}) {
    zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    // An ASSERT leaves just the function it stands in, here the lambda: a part that fails to write
    // is reported, yet the next add still runs.
    auto add = [&](const char* name, const std::string& content) {
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 1), ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    };
    // The id rId1 must match the one in the relationships part below, whose target is relative to
    // xl/.
    add("xl/workbook.xml",
        "<?xml version=\"1.0\"?><workbook xmlns:r=\"urn:r\"><sheets><sheet name=\"Hoja1\" sheetId=\"1\" "
        "r:id=\"rId1\"/></sheets></workbook>");
    add("xl/_rels/workbook.xml.rels",
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    add("xl/worksheets/sheet1.xml", sheet);
    if (!shared_strings.empty()) add("xl/sharedStrings.xml", shared_strings);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// The text goes in without escaping, so callers pass characters that are legal as XML content; a
// bare & or < would damage the sheet by itself.
std::string inline_cell(const std::string& ref, const std::string& text) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// A sheet of an exported battery test: its header in row 5, then `rows`.
std::string test_sheet(const std::string& rows) {
    // The headings come from the built-in text table, so the sheet gets past the check on A5 and
    // the reader goes on to the rows.
    const TextTable& texts = TextTable::built_in();
    return "<worksheet><sheetData><row r=\"5\">" + inline_cell("A5", texts.text(0, 130)) +
           inline_cell("B5", texts.text(0, 37)) + "</row>" + rows + "</sheetData></worksheet>";
}

// The value is pasted into B6 as it is, which lets a case pass markup such as &b; as well as a
// number.
std::string sample_row(const std::string& value) {
    return "<row r=\"6\"><c r=\"A6\"><v>1</v></c><c r=\"B6\"><v>" + value + "</v></c></row>";
}

std::string test_csv(const std::string& value) {
    const TextTable& texts = TextTable::built_in();
    return "x\r\n\r\n\r\n\r\n" + texts.text(0, 130) + "," + texts.text(0, 37) + "\r\n1," + value + "\r\n";
}

struct HostileFiles : testing::RecordingFixture {};

// Sends every file through the button a user clicks, with the scripted desktop answering the file
// dialog. A refusal must give exactly one message, set no comparison and leave the graph's item
// count as it was. The two good files at the end come from the same helpers, which shows that the
// planted damage causes the refusals and not the helpers' own output.
TEST_F(HostileFiles, EachIsRefusedWithTheFileAndTheReasonAndTheGraphStays) {
    const std::string sheet_start = "<worksheet><sheetData>", sheet_end = "</sheetData></worksheet>";
    // One tag of about 2.3 million bytes: the limit of 65536 bytes stops it before the number of
    // attributes matters.
    const std::string many_attributes = [] {
        std::string row = "<row";
        for (int i = 0; i < 200'000; ++i) row += " a" + std::to_string(i) + "=\"1\"";
        return row + "/>";
    }();
    std::string some_attributes = "<row";
    // 65 attributes are one more than allowed, in a tag of some 500 bytes, so the limit on the
    // count is the one reached here.
    for (int i = 0; i < 65; ++i) some_attributes += " a" + std::to_string(i) + "=\"1\"";
    some_attributes += "/>";
    // 1,048,576 bytes, above both the 65536 allowed for a comment and the 4096 allowed for a cell.
    const std::string long_text(1 << 20, 'x');
    // Rows 6 to 605 by columns A to P give 9600 cells that all name shared string 0. With a string
    // of 4000 bytes, below the limit of 4096 for one text, a small file would grow to 38.4 million
    // bytes of cells, so the total has to be limited too.
    const std::string cells_of_one_string = [] {
        std::string rows;
        for (int r = 6; r < 6 + 600; ++r) {
            rows += "<row r=\"" + std::to_string(r) + "\">";
            for (char column = 'A'; column <= 'P'; ++column)
                rows += std::string("<c r=\"") + column + std::to_string(r) + "\" t=\"s\"><v>0</v></c>";
            rows += "</row>";
        }
        return rows;
    }();
    // The entity b is made of repeated references to a, so expanding it multiplies the text. The
    // declaration itself is refused; without it, the same &b; in a later case is reported as
    // malformed XML.
    const std::string doctype =
        "<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>";

    struct Case {
        const char* file;
        std::string sheet;  // a workbook's sheet XML; empty for a CSV
        // Its meaning depends on the field above: shared strings when there is a sheet, otherwise
        // the whole content of the CSV.
        std::string shared_strings_or_csv;
        // A fragment to look for in the message, not the full text.
        const char* reason;
    };
    // Some cases depend on exact figures. Cutting 30 bytes removes precisely the closing tags of
    // row, sheetData and worksheet (6 + 12 + 12). Column Q is the 17th, one past the 16 of a test,
    // so the million commas are refused at Q1. 1e999 has the form of a number but overflows a
    // double.
    const Case cases[] = {
        {"celda_sin_fila.xlsx", sheet_start + "<c r=\"A1\"><v>1</v></c>" + sheet_end, "",
         "la parte xl/worksheets/sheet1.xml del libro está dañada (línea 1: una celda fuera de una fila)"},
        {"atributos.xlsx", sheet_start + many_attributes + sheet_end, "",
         "una etiqueta o un comentario de más de 65536 bytes"},
        {"algunos_atributos.xlsx", sheet_start + some_attributes + sheet_end, "", "un elemento con más de 64 atributos"},
        {"anidado.xlsx", sheet_start + repeated("<x>", 100'000) + repeated("</x>", 100'000) + sheet_end, "",
         "elementos anidados a más de 32 niveles"},
        {"comentario.xlsx", sheet_start + "<!--" + long_text + "-->" + sheet_end, "",
         "una etiqueta o un comentario de más de 65536 bytes"},
        {"entidades.xlsx", doctype + test_sheet(sample_row("&b;")), "", "una declaración de tipo de documento"},
        {"entidad_desconocida.xlsx", test_sheet(sample_row("&b;")), "", "no es XML bien formado"},
        {"cortado.xlsx", test_sheet(sample_row("1")).substr(0, test_sheet(sample_row("1")).size() - 30), "", "no se cierra: la parte está cortada"},
        {"cruzado.xlsx", sheet_start + "<row></sheetData></row>" + sheet_end, "",
         "</sheetData> no cierra el elemento abierto <row>"},
        {"texto_compartido.xlsx", test_sheet("<row r=\"6\"><c r=\"A6\" t=\"s\"><v>0</v></c></row>"),
         "<sst><si><t>" + long_text + "</t></si></sst>", "el texto compartido número 0 tiene más de 4096 bytes"},
        {"texto_repetido.xlsx", test_sheet(cells_of_one_string), "<sst><si><t>" + std::string(4000, 'x') + "</t></si></sst>",
         "es demasiado grande para ser un ensayo exportado"},
        {"indice_compartido.xlsx", test_sheet("<row r=\"6\"><c r=\"A6\" t=\"s\"><v>7</v></c></row>"), "<sst><si><t>1</t></si></sst>",
         "el texto compartido «7» no existe"},
        {"celda_larga.xlsx", test_sheet("<row r=\"6\">" + inline_cell("B6", std::string(5000, '1')) + "</row>"), "",
         "la celda B6 tiene un texto de más de 4096 bytes"},
        {"referencia.xlsx", test_sheet("<row r=\"6\"><c r=\"B7\"><v>1</v></c></row>"), "",
         "la referencia de celda «B7» no es válida en esta fila"},
        {"columna.xlsx", test_sheet("<row r=\"6\"><c r=\"Q6\"><v>1</v></c></row>"), "",
         "la celda Q6 está fuera de las columnas de un ensayo"},
        {"filas.xlsx", test_sheet("<row r=\"40000\"><c><v>1</v></c></row>"), "", "tiene más filas que un ensayo"},
        {"nan.xlsx", test_sheet(sample_row("NaN")), "", "la celda B6 tiene «NaN», que no es un número"},
        {"infinito.xlsx", test_sheet(sample_row("-inf")), "", "la celda B6 tiene «-inf», que no es un número"},
        {"comas.csv", "", std::string(1 << 20, ','), "la celda Q1 está fuera de las columnas de un ensayo"},
        {"dos_bytes.csv", "", "\r\n", "no es un ensayo exportado por este programa: la celda A5 no dice"},
        {"un_byte.csv", "", "x", "la celda A5 no dice"},
        {"campo_largo.csv", "", "\"" + long_text + "\"", "la celda A1 tiene un texto de más de 4096 bytes"},
        {"nan.csv", "", test_csv("nan"), "la celda B6 tiene «nan», que no es un número"},
        {"infinito.csv", "", test_csv("Infinity"), "la celda B6 tiene «Infinity», que no es un número"},
        {"enorme.csv", "", test_csv("1e999"), "la celda B6 tiene «1e999», que no es un número"},
    };
    set_up({"Carga_bateria"}, "2");
    ASSERT_EQ(t().click("Principal.Ver_datos_ensayo"), EventResult::Handled);
    // Counted once before the loop, so a curve left behind by one case would also show in the
    // cases after it.
    const size_t graph_items = graph().items().size();
    for (const Case& c : cases) {
        const fs::path path = folder.path() / c.file;
        if (c.sheet.empty()) folder.write(c.file, c.shared_strings_or_csv);
        else write_workbook(path, c.sheet, c.shared_strings_or_csv);
        // Without this, the messages of earlier cases would be counted again below.
        desktop.requests.clear();
        desktop.dialog_results = {path.string()};
        ASSERT_EQ(t().click("grafico.Comparar"), EventResult::Handled);
        const auto m = messages();
        ASSERT_EQ(m.size(), 1u) << c.file;
        // A position of 0 means that the message starts with this text, full path included.
        EXPECT_EQ(m[0].fields[1].find("No se puede comparar con " + path.string() + ": "), 0u) << m[0].fields[1];
        EXPECT_NE(m[0].fields[1].find(c.reason), std::string::npos) << c.file << ": " << m[0].fields[1];
        EXPECT_FALSE(t().grafico.comparison) << c.file;
        EXPECT_EQ(graph().items().size(), graph_items) << c.file;
    }
    // The same test written properly is taken.
    write_workbook(folder.path() / "bueno.xlsx", test_sheet(sample_row("50.5")));
    folder.write("bueno.csv", test_csv("50.5"));
    for (const char* good : {"bueno.xlsx", "bueno.csv"}) {
        // Calls the reader directly, without the dialog. The single column expected shows that the
        // sample numbers in A are not taken as a curve, and 50.5 is exact in binary, so plain
        // equality is enough.
        const StoredTestOrProblem stored = read_stored_test(t(), folder.path() / good);
        ASSERT_FALSE(stored.problem) << good << ": " << *stored.problem;
        ASSERT_EQ(stored.test.columns.size(), 1u);
        EXPECT_EQ(stored.test.columns[0].numbers, std::vector<double>{50.5}) << good;
    }
}

// The scanner reads its part a chunk at a time: whatever the chunks, and
// wherever they cut an entity, a tag, a comment or a CDATA section, the
// cells are the same.
TEST(WorkbookParts, TheCellsAreTheSameWhateverTheChunksTheSheetComesIn) {
    // The sheet mixes forms a reader must accept: a byte-order mark, prefixed tags, single quotes,
    // text in several runs, and rows and cells without a reference, which follow the one before.
    // The phonetic text in rPh and the cell after sheetData must not appear in the result.
    const std::string sheet =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<x:worksheet xmlns:x=\"urn:s\"><!-- a comment > with <tags> -->\n"
        "<x:sheetData>\n"
        "  <x:row r=\"2\" spans='1:3'>\n"
        "    <x:c r=\"A2\" t=\"s\"><x:v>1</x:v></x:c><x:c t=\"inlineStr\"><x:is><x:r><x:t>a&amp;b</x:t></x:r>"
        "<x:rPh><x:t>skipped</x:t></x:rPh><x:r><x:t xml:space=\"preserve\"> &#xF1;&#241;&lt;&gt;&quot;&apos;</x:t></x:r></x:is></x:c>\n"
        "    <x:c r=\"D2\"><x:v><![CDATA[1.5<>]]></x:v></x:c><x:c r=\"E2\"/>\n"
        "  </x:row>\n"
        "  <x:row><x:c><x:v>-2e-3</x:v></x:c></x:row>\n"
        "</x:sheetData><x:c r=\"Z9\"><x:v>not a cell of the sheet</x:v></x:c></x:worksheet>\n";
    const std::vector<std::string> strings = {"cero", "Nº muestra"};
    // The first row is empty because the sheet starts at row 2, and C2 is filled with an empty
    // text because D2 comes next. E2 has no value and adds nothing to the end of its row.
    const SheetRows expected = {{}, {"Nº muestra", "a&b \xC3\xB1\xC3\xB1<>\"'", "", "1.5<>"}, {"-2e-3"}};
    // A chunk of one byte cuts inside every tag and entity; one of 65536 is longer than the whole
    // sheet.
    for (size_t chunk : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{64} << 10}) {
        size_t at = 0;
        // Hands over at most size bytes, and 0 once the text is used up, which tells the scanner
        // that the part has ended.
        const XmlScanner::Source source = [&](char* into, size_t size) -> long {
            const size_t n = std::min({size, chunk, sheet.size() - at});
            std::copy_n(sheet.data() + at, n, into);
            at += n;
            return static_cast<long>(n);
        };
        SheetRows rows;
        const PartProblem problem = read_sheet_cells(source, "sheet", strings, 0, rows);
        ASSERT_FALSE(problem) << chunk << ": " << *problem;
        EXPECT_EQ(rows, expected) << "chunks of " << chunk;
    }
}

// A CSV is read a chunk at a time too: a doubled quote, a CR LF or the
// byte-order mark cut by a chunk's end reads as in one piece.
TEST(CsvReader, TheRowsAreTheSameWhateverTheChunksTheFileComesIn) {
    // The literal is split after the mark because the a would otherwise be read as another hex
    // digit of the escape. A lone CR stays in its field, a lone LF ends the row, and an empty line
    // is a row of one empty cell.
    const std::string csv = "\xEF\xBB\xBF" "a,\"b \"\"q\"\"\r\nc\",d\r\n\r\n\"\"\"\",x\ry\n,\r\nlast";
    const SheetRows expected = {{"a", "b \"q\"\r\nc", "d"}, {""}, {"\"", "x\ry"}, {"", ""}, {"last"}};
    // A chunk of n bytes makes its first cut after byte n, so the loop tries a cut at every
    // position in the text.
    for (size_t chunk = 1; chunk <= csv.size(); ++chunk) {
        CsvReader reader(0);
        // The reader keeps its state between calls, so each chunk size needs a new one. The row
        // with last has no line end and is complete only after finish.
        for (size_t at = 0; at < csv.size(); at += chunk) ASSERT_TRUE(reader.feed(std::string_view(csv).substr(at, chunk)));
        const SheetOrProblem read = reader.finish();
        ASSERT_FALSE(read.problem) << chunk << ": " << *read.problem;
        EXPECT_EQ(read.rows, expected) << "chunks of " << chunk;
    }
    EXPECT_EQ(csv_rows("\xEF\xBB" "x\n", 0).rows, (SheetRows{{"\xEF\xBB" "x"}})) << "half a mark is text";
}

}  // namespace
}  // namespace velorin
