#pragma once
// The desktop services through Qt. Message boxes and dialogs open without
// blocking; their answers run the continuation, then `after_answer`.

#include <functional>
#include <memory>

#include "app/desktop.h"

class QWidget;

namespace velorin::gui {

class HelpWindow;

class QtDesktop final : public Desktop {
public:
    explicit QtDesktop(std::function<void()> after_answer);
    ~QtDesktop() override;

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

private:
    void file_dialog(bool save, const std::string& title, const std::vector<FileFilter>& filters,
                     const std::string& initial_folder, std::function<void(std::optional<std::string>)> then);

    std::function<void()> after_answer_;
    std::unique_ptr<HelpWindow> help_;
};

}  // namespace velorin::gui
