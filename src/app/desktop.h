#pragma once
// What the operating system provides: message boxes, the open-file dialog,
// documents shown (the help), the text editor, printing, local time.
// None of these calls blocks: an answer arrives through its continuation.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/canvas.h"

namespace velorin {

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageIcon { None, Information, Error, Critical };
enum class Answer { Ok, Cancel, Yes, No };

struct LocalTime {
    int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int millisecond = 0;
};

struct FileFilter {
    std::string description, pattern;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    virtual void message(const std::string& title, const std::string& text, MessageButtons buttons,
                         MessageIcon icon, std::function<void(Answer)> then) = 0;
    // `then` receives the chosen path, or nothing when the dialog was cancelled.
    virtual void open_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                                  const std::string& initial_folder,
                                  std::function<void(std::optional<std::string>)> then) = 0;
    // A save-style dialog: a new name may be typed, and replacing an existing
    // file is confirmed by the user. `then` as for the open dialog.
    virtual void save_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                                  const std::string& initial_folder,
                                  std::function<void(std::optional<std::string>)> then) = 0;
    // Shows a document: the help in the program's own help window, another
    // kind with the desktop's default viewer; false if it could not.
    virtual bool open_document(const std::string& path) = 0;
    // Starts the text editor on a file, without waiting for it.
    virtual bool start_editor(const std::string& path) = 0;
    virtual void print(const std::string& window, const ui::Canvas& canvas) = 0;
    virtual LocalTime local_time() = 0;
};

}  // namespace velorin
