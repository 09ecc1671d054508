/*
 * Carries an export from the save dialog to the finished file. export_through_dialog asks for a
 * path, has it confirmed, calls the caller's export_to and shows the outcome. export_file lets a
 * writer fill a temporary file and renames it over the target only after the writer succeeded;
 * export_bytes is the same with a writer for content already in memory. Failures come back as
 * optional text, where nothing means success.
 */
#include "recording/export_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "files/replace_file.h"
#include "app/trainer.h"
#include "files/utf8_path.h"
#include "texts/messages.h"

namespace velorin {

namespace {

namespace fs = std::filesystem;

constexpr int kAppTitleText = 105;

std::string errno_text(int code) { return std::generic_category().message(code); }

std::string trimmed(const std::string& path) {
    const char* blanks = " \t";
    std::string p = path;
    // Anything from the first NUL on is dropped before the blanks at both ends are cut.
    const size_t nul = p.find('\0');
    if (nul != std::string::npos) p.resize(nul);
    const size_t first = p.find_first_not_of(blanks);
    // With blanks alone there is no first character, and substr would throw on npos.
    if (first == std::string::npos) return {};
    return p.substr(first, p.find_last_not_of(blanks) - first + 1);
}

void report_failure(Trainer& t, const std::string& path, const std::string& reason) {
    t.desktop.message(t.text(kAppTitleText),
                      message_text("test_export_failed", t.language, {{"file", path}, {"reason", reason}}),
                      MessageButtons::Ok, MessageIcon::Critical, [](Answer) {});
}

}  // namespace

std::string export_start_folder() {
#ifdef _WIN32
    return "C:\\";
#else
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/";
#endif
}

std::optional<std::string> export_file(const fs::path& path, int language, const FileWriter& write) {
    if (path.empty() || !path.has_filename()) return message_text("test_export_reason_no_name", language);
    std::error_code ec;
    // An error while looking counts as "not a folder"; the steps below then meet the problem
    // themselves.
    if (fs::is_directory(path, ec)) return message_text("test_export_reason_is_folder", language);

    int error = 0;
    // A name of our own beside the target, so the rename that follows stays
    // on one file system and replaces the target in one step.
    const auto temporary = reserve_temporary_beside(path, error);
    if (!temporary) {
        // A bare file name has no parent path, so the message names the current folder instead of
        // an empty one.
        const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::current_path(ec);
        return message_text("test_export_reason_folder", language,
                            {{"folder", utf8_of(folder)}, {"detail", errno_text(error)}});
    }
    // The writer has to be done with the file when it returns, because the rename follows at once.
    // If it fails, the target has not been touched.
    if (auto failure = write(*temporary)) {
        fs::remove(*temporary, ec);
        return failure;
    }
    fs::rename(*temporary, path, ec);
    if (ec) {
        // A second error code keeps the clean-up from overwriting ec, whose message is still
        // needed.
        std::error_code ignored;
        fs::remove(*temporary, ignored);
        return message_text("test_export_reason_replace", language, {{"detail", ec.message()}});
    }
    return std::nullopt;
}

namespace {

// Writes `bytes` to `file` and flushes them to the disk; the reason it failed.
std::optional<std::string> write_bytes(const fs::path& file, const std::string& bytes, int language) {
    // A code of 0 would be worded as success, so EIO stands in for it.
    auto failure = [&](int code) {
        return message_text("test_export_reason_write_file", language, {{"detail", errno_text(code ? code : EIO)}});
    };
    // Library calls do not reset errno when they succeed, so an old value could otherwise be
    // reported as the reason.
    errno = 0;
#ifdef _WIN32
    std::FILE* out = _wfopen(file.c_str(), L"wb");
#else
    std::FILE* out = std::fopen(file.c_str(), "wb");
#endif
    if (!out) return failure(errno);
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
#ifndef _WIN32
    // fflush only hands the bytes to the system. Without fsync, a power cut after the rename could
    // leave the new name with incomplete content.
    written = written && fsync(fileno(out)) == 0;
#endif
    // Taken before fclose, which can change errno.
    const int write_errno = errno;
    // fclose stands on the left of && so that the stream is closed even after a failed write.
    written = std::fclose(out) == 0 && written;
    if (!written) return failure(write_errno ? write_errno : errno);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> export_bytes(const fs::path& path, const std::string& bytes, int language) {
    return export_file(path, language, [&](const fs::path& temporary) { return write_bytes(temporary, bytes, language); });
}

void export_through_dialog(Trainer& t, const std::vector<FileFilter>& filters,
                           std::function<std::optional<std::string>(const fs::path&)> export_to) {
    // The callbacks hold their own path and export_to but only a reference to t, so the Trainer
    // must outlive the open dialogs.
    t.desktop.save_file_dialog(
        t.text(135), filters, export_start_folder(), [&t, export_to = std::move(export_to)](std::optional<std::string> chosen) {
            if (!chosen) {
                t.desktop.message(t.text(kAppTitleText), t.text(118), MessageButtons::Ok, MessageIcon::None,
                                  [](Answer) {});
                return;
            }
            const std::string path = trimmed(*chosen);
            t.desktop.message("", t.text(117) + path, MessageButtons::OkCancel, MessageIcon::None,
                              [&t, path, export_to](Answer a) {
                                  // Any answer but OK ends here, with nothing written and no
                                  // message.
                                  if (a != Answer::Ok) return;
                                  if (auto failure = export_to(path_from_utf8(path))) {
                                      report_failure(t, path, *failure);
                                      return;
                                  }
                                  t.desktop.message("", t.text(116) + path, MessageButtons::OkCancel,
                                                    MessageIcon::None, [](Answer) {});
                              });
        });
}

std::vector<FileFilter> file_filters(const Trainer& t, const char* description_key, const std::string& pattern) {
    return {{message_text(description_key, t.language), pattern},
            {message_text("file_filter_all", t.language), "*"}};
}

}  // namespace velorin
