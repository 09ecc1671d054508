/*
 * Fills the Ejercicio window and handles its buttons. The window has two views, told apart by
 * showing_run: a file picked from the exercise folder by the index w.chosen, or the run held in
 * t.exercise_run. Both go through show_exercise, which lays out heading, instructions and goals
 * with pending marks; the run view then puts the live marks and figures over them. The folder is
 * listed again at each step instead of being remembered, so w.chosen is brought back into range
 * before it indexes the list. While a run goes on, choosing and starting return without effect.
 */
#include "exercises/exercise_window.h"

#include <algorithm>

#include "app/trainer.h"
#include "exercises/exercise_control.h"
#include "exercises/exercise_results.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

// show_goal_texts and show_exercise_progress stop at kExerciseGoalLines, so with fewer lines than
// goals the last goals would silently go unshown.
static_assert(ui::kExerciseGoalLines == kMostGoals, "a line of the window for every goal");

// Characters a line of the window holds at its designed size; a longer
// word stays whole and the label's font shrinks to fit it.
constexpr size_t kLineCharacters = 118;
constexpr const char* kMetMark = "\u2714";     // heavy check mark
constexpr const char* kMissedMark = "\u2718";  // heavy ballot X
constexpr const char* kPendingMark = "\u25CB"; // white circle
constexpr const char* kTimePattern = "0.0";

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (10xxxxxx): "ñ" is two bytes
// and counts as one, so accented text is not broken too early.
size_t characters(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The text in lines of at most kLineCharacters, broken between words; the
// text's own line breaks are kept.
std::vector<std::string> wrapped(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets a text that ends in a line break give its last, empty line; end + 1 then passes
    // the size and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line;
        const std::string_view paragraph(text.data() + start, end - start);
        for (size_t at = 0; at < paragraph.size();) {
            size_t word_end = paragraph.find(' ', at);
            if (word_end == std::string_view::npos) word_end = paragraph.size();
            const std::string_view word = paragraph.substr(at, word_end - at);
            // The 1 is the joining space: a line of 112 characters takes a word of 5 (118) but not
            // one of 6 (119). An empty line takes a word of whatever length, so the loop always
            // moves on.
            if (!line.empty() && characters(line) + 1 + characters(word) > kLineCharacters) {
                lines.push_back(std::move(line));
                line.clear();
            }
            if (!line.empty()) line += ' ';
            line += word;
            at = word_end + 1;
        }
        // Pushed even when empty, which keeps the blank lines between paragraphs.
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

template <typename Lines>
void fill_lines(Lines& labels, const std::string& text) {
    const std::vector<std::string> lines = text.empty() ? std::vector<std::string>{} : wrapped(text);
    // Labels beyond the last line are emptied, so nothing of a longer text shown before stays
    // behind.
    for (size_t i = 0; i < labels.size(); ++i) labels[i].caption = i < lines.size() ? lines[i] : std::string();
}

void show_notice(Trainer& t, const std::string& text) { fill_lines(t.ejercicio.Aviso, text); }

void show_goal_texts(Trainer& t, const Exercise& e) {
    ui::Ejercicio& w = t.ejercicio;
    const auto language = static_cast<size_t>(t.language);
    // Goes over every line of the window, not just the exercise's goals, to clear what an exercise
    // with more goals left there.
    for (size_t g = 0; g < ui::kExerciseGoalLines; ++g) {
        const bool shown = g < e.goals.size();
        w.Objetivo[g].caption = shown ? e.goals[g].text[language] : std::string();
        w.Marca[g].caption = shown ? kPendingMark : "";
        w.Cifra[g].caption.clear();
    }
}

void show_exercise(Trainer& t, const Exercise& e, const std::string& heading) {
    ui::Ejercicio& w = t.ejercicio;
    const auto language = static_cast<size_t>(t.language);
    w.Titulo.caption = heading;
    fill_lines(w.Instrucciones, e.instructions[language]);
    show_goal_texts(t, e);
}

// What can be pressed: while an exercise runs, only giving it up or
// finishing it; otherwise choosing and starting one.
void show_buttons(Trainer& t, bool can_start) {
    ui::Ejercicio& w = t.ejercicio;
    const bool running = t.exercise_run.running;
    // Reads the run's state itself; callers only say whether the file shown could be started, and
    // a run in progress overrides that.
    w.Anterior.enabled = w.Siguiente.enabled = !running;
    w.Comenzar.enabled = !running && can_start;
    w.Alumno.read_only = running;
    w.Abandonar.enabled = w.Finalizar_ejercicio.enabled = running;
}

std::string heading(Trainer& t, const std::string& title, int number, size_t count) {
    return message_text("exercise_heading", t.language,
                        {{"title", title}, {"number", std::to_string(number)}, {"count", std::to_string(count)}});
}

// The chosen file, as the window shows it before it is started.
void show_chosen(Trainer& t) {
    ui::Ejercicio& w = t.ejercicio;
    const int language = t.language;
    const std::vector<fs::path> files = exercise_files(t.data_dir);
    if (files.empty()) {
        // An empty Exercise has no goals, so this also wipes the goal lines of whatever was shown
        // before.
        show_exercise(t, Exercise{}, message_text("exercise_none_title", language));
        show_notice(t,
                    message_text("exercise_none", language, {{"folder", (t.data_dir / kExerciseFolderName).string()}}));
        t.ejercicio.Tiempo.caption.clear();
        show_buttons(t, false);
        return;
    }
    // Files may have gone since the choice was made: with w.chosen at 4 and three files left, the
    // last one, index 2, is shown.
    w.chosen = std::clamp(w.chosen, 0, static_cast<int>(files.size()) - 1);
    const fs::path& file = files[static_cast<size_t>(w.chosen)];
    const ParsedExercise parsed = read_exercise_file(file);
    // A file with a fault may have no usable title, so its file name stands in and tells the
    // teacher which file to mend.
    const std::string title =
        parsed.fault ? file.filename().string() : parsed.exercise.title[static_cast<size_t>(language)];
    show_exercise(t, parsed.exercise, heading(t, title, w.chosen + 1, files.size()));
    w.Tiempo.caption.clear();
    if (parsed.fault)
        show_notice(t, exercise_fault_text(*parsed.fault, file.filename().string(), language));
    else
        show_notice(t, message_text("exercise_type_name", language));
    show_buttons(t, !parsed.fault);
}

void show_run(Trainer& t) {
    const ExerciseRun& run = t.exercise_run;
    const std::string& title = run.exercise.title[static_cast<size_t>(t.language)];
    // Must come before show_exercise_progress, since it resets each mark to pending and clears
    // each figure.
    show_exercise(t, run.exercise, title);
    show_exercise_progress(t);
}

void show_window_content(Trainer& t) {
    if (t.ejercicio.showing_run)
        show_run(t);
    else
        show_chosen(t);
}

void choose(Trainer& t, int step) {
    if (t.exercise_run.running) return;
    const auto count = static_cast<int>(exercise_files(t.data_dir).size());
    ui::Ejercicio& w = t.ejercicio;
    // Leaves the view of an ended run; otherwise show_exercise_progress would go on writing that
    // run's figures over the chosen file.
    w.showing_run = false;
    // Wraps at both ends. In C++ -1 % 5 is -1, so count is added before the second %: from 0 of 5
    // files, a step of -1 gives 4, and from 4 a step of +1 gives 0.
    if (count > 0) w.chosen = ((w.chosen + step) % count + count) % count;
    show_chosen(t);
}

std::string ending_notice(const Trainer& t) {
    const ExerciseRun& run = t.exercise_run;
    const auto met = std::count_if(run.goals.begin(), run.goals.end(), [](const GoalProgress& p) { return p.met; });
    // Endings other than AllMet and GivenUp share the general text; all three receive the number
    // of goals met and the total.
    const char* key = run.ending == ExerciseEnding::AllMet    ? "exercise_ended_all_met"
                      : run.ending == ExerciseEnding::GivenUp ? "exercise_ended_given_up"
                                                              : "exercise_ended";
    return message_text(key, t.language,
                        {{"met", std::to_string(met)}, {"count", std::to_string(run.goals.size())}});
}

}  // namespace

// Built only while someone looks: showing the window builds it again.
void show_exercise_progress(Trainer& t) {
    ui::Ejercicio& w = t.ejercicio;
    if (!w.visible || !w.showing_run) return;
    const ExerciseRun& run = t.exercise_run;
    const char sep = t.decimal_separator();
    // run.goals and run.exercise.goals are parallel: index g is the same goal in both, and its
    // line in the window.
    for (size_t g = 0; g < run.goals.size() && g < ui::kExerciseGoalLines; ++g) {
        const Goal& goal = run.exercise.goals[g];
        const GoalProgress& p = run.goals[g];
        // A goal counts as missed only once the run is over; until then an unmet one stays
        // pending.
        const bool missed = !run.running && !p.met;
        w.Marca[g].caption = p.met ? kMetMark : missed ? kMissedMark : kPendingMark;
        const std::string figure = goal_figure_text(goal, p, sep);
        const char* unit = goal_figure_unit(goal);
        // Without a figure a dash is shown and no unit; a figure whose unit is the empty string is
        // shown without a trailing space.
        w.Cifra[g].caption = figure.empty() ? "\u2014" : *unit ? figure + " " + unit : figure;
    }
    w.Tiempo.caption = message_text("exercise_time", t.language,
                                    {{"student", run.student},
                                     {"time", format_number(run.totals.time_s, kTimePattern, sep)}});
    if (run.running)
        show_notice(t, message_text("exercise_running", t.language));
    else
        show_notice(t, ending_notice(t));
    show_buttons(t, false);
    // Set after show_buttons, which was told false and has just disabled it: once the run has
    // ended, the chosen file can be started straight from this view.
    w.Comenzar.enabled = !run.running;
}

// The flag is set even while the window is hidden, so that opening it later leads
// show_window_content to the run and not to the chosen file.
void show_started_exercise(Trainer& t) {
    t.ejercicio.showing_run = true;
    if (t.ejercicio.visible) show_run(t);
}

void Principal_Ejercicios_Click(Trainer& t) {
    show_window(t, t.ejercicio);
    // Comes after show_window because show_exercise_progress does nothing for a window that is not
    // visible.
    show_window_content(t);
}

void Ejercicio_Anterior_Click(Trainer& t) { choose(t, -1); }
void Ejercicio_Siguiente_Click(Trainer& t) { choose(t, +1); }

void Ejercicio_Comenzar_Click(Trainer& t) {
    ui::Ejercicio& w = t.ejercicio;
    if (t.exercise_run.running) return;
    std::string student = w.Alumno.caption;
    // For a name of spaces only, find_first_not_of gives npos and the whole text is erased; the
    // next line then gets npos + 1, which is 0, and erases from the start of an empty string.
    // Spaces inside the name are kept.
    student.erase(0, student.find_first_not_of(' '));
    student.erase(student.find_last_not_of(' ') + 1);
    if (student.empty()) {
        show_notice(t, message_text("exercise_name_needed", t.language));
        return;
    }
    const std::vector<fs::path> files = exercise_files(t.data_dir);
    if (files.empty()) return;
    const fs::path file = files[static_cast<size_t>(std::clamp(w.chosen, 0, static_cast<int>(files.size()) - 1))];
    // Read afresh, so what starts is the file as it is now, including changes made since it was
    // shown.
    ParsedExercise parsed = read_exercise_file(file);
    const std::string file_name = file.filename().string();
    // A fault in the file and a refusal by start_exercise end up in the same notice;
    // parsed.exercise is moved from only when there is no fault.
    std::optional<std::string> refusal = parsed.fault ? exercise_fault_text(*parsed.fault, file_name, t.language)
                                                      : start_exercise(t, std::move(parsed.exercise), file_name, student);
    if (refusal) show_notice(t, *refusal);
}

void Ejercicio_Abandonar_Click(Trainer& t) { end_exercise(t, ExerciseEnding::GivenUp); }
void Ejercicio_Finalizar_ejercicio_Click(Trainer& t) { end_exercise(t, ExerciseEnding::Finished); }
// Only hides the window: a run goes on, and show_exercise_progress skips its work until the window
// is shown again.
void Ejercicio_Cerrar_Click(Trainer& t) { t.ejercicio.visible = false; }

}  // namespace velorin
