/*
 * Parses the command line and runs the simulation; options that do not parse exit with 2.
 */
#include <iostream>

#include "app/process_locale.h"
#include "cli/sim_runner.h"

int main(int argc, char** argv) {
    velorin::use_environment_locale();  // as the desktop program runs
    auto options = velorin::parse_sim_options(argc, argv, std::cerr);
    if (!options) return 2;
    return velorin::run_sim(*options, std::cerr);
}
