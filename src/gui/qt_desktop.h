#pragma once
// The desktop services through Qt. Message boxes and dialogs open without
// blocking; their answers run the continuation, then `after_answer`.

#include <functional>

#include "app/desktop.h"

class QWidget;

namespace velorin::gui {

class QtDesktop final : public Desktop {
public:
    explicit QtDesktop(std::function<void()> after_answer) : after_answer_(std::move(after_answer)) {}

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
    void file_dialog(bool save, const std::string& title, const std::vector<FileFilter>& filters,
                     const std::string& initial_folder, std::function<void(std::optional<std::string>)> then);

    std::function<void()> after_answer_;
};

}  // namespace velorin::gui
