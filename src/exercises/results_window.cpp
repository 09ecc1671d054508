/*
 * Shows the class's results file as a table and exports that table as a workbook. Opening the
 * window reads the file and fills the grid, with headings in row 0 and every cell passed through
 * shown_cell, which turns the file's fixed words and point decimals into the class's language and
 * separator. The export takes the grid as it was filled then, without reading the file again.
 */
#include "exercises/results_window.h"

#include "app/trainer.h"
#include "exercises/exercise_results.h"
#include "recording/export_file.h"
#include "recording/workbook_export.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

// Must stay the place of "exercise_column_ending" in the list of headings in fill_results.
constexpr int kEndingColumn = 4;
constexpr int kDateColumnWidth = 2100, kNameColumnWidth = 1900, kTitleColumnWidth = 2600, kColumnWidth = 1200;

// A cell as the class reads it: the file's words in the class's language,
// figures with the regional separator.
std::string shown_cell(const Trainer& t, size_t column, const std::string& text) {
    const int language = t.language;
    if (column == kEndingColumn) {
        // The word from the file becomes part of a message key only after it matches a known
        // ending; other text is shown as it stands.
        for (ExerciseEnding e : {ExerciseEnding::AllMet, ExerciseEnding::GivenUp, ExerciseEnding::Finished})
            if (text == ending_word(e)) return message_text(std::string("exercise_ending_") + text, language);
        return text;
    }
    if (column < kResultsFixedColumns) return text;
    // After the fixed columns each goal has two, its result word and then its figure: the second
    // goal's are at offsets 2 and 3, so an even offset is a word.
    if ((column - kResultsFixedColumns) % 2 == 0) {
        for (bool met : {true, false})
            if (text == goal_result_word(met)) return message_text(std::string("exercise_goal_") + text, language);
        return text;
    }
    // The file writes figures with a point whatever the region; text that does not parse as a
    // number is left unchanged.
    if (auto number = parse_number(text, '.', NumberForm::Typed)) return number_text(*number, t.decimal_separator());
    return text;
}

void fill_results(Trainer& t) {
    ui::ResultadosEjercicios& w = t.resultados_ejercicios;
    const int language = t.language;
    ExerciseResults results = read_exercise_results(t.data_dir, language);
    ui::Grid& grid = w.Tabla;
    grid.resize(static_cast<int>(results.rows.size()) + 1, static_cast<int>(kResultsColumns));
    grid.clear_cells();
    const char* fixed[] = {"exercise_column_date", "exercise_column_student", "exercise_column_exercise",
                           "exercise_column_title", "exercise_column_ending"};
    for (size_t c = 0; c < kResultsFixedColumns; ++c) grid.cell(0, static_cast<int>(c)) = message_text(fixed[c], language);
    for (size_t g = 0; g < kMostGoals; ++g) {
        const std::string n = std::to_string(g + 1);
        grid.cell(0, static_cast<int>(kResultsFixedColumns + 2 * g)) =
            message_text("exercise_column_goal", language, {{"number", n}});
        grid.cell(0, static_cast<int>(kResultsFixedColumns + 2 * g + 1)) =
            message_text("exercise_column_figure", language, {{"number", n}});
    }
    // Row r goes to grid row r + 1, below the headings. A short row leaves its last cells blank,
    // and cells beyond kResultsColumns are dropped.
    for (size_t r = 0; r < results.rows.size(); ++r)
        for (size_t c = 0; c < results.rows[r].size() && c < kResultsColumns; ++c)
            grid.cell(static_cast<int>(r) + 1, static_cast<int>(c)) = shown_cell(t, c, results.rows[r][c]);
    grid.col_widths.assign(kResultsColumns, kColumnWidth);
    grid.col_widths[0] = kDateColumnWidth;
    grid.col_widths[1] = kNameColumnWidth;
    grid.col_widths[3] = kTitleColumnWidth;
    // A problem takes the notice even when some rows were read; those rows are still shown and can
    // be exported.
    if (results.problem)
        w.Aviso.caption = *results.problem;
    else if (results.rows.empty())
        w.Aviso.caption = message_text("exercise_results_none", language,
                                       {{"file", (t.data_dir / kExerciseResultsFileName).string()}});
    else
        w.Aviso.caption.clear();
    w.Exportar.enabled = !results.rows.empty();
}

}  // namespace

void Ejercicio_Resultados_Click(Trainer& t) {
    show_window(t, t.resultados_ejercicios);
    fill_results(t);
}

void Resultados_ejercicios_Exportar_Click(Trainer& t) {
    export_through_dialog(t, workbook_filters(t), [&t](const fs::path& path) {
        return export_grid_workbook(t.resultados_ejercicios.Tabla, path, t.decimal_separator(), t.language, 0, 1);
    });
}

void Resultados_ejercicios_Cerrar_Click(Trainer& t) { t.resultados_ejercicios.visible = false; }

}  // namespace velorin
