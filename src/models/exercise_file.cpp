/*
 * Reads an exercise from "key: value" lines into an Exercise, or into the first fault found with
 * its line. read_exercise_file() loads the bytes and parse_exercise() runs a Parser over them;
 * every check below calls refuse(), whose exception ends the parse and becomes the fault in the
 * result. The Parser gathers texts by language while it reads and fills the gaps only after the
 * last line, because a text for all languages may come after the one for a single language. A
 * fault carries a message key and values, which exercise_fault_text() turns into words.
 */
#include "models/exercise_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>
#include <system_error>

#include "files/read_limited.h"
#include "models/exercise_quantities.h"
#include "texts/messages.h"
#include "texts/number_format.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

// The language codes a text may carry, in the program's language order.
constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes{"es", "fr", "eu", "en", "pt"};
// The longest time a condition may have to hold, in seconds; the limit itself is accepted.
constexpr double kLongestHoldS = 36000;

// The thrown form of a fault. Only parse_exercise() catches it, so code that can reach refuse()
// has to run beneath that function.
struct Fault {
    ExerciseFault fault;
};

[[noreturn]] void refuse(int line, std::string problem, std::vector<std::pair<std::string, std::string>> values = {}) {
    throw Fault{ExerciseFault{line, std::move(problem), std::move(values)}};
}

// The result is a view into the same text and lives no longer than it. The carriage return is
// taken off the end so that files with Windows line ends read the same.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool valid_utf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the sequence and the bytes after it must start with
        // the bits 10. For C3 B1, C3 announces two bytes and B1 fits; a sequence cut off by the
        // end of the line is refused.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// A number as a teacher types it: digits with a period or a comma.
std::optional<double> number_of(std::string_view item) {
    std::string text(item);
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    // from_chars does not depend on the locale, and the whole item has to be used up. "1,5" gives
    // 1.5, but "1.000,5" stops at the second point and "1e3" at the letter, so both are refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Both limits are themselves allowed. The message quotes the item as it was typed, before the
// comma is replaced.
double number_in(int line, std::string_view item, double lowest, double highest) {
    const auto value = number_of(item);
    if (!value) refuse(line, "exercise_not_a_number", {{"item", std::string(item)}});
    if (*value < lowest || *value > highest)
        refuse(line, "exercise_out_of_range",
               {{"item", std::string(item)}, {"lowest", number_text(lowest, '.')}, {"highest", number_text(highest, '.')}});
    return *value;
}

// The words of a condition: names, comparisons and numbers, blanks between
// them optional around a comparison.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    // Neighbouring characters of one kind form a word, so "x>=20" splits into "x", ">=" and "20"
    // without blanks. A run such as "=>" stays one word, which comparison_of() then does not know.
    auto kind = [](char c) { return c == '<' || c == '>' || c == '=' ? 1 : c == ' ' || c == '\t' ? 0 : 2; };
    for (size_t i = 0; i < text.size();) {
        const int k = kind(text[i]);
        if (k == 0) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && kind(text[j]) == k) ++j;
        words.emplace_back(text.substr(i, j - i));
        i = j;
    }
    return words;
}

std::optional<Comparison> comparison_of(std::string_view word) {
    if (word == "<") return Comparison::Less;
    if (word == "<=") return Comparison::LessOrEqual;
    if (word == "=" || word == "==") return Comparison::Equal;
    if (word == ">=") return Comparison::GreaterOrEqual;
    if (word == ">") return Comparison::Greater;
    return std::nullopt;
}

// Reads an optional "at end", then one or more terms of name, comparison and number joined by
// "and", then an optional "for" with a time. With a known quantity x, "x > 5 and x < 9 for 10 s"
// gives two terms and a hold of 10.
Goal goal_of(int line, std::string_view condition) {
    Goal goal;
    goal.line = line;
    const std::vector<std::string> words = words_of(condition);
    size_t at = 0;
    // Refuses a condition that breaks off early. The references it returns stay valid because
    // `words` is not changed after it is built.
    auto next = [&]() -> const std::string& {
        if (at >= words.size()) refuse(line, "exercise_condition_incomplete");
        return words[at++];
    };
    if (words.size() >= 2 && words[0] == "at" && words[1] == "end") {
        goal.at_end = true;
        at = 2;
    }
    for (;;) {
        const std::string& name = next();
        const auto quantity = find_quantity(name);
        if (!quantity) refuse(line, "exercise_unknown_quantity", {{"item", name}});
        const std::string& op = next();
        const auto comparison = comparison_of(op);
        if (!comparison) refuse(line, "exercise_comparison_expected", {{"item", name}});
        const std::string& item = next();
        const auto value = number_of(item);
        if (!value) refuse(line, "exercise_not_a_number", {{"item", item}});
        goal.terms.push_back({*quantity, *comparison, *value});
        if (at == words.size()) break;
        if (words[at] == "and") {
            ++at;
            continue;
        }
        if (words[at] != "for") refuse(line, "exercise_condition_extra", {{"item", words[at]}});
        // A goal judged at the end has no stretch of time to hold through, so the two forms
        // exclude each other.
        if (goal.at_end) refuse(line, "exercise_hold_at_end");
        ++at;
        goal.hold_s = number_in(line, next(), 0, kLongestHoldS);
        // The unit is optional but has to be a word of its own: "10 s" and "10" pass, while "10s"
        // fails as a number.
        if (at < words.size() && words[at] == "s") ++at;
        if (at < words.size()) refuse(line, "exercise_condition_extra", {{"item", words[at]}});
        break;
    }
    return goal;
}

