#pragma once
// The desktop of a replay. In a session the program went on while a message
// box or a file dialog stood open, and the answer came when the user gave it;
// so here a request waits for its `answer` or `dialog` line instead of taking
// one queued ahead. A saved file goes into the replay's folder under its own
// name, never over the path the session wrote. Everything is recorded by the
// scripted desktop, as in any run of the runner.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scripted_desktop.h"

namespace velorin {

class ReplayDesktop final : public Desktop {
public:
    ReplayDesktop(ScriptedDesktop& records, std::filesystem::path folder)
        : records_(records), folder_(std::move(folder)) {}

    // The user's answer to the newest message box still open (the one on
    // top); with none open it answers the next one.
    void answer(Answer answer);
    // The user's choice in the newest file dialog still open, likewise.
    void choose(std::optional<std::string> path);
    // Requests still waiting for their answer.
    size_t waiting() const { return messages_.size() + dialogs_.size(); }

    void message(const std::string& title, const std::string& text, MessageButtons buttons, MessageIcon icon,
                 std::function<void(Answer)> then) override;
    void open_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                          const std::string& initial_folder,
                          std::function<void(std::optional<std::string>)> then) override;
    void save_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                          const std::string& initial_folder,
                          std::function<void(std::optional<std::string>)> then) override;
    bool open_document(const std::string& path) override { return records_.open_document(path); }
    bool start_editor(const std::string& path) override { return records_.start_editor(path); }
    void print(const std::string& window, const ui::Canvas& canvas) override { records_.print(window, canvas); }
    LocalTime local_time() override { return records_.local_time(); }

private:
    struct Message {
        std::string title, text;
        MessageButtons buttons;
        MessageIcon icon;
        std::function<void(Answer)> then;
    };
    struct Dialog {
        bool save;
        std::string title;
        std::vector<FileFilter> filters;
        std::string initial_folder;
        std::function<void(std::optional<std::string>)> then;
    };
    void file_dialog(Dialog dialog);
    void answer_dialog(Dialog dialog, std::optional<std::string> path);

    ScriptedDesktop& records_;
    std::filesystem::path folder_;
    std::vector<Message> messages_;
    std::vector<Dialog> dialogs_;
    std::vector<Answer> early_answers_;
    std::vector<std::optional<std::string>> early_choices_;
};

}  // namespace velorin
