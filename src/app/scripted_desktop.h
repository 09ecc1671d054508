#pragma once
// The desktop of tests and the headless runner: it records what the program
// asks for and answers with programmed replies (OK, and a cancelled dialog,
// when nothing was programmed).

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop.h"

namespace velorin {

class ScriptedDesktop final : public Desktop {
public:
    struct Request {
        int64_t t_ms = 0;
        std::string kind;                 // message, open, edit, print, dialog
        std::vector<std::string> fields;  // as in the runner's messages file
    };

    // Virtual time in ms for the records and the local time.
    std::function<int64_t()> now_ms = [] { return int64_t{0}; };
    // Local time at virtual time 0.
    LocalTime start_time{2026, 1, 5, 8, 0, 0};
    // Called with every request as it is made (the runner streams them).
    std::function<void(const Request&)> on_request;

    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> dialog_results;
    std::vector<Request> requests;
    // The lines of the last canvas printed.
    int printed_lines = 0;

    void message(const std::string& title, const std::string& text, MessageButtons buttons, MessageIcon icon,
                 std::function<void(Answer)> then) override;
    void open_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                          const std::string& initial_folder,
                          std::function<void(std::optional<std::string>)> then) override;
    void save_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                          const std::string& initial_folder,
                          std::function<void(std::optional<std::string>)> then) override;
    bool open_document(const std::string& path) override;
    bool start_editor(const std::string& path) override;
    void print(const std::string& window, const ui::Canvas& canvas) override;
    LocalTime local_time() override;

private:
    void record(std::string kind, std::vector<std::string> fields);
};

std::string answer_name(Answer answer);
// The answer of a name answer_name gives (OK for any other).
Answer answer_named(const std::string& name);

}  // namespace velorin
