// Where an installed, a portable and a build-tree program find their data
// folder, laid out the way `cmake --install` and the Debian package lay it
// out: <prefix>/bin/velorin and the defaults in <prefix>/share/velorin.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "app/data_folder.h"
#include "app/levels_file.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

void write_file(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// Every regular file below `root`, by its relative path, with its bytes.
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(root).generic_string()] = testing::read_whole_file(entry.path());
    return files;
}

// A prefix as the installation leaves it, with the data files this program
// really ships, and a home folder of its own.
struct Installed {
    TempFolder root;
    fs::path prefix = root.path() / "prefix";
    fs::path bin = prefix / "bin";
    fs::path defaults = bin.parent_path() / "share" / "velorin";  // as the program computes it
    fs::path home = root.path() / "home";

    Installed() {
        fs::create_directories(bin);
        fs::create_directories(home);
        fs::create_directories(defaults.parent_path());
        fs::copy(VELORIN_DATA_DIR, defaults, fs::copy_options::recursive);
    }
};

TEST(InstalledDataFolder, ANamedFolderThatCannotServeIsRefusedWithItsProblem) {
    TempFolder root;
    write_file(root.path() / "a-file", "not a folder");
    fs::create_directory(root.path() / "data");
    struct Case {
        fs::path folder;
        std::optional<FolderProblem::Kind> kind;
        std::string message;  // its Spanish message, "" for one of the system's words
    };
    const Case cases[] = {
        {root.path() / "data", std::nullopt, ""},
        {root.path() / "gone", FolderProblem::Kind::Missing,
         "No se puede usar la carpeta de datos " + (root.path() / "gone").string() + ": no existe."},
        {root.path() / "a-file", FolderProblem::Kind::NotAFolder,
         "No se puede usar la carpeta de datos " + (root.path() / "a-file").string() + ": no es una carpeta."},
        // Below a file: the system's own reason, not "it does not exist".
        {root.path() / "a-file" / "data", FolderProblem::Kind::Unreadable, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const auto problem = data_folder_problem(c.folder);
        ASSERT_EQ(problem.has_value(), c.kind.has_value());
        if (!problem) continue;
        EXPECT_EQ(problem->kind, *c.kind);
        const std::string text = data_folder_message(c.folder, *problem, 0);
        if (!c.message.empty()) {
            EXPECT_EQ(text, c.message);
        } else {
            EXPECT_NE(text.find(std::generic_category().message(ENOTDIR)), std::string::npos) << text;
        }
    }
}

TEST(InstalledDataFolder, TheCommandLineFolderWinsOverEverything) {
    Installed inst;
    write_file(inst.bin / kLevelsFileName, "4400,45,0\r\n");  // even beside a portable program
    const fs::path chosen = inst.root.path() / "lab";
    const auto choice = choose_data_folder(chosen, inst.bin, inst.defaults, (inst.home / "xdg").string(),
                                           inst.home.string());
    EXPECT_EQ(choice.folder, chosen);
    EXPECT_EQ(choice.problem, "");
    EXPECT_FALSE(fs::exists(inst.home / "xdg")) << "the per-user folder is not touched";
}

TEST(InstalledDataFolder, AProgramFolderHoldingTheLevelsFileIsUsedAsIs) {
    Installed inst;
    write_file(inst.bin / kLevelsFileName, "1000,10,2\r\n");
    const auto choice =
        choose_data_folder(std::nullopt, inst.bin, inst.defaults, std::nullopt, inst.home.string());
    EXPECT_EQ(choice.folder, inst.bin);
    EXPECT_EQ(choice.problem, "");
    EXPECT_EQ(testing::read_whole_file(inst.bin / kLevelsFileName), "1000,10,2\r\n");
    EXPECT_EQ(tree(inst.bin).size(), 1u) << "nothing is copied beside the program";
    EXPECT_FALSE(fs::exists(inst.home / ".local"));
}

// The per-user folder: XDG's on Linux, %APPDATA%\Velorin on Windows.
#ifndef _WIN32
TEST(InstalledDataFolder, FirstStartFillsThePerUserFolderWithTheInstalledDefaults) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;  // relative to the home folder
        bool home_set;
        const char* expected;  // relative to the home folder
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", "data", true, "data/velorin"},
        {"XDG_DATA_HOME set, no HOME", "data", false, "data/velorin"},
        {"XDG_DATA_HOME unset", std::nullopt, true, ".local/share/velorin"},
        {"XDG_DATA_HOME empty", "", true, ".local/share/velorin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installed inst;
        std::optional<std::string> xdg;
        if (c.xdg) xdg = c.xdg->empty() ? std::string() : (inst.home / *c.xdg).string();
        const std::optional<std::string> home = c.home_set ? std::optional(inst.home.string()) : std::nullopt;

        const auto choice = choose_data_folder(std::nullopt, inst.bin, inst.defaults, xdg, home);
        EXPECT_EQ(choice.problem, "");
        EXPECT_EQ(choice.folder, inst.home / c.expected);
        const auto defaults = tree(inst.defaults);
        ASSERT_TRUE(defaults.count(kLevelsFileName) && defaults.count("Recorrido1.txt") &&
                    defaults.count("help/Velorin-es.html"))
            << "the shipped data folder lost its levels file, a route or the help";
        EXPECT_EQ(tree(choice.folder), defaults) << "every default file, help/ included, byte for byte";
    }
}

