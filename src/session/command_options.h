#pragma once
// The command-line options of velorin and velorin-sim: each program's parser
// takes only the options of its table, with a value where the table names
// one, and prints its usage text below it. The help documents describe every
// option of both tables.

#include <algorithm>
#include <array>
#include <string_view>

namespace velorin {

struct CommandOption {
    std::string_view name;
    std::string_view value;  // the usage's name of its value; empty for a switch
};

inline constexpr std::array kProgramOptions{
    CommandOption{"--panel", "virtual|u12"}, CommandOption{"--driver", "PATH"}, CommandOption{"--data-dir", "DIR"},
    CommandOption{"--trace", "FILE"},        CommandOption{"--replay", "LOG"},  CommandOption{"--speed", "1|2|4|8"},
    CommandOption{"--high-contrast", ""},
};

inline constexpr const char* kProgramUsage =
    "usage: velorin [--panel virtual|u12] [--driver PATH] [--data-dir DIR] [--trace FILE] [--high-contrast]\n"
    "       velorin --replay LOG [--speed 1|2|4|8] [--data-dir DIR] [--high-contrast]\n";

inline constexpr std::array kSimOptions{
    CommandOption{"--data-dir", "DIR"},      CommandOption{"--scenario", "FILE"},   CommandOption{"--replay", "LOG"},
    CommandOption{"--trace", "FILE"},        CommandOption{"--no-trace", ""},       CommandOption{"--view-trace", "FILE"},
    CommandOption{"--messages", "FILE"},     CommandOption{"--locale", "NAME"},     CommandOption{"--ai7", "VOLTS"},
    CommandOption{"--check-invariants", ""}, CommandOption{"--no-lock", ""},       CommandOption{"--exercise", "FILE"},
    CommandOption{"--student", "NAME"},
};

inline constexpr const char* kSimUsage =
    "usage: velorin-sim --data-dir DIR --scenario FILE (--trace FILE | --no-trace)\n"
    "                   [--view-trace FILE] [--messages FILE] [--locale NAME] [--ai7 VOLTS]\n"
    "                   [--check-invariants] [--no-lock] [--exercise FILE [--student NAME]]\n"
    "       velorin-sim --replay LOG --data-dir DIR (--trace FILE | --no-trace)\n"
    "                   [--view-trace FILE] [--messages FILE] [--check-invariants] [--no-lock]\n";

// The option of `table` spelt `arg`, or nothing.
template <size_t N>
constexpr const CommandOption* find_option(const std::array<CommandOption, N>& table, std::string_view arg) {
    const auto it = std::find_if(table.begin(), table.end(), [arg](const CommandOption& o) { return o.name == arg; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace velorin
