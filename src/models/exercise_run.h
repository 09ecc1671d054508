#pragma once
// An exercise as it runs: its goals checked against the car after every
// powertrain step, without any window, and judged when it ends.

#include <optional>
#include <string>
#include <vector>

#include "models/exercise_file.h"
#include "models/exercise_quantities.h"

namespace velorin {

struct GoalProgress {
    bool met = false;
    std::optional<double> met_at_s;  // exercise time when it was met
    double held_s = 0;               // how long the condition has held now
    double longest_hold_s = 0;
    // The figure reached: for a goal held some seconds the longest hold,
    // otherwise its first quantity (when met, at the end, or the best value
    // in the direction of its comparison).
    std::optional<double> figure;
};

enum class ExerciseEnding { AllMet, GivenUp, Finished };

struct ExerciseRun {
    Exercise exercise;
    std::string file_name;
    std::string student;
    ExerciseTotals totals;
    std::vector<GoalProgress> goals;
    bool running = false;
    std::optional<ExerciseEnding> ending;
};

// A fresh run of `exercise` from the car's present state.
ExerciseRun start_exercise_run(Exercise exercise, std::string file_name, std::string student, const SimulationState& s);

// After a powertrain step: the totals, then each goal not met yet. True when
// this step met every goal that can be met while driving and the "at end"
// goals hold too, so the exercise is over.
bool check_exercise_step(ExerciseRun& run, const SimulationState& s, double step_s);

// Ends the run: the "at end" goals are judged on the car as it is.
void end_exercise_run(ExerciseRun& run, const SimulationState& s, ExerciseEnding ending);

// Whether all the conditions of the goal hold now.
bool goal_holds(const Goal& goal, const SimulationState& s, const ExerciseTotals& totals);

// The unit and the figure's text (numbers with `separator`) of goal `g`.
const char* goal_figure_unit(const Goal& goal);
std::string goal_figure_text(const Goal& goal, const GoalProgress& progress, char separator);

}  // namespace velorin
