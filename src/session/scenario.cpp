/*
 * Turns a scenario's text into events, and an event back into its line. parse_scenario cuts the
 * text into lines and words and passes each line that holds an event to read_event, which checks
 * the time and leaves the arguments to read_verb. Bad input throws ScenarioError with the line's
 * number, so a caller gets the full list or none. In that list times never decrease and the one
 * end event comes last. scenario_line writes the format that read_verb reads, so the two must
 * change together.
 */
#include "session/scenario.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace velorin {

namespace {

// The blanks that part words, as a stream in the classic locale reads them.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Runs of blanks count as one and those at the ends are dropped, so no word is empty; a blank line
// gives an empty list.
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

// The whole word must be the number: from_chars stops at the first character it cannot use, so 12x
// fails on the end check although 12 was read. A leading plus sign is refused too.
template <typename T>
bool read_number(const std::string& word, T& value) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc{} && end == word.data() + word.size();
}

// What follows the first `skip` words of the line, from its first non-blank.
std::string rest_after(const std::string& line, int skip) {
    // With skip 3, "100 text Main.Edit  a  b " gives "a  b": the blanks inside stay, those around
    // it go. This is why free text is cut from the line and not joined from its words.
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

// Needs at least one character on both sides of the first dot: A.B passes, while .B and A. do not.
bool is_target(const std::string& word) {
    size_t dot = word.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < word.size();
}

// One event line being read: its number for the messages, its text and its
// words (time, verb, arguments).
struct EventLine {
    // Counts from 1 and includes blank and comment lines, so that messages name the line an editor
    // shows.
    int number = 0;
    std::string text;
    std::vector<std::string> words;

    const std::string& verb() const { return words[1]; }
    // Needs two words at least, or the unsigned subtraction wraps round; read_event checks this
    // before read_verb runs.
    size_t arguments() const { return words.size() - 2; }

    void need(size_t n) const {
        if (arguments() != n) throw ScenarioError(number, verb() + " takes " + std::to_string(n) + " argument(s)");
    }
    const std::string& target() const {
        if (arguments() < 1 || !is_target(words[2])) throw ScenarioError(number, verb() + " needs Window.Control");
        return words[2];
    }
    // The index counts words of the line, not arguments: 0 is the time, 1 the verb, and the first
    // argument is 2.
    double number_at(size_t i) const {
        double v = 0;
        if (!read_number(words[i], v)) throw ScenarioError(number, "bad number '" + words[i] + "'");
        return v;
    }
    // Read as an integer first, so 1.5 is refused and not rounded; it becomes a double only
    // because the event keeps its numbers as doubles.
    double integer_at(size_t i) const {
        long long v = 0;
        if (!read_number(words[i], v)) throw ScenarioError(number, "bad integer '" + words[i] + "'");
        return static_cast<double>(v);
    }
};

// The verb and its arguments, checked verb by verb.
void read_verb(const EventLine& l, ScenarioEvent& e) {
    using Verb = ScenarioEvent::Verb;
    const std::string& verb = l.verb();
    if (verb == "panel") {
        e.verb = Verb::Panel;
        l.need(5);
        // Words 2 to 5 are the four voltages and word 6 is io, which makes the five numbers that
        // scenario_line expects in this order.
        for (size_t i = 2; i < 6; ++i) e.numbers.push_back(l.number_at(i));
        double io = l.integer_at(6);
        if (io < 0 || io > 15) throw ScenarioError(l.number, "io must be 0..15");
        e.numbers.push_back(io);
    } else if (verb == "click") {
        e.verb = Verb::Click;
        l.need(1);
        e.target = l.target();
    } else if (verb == "scroll") {
        e.verb = Verb::Scroll;
        l.need(2);
        e.target = l.target();
        e.numbers.push_back(l.integer_at(3));
    } else if (verb == "text") {
        e.verb = Verb::Text;
        e.target = l.target();
        // No argument count here: the text may hold blanks, and an empty one is accepted.
        e.text = rest_after(l.text, 3);
    } else if (verb == "check") {
        e.verb = Verb::Check;
        l.need(2);
        e.target = l.target();
        if (l.words[3] != "0" && l.words[3] != "1") throw ScenarioError(l.number, "check takes 0 or 1");
        // The comparison gives true or false, stored as 1 or 0.
        e.numbers.push_back(l.words[3] == "1");
    } else if (verb == "key") {
        e.verb = Verb::Key;
        l.need(2);
        e.target = l.target();
        e.numbers.push_back(l.integer_at(3));
    } else if (verb == "mouse") {
        e.verb = Verb::Mouse;
        l.need(3);
        e.target = l.target();
        e.numbers = {l.number_at(3), l.number_at(4)};
    } else if (verb == "select") {
        e.verb = Verb::Select;
        l.need(3);
        e.target = l.target();
        e.numbers = {l.integer_at(3), l.integer_at(4)};
    } else if (verb == "close") {
        e.verb = Verb::Close;
        l.need(1);
        // A dot would make it a control's name, and close is for the window as a whole.
        if (l.words[2].find('.') != std::string::npos) throw ScenarioError(l.number, "close takes a window name");
        e.target = l.words[2];
    } else if (verb == "dialog") {
        e.verb = Verb::Dialog;
        // The path is the rest of the line, so it may contain blanks; unlike text it may not be
        // empty.
        e.target = rest_after(l.text, 2);
        if (e.target.empty()) throw ScenarioError(l.number, "dialog needs a path or cancel");
    } else if (verb == "answer") {
        e.verb = Verb::Answer;
        l.need(1);
        const std::string& answer = l.words[2];
        if (answer != "OK" && answer != "Cancel" && answer != "Yes" && answer != "No")
            throw ScenarioError(l.number, "answer takes OK, Cancel, Yes or No");
        e.target = answer;
    } else if (verb == "device") {
        e.verb = Verb::Device;
        l.need(1);
        const double code = l.integer_at(2);
        // The upper limit keeps the code within a 32-bit signed integer.
        if (code < 0 || code > std::numeric_limits<int32_t>::max())
            throw ScenarioError(l.number, "device takes an error code from 0 up");
        e.numbers.push_back(code);
    } else if (verb == "end") {
        e.verb = Verb::End;
        l.need(0);
    } else {
        throw ScenarioError(l.number, "unknown verb '" + verb + "'");
    }
}

// The event of a line that holds one; `previous_t` is the time of the event
// before it, which it may not precede.
ScenarioEvent read_event(const EventLine& l, int64_t previous_t) {
    ScenarioEvent e;
    e.line = l.number;
    if (!read_number(l.words[0], e.t_ms) || e.t_ms < 0) throw ScenarioError(l.number, "bad time '" + l.words[0] + "'");
    // Equal times are allowed: after an event at 100, another at 100 passes and one at 99 throws.
    if (e.t_ms < previous_t) throw ScenarioError(l.number, "time goes backwards");
    if (l.words.size() < 2) throw ScenarioError(l.number, "missing verb");
    read_verb(l, e);
    return e;
}

}  // namespace

