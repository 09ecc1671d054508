// The three files the program writes while a class runs (the levels at
// shutdown, the student route, an exported workbook) against the faults of a
// lab PC. CI runs as root, where permission bits stop nothing, so the faults
// are ones root cannot bypass: a folder where the file or its temporary file
// should be, the data folder gone, a full disk and a read-only mount, and
// the ones the program itself must respect: a link planted where an older
// release put its temporary file, the file a link to a shared one, the file
// write-protected by its owner, a damaged levels file. The full disk and the
// read-only mount live in a private mount namespace of a child process, on a
// small tmpfs of its own.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/levels_file.h"
#include "app/scripted_desktop.h"
#include "app/startup.h"
#include "app/trainer.h"
#include "panel/scripted_device.h"
#include "recording/workbook_export.h"
#include "routes/route_files.h"
#include "routes/route_table.h"
#include "session/program_events.h"
#include "support/trainer_fixture.h"
#include "support/typed_route.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

enum class Fault {
    TargetIsFolder,
    TemporaryIsFolder,
    PlantedTemporary,
    TargetIsLink,
    WriteProtected,
    Damaged,
    FolderGone,
    DiskFull,
    ReadOnly
};

const char* fault_name(Fault f) {
    switch (f) {
        case Fault::TargetIsFolder: return "a folder in place of the file";
        case Fault::TemporaryIsFolder: return "a folder in place of its temporary file";
        case Fault::PlantedTemporary: return "a link to another file at its old temporary name";
        case Fault::TargetIsLink: return "the file a link to a shared file";
        case Fault::WriteProtected: return "the file write-protected";
        case Fault::Damaged: return "the file damaged";
        case Fault::FolderGone: return "the data folder removed";
        case Fault::DiskFull: return "a full disk";
        case Fault::ReadOnly: return "a read-only data folder";
    }
    return "";
}

bool needs_own_mount(Fault f) { return f == Fault::DiskFull || f == Fault::ReadOnly; }

// Every file and folder below `root` with its content, to tell that nothing
// was lost, changed or left behind: a link by what it names, a file without
// write permission marked so.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Lexically: a link and the file it names are two entries.
        const std::string name = entry.path().lexically_relative(root).string();
        if (entry.is_symlink()) {
            out[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            out[name + "/"] = "";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            const std::string content = s.str();
            // Large files (the filler of a full disk) by size and digest,
            // so that a failure report stays readable.
            out[name] = content.size() < 1024 ? content
                                              : std::to_string(content.size()) + " bytes, digest " +
                                                    std::to_string(std::hash<std::string>{}(content));
            if ((entry.symlink_status().permissions() & fs::perms::owner_write) == fs::perms::none)
                out[name] = "write-protected: " + out[name];
        }
    }
    return out;
}

std::string encode(const std::map<std::string, std::string>& files) {
    std::string out;
    for (const auto& [name, content] : files)
        out += std::to_string(name.size()) + ":" + name + std::to_string(content.size()) + ":" + content;
    return out;
}

// The child's report: length-prefixed fields, as workbook bytes may hold NULs.
void put(std::string& out, const std::string& field) { out += std::to_string(field.size()) + ":" + field; }
std::vector<std::string> fields_of(const std::string& report) {
    std::vector<std::string> fields;
    for (size_t at = 0; at < report.size();) {
        const size_t colon = report.find(':', at);
        const size_t length = std::stoul(report.substr(at, colon - at));
        fields.push_back(report.substr(colon + 1, length));
        at = colon + 1 + length;
    }
    return fields;
}