// A route is a file of the data folder, named without a folder.
bool plain_file_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

// A text given for every language, and the languages given their own.
struct TextsRead {
    LanguageTexts texts;
    std::optional<std::string> common;
    std::array<bool, kLanguageCount> own{};
};

// A language's own text wins and the common one fills the rest. Without a common text the first
// language lacking its own, in the order of kLanguageCodes, is named in the fault.
void complete(TextsRead& read, int line, const char* missing_problem) {
    for (size_t i = 0; i < kLanguageCount; ++i) {
        if (read.own[i]) continue;
        if (!read.common) refuse(line, missing_problem, {{"code", std::string(kLanguageCodes[i])}});
        read.texts[i] = *read.common;
    }
}

// Good for one parse: the results are moved out of the members at the end. goals_ and goal_texts_
// run in parallel, one entry of each per goal.
class Parser {
public:
    Exercise parse(std::string_view text) {
        // Some editors put this UTF-8 byte order mark first; left in, it would become part of the
        // first key or hide a leading '#'.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        int line = 0;
        // The condition includes the end of the text, so a last line without a line break is read
        // too. After a final line break this yields one more empty line, which read_line() skips.
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++line;
            read_line(line, trimmed(text.substr(start, end - start)));
            start = end + 1;
        }
        // These checks need the whole file, so they come after the loop, and a fault in a single
        // line is reported before a missing part.
        complete(title_, 0, "exercise_missing_title");
        complete(instructions_, 0, "exercise_missing_text");
        if (goals_.empty()) refuse(0, "exercise_no_goals");
        for (size_t g = 0; g < goals_.size(); ++g) {
            // A goal without its text is reported at the line of the goal itself.
            complete(goal_texts_[g], goals_[g].line, "exercise_missing_goal_text");
            goals_[g].text = goal_texts_[g].texts;
        }
        exercise_.title = title_.texts;
        exercise_.instructions = instructions_.texts;
        exercise_.goals = std::move(goals_);
        return std::move(exercise_);
    }

