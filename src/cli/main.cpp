#include <iostream>

#include "cli/sim_runner.h"

int main(int argc, char** argv) {
    auto options = velorin::parse_sim_options(argc, argv, std::cerr);
    if (!options) return 2;
    return velorin::run_sim(*options, std::cerr);
}