// A package may install a default as a link to a file kept elsewhere: the
// user gets a copy under the default's own name, inside the user's folder.
TEST(InstalledDataFolder, ADefaultThatIsALinkIsCopiedUnderItsOwnName) {
    Installed inst;
    const fs::path shared = inst.root.path() / "shared" / "doc" / "guide.html";
    write_file(shared, "<p>guide</p>");
    fs::remove(inst.defaults / "help" / "Velorin-es.html");
    fs::create_symlink(shared, inst.defaults / "help" / "Velorin-es.html");

    const auto choice = choose_data_folder(std::nullopt, inst.bin, inst.defaults, std::nullopt, inst.home.string());
    ASSERT_EQ(choice.problem, "");
    EXPECT_EQ(testing::read_whole_file(choice.folder / "help" / "Velorin-es.html"), "<p>guide</p>");
    EXPECT_EQ(tree(inst.root.path() / "shared").size(), 1u) << "nothing written beside the linked file";
    EXPECT_FALSE(fs::exists(inst.home / ".local" / "shared")) << "nothing written outside the data folder";
}

TEST(InstalledDataFolder, LaterStartsKeepWhatTheUserChangedAndAddWhatIsMissing) {
    // A per-user folder from an earlier installation: edited levels, route and
    // help, an exported workbook, and the other defaults not there yet.
    Installed inst;
    const fs::path user = inst.home / ".local" / "share" / "velorin";
    const std::string levels = "1234.5,20,3\r\n";
    const std::string route = "5,60,120,\"M\"\r\n0,0,10,\"\"\r\n";
    const std::string help = "<p>notes of this lab</p>";
    write_file(user / kLevelsFileName, levels);
    write_file(user / "Recorrido1.txt", route);
    write_file(user / "help" / "Velorin-es.html", help);
    write_file(user / "my test.xlsx", "PK");

    const auto choice = choose_data_folder(std::nullopt, inst.bin, inst.defaults, std::nullopt, inst.home.string());
    ASSERT_EQ(choice.problem, "");
    ASSERT_EQ(choice.folder, user);

    auto expected = tree(inst.defaults);
    expected[kLevelsFileName] = levels;
    expected["Recorrido1.txt"] = route;
    expected["help/Velorin-es.html"] = help;
    expected["my test.xlsx"] = "PK";
    EXPECT_EQ(tree(user), expected);

    // And again: a folder already filled is left exactly as it is.
    write_file(user / kLevelsFileName, "1000,10,0\r\n");
    expected[kLevelsFileName] = "1000,10,0\r\n";
    EXPECT_EQ(choose_data_folder(std::nullopt, inst.bin, inst.defaults, std::nullopt, inst.home.string()).problem, "");
    EXPECT_EQ(tree(user), expected);
}