private:
    void read_line(int line, std::string_view content) {
        // Comment lines are skipped before the UTF-8 check, so their bytes do not matter.
        if (content.empty() || content.front() == '#') return;
        if (!valid_utf8(content)) refuse(line, "exercise_not_utf8");
        // The first colon ends the key, so the value may contain more of them.
        const size_t colon = content.find(':');
        if (colon == std::string_view::npos) refuse(line, "exercise_no_colon");
        const std::string key(trimmed(content.substr(0, colon)));
        const std::string_view value = trimmed(content.substr(colon + 1));
        if (value.empty()) refuse(line, "exercise_empty_value", {{"key", key}});
        const size_t dot = key.find('.');
        // Without a dot `dot` is npos and substr gives the whole key. "title.es" gives the base
        // "title" and the code "es".
        const std::string base = key.substr(0, dot);
        std::optional<size_t> language;
        if (dot != std::string::npos) {
            const std::string code = key.substr(dot + 1);
            const auto it = std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code);
            // Only the three keys for texts take a language; "battery.es" or "goal.es" is refused
            // as unknown.
            if (it == kLanguageCodes.end() || (base != "title" && base != "text" && base != "goal_text"))
                refuse(line, "exercise_unknown_key", {{"key", key}});
            language = static_cast<size_t>(it - kLanguageCodes.begin());
        }

        // Handled before once(), since repeated "text" lines are the lines of one text.
        if (base == "text") {
            add_text(instructions_, language, value, true);
            return;
        }
        if (base == "goal") {
            if (goals_.size() == kMostGoals) refuse(line, "exercise_too_many_goals", {{"max", std::to_string(kMostGoals)}});
            goals_.push_back(goal_of(line, value));
            // Added with the goal so that back() is the entry of the latest goal, to which the
            // goal_text lines that follow belong.
            goal_texts_.emplace_back();
            return;
        }
        if (base == "goal_text") {
            if (goals_.empty()) refuse(line, "exercise_goal_text_first");
            // The goal's number makes the check count per goal: for the second one "goal_text.es"
            // is recorded as "goal_text.es#2". The message still shows the plain key.
            once(line, key + "#" + std::to_string(goals_.size()), key);
            add_text(goal_texts_.back(), language, value, false);
            return;
        }
        // The full key is recorded, so "title" and "title.es" may both appear, but each only once.
        once(line, key, key);
        if (base == "title") {
            add_text(title_, language, value, false);
        } else if (key == "battery") {
            exercise_.battery_percent = number_in(line, value, kBatteryLowestPercent, kBatteryHighestPercent);
        } else if (key == "fuel") {
            exercise_.fuel_litres = number_in(line, value, 0, vehicle::fuel_tank_litres);
        } else if (key == "route") {
            if (!plain_file_name(value)) refuse(line, "exercise_route_name", {{"item", std::string(value)}});
            exercise_.route = std::string(value);
        } else {
            refuse(line, "exercise_unknown_key", {{"key", key}});
        }
    }

    // A key given twice is a mistake, but the lines of a text add up.
    void once(int line, const std::string& seen_as, const std::string& key) {
        // emplace leaves an existing entry alone, so on a repeat it->second is still the line of
        // the first use.
        const auto [it, first] = first_lines_.emplace(seen_as, line);
        if (!first) refuse(line, "exercise_repeated", {{"key", key}, {"first", std::to_string(it->second)}});
    }

    static void add_text(TextsRead& read, std::optional<size_t> language, std::string_view value, bool lines) {
        // Created once and then kept, so that a further line is added to the common text instead
        // of replacing it.
        if (!language && !read.common) read.common.emplace();
        std::string& text = language ? read.texts[*language] : *read.common;
        if (language) read.own[*language] = true;
        // Values are not empty here, so an empty text means the first line, and line breaks come
        // only between lines.
        if (lines && !text.empty()) text += '\n';
        text += value;
    }

    Exercise exercise_;
    TextsRead title_, instructions_;
    std::vector<Goal> goals_;
    std::vector<TextsRead> goal_texts_;
    std::map<std::string, int> first_lines_;
};

}  // namespace

// Sets either the exercise or the fault. Exceptions other than Fault, such as a lack of memory,
// pass through to the caller.
ParsedExercise parse_exercise(std::string_view text) {
    ParsedExercise parsed;
    try {
        parsed.exercise = Parser().parse(text);
    } catch (const Fault& f) {
        parsed.fault = f.fault;
    }
    return parsed;
}

ParsedExercise read_exercise_file(const fs::path& path) {
    const LimitedRead read = read_at_most(path, kMostExerciseFileBytes, Beyond::Refuse);
    ParsedExercise parsed;
    // A file that does not exist gets its own problem, apart from other read errors, which carry
    // the system's reason. In all three failures nothing is parsed.
    if (read.error == ENOENT) {
        parsed.fault = ExerciseFault{0, "exercise_missing", {}};
    } else if (read.error) {
        parsed.fault = ExerciseFault{0, "exercise_unreadable", {{"reason", std::generic_category().message(*read.error)}}};
    } else if (read.longer) {
        parsed.fault = ExerciseFault{
            0, "exercise_too_large", {{"size", std::to_string(read.size)}, {"max", std::to_string(kMostExerciseFileBytes)}}};
    } else {
        parsed = parse_exercise(read.bytes);
    }
    return parsed;
}

// Tells a file whose contents were never parsed from one with a mistake in it. The names have to
// match those set in read_exercise_file().
bool exercise_file_unread(const ExerciseFault& fault) {
    return fault.problem == "exercise_missing" || fault.problem == "exercise_unreadable" ||
           fault.problem == "exercise_too_large";
}

std::string exercise_fault_text(const ExerciseFault& fault, const std::string& file_name, int language) {
    // The problem is put into words first and then set into the sentence that names the file and,
    // unless it is 0, the line.
    const std::string problem = message_text(fault.problem, language, fault.values);
    if (fault.line == 0) return message_text("exercise_file_bad", language, {{"file", file_name}, {"problem", problem}});
    return message_text("exercise_file_bad_line", language,
                        {{"file", file_name}, {"line", std::to_string(fault.line)}, {"problem", problem}});
}

std::vector<fs::path> exercise_files(const fs::path& data_dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code nothing is thrown for a failed listing: a missing folder gives an empty
    // list, and an error on the way ends it with the files found so far.
    for (fs::directory_iterator it(data_dir / kExerciseFolderName, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".txt" && it->is_regular_file(ec)) files.push_back(p);
    }
    // A directory is listed in no particular order; sorting by path keeps the list the same from
    // one call to the next.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace velorin
