#include "app/levels_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "texts/number_format.h"

#ifndef _WIN32
#include <unistd.h>
#endif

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
    const std::filesystem::path temporary = file.string() + ".tmp";
    const std::string line = levels_line(levels);
    std::FILE* out = std::fopen(temporary.string().c_str(), "wb");
    if (!out) {
        const int error = errno;
        // Something left where the temporary file goes (a folder) is named,
        // so that it can be found.
        std::error_code ec;
        if (std::filesystem::exists(temporary, ec)) return temporary.filename().string() + ": " + std::strerror(error);
        return std::string(std::strerror(error));
    }
    bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size() && std::fflush(out) == 0;
    int write_errno = errno;
#ifndef _WIN32
    written = written && fsync(fileno(out)) == 0;
    if (!written) write_errno = errno;
#endif
    written = (std::fclose(out) == 0) && written;
    if (!written) {
        std::remove(temporary.string().c_str());
        return std::string(std::strerror(write_errno ? write_errno : EIO));
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::remove(temporary.string().c_str());
        return ec.message();
    }
    return std::nullopt;
}

}  // namespace velorin
