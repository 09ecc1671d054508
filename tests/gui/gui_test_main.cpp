// GUI tests need a QApplication; without a display they run offscreen, on
// two screens side by side: a lab PC's 1366x768 and a projector's 1920x1080.
// Window places are remembered in a configuration folder of the run's own.
// The process locale and the screen reader's view are set up as the program
// sets them up.
#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/process_locale.h"
#include "gui/accessibility.h"
#include "gui/bundled_fonts.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
#ifdef _WIN32
    // Qt cuts the platform's options at every colon, a drive's too: there the
    // screens file is named relative to the working folder, on its drive.
    const fs::path config_parent = fs::current_path();
#else
    const fs::path config_parent = fs::temp_directory_path();
#endif
    const fs::path config = config_parent / ("velorin-gui-config-" + std::to_string(std::random_device{}()));
    fs::create_directories(config);
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const fs::path screens = config / "screens.json";
        std::ofstream(screens) << R"({"screens": [
            {"name": "lab", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96},
            {"name": "projector", "x": 1366, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96}]})";
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString("offscreen:configfile=" + fs::relative(screens).generic_string()));
    }
    int status = 0;
    {
        QApplication app(argc, argv);
        velorin::use_environment_locale();
        velorin::gui::install_accessibility();
        // The fonts the program finds beside it, where the build carries them.
        velorin::gui::add_bundled_fonts(QStringLiteral(VELORIN_FONTS_DIR));
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    fs::remove_all(config);
    return status;
}
