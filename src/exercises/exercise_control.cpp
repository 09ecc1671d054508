/*
 * Runs one guided exercise at a time, its state held in the trainer's exercise_run. start_exercise
 * prepares the car and route and begins the run; check_exercise follows it step by step. A run
 * ends through check_exercise or end_exercise, and both pass it to record_result. While nothing
 * runs, both do nothing.
 */
#include "exercises/exercise_control.h"

#include "app/level_sliders.h"
#include "app/trainer.h"
#include "exercises/exercise_results.h"
#include "exercises/exercise_window.h"
#include "routes/loaded_route.h"
#include "routes/profile_chart.h"
#include "routes/route_files.h"
#include "sim/battery.h"
#include "texts/messages.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

// The levels an exercise starts from, as the level sliders set them.
void set_starting_levels(Trainer& t, const Exercise& e) {
    // A level the exercise leaves out keeps its present value. Energy and percentage are set
    // together so that they agree, and the sliders are then set from the state in either case.
    SimulationState& s = t.s;
    if (e.battery_percent) {
        s.battery_wh = static_cast<float>(*e.battery_percent * battery::wh_per_percent);
        s.battery_percent = static_cast<float>(*e.battery_percent);
    }
    if (e.fuel_litres) {
        s.fuel_litres = static_cast<float>(*e.fuel_litres);
        s.fuel_start_litres = s.fuel_litres;
    }
    set_level_sliders(t.principal, s.battery_wh, s.fuel_litres);
}

// The run is over: its line goes to the class's results file.
void record_result(Trainer& t) {
    const ExerciseRun& run = t.exercise_run;
    const std::string line = exercise_result_line(run, t.desktop.local_time(), t.language);
    // A failure to save is shown to the user but doesn't stop the rest: the listener is still told
    // and the progress display still updated.
    if (auto failure = append_exercise_result(t.data_dir, line)) {
        const fs::path file = t.data_dir / kExerciseResultsFileName;
        t.desktop.message(t.text(105),
                          message_text("exercise_result_not_saved", t.language,
                                       {{"file", file.string()}, {"reason", *failure}}),
                          MessageButtons::Ok, MessageIcon::Error, [](Answer) {});
    }
    if (t.on_exercise_end) t.on_exercise_end(run);
    show_exercise_progress(t);
}

}  // namespace

std::optional<std::string> start_exercise(Trainer& t, Exercise exercise, const std::string& file_name,
                                          const std::string& student) {
    const int language = t.language;
    const Exercise& e = exercise;
    // The refusals here and on the next check come before the running exercise is ended, so a
    // start refused by them leaves that exercise going. A route that fails to load is found later,
    // when the earlier one has already been recorded as given up.
    if ((e.battery_percent || e.fuel_litres) && t.s.ignition_state != PowerState::IgOff)
        return message_text("exercise_car_not_off", language);
    if (e.route && t.s.route_running) return message_text("exercise_route_running", language);
    end_exercise(t, ExerciseEnding::GivenUp);  // one exercise at a time

    if (e.route) {
        // The route's own reader says what is wrong with its file.
        const auto path = find_route_file(t.data_dir, *e.route);
        if (!seleccion_ficheros(t, path))
            return message_text("exercise_route_not_loaded", language, {{"file", *e.route}});
        note_route_file_loaded(t, path);
        // A problem with the chart is reported, but the exercise still starts.
        if (auto problem = refresca_grafica(t)) report_chart_problem(t, *problem);
    }
    set_starting_levels(t, e);
    // The levels must be set by now, since the run is started from the state as it stands. The
    // exercise is moved here, so e must not be read afterwards.
    t.exercise_run = start_exercise_run(std::move(exercise), file_name, student, t.s);
    show_started_exercise(t);
    return std::nullopt;
}

void check_exercise(Trainer& t) {
    ExerciseRun& run = t.exercise_run;
    if (!run.running) return;
    // The timer's interval is the time one step covers, in seconds: 250 ms is passed as 0.25.
    if (check_exercise_step(run, t.s, t.principal.Timer_freno_aceleracion.interval_ms() / 1000.0))
        record_result(t);
    else
        show_exercise_progress(t);
}

void end_exercise(Trainer& t, ExerciseEnding ending) {
    if (!t.exercise_run.running) return;
    end_exercise_run(t.exercise_run, t.s, ending);
    record_result(t);
}

}  // namespace velorin
