/*
 * Drives exercise runs step by step with a hand-set simulation state and checks when goals are
 * met, which figure each one keeps and when the run ends. Each test parses its goals, starts a run
 * from the current state, then changes the state and calls check_exercise_step. Goals marked "at
 * end" are judged only when the run ends, either by itself or through end_exercise_run.
 */
#include <gtest/gtest.h>

#include "models/exercise_run.h"

namespace velorin {
namespace {

constexpr double kStep = 0.1;

// Puts the required title and text in front, so a test supplies only goals and their goal_text.
// The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
Exercise exercise_of(const std::string& goals) {
    const ParsedExercise parsed = parse_exercise("title: T\ntext: I\n" + goals);
    EXPECT_FALSE(parsed.fault) << (parsed.fault ? parsed.fault->problem : "");
    return parsed.exercise;
}

TEST(ExerciseRun, AHeldGoalNeedsItsSecondsUnbrokenAndKeepsItsLongestHold) {
    SimulationState s;
    ExerciseRun run = start_exercise_run(exercise_of("goal: speed_kmh >= 30 for 1 s\ngoal_text: g\n"), "f.txt", "Ana", s);
    auto steps = [&](float speed, int count) {
        s.speed_kmh = speed;
        for (int i = 0; i < count; ++i) check_exercise_step(run, s, kStep);
    };
    steps(31, 9);  // 0.9 s
    steps(29, 1);  // broken: the hold starts again
    EXPECT_FALSE(run.goals[0].met);
    EXPECT_NEAR(*run.goals[0].figure, 0.9, 1e-9);
    steps(31, 9);
    EXPECT_FALSE(run.goals[0].met);
    steps(31, 1);
    EXPECT_TRUE(run.goals[0].met);
    EXPECT_FALSE(run.running);  // every goal met ends the exercise
    EXPECT_EQ(run.ending, ExerciseEnding::AllMet);
    // The run's clock also counts the broken step: 9 + 1 + 9 + 1 = 20 steps of 0.1 s.
    EXPECT_NEAR(*run.goals[0].met_at_s, 2.0, 1e-9);
    EXPECT_EQ(goal_figure_text(run.exercise.goals[0], run.goals[0], ','), "1,0");
}

TEST(ExerciseRun, AMissedGoalShowsTheBestFigureAndAnEndGoalIsJudgedAtTheEnd) {
    SimulationState s;
    s.battery_percent = 40;
    ExerciseRun run = start_exercise_run(
        exercise_of("goal: speed_kmh >= 50\ngoal_text: a\ngoal: speed_kmh < 5 and ev_mode = 1\ngoal_text: b\n"
                    "goal: at end battery_percent > 60\ngoal_text: c\n"),
        "f.txt", "Ana", s);
    for (float v : {10.f, 42.f, 20.f}) {
        s.speed_kmh = v;
        check_exercise_step(run, s, kStep);
    }
    EXPECT_EQ(*run.goals[0].figure, 42);  // the highest speed reached towards 50
    EXPECT_EQ(*run.goals[1].figure, 10);  // the lowest towards "below 5"
    s.battery_percent = 61;
    check_exercise_step(run, s, kStep);
    EXPECT_TRUE(run.running);  // the end goal holds, but the others are not met
    s.battery_percent = 59;
    // Judged on the state handed over here, so the 61 seen in the step before does not count and
    // 59 fails "> 60".
    end_exercise_run(run, s, ExerciseEnding::GivenUp);
    EXPECT_FALSE(run.goals[2].met);
    EXPECT_EQ(*run.goals[2].figure, 59);
    EXPECT_EQ(run.ending, ExerciseEnding::GivenUp);
}

TEST(ExerciseRun, TotalsCountFromTheStartAcrossARouteStart) {
    SimulationState s;
    s.battery_wh = 2000;
    s.fuel_litres = 10;
    s.distance_m = 500;  // before the exercise
    ExerciseRun run = start_exercise_run(
        exercise_of("goal: at end l_per_100km < 5\ngoal_text: a\ngoal: route_done = 1\ngoal_text: b\n"), "f.txt",
        "Ana", s);
    // Zero litres over zero distance must not pass as less than 5.
    EXPECT_FALSE(goal_holds(run.exercise.goals[0], s, run.totals));  // no distance yet: no consumption
    s.distance_m = 1500;
    s.fuel_litres = 9.96f;
    s.brake_pedal = 10;
    s.battery_wh = 2010;
    check_exercise_step(run, s, kStep);
    s.distance_m = 1000;  // a route started: the odometer from zero
    s.routes_finished = 1;
    check_exercise_step(run, s, kStep);
    // 500 to 1500 m gives the first kilometre. The drop to 1000 m counts as 1000 m from zero, not
    // as -500, and gives the second.
    EXPECT_NEAR(run.totals.distance_km, 2.0, 1e-6);
    EXPECT_NEAR(run.totals.fuel_used_l, 0.04, 1e-5);
    EXPECT_NEAR(run.totals.trip.regen_wh, 10, 1e-9);
    EXPECT_TRUE(run.goals[1].met);
    EXPECT_FALSE(run.running);  // and the consumption of 2 L/100 km holds at the end
    EXPECT_TRUE(run.goals[0].met);
    // 0.04 L over 2 km is 2 L/100 km.
    EXPECT_NEAR(*run.goals[0].figure, 2.0, 1e-3);
}

}  // namespace
}  // namespace velorin
