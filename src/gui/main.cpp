// velorin: the trainer's desktop program.
//   velorin [--panel virtual|u12] [--driver PATH] [--data-dir DIR] [--trace FILE] [--high-contrast]
//   velorin --replay LOG [--speed 1|2|4|8] [--data-dir DIR] [--high-contrast]

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/data_folder.h"
#include "app/process_locale.h"
#include "app/trainer.h"
#include "files/utf8_path.h"
#include "app/locale_regional.h"
#include "gui/accessibility.h"
#include "gui/bundled_fonts.h"
#include "gui/contrast.h"
#include "gui/driving_keys.h"
#include "gui/focus_ring.h"
#include "gui/gui_host.h"
#include "gui/instructor_panel.h"
#include "gui/live_program.h"
#include "gui/qt_translations.h"
#include "gui/replay_session.h"
#include "gui/shutdown_signals.h"
#include "panel/background_device.h"
#include "panel/driver_device.h"
#include "panel/host_choice.h"
#include "session/command_options.h"
#include "session/folder_lock.h"
#include "texts/messages.h"
#include "texts/text_table.h"

namespace {

constexpr int kAlreadyRunningStatus = 1;
constexpr int kUnusableDataFolderStatus = 1;

struct Options {
    bool virtual_panel = false;
    std::optional<std::string> driver;
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::string> trace;
    std::optional<std::filesystem::path> replay;
    int speed = 1;
    bool high_contrast = false;
};

std::optional<Options> parse_options(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const velorin::CommandOption* option = velorin::find_option(velorin::kProgramOptions, arg);
        if (!option || (!option->value.empty() && i + 1 >= argc)) return std::nullopt;
        if (arg == "--panel") {
            const std::string panel = argv[++i];
            if (panel != "virtual" && panel != "u12") return std::nullopt;
            o.virtual_panel = panel == "virtual";
        } else if (arg == "--driver") {
            o.driver = argv[++i];
        } else if (arg == "--data-dir") {
            o.data_dir = std::filesystem::path(argv[++i]);
        } else if (arg == "--trace") {
            o.trace = argv[++i];
        } else if (arg == "--replay") {
            o.replay = std::filesystem::path(argv[++i]);
        } else if (arg == "--high-contrast") {
            o.high_contrast = true;
        } else if (arg == "--speed") {
            const std::string speed = argv[++i];
            if (speed != "1" && speed != "2" && speed != "4" && speed != "8") return std::nullopt;
            o.speed = std::stoi(speed);
        } else {
            return std::nullopt;
        }
    }
    // A replay touches no device and writes no trace of its own.
    if (o.replay && (o.trace || o.driver || o.virtual_panel)) return std::nullopt;
    if (!o.replay && o.speed != 1) return std::nullopt;
    return o;
}

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}


// A second copy on the same data folder says so, in the user's language,
// and ends when the message is closed (or on a shutdown signal), before it
// has opened the device or read a file.
int already_running(const std::filesystem::path& folder, const velorin::Regional& regional,
                    velorin::gui::ShutdownSignals& shutdown_signals) {
    const int language = velorin::data_folder_language(regional.language_name, folder);
    const std::string text = velorin::message_text("already_running", language, {{"folder", velorin::utf8_of(folder)}});
    std::cerr << "velorin: " << text << "\n";
    QMessageBox box(QMessageBox::Information, QString::fromStdString(velorin::TextTable::built_in().text(language, 105)),
                    QString::fromStdString(text), QMessageBox::Ok);
    QObject::connect(&shutdown_signals, &velorin::gui::ShutdownSignals::requested, &box, &QMessageBox::reject);
    box.exec();
    return kAlreadyRunningStatus;
}

// A data folder that cannot be used ends the program before anything is read
// from it or written to it.
int unusable_data_folder(const std::filesystem::path& folder, const velorin::FolderProblem& problem,
                         const velorin::Regional& regional) {
    const int language = velorin::data_folder_language(regional.language_name, folder);
    const std::string text = velorin::data_folder_message(folder, problem, language);
    std::cerr << "velorin: " << text << "\n";
    QMessageBox::critical(nullptr, QString::fromStdString(velorin::TextTable::built_in().text(language, 105)),
                          QString::fromStdString(text));
    return kUnusableDataFolderStatus;
}

// Takes the data folder's lock; false when another copy holds it. Under the
// lock, no other copy is between writing and renaming, so what a copy cut
// short left there is removed.
bool take_data_folder(velorin::FolderLock& instance, const std::filesystem::path& folder) {
    switch (instance.take()) {
        case velorin::FolderLock::State::Held: velorin::remove_data_folder_leftovers(folder); return true;
        case velorin::FolderLock::State::InUse: return false;
        case velorin::FolderLock::State::Unavailable:
            // A folder that takes no lock file takes no levels file either:
            // the program says so at shutdown, and runs meanwhile.
            std::cerr << "velorin: cannot create " << instance.file().string() << "; a second copy would not be stopped\n";
            return true;
    }
    return true;
}