bool write_all(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// A mount namespace of the child's own (a user namespace too when not root)
// with a 64 KiB tmpfs on `folder`; the reason when the system refuses it.
std::string own_tmpfs(const fs::path& folder) {
    if (unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        write_all("/proc/self/setgroups", "deny");
        if (!write_all("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !write_all("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "no identity in the user namespace";
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("private mounts: ") + std::strerror(errno);
    if (mount("velorin-faults", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        return std::string("tmpfs: ") + std::strerror(errno);
    return {};
}

void fill_disk(const fs::path& folder) {
    const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
}

struct Outcome {
    std::string skipped;  // why the fault could not be staged here
    std::string failed;   // what went wrong in the child process
    std::string startup;  // the message of the start-up, if any
    std::string message;  // the last message the program showed
    bool finished = false;
    std::map<std::string, std::string> before, after;
};

// How one file is saved by the program: its name, its content before the
// save, and the save itself on a data folder, returning the program's message.
struct Saver {
    const char* what;
    const char* file;
    const char* old_content;
    const char* new_content;  // "" where it is not plain text
    std::function<void(Trainer&)> save;
};

// The child's side: stages the fault, saves, and reports as fields of
// "skip" or "error" and a reason, or "ok", the message, whether the program
// finished, and the folder before and after.
std::string staged_save(const Saver& saver, Fault fault, const fs::path& folder) {
    std::string report;
    const std::string refused = own_tmpfs(folder);
    if (!refused.empty() && needs_own_mount(fault)) {
        put(report, "skip");
        put(report, refused);
        return report;
    }
    write_all((folder / saver.file).string(), fault == Fault::Damaged ? "garbage\r\n" : saver.old_content);
    fs::path data_dir = folder;
    const fs::path temporary = folder / (std::string(saver.file) + ".tmp");
    switch (fault) {
        case Fault::TargetIsFolder:
            fs::remove(folder / saver.file);
            fs::create_directory(folder / saver.file);
            write_all((folder / saver.file / "keep").string(), "kept");
            break;
        case Fault::TemporaryIsFolder:
            fs::create_directory(temporary);
            write_all((temporary / "keep").string(), "kept");
            break;
        case Fault::PlantedTemporary:
            write_all((folder / "victim.txt").string(), "victim");
            fs::create_symlink("victim.txt", fs::path(folder / saver.file) += ".tmp");
            break;
        case Fault::TargetIsLink:
            fs::create_directory(folder / "shared");
            fs::rename(folder / saver.file, folder / "shared" / saver.file);
            fs::create_symlink(fs::path("shared") / saver.file, folder / saver.file);
            break;
        case Fault::WriteProtected: fs::permissions(folder / saver.file, fs::perms::owner_read | fs::perms::group_read); break;
        case Fault::Damaged: break;
        case Fault::FolderGone: data_dir = folder / "gone"; break;
        case Fault::DiskFull: fill_disk(folder); break;
        case Fault::ReadOnly:
            if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") != 0) {
                put(report, "skip");
                put(report, std::string("read-only remount: ") + std::strerror(errno));
                return report;
            }
            break;
    }
    const auto before = snapshot(folder);
    ScriptedDevice device;
    ScriptedDesktop desktop;
    Trainer trainer(device, desktop, Regional{"Spanish", ','}, data_dir, program_events());
    start_up(trainer);
    const auto last_message = [&desktop] {
        std::string message;
        for (const auto& r : desktop.requests)
            if (r.kind == "message") message = r.fields[1];
        return message;
    };
    const std::string startup = last_message();
    desktop.requests.clear();
    saver.save(trainer);
    put(report, "ok");
    put(report, startup);
    put(report, last_message());
    put(report, trainer.finished() ? "finished" : "running");
    put(report, encode(before));
    put(report, encode(snapshot(folder)));
    return report;
}

// Stages `fault` for `saver` on a fresh folder and saves, in a child process
// so that the mounts end with it.
Outcome run_fault(const Saver& saver, Fault fault) {
    testing::TempFolder scratch;
    const fs::path folder = scratch.path() / "data";
    fs::create_directories(folder);
    Outcome out;
    int channel[2];
    if (pipe(channel) != 0) {
        out.failed = std::string("pipe: ") + std::strerror(errno);
        return out;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        std::string report;
        // Nothing may escape the child into the copy of the test runner it is.
        try {
            report = staged_save(saver, fault, folder);
        } catch (const std::exception& e) {
            report.clear();
            put(report, "error");
            put(report, e.what());
        }
        const bool sent = write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        out.failed = "the child process ended with status " + std::to_string(status);
        return out;
    }
    const auto fields = fields_of(report);
    if (fields.at(0) == "skip") out.skipped = fields.at(1);
    if (fields.at(0) == "error") out.failed = fields.at(1);
    if (fields.at(0) != "ok") return out;
    out.startup = fields.at(1);
    out.message = fields.at(2);
    out.finished = fields.at(3) == "finished";
    for (auto [field, files] : {std::pair{4, &out.before}, std::pair{5, &out.after}}) {
        const auto parts = fields_of(fields.at(static_cast<size_t>(field)));
        for (size_t i = 0; i + 1 < parts.size(); i += 2) (*files)[parts[i]] = parts[i + 1];
    }
    return out;
}

std::string reason_of(Fault fault) {
    switch (fault) {
        case Fault::TargetIsFolder:
        case Fault::TemporaryIsFolder: return std::strerror(EISDIR);
        case Fault::WriteProtected: return std::strerror(EACCES);
        case Fault::PlantedTemporary:
        case Fault::TargetIsLink:
        case Fault::Damaged: break;
        case Fault::FolderGone: return std::strerror(ENOENT);
        case Fault::DiskFull: return std::strerror(ENOSPC);
        case Fault::ReadOnly: return std::strerror(EROFS);
    }
    return {};
}

const Saver kLevels{"the levels at shutdown", kLevelsFileName, "1000,10,0\r\n", "2000,30,0\r\n", [](Trainer& t) {
                        t.s.battery_wh = 2000;
                        t.s.fuel_litres = 30;
                        shut_down(t);
                    }};

const Saver kStudentRoute{"the student route", kStudentRouteFileName, "1,2,3,\"old\"\r\n",
                          "2.5,50,36,\"M\"\r\n2.5,50,36,\"M\"\r\n", [](Trainer& t) {
                              testing::set_typed_route(t, {{"2,5", "50", "36", "M"}, {"2,5", "50", "36", "M"}});
                              save_student_route(t);
                          }};

const Saver kWorkbook{"an exported workbook", "ensayo.xlsx", "an earlier workbook", "", [](Trainer& t) {
                          ui::Grid& table = t.grafico.MSFlexGrid1;
                          table.resize(200, 16);
                          for (int r = 1; r < table.rows; ++r)
                              for (int c = 0; c < table.cols; ++c)
                                  table.cell(r, c) = r < 6 ? "Velocidad" : std::to_string(r * 16 + c) + ",5";
                          auto& desktop = dynamic_cast<ScriptedDesktop&>(t.desktop);
                          desktop.dialog_results = {(t.data_dir / "ensayo.xlsx").string()};
                          desktop.answers = {Answer::Ok};
                          grafico_Command1_Click(t);
                      }};

TEST(FileFaults, EverySaveNamesTheFileAndTheReasonAndLosesNothing) {
    // A save that must fail says so with the reason and changes nothing; one
    // that must succeed changes exactly `changed` (by the snapshot's names),
    // with the new content unless given.
    struct Case {
        const Saver* saver;
        Fault fault;
        std::string reason;  // "" for the system's own reason for the fault
        std::map<std::string, std::string> changed = {};
        std::string startup = {};  // what the start-up message must say
    };
    const std::string levels_saved = kLevels.new_content;
    const std::string route_saved = kStudentRoute.new_content;
    const std::string shared = "shared/";
    const std::vector<Case> cases = {
        {&kLevels, Fault::TargetIsFolder, ""},
        // A temporary file of a fresh name each time: nothing at the name an
        // older release used stands in the way, nor is followed.
        {&kLevels, Fault::TemporaryIsFolder, "", {{kLevelsFileName, levels_saved}}},
        {&kLevels, Fault::PlantedTemporary, "", {{kLevelsFileName, levels_saved}}},
        // The link stays a link, and the shared file gets the levels.
        {&kLevels, Fault::TargetIsLink, "", {{shared + kLevelsFileName, levels_saved}}},
        {&kLevels, Fault::WriteProtected, ""},
        // A damaged file is kept aside at start, and the new one written.
        {&kLevels, Fault::Damaged, "",
         {{kLevelsFileName, levels_saved}, {std::string(kLevelsFileName) + ".damaged", "garbage\r\n"}},
         "NIVELES.txt.damaged"},
        {&kLevels, Fault::FolderGone, ""},
        {&kLevels, Fault::DiskFull, ""},
        {&kLevels, Fault::ReadOnly, ""},
        {&kStudentRoute, Fault::TargetIsFolder, ""},
        {&kStudentRoute, Fault::TemporaryIsFolder, "", {{kStudentRouteFileName, route_saved}}},
        {&kStudentRoute, Fault::PlantedTemporary, "", {{kStudentRouteFileName, route_saved}}},
        {&kStudentRoute, Fault::TargetIsLink, "", {{shared + kStudentRouteFileName, route_saved}}},
        {&kStudentRoute, Fault::WriteProtected, ""},
        {&kStudentRoute, Fault::FolderGone, ""},
        {&kStudentRoute, Fault::DiskFull, ""},
        {&kStudentRoute, Fault::ReadOnly, ""},
        {&kWorkbook, Fault::TargetIsFolder, "es una carpeta"},
        {&kWorkbook, Fault::FolderGone, ""},
        {&kWorkbook, Fault::DiskFull, ""},
        {&kWorkbook, Fault::ReadOnly, ""},
    };
    std::vector<std::string> skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saver->what) + " with " + fault_name(c.fault));
        const Outcome out = run_fault(*c.saver, c.fault);
        if (!out.failed.empty()) {
            ADD_FAILURE() << out.failed;
            continue;
        }
        if (!out.skipped.empty()) {
            skipped.push_back(std::string(fault_name(c.fault)) + ": " + out.skipped);
            continue;
        }
        if (c.fault == Fault::Damaged) {
            // The start-up said where the damaged file went.
            EXPECT_NE(out.startup.find(c.startup), std::string::npos) << out.startup;
        }
        if (c.saver == &kLevels) {
            EXPECT_TRUE(out.finished) << "the program ends once the failure is answered";
        }
        if (!c.changed.empty()) {
            EXPECT_EQ(out.message, "") << "the save succeeds";
            auto expected = out.before;
            for (const auto& [name, content] : c.changed) expected[name] = content;
            EXPECT_EQ(out.after, expected) << "only the saved file changed";
            continue;
        }
        const std::string folder_part = c.fault == Fault::FolderGone ? "/gone/" : "/data/";
        EXPECT_NE(out.message.find(folder_part + c.saver->file), std::string::npos) << out.message;
        const std::string reason = c.reason.empty() ? reason_of(c.fault) : c.reason;
        EXPECT_NE(out.message.find(reason), std::string::npos) << "reason «" << reason << "» in: " << out.message;
        EXPECT_EQ(out.after, out.before) << "a file was lost, changed or left behind";
    }
    if (!skipped.empty()) {
        std::string list;
        for (const auto& s : skipped) list += "\n  " + s;
        GTEST_SKIP() << "faults this system cannot stage:" << list;
    }
}

}  // namespace
}  // namespace velorin
