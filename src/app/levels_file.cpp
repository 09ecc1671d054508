#include "app/levels_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/replace_file.h"
#include "texts/number_format.h"


namespace velorin {

namespace {

std::optional<double> field_number(const std::string& field) { return parse_number(field, '.'); }

}  // namespace

LevelsRead read_levels_file(const std::filesystem::path& file) {
    LevelsRead read;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        read.problem = LevelsProblem::Missing;
        return read;
    }
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || (!std::getline(in, line) && !in.eof()) || in.bad()) {
        read.problem = LevelsProblem::Unreadable;
        read.detail = std::strerror(errno);
        return read;
    }
    return parse_levels_text(line);
}

LevelsRead parse_levels_text(std::string_view text) {
    LevelsRead read;
    std::string line(text.substr(0, text.find('\n')));
    if (!line.empty() && line.back() == '\r') line.pop_back();

    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string f; std::getline(split, f, ',');) fields.push_back(f);
    if (!line.empty() && line.back() == ',') fields.push_back("");
    if (fields.size() != 3) {
        read.problem = LevelsProblem::NotThreeNumbers;
        return read;
    }
    auto battery = field_number(fields[0]);
    auto fuel = field_number(fields[1]);
    auto language = field_number(fields[2]);
    // A whole number is told by its fraction: a cast of a huge value to int
    // would be undefined.
    if (!battery || !fuel || !language || *language != std::trunc(*language)) {
        read.problem = LevelsProblem::NotThreeNumbers;
        return read;
    }
    if (*battery < 0 || *battery > 4400) read.problem = LevelsProblem::BatteryOutOfRange;
    else if (*fuel < 0 || *fuel > 45) read.problem = LevelsProblem::FuelOutOfRange;
    else if (*language < 0 || *language > 4) read.problem = LevelsProblem::LanguageOutOfRange;
    if (read.problem != LevelsProblem::None) return read;

    read.levels = {static_cast<float>(*battery), static_cast<float>(*fuel), static_cast<int16_t>(*language)};
    return read;
}

std::string levels_line(const Levels& levels) {
    return number_text(levels.battery_wh, '.') + "," + number_text(levels.fuel_litres, '.') + "," +
           std::to_string(levels.language) + "\r\n";
}

std::optional<std::string> write_levels_file(const std::filesystem::path& file, const Levels& levels) {
    return replace_file(file, levels_line(levels));
}

}  // namespace velorin