// The panel the program reads: the on-screen one, or the real one through
// its driver, on a thread of its own so that the windows never wait on the
// driver's calls.
struct Panel {
    Panel(const Options& options, const std::filesystem::path& exe_dir) {
        if (options.virtual_panel) {
            on_screen = std::make_unique<velorin::gui::InstructorPanel>();
            return;
        }
        const std::string library = options.driver.value_or(velorin::DriverDevice::default_library_name());
        const velorin::HostChoice host_choice = velorin::choose_host(exe_dir, library);
        driver = std::make_unique<velorin::DriverDevice>(host_choice.host, library, host_choice.mismatch);
        background = std::make_unique<velorin::BackgroundDevice>(*driver);
    }
    velorin::PanelDevice& device() const {
        return on_screen ? static_cast<velorin::PanelDevice&>(*on_screen) : *background;
    }

    std::unique_ptr<velorin::gui::InstructorPanel> on_screen;
    std::unique_ptr<velorin::DriverDevice> driver;
    std::unique_ptr<velorin::BackgroundDevice> background;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    velorin::gui::install_accessibility();
    const velorin::gui::FocusRing focus_ring;
    // The application object took the whole C locale from the environment;
    // files must not follow its decimal comma.
    velorin::use_environment_locale();
    // The installed icon and desktop entry, so the desktop shows our icon.
    QGuiApplication::setDesktopFileName("velorin");
    QApplication::setWindowIcon(QIcon::fromTheme("velorin"));
    velorin::gui::add_bundled_fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    const auto options = parse_options(argc, argv);
    if (!options) {
        std::cerr << velorin::kProgramUsage;
        return 2;
    }

    velorin::gui::set_high_contrast(options->high_contrast);
    const velorin::Regional regional = velorin::regional_settings(std::nullopt);
    // A replay makes the folder it is given.
    if (options->data_dir && !options->replay) {
        if (auto problem = velorin::data_folder_problem(*options->data_dir))
            return unusable_data_folder(*options->data_dir, *problem, regional);
    }
    const std::filesystem::path exe_dir = velorin::path_from_utf8(QCoreApplication::applicationDirPath().toStdString());
    const auto data = velorin::choose_data_folder(options->data_dir, exe_dir,
                                                  exe_dir.parent_path() / "share" / "velorin",
                                                  environment("XDG_DATA_HOME"), environment("HOME"));
    if (!data.problem.empty())
        return unusable_data_folder(data.folder, {velorin::FolderProblem::Kind::NotPrepared, data.problem}, regional);

    // From here on a shutdown signal waits for the event loop instead of
    // ending the program where it stands.
    velorin::gui::ShutdownSignals shutdown_signals;
    const double dpi = app.primaryScreen() ? app.primaryScreen()->logicalDotsPerInch() : 96.0;
    // A replay touches neither the panel nor the levels file: it may run
    // beside a copy that holds the data folder.
    if (options->replay)
        return velorin::gui::run_replay(app, shutdown_signals, data.folder, *options->replay, options->speed, dpi);
    velorin::FolderLock instance(data.folder);
    if (!take_data_folder(instance, data.folder)) return already_running(data.folder, regional, shutdown_signals);

    std::ofstream trace;
    if (options->trace) {
        trace.open(*options->trace, std::ios::binary | std::ios::trunc);
        if (!trace) {
            std::cerr << "velorin: cannot write trace " << *options->trace << "\n";
            return 1;
        }
    }

    Panel device(*options, exe_dir);
    const std::unique_ptr<velorin::gui::InstructorPanel>& panel = device.on_screen;
    velorin::gui::LiveProgram program(device.device(), regional, data.folder, dpi, options->trace ? &trace : nullptr);
    velorin::Trainer& trainer = program.trainer();
    velorin::gui::GuiHost* host = &program.host();
    velorin::gui::ProgramShutdown shutdown(app, shutdown_signals, trainer, *host, program.desktop(), &program.log());

    std::unique_ptr<velorin::gui::DrivingKeys> driving_keys;
    if (panel) {
        driving_keys = std::make_unique<velorin::gui::DrivingKeys>(*panel, *host->window("Principal")->driving_area());
        app.installEventFilter(driving_keys.get());
    }

    program.start();
    // Qt's dialogs and the panel speak the language start-up has chosen.
    const auto qt_texts = velorin::gui::install_qt_translations(trainer.language, velorin::gui::qt_translations_folder());
    if (!qt_texts && trainer.language != velorin::kEnglish)
        std::cerr << "velorin: Qt's own texts are not translated (no translation in "
                  << velorin::gui::qt_translations_folder().toStdString() << ")\n";
    if (panel) panel->set_language(trainer.language, regional.decimal_separator);
    if (trainer.finished()) return 0;
    if (panel && trainer.principal.visible) host->show_panel(*panel);
    const int status = QApplication::exec();
    return status != 0 ? status : shutdown.exit_status();
}
