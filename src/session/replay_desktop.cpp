/*
 * Pairs each request for a message box or file dialog with the reply that belongs to it, whichever
 * comes first. Open requests wait on a stack and early replies in a queue, so a reply settles the
 * newest request, while a new request takes the oldest reply. Either way the result enters the
 * scripted desktop's list before the request and its callback are handed over. Messages and
 * dialogs are kept apart, so an answer never settles a dialog.
 */
#include "session/replay_desktop.h"

#include "files/utf8_path.h"

namespace velorin {

namespace {

// The file name of a path the session's dialog gave: a lesson recorded on
// Windows names its files with backslashes, and is replayed anywhere.
std::string file_name_of(const std::string& path) {
    // Either separator counts: out\one.txt gives one.txt, and a bare name comes back whole.
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

void ReplayDesktop::message(const std::string& title, const std::string& text, MessageButtons buttons,
                            MessageIcon icon, std::function<void(Answer)> then) {
    // Early answers and open boxes never exist together: a box is stored only when no answer
    // waits, and an answer only when no box does.
    if (!early_answers_.empty()) {
        records_.answers.push_back(early_answers_.front());
        early_answers_.erase(early_answers_.begin());
        records_.message(title, text, buttons, icon, std::move(then));
        return;
    }
    messages_.push_back({title, text, buttons, icon, std::move(then)});
}

void ReplayDesktop::answer(Answer answer) {
    if (messages_.empty()) {
        early_answers_.push_back(answer);
        return;
    }
    // Taken off the stack first, so that a callback which opens another box finds this one already
    // gone.
    Message m = std::move(messages_.back());
    messages_.pop_back();
    records_.answers.push_back(answer);
    records_.message(m.title, m.text, m.buttons, m.icon, std::move(m.then));
}

void ReplayDesktop::open_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                                     const std::string& initial_folder,
                                     std::function<void(std::optional<std::string>)> then) {
    file_dialog({false, title, filters, initial_folder, std::move(then)});
}

void ReplayDesktop::save_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                                     const std::string& initial_folder,
                                     std::function<void(std::optional<std::string>)> then) {
    file_dialog({true, title, filters, initial_folder, std::move(then)});
}

void ReplayDesktop::file_dialog(Dialog d) {
    if (!early_choices_.empty()) {
        auto path = early_choices_.front();
        early_choices_.erase(early_choices_.begin());
        answer_dialog(std::move(d), std::move(path));
        return;
    }
    dialogs_.push_back(std::move(d));
}

void ReplayDesktop::choose(std::optional<std::string> path) {
    if (dialogs_.empty()) {
        early_choices_.push_back(std::move(path));
        return;
    }
    Dialog d = std::move(dialogs_.back());
    dialogs_.pop_back();
    answer_dialog(std::move(d), std::move(path));
}

void ReplayDesktop::answer_dialog(Dialog d, std::optional<std::string> path) {
    // Only a save is redirected: out\a.txt becomes a.txt in folder_. An open dialog keeps its
    // path, and a missing path passes through as nullopt.
    if (path && d.save) path = utf8_of(folder_ / path_from_utf8(file_name_of(*path)));
    records_.dialog_results.push_back(std::move(path));
    if (d.save)
        records_.save_file_dialog(d.title, d.filters, d.initial_folder, std::move(d.then));
    else
        records_.open_file_dialog(d.title, d.filters, d.initial_folder, std::move(d.then));
}

}  // namespace velorin