TEST(InstalledDataFolder, InstalledUnderTheUsersOwnLocalFolderTheDefaultsAreTheFolder) {
    // cmake --install --prefix ~/.local: the defaults land in the per-user
    // folder itself, which must then simply be used.
    TempFolder root;
    const fs::path home = root.path() / "home";
    const fs::path bin = home / ".local" / "bin";
    const fs::path defaults = bin.parent_path() / "share" / "velorin";
    fs::create_directories(bin);
    fs::create_directories(defaults.parent_path());
    fs::copy(VELORIN_DATA_DIR, defaults, fs::copy_options::recursive);
    const auto before = tree(defaults);
    ASSERT_FALSE(before.empty());

    const auto choice = choose_data_folder(std::nullopt, bin, defaults, std::nullopt, home.string());
    EXPECT_EQ(choice.problem, "");
    EXPECT_TRUE(fs::equivalent(choice.folder, defaults));
    EXPECT_EQ(tree(defaults), before);
}

TEST(InstalledDataFolder, AFolderThatCannotBePreparedIsReportedAndNothingOfTheUsersIsLost) {
    struct Case {
        const char* name;
        const char* existing_file;  // a file that stands in the way, relative to the home folder
        const char* expected;       // the folder reported, relative to the home folder
    };
    const Case cases[] = {
        {"the per-user folder is a file", ".local/share/velorin", ".local/share/velorin"},
        {"a folder above it is a file", ".local/share", ".local/share/velorin"},
        {"a file where the defaults have the help folder", ".local/share/velorin/help",
         ".local/share/velorin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installed inst;
        write_file(inst.home / c.existing_file, "the user's own file");
        const auto choice =
            choose_data_folder(std::nullopt, inst.bin, inst.defaults, std::nullopt, inst.home.string());
        EXPECT_NE(choice.problem, "");
        EXPECT_EQ(choice.folder, inst.home / c.expected);
        EXPECT_EQ(testing::read_whole_file(inst.home / c.existing_file), "the user's own file");
    }

    Installed inst;
    const auto choice = choose_data_folder(std::nullopt, inst.bin, inst.defaults, std::nullopt, std::nullopt);
    EXPECT_NE(choice.problem, "") << "with neither XDG_DATA_HOME nor HOME there is nowhere to keep the data";
    EXPECT_EQ(tree(inst.root.path() / "home"), (std::map<std::string, std::string>{}));
}

#else
// The roaming application data folder of a user whose name is not in every
// code page.
struct WindowsUser : Installed {
    fs::path appdata = home / L"I\u00f1aki" / "AppData" / "Roaming";
    WindowsUser() {
        fs::create_directories(appdata);
        _wputenv_s(L"APPDATA", appdata.wstring().c_str());
    }
    ~WindowsUser() { _wputenv_s(L"APPDATA", L""); }
};

TEST(InstalledDataFolder, FirstStartFillsAppDataVelorinWithTheInstalledDefaults) {
    WindowsUser user;
    const auto choice = choose_data_folder(std::nullopt, user.bin, user.defaults, std::nullopt, std::nullopt);
    EXPECT_EQ(choice.problem, "");
    EXPECT_EQ(choice.folder, user.appdata / "Velorin");
    const auto defaults = tree(user.defaults);
    ASSERT_TRUE(defaults.count(kLevelsFileName) && defaults.count("help/Velorin-es.html"));
    EXPECT_EQ(tree(choice.folder), defaults);

    // A later start keeps what the user changed.
    write_file(choice.folder / kLevelsFileName, "1000,10,0\r\n");
    EXPECT_EQ(choose_data_folder(std::nullopt, user.bin, user.defaults, std::nullopt, std::nullopt).problem, "");
    EXPECT_EQ(testing::read_whole_file(choice.folder / kLevelsFileName), "1000,10,0\r\n");
}

TEST(InstalledDataFolder, WithoutAnApplicationDataFolderTheProblemIsNamed) {
    WindowsUser user;
    _wputenv_s(L"APPDATA", L"");
    const auto choice =
        choose_data_folder(std::nullopt, user.bin, user.defaults, (user.home / "xdg").string(), user.home.string());
    EXPECT_EQ(choice.problem, "no application data folder is set (APPDATA)");
    EXPECT_FALSE(fs::exists(user.home / "xdg")) << "HOME and XDG_DATA_HOME mean nothing on Windows";
}
#endif

}  // namespace
}  // namespace velorin
