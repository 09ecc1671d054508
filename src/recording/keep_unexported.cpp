/*
 * Saves a test that still has unexported samples as a workbook in the sessions folder and words
 * the outcome as a message. keep_unexported_test acts on the Trainer's test_unexported flag, gets
 * a free name from kept_test_path and exports the recording there. The flag is cleared only after
 * success, so after a failure a later call tries again.
 */
#include "recording/keep_unexported.h"

#include <cstdio>
#include <system_error>

#include "app/data_folder.h"
#include "app/trainer.h"
#include "recording/setup.h"
#include "recording/workbook_export.h"
#include "texts/messages.h"

namespace velorin {

namespace fs = std::filesystem;

fs::path kept_test_path(const fs::path& data_folder, const LocalTime& set_up) {
    // A four-digit year makes 19 characters and the terminator; snprintf would cut a longer text
    // at the buffer's end.
    char stem[32];
    std::snprintf(stem, sizeof stem, "%04d-%02d-%02d_%02d-%02d-%02d", set_up.year, set_up.month, set_up.day,
                  set_up.hour, set_up.minute, set_up.second);
    const fs::path folder = data_folder / kSessionsFolderName;
    fs::path path = folder / (std::string(stem) + ".xlsx");
    std::error_code ec;  // an unreadable folder ends the search; the save then says why
    for (int n = 2; fs::exists(path, ec); ++n) path = folder / (std::string(stem) + "_" + std::to_string(n) + ".xlsx");
    return path;
}

std::optional<KeptTest> keep_unexported_test(Trainer& t) {
    if (!t.test_unexported) return std::nullopt;
    const LocalTime& set_up = t.test_set_up_time;
    const std::string date =
        general_date_text(set_up.year, set_up.month, set_up.day, set_up.hour, set_up.minute, set_up.second);
    const fs::path folder = t.data_dir / kSessionsFolderName;
    std::error_code ec;
    // A folder that already exists is no error here. kept_test_path has its own error code, so ec
    // still holds this result when it is tested below.
    fs::create_directories(folder, ec);
    const fs::path path = kept_test_path(t.data_dir, set_up);
    std::optional<std::string> failure;
    if (ec)
        failure = message_text("test_export_reason_folder", t.language,
                               {{"folder", folder.string()}, {"detail", ec.message()}});
    else
        failure = export_test_workbook(t.recording, path, t.decimal_separator(), t.language);
    if (failure)
        return KeptTest{false, message_text("test_kept_failed", t.language,
                                            {{"date", date}, {"file", path.string()}, {"reason", *failure}})};
    t.test_unexported = false;
    return KeptTest{true, message_text("test_kept", t.language, {{"date", date}, {"file", path.string()}})};
}

}  // namespace velorin
