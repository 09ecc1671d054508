#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_process.h"
#include "support/trainer_fixture.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// The recorded test of the test_recording fixture, exported to a workbook
// and to CSV, then compared with both and with a file that is not a test,
// all through velorin-sim's events.
// A path as the messages file writes it: its backslashes (Windows') doubled.
std::string in_messages(const fs::path& path) {
    std::string text;
    for (char c : path.string()) text += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return text;
}

TEST(VelorinSimCompare, TheNewButtonsTakeClicksAndDialogAnswersLikeEveryOther) {
    testing::TempFolder data;
    const fs::path fixture = fs::path(VELORIN_FIXTURES_DIR) / "sim" / "test_recording";
    fs::copy_file(fixture / "NIVELES.txt", data.path() / "NIVELES.txt");
    std::ifstream in(fixture / "scenario.txt");
    std::string scenario;
    for (std::string line; std::getline(in, line);)
        if (!line.ends_with(" end")) scenario += line + "\n";
    scenario +=
        "17100 dialog out.csv\n17100 click grafico.Exportar_CSV\n"
        "17300 dialog out.xlsx\n17300 click grafico.Comparar\n17400 mouse grafico.Pict1 2700 1000\n"
        "17500 click grafico.Comparar\n"
        "17600 dialog out.csv\n17600 click grafico.Comparar\n17800 click grafico.Comparar\n"
        "18000 dialog NIVELES.txt\n18000 click grafico.Comparar\n"
        "24000 end\n";
    data.write("scenario.txt", scenario);
    const int status = testing::run_process(
        {VELORIN_SIM_PATH, "--data-dir", data.path().string(), "--scenario", (data.path() / "scenario.txt").string(),
         "--no-trace", "--locale", "es_ES", "--messages", (data.path() / "messages.txt").string()});
    ASSERT_EQ(status, 0);

    const std::string messages = data.read("messages.txt");
    const std::string csv = data.read("out.csv");
    EXPECT_EQ(csv.find("Fecha del ensayo: "), 0u) << csv;
    EXPECT_NE(messages.find("17100\tmessage\t\tDatos exportados en " + in_messages(data.path() / "out.csv")),
              std::string::npos)
        << messages;
    // Both exports compare without a message; the levels file is refused.
    for (const char* at : {"17300\tmessage", "17600\tmessage"}) EXPECT_EQ(messages.find(at), std::string::npos) << at;
    EXPECT_NE(messages.find("18000\tmessage\tMotor híbrido Velorin\tNo se puede comparar con " +
                            in_messages(data.path() / "NIVELES.txt") + ": no es un ensayo exportado"),
              std::string::npos)
        << messages;
}

}  // namespace
}  // namespace velorin
