/*
 * Stands in for a real desktop by answering at once from queues filled beforehand. A message or
 * dialog takes its reply from the front of its queue, records the request with that reply, and
 * then runs the continuation before returning. Requests made inside a continuation therefore come
 * later in the record than the one that led to them.
 */
#include "app/scripted_desktop.h"

namespace velorin {

std::string answer_name(Answer answer) {
    switch (answer) {
        case Answer::Ok: return "OK";
        case Answer::Cancel: return "Cancel";
        case Answer::Yes: return "Yes";
        case Answer::No: return "No";
    }
    return "OK";
}

// OK falls through to the last return together with every unknown name, so a misspelt answer is
// taken as OK.
Answer answer_named(const std::string& name) {
    if (name == "Cancel") return Answer::Cancel;
    if (name == "Yes") return Answer::Yes;
    if (name == "No") return Answer::No;
    return Answer::Ok;
}

// The callback gets a reference into requests, good only until the next request is added, since
// the vector may then move its elements.
void ScriptedDesktop::record(std::string kind, std::vector<std::string> fields) {
    requests.push_back({now_ms(), std::move(kind), std::move(fields)});
    if (on_request) on_request(requests.back());
}

void ScriptedDesktop::message(const std::string& title, const std::string& text, MessageButtons, MessageIcon,
                              std::function<void(Answer)> then) {
    Answer answer = Answer::Ok;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    record("message", {title, text, answer_name(answer)});
    // Runs after the recording and may itself ask for another message, which takes the next queued
    // answer.
    if (then) then(answer);
}

void ScriptedDesktop::open_file_dialog(const std::string&, const std::vector<FileFilter>&, const std::string&,
                                       std::function<void(std::optional<std::string>)> then) {
    // An empty queue and a queued empty value both mean a cancelled dialog; either is recorded as
    // "cancel".
    std::optional<std::string> result;
    if (!dialog_results.empty()) {
        result = dialog_results.front();
        dialog_results.pop_front();
    }
    record("dialog", {result ? *result : "cancel"});
    if (then) then(result);
}

// The runner's `dialog` lines answer open and save dialogs alike.
void ScriptedDesktop::save_file_dialog(const std::string& title, const std::vector<FileFilter>& filters,
                                       const std::string& initial_folder,
                                       std::function<void(std::optional<std::string>)> then) {
    open_file_dialog(title, filters, initial_folder, std::move(then));
}

bool ScriptedDesktop::open_document(const std::string& path) {
    record("open", {path});
    return true;
}

bool ScriptedDesktop::start_editor(const std::string& path) {
    record("edit", {path});
    return true;
}

void ScriptedDesktop::print(const std::string& window, const ui::Canvas& canvas) {
    // Only the number of lines is kept, and each print overwrites that of the one before.
    printed_lines = canvas.line_count();
    record("print", {window});
}

LocalTime ScriptedDesktop::local_time() {
    // Milliseconds since midnight of the start day. With a start at 8:00:00 and 57,600,000 ms
    // elapsed this is 86,400,000, so seconds_today is 86,400: the day goes up by one and the hour
    // is 24 % 24 = 0.
    const int64_t ms_today =
        ((start_time.hour * 60 + start_time.minute) * 60 + start_time.second) * 1000LL + start_time.millisecond + now_ms();
    const int64_t seconds_today = ms_today / 1000;
    LocalTime now = start_time;
    now.day += static_cast<int>(seconds_today / 86400);  // runs of a day or more keep counting days
    now.hour = static_cast<int>(seconds_today / 3600 % 24);
    now.minute = static_cast<int>(seconds_today / 60 % 60);
    now.second = static_cast<int>(seconds_today % 60);
    now.millisecond = static_cast<int>(ms_today % 1000);
    return now;
}

}  // namespace velorin
