#include "session/scenario.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace velorin {

namespace {

// The blanks that part words, as a stream in the classic locale reads them.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (true) {
        while (at < line.size() && is_blank(line[at])) ++at;
        if (at == line.size()) return words;
        const size_t start = at;
        while (at < line.size() && !is_blank(line[at])) ++at;
        words.emplace_back(line.substr(start, at - start));
    }
}

template <typename T>
bool read_number(const std::string& word, T& value) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc{} && end == word.data() + word.size();
}

// What follows the first `skip` words of the line, from its first non-blank.
std::string rest_after(const std::string& line, int skip) {
    size_t at = 0;
    for (int i = 0; i < skip; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos) return {};
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) return {};
    size_t end = line.find_last_not_of(" \t\r");
    return line.substr(at, end - at + 1);
}

bool is_target(const std::string& word) {
    size_t dot = word.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < word.size();
}

}  // namespace

std::vector<ScenarioEvent> parse_scenario(const std::string& text) {
    using Verb = ScenarioEvent::Verb;
    std::vector<ScenarioEvent> events;
    int number = 0;
    int64_t previous_t = 0;
    bool ended = false;
    // Line by line, as getline reads them: a last line needs no line feed.
    for (size_t start = 0; start < text.size();) {
        const size_t feed = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, feed - start);
        start = feed + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto words = words_of(line);
        if (words.empty() || words[0].starts_with('#')) continue;
        if (ended) throw ScenarioError(number, "event after end");
        ScenarioEvent e;
        e.line = number;
        if (!read_number(words[0], e.t_ms) || e.t_ms < 0) throw ScenarioError(number, "bad time '" + words[0] + "'");
        if (e.t_ms < previous_t) throw ScenarioError(number, "time goes backwards");
        previous_t = e.t_ms;
        if (words.size() < 2) throw ScenarioError(number, "missing verb");
        const std::string& verb = words[1];
        const size_t args = words.size() - 2;
        auto need = [&](size_t n) {
            if (args != n) throw ScenarioError(number, verb + " takes " + std::to_string(n) + " argument(s)");
        };
        auto need_target = [&] {
            if (args < 1 || !is_target(words[2])) throw ScenarioError(number, verb + " needs Window.Control");
            e.target = words[2];
        };
        auto number_at = [&](size_t i) {
            double v = 0;
            if (!read_number(words[i], v)) throw ScenarioError(number, "bad number '" + words[i] + "'");
            return v;
        };
        auto integer_at = [&](size_t i) {
            long long v = 0;
            if (!read_number(words[i], v)) throw ScenarioError(number, "bad integer '" + words[i] + "'");
            return static_cast<double>(v);
        };
        if (verb == "panel") {
            e.verb = Verb::Panel;
            need(5);
            for (size_t i = 2; i < 6; ++i) e.numbers.push_back(number_at(i));
            double io = integer_at(6);
            if (io < 0 || io > 15) throw ScenarioError(number, "io must be 0..15");
            e.numbers.push_back(io);
        } else if (verb == "click") {
            e.verb = Verb::Click;
            need(1);
            need_target();
        } else if (verb == "scroll") {
            e.verb = Verb::Scroll;
            need(2);
            need_target();
            e.numbers.push_back(integer_at(3));
        } else if (verb == "text") {
            e.verb = Verb::Text;
            need_target();
            e.text = rest_after(line, 3);
        } else if (verb == "check") {
            e.verb = Verb::Check;
            need(2);
            need_target();
            if (words[3] != "0" && words[3] != "1") throw ScenarioError(number, "check takes 0 or 1");
            e.numbers.push_back(words[3] == "1");
        } else if (verb == "key") {
            e.verb = Verb::Key;
            need(2);
            need_target();
            e.numbers.push_back(integer_at(3));
        } else if (verb == "mouse") {
            e.verb = Verb::Mouse;
            need(3);
            need_target();
            e.numbers = {number_at(3), number_at(4)};
        } else if (verb == "select") {
            e.verb = Verb::Select;
            need(3);
            need_target();
            e.numbers = {integer_at(3), integer_at(4)};
        } else if (verb == "close") {
            e.verb = Verb::Close;
            need(1);
            if (words[2].find('.') != std::string::npos) throw ScenarioError(number, "close takes a window name");
            e.target = words[2];
        } else if (verb == "dialog") {
            e.verb = Verb::Dialog;
            e.target = rest_after(line, 2);
            if (e.target.empty()) throw ScenarioError(number, "dialog needs a path or cancel");
        } else if (verb == "answer") {
            e.verb = Verb::Answer;
            need(1);
            if (words[2] != "OK" && words[2] != "Cancel" && words[2] != "Yes" && words[2] != "No")
                throw ScenarioError(number, "answer takes OK, Cancel, Yes or No");
            e.target = words[2];
        } else if (verb == "device") {
            e.verb = Verb::Device;
            need(1);
            const double code = integer_at(2);
            if (code < 0 || code > std::numeric_limits<int32_t>::max())
                throw ScenarioError(number, "device takes an error code from 0 up");
            e.numbers.push_back(code);
        } else if (verb == "end") {
            e.verb = Verb::End;
            need(0);
            ended = true;
        } else {
            throw ScenarioError(number, "unknown verb '" + verb + "'");
        }
        events.push_back(std::move(e));
    }
    if (!ended) throw ScenarioError(number, "scenario has no end line");
    return events;
}

namespace {

template <typename T>
std::string shortest(T value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

const char* verb_word(ScenarioEvent::Verb verb) {
    using Verb = ScenarioEvent::Verb;
    switch (verb) {
        case Verb::Panel: return "panel";
        case Verb::Click: return "click";
        case Verb::Scroll: return "scroll";
        case Verb::Text: return "text";
        case Verb::Check: return "check";
        case Verb::Key: return "key";
        case Verb::Mouse: return "mouse";
        case Verb::Select: return "select";
        case Verb::Close: return "close";
        case Verb::Dialog: return "dialog";
        case Verb::Answer: return "answer";
        case Verb::Device: return "device";
        case Verb::End: break;
    }
    return "end";
}

}  // namespace

std::string scenario_line(const ScenarioEvent& e) {
    using Verb = ScenarioEvent::Verb;
    std::string line = std::to_string(e.t_ms) + " " + verb_word(e.verb);
    if (e.verb == Verb::Panel) {
        for (size_t i = 0; i < 4; ++i) line += " " + shortest(static_cast<float>(e.numbers.at(i)));
        line += " " + std::to_string(static_cast<int>(e.numbers.at(4)));
        return line;
    }
    if (!e.target.empty()) line += " " + e.target;
    if (e.verb == Verb::Text && !e.text.empty()) line += " " + e.text;
    for (double n : e.numbers) {
        const bool integral = e.verb != Verb::Mouse;
        line += " " + (integral ? std::to_string(static_cast<long long>(n)) : shortest(n));
    }
    return line;
}

}  // namespace velorin
