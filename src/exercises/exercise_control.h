#pragma once
// Starting, checking and ending the guided exercise: the same calls for the
// exercise window, velorin-sim's --exercise and the tests.

#include <filesystem>
#include <optional>
#include <string>

#include "models/exercise_run.h"

namespace velorin {

class Trainer;

// Sets the exercise's starting levels, loads the route it names and starts
// checking its goals (`file_name` names it in the results). The reason it
// could not start, in the class's language.
std::optional<std::string> start_exercise(Trainer& t, Exercise exercise, const std::string& file_name,
                                          const std::string& student);

// After every powertrain step: checks the goals; the exercise ends when all
// are met.
void check_exercise(Trainer& t);

// Ends the running exercise (given up, or finished before all goals were
// met): the "at end" goals are judged, the result is appended to the class's
// results file and whoever listens is told. Nothing when none runs.
void end_exercise(Trainer& t, ExerciseEnding ending);

}  // namespace velorin
