#include "app/levels_file.h"

#include <cerrno>
#include <cmath>
#include <sstream>
#include <system_error>
#include <vector>

#include "files/read_limited.h"
#include "files/replace_file.h"
#include "texts/number_format.h"


namespace velorin {

namespace {

// The levels line is a dozen bytes; this is room for any blanks around it.
constexpr std::size_t kLevelsReadLimit = 4096;

std::optional<double> field_number(const std::string& field) { return parse_number(field, '.'); }

}  // namespace

LevelsRead read_levels_file(const std::filesystem::path& file) {
    LevelsRead read;
    const LimitedRead bytes = read_at_most(file, kLevelsReadLimit, Beyond::Cut);
    if (bytes.error) {
        read.problem = *bytes.error == ENOENT ? LevelsProblem::Missing : LevelsProblem::Unreadable;
        read.detail = std::generic_category().message(*bytes.error);
        return read;
    }
    // The levels are one short line: one that runs past the limit is not
    // a levels line, whatever follows.
    if (bytes.longer && bytes.bytes.find('\n') == std::string::npos) {
        read.problem = LevelsProblem::NotThreeNumbers;
        return read;
    }
    return parse_levels_text(bytes.bytes);
}

LevelsRead parse_levels_text(std::string_view text) {
    LevelsRead read;
    // An editor may have saved the file as UTF-8 with its mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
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

bool is_damaged(LevelsProblem problem) {
    return problem != LevelsProblem::None && problem != LevelsProblem::Missing;
}

SetAside set_aside_levels_file(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    SetAside out;
    std::error_code ec;
    // Only a file (or a link) is moved: a folder in its place is no levels
    // file of ours.
    const fs::file_type type = fs::symlink_status(file, ec).type();
    if (type != fs::file_type::regular && type != fs::file_type::symlink) return out;
    const std::string base = file.filename().string() + kDamagedSuffix;
    for (int n = 1; n <= kSetAsideNames; ++n) {
        const fs::path kept = file.parent_path() / (n == 1 ? base : base + "." + std::to_string(n));
        // An earlier damaged file keeps its name.
        if (fs::exists(fs::symlink_status(kept, ec))) continue;
        fs::rename(file, kept, ec);
        if (ec) {
            out.failure = ec.message();
            return out;
        }
        out.kept = kept;
        return out;
    }
    out.failure = std::generic_category().message(EEXIST);
    return out;
}

std::optional<std::string> write_levels_file(const std::filesystem::path& file, const Levels& levels) {
    return replace_file(file, levels_line(levels));
}

}  // namespace velorin
