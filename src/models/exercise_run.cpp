/*
 * Carries an exercise from its start to its judgement. start_exercise_run pairs the goals with
 * blank progress entries by index, and check_exercise_step then adds the step to the totals before
 * it tests the goals on them. Driving goals stay met once met, while "at end" goals are looked at
 * afresh until end_exercise_run fixes their result. The run ends by itself when all goals hold
 * together, or when a caller ends it.
 */
#include "models/exercise_run.h"

#include <algorithm>
#include <cmath>

#include "texts/number_format.h"

namespace velorin {

namespace {

// Steps of 0.1 s add up to a hold with a rounding error far below this.
constexpr double kHoldTolerance = 1e-6;
constexpr const char* kHoldPattern = "0.0";

// Equal has no tolerance: a value of 0.3 does not equal 0, even where its figure would be shown as
// 0.
bool compare(double value, Comparison c, double target) {
    switch (c) {
        case Comparison::Less: return value < target;
        case Comparison::LessOrEqual: return value <= target;
        case Comparison::Equal: return value == target;
        case Comparison::GreaterOrEqual: return value >= target;
        case Comparison::Greater: return value > target;
    }
    // Reached only by a value outside the enumeration.
    return false;
}

// The first term supplies the goal's figure, so the goal needs at least one term. The result is
// empty while that quantity has no value.
std::optional<double> first_value(const Goal& goal, const SimulationState& s, const ExerciseTotals& totals) {
    return exercise_quantities()[static_cast<size_t>(goal.terms.front().quantity)].value(s, totals);
}

// Whether `value` comes nearer than `best` to what the goal's first
// comparison asks for.
bool better(const Term& term, double value, double best) {
    // The tests are strict, so a tie keeps the earlier value. For Equal the distance counts on
    // both sides: with a target of 50, 52 replaces 47 because 2 < 3.
    switch (term.comparison) {
        case Comparison::Less:
        case Comparison::LessOrEqual: return value < best;
        case Comparison::GreaterOrEqual:
        case Comparison::Greater: return value > best;
        case Comparison::Equal: return std::fabs(value - term.value) < std::fabs(best - term.value);
    }
    return false;
}

void check_goal_while_driving(const Goal& goal, GoalProgress& p, const SimulationState& s, const ExerciseTotals& totals,
                              double step_s) {
    const bool holds = goal_holds(goal, s, totals);
    // One failing step starts the hold again from zero, but the longest hold stays: 3 s held and
    // then broken leaves 3 s as the figure.
    p.held_s = holds ? p.held_s + step_s : 0;
    p.longest_hold_s = std::max(p.longest_hold_s, p.held_s);
    // Without "for" hold_s is 0 and the time test passes by itself, so holds must be asked too.
    const bool met = holds && p.held_s + kHoldTolerance >= goal.hold_s;
    if (goal.hold_s > 0) {
        p.figure = p.longest_hold_s;
    } else if (const auto v = first_value(goal, s, totals)) {
        // The value at the moment of meeting replaces a better one seen earlier. For speed_kmh >=
        // 30 and engine_rpm = 0, 45 km/h with the engine turning gives way to 32 km/h with it
        // stopped.
        if (met || !p.figure || better(goal.terms.front(), *v, *p.figure)) p.figure = v;
    }
    if (met) {
        p.met = true;
        p.met_at_s = totals.time_s;
    }
}

}  // namespace

// A term whose quantity has no value yet counts as not holding, and is not compared.
bool goal_holds(const Goal& goal, const SimulationState& s, const ExerciseTotals& totals) {
    return std::all_of(goal.terms.begin(), goal.terms.end(), [&](const Term& term) {
        const auto value = exercise_quantities()[static_cast<size_t>(term.quantity)].value(s, totals);
        return value && compare(*value, term.comparison, term.value);
    });
}

ExerciseRun start_exercise_run(Exercise exercise, std::string file_name, std::string student, const SimulationState& s) {
    ExerciseRun run;
    // Sized before the move below, which takes the goals out of the parameter.
    run.goals.resize(exercise.goals.size());
    run.exercise = std::move(exercise);
    run.file_name = std::move(file_name);
    run.student = std::move(student);
    run.totals = start_totals(s);
    run.running = true;
    return run;
}

bool check_exercise_step(ExerciseRun& run, const SimulationState& s, double step_s) {
    if (!run.running) return false;
    // Comes first because the goals read the totals, so a goal's time includes the step that met
    // it.
    add_step_to_totals(run.totals, s, step_s);
    bool all_met = true;
    for (size_t g = 0; g < run.goals.size(); ++g) {
        const Goal& goal = run.exercise.goals[g];
        GoalProgress& p = run.goals[g];
        if (goal.at_end) {
            p.figure = first_value(goal, s, run.totals);
            // The result is not kept in p.met, since a goal that holds now can fail by the end.
            all_met = all_met && goal_holds(goal, s, run.totals);
        } else {
            // A met goal is left alone, which keeps its figure and time as they were when it was
            // met.
            if (!p.met) check_goal_while_driving(goal, p, s, run.totals, step_s);
            all_met = all_met && p.met;
        }
    }
    if (all_met) end_exercise_run(run, s, ExerciseEnding::AllMet);
    return all_met;
}

void end_exercise_run(ExerciseRun& run, const SimulationState& s, ExerciseEnding ending) {
    // A second call changes nothing, so the first ending and its judgement stand.
    if (!run.running) return;
    for (size_t g = 0; g < run.goals.size(); ++g) {
        const Goal& goal = run.exercise.goals[g];
        GoalProgress& p = run.goals[g];
        if (!goal.at_end) continue;
        p.figure = first_value(goal, s, run.totals);
        p.met = goal_holds(goal, s, run.totals);
        if (p.met) p.met_at_s = run.totals.time_s;
    }
    run.running = false;
    run.ending = ending;
}

const char* goal_figure_unit(const Goal& goal) {
    // The figure of a held goal is its longest hold, so its unit is seconds whatever quantity it
    // tests.
    if (goal.hold_s > 0) return "s";
    return exercise_quantities()[static_cast<size_t>(goal.terms.front().quantity)].unit;
}

std::string goal_figure_text(const Goal& goal, const GoalProgress& progress, char separator) {
    // Empty text when no value was ever reached, as for l_per_100km on a run shorter than 0.1 km.
    if (!progress.figure) return {};
    const char* pattern =
        goal.hold_s > 0 ? kHoldPattern : exercise_quantities()[static_cast<size_t>(goal.terms.front().quantity)].pattern;
    return format_number(*progress.figure, pattern, separator);
}

}  // namespace velorin
