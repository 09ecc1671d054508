// GUI tests need a QApplication; without a display they run offscreen. The
// process locale is set as the program sets it.
#include <QApplication>

#include <gtest/gtest.h>

#include "app/process_locale.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velorin::use_environment_locale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
