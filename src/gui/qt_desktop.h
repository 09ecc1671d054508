#pragma once
// The desktop services through Qt. Message boxes and dialogs open without
// blocking; their answers run the continuation, then `after_answer`. Once
// answers are taken as events (`take_answers`), each answer goes to the
// program as an `answer` or `dialog` event instead.

#include <cstdint>
#include <functional>
#include <memory>

#include "app/desktop.h"
#include "session/scenario.h"

class QWidget;

namespace velorin::gui {

class HelpWindow;

class QtDesktop final : public Desktop {
public:
    explicit QtDesktop(std::function<void()> after_answer);
    ~QtDesktop() override;
    using TakeAnswer = std::function<void(const ScenarioEvent&, const std::function<void()>&)>;
    void take_answers(TakeAnswer take) { take_answer_ = std::move(take); }
    // From now on nobody is at the screen (a signal shuts the program down):
    // a message is not shown but handed to `report` as "title: text", and
    // answered at once with the button Enter would press.
    using Report = std::function<void(const std::string&)>;
    void answer_unattended(Report report) { unattended_ = std::move(report); }

    void message(const std::string& title, const std::string& text, MessageButtons buttons, MessageIcon icon,
                 std::function<void(Answer)> then) override;
    void open_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                          const std::string& initial_folder,
                          std::function<void(std::optional<std::string>)> then) override;
    void save_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                          const std::string& initial_folder,
                          std::function<void(std::optional<std::string>)> then) override;
    // HTML documents (the help) open in the program's own help window.
    bool open_document(const std::string& path) override;
    bool start_editor(const std::string& path) override;
    void print(const std::string& window, const ui::Canvas& canvas) override;
    LocalTime local_time() override;
    // The local time `ms` milliseconds ago.
    static LocalTime local_time_before(int64_t ms);

private:
    // `recorded`: the answer is one the program asked for; the print's own
    // PDF dialog and its messages are the desktop's business.
    void show_message(const std::string& title, const std::string& text, MessageButtons buttons, MessageIcon icon,
                      std::function<void(Answer)> then, bool recorded);
    void file_dialog(bool save, const std::string& title, const std::vector<FileFilter>& filters,
                     const std::string& initial_folder, std::function<void(std::optional<std::string>)> then,
                     bool recorded);
    void answered(bool recorded, const ScenarioEvent& event, const std::function<void()>& act);

    std::function<void()> after_answer_;
    TakeAnswer take_answer_;
    Report unattended_;
    std::unique_ptr<HelpWindow> help_;
};

}  // namespace velorin::gui