std::vector<ScenarioEvent> parse_scenario(const std::string& text) {
    std::vector<ScenarioEvent> events;
    EventLine line;
    int64_t previous_t = 0;
    bool ended = false;
    // Line by line, as getline reads them: a last line needs no line feed.
    for (size_t start = 0; start < text.size();) {
        // Without another line feed find returns npos, and min turns that into the text's end. For
        // "5 end" feed is 5 and start becomes 6, which ends the loop.
        const size_t feed = std::min(text.find('\n', start), text.size());
        line.text = text.substr(start, feed - start);
        start = feed + 1;
        ++line.number;
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        line.words = words_of(line.text);
        // Only a line whose first word starts with # is a comment; a # after an event belongs to
        // its arguments.
        if (line.words.empty() || line.words[0].starts_with('#')) continue;
        // Blank and comment lines have been skipped by now, so they may still follow the end line.
        if (ended) throw ScenarioError(line.number, "event after end");
        events.push_back(read_event(line, previous_t));
        previous_t = events.back().t_ms;
        ended = events.back().verb == ScenarioEvent::Verb::End;
    }
    // An empty text ends here as well, with line number 0.
    if (!ended) throw ScenarioError(line.number, "scenario has no end line");
    return events;
}

namespace {

// to_chars without a format writes the fewest digits that read back to the same value of type T,
// and 32 characters are enough for a float or a double.
template <typename T>
std::string shortest(T value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// The words must match those read_verb compares with, or a written line could not be read again.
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

// Writes no line feed; the caller adds it. A panel event with fewer than five numbers makes at()
// throw.
std::string scenario_line(const ScenarioEvent& e) {
    using Verb = ScenarioEvent::Verb;
    std::string line = std::to_string(e.t_ms) + " " + verb_word(e.verb);
    if (e.verb == Verb::Panel) {
        // Back to float before writing: 0.1f widened to double would come out as
        // 0.10000000149011612, but as a float it is 0.1.
        for (size_t i = 0; i < 4; ++i) line += " " + shortest(static_cast<float>(e.numbers.at(i)));
        line += " " + std::to_string(static_cast<int>(e.numbers.at(4)));
        return line;
    }
    if (!e.target.empty()) line += " " + e.target;
    if (e.verb == Verb::Text && !e.text.empty()) line += " " + e.text;
    for (double n : e.numbers) {
        // Mouse positions may have fractions; the other verbs' numbers were read as integers or as
        // 0 and 1, so the cast loses nothing of a parsed event.
        const bool integral = e.verb != Verb::Mouse;
        line += " " + (integral ? std::to_string(static_cast<long long>(n)) : shortest(n));
    }
    return line;
}

}  // namespace velorin
