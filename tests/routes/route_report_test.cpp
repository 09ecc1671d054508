/*
 * Checks the figures a route leaves behind: the captions in the report window, the fields handed
 * to on_route_report, the saved CSV and the line the simulator program writes. The fixture puts a
 * trainer in D with the route window open and collects each callback's fields, so a test can
 * compare what is shown with what is passed on. One test feeds the accounts by hand, step by step,
 * to get figures that can be checked on paper. The others that use the fixture start a route with
 * its button and let virtual time run, so their limits allow for steps, scans and printed
 * decimals. The last test starts the simulator as a process of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "routes/route_report.h"
#include "routes/route_table.h"
#include "support/run_process.h"
#include "support/trainer_fixture.h"
#include "support/typed_route.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

struct RouteReport : testing::TrainerFixture {
    // One entry for each call of on_route_report, so its size is the number of reports given.
    // begin() does not empty it.
    std::vector<std::vector<std::string>> reported;

    void SetUp() override { begin({"Spanish", ','}, "4400,45,0\r\n"); }
    // Ready in D with the route window open.
    void begin(Regional regional, const std::string& levels) {
        // A test may call begin() again for another language, as the French one does after SetUp.
        // The hook is therefore set here, after make(), and not once in SetUp.
        make(std::move(regional));
        start_ready_in_d(levels);
        t().on_route_report = [this](const std::vector<std::string>& fields) { reported.push_back(fields); };
        // A fatal assertion leaves only this helper: when a test body calls begin() itself, the
        // body carries on after a failure here.
        ASSERT_EQ(t().click("Principal.Command3"), EventResult::Handled);
    }
    // One flat segment driven by the automatic driver.
    void set_flat_route(const char* speed, const char* seconds) {
        testing::set_typed_route(t(), {{"0", speed, seconds, ""}});
        // The number of segments is a field apart from the typed rows, so it has to be set to
        // match them.
        t().tabla_recorrido.N_tramos.caption = "1";
    }
    void run_for(int64_t ms) {
        clock->sync();
        clock->run_until(clock->now_ms() + ms);
    }
    const ui::InformeRecorrido& report() { return t().informe_recorrido; }
    std::vector<std::string> values() {
        // Keeps the order of Valor, which the expected list of eleven captions depends on.
        std::vector<std::string> v;
        for (size_t i = 0; i < ui::kRouteFigureCount; ++i) v.push_back(report().Valor[i].caption);
        return v;
    }
};

// The figures of a drive worked out by hand: 20 s at a steady 36 km/h under
// a 40 km/h target on the battery alone, then 10 s at the target with the
// engine running and the brake pressed, the battery taking energy back.
TEST_F(RouteReport, FiguresOfAConstantSpeedDriveAddUpAsWorkedOutByHand) {
    SimulationState& s = t().s;
    s.route_running = true;
    s.segment_mode = SegmentMode::Automatic;
    s.target_speed_kmh = 40;
    s.battery_wh = 3000;
    // The accounts open with the battery at 3000 Wh, before the first change. The first step's
    // 0.25 Wh is thus already counted, and 200 such steps give the 50,0 Wh expected below.
    start_route_accounts(t());
    // Each pass stands for 0.1 s: 200 passes make the 20,0 s on the battery and 100 make the 10,0
    // s with the engine. The speed is 4 km/h off the target for 20 s of the 30, so the mean
    // deviation is 4 × 20 / 30 = 2,67 and the largest 4,00.
    for (int step = 0; step < 300; ++step) {
        const bool braking = step >= 200;
        s.speed_kmh = braking ? 40 : 36;
        s.ev_mode = !braking;
        s.engine_rpm = braking ? 1500 : 0;
        s.brake_pedal = braking ? 30 : 0;
        // A quarter is exact in binary, so the sums carry no rounding. The 100 braking steps give
        // back 25 Wh, and with the brake pressed all of it counts as regenerated too.
        s.battery_wh += braking ? 0.25f : -0.25f;
        account_route_step(t());
    }
    // Distance, time and fuel are set directly and do not follow from the speeds above. 10 - 9.875
    // = 0.125 L over 2.4 km gives 0.125 / 2.4 × 100 = 5.21 L/100 km.
    s.distance_m = 2400;
    s.route_time_s = 30;
    s.fuel_start_litres = 10;
    s.fuel_litres = 9.875f;
    show_route_report(t());

    EXPECT_TRUE(report().visible);
    EXPECT_EQ(values(), (std::vector<std::string>{"2,400 km", "30,0 s", "0,125 L", "5,21 L/100 km", "50,0 Wh",
                                                  "25,0 Wh", "25,0 Wh", "20,0 s", "10,0 s", "2,67 km/h",
                                                  "4,00 km/h"}));
    EXPECT_EQ(report().Nombre[0].caption, "Distancia recorrida");
    ASSERT_EQ(reported.size(), 1u);
    // The callback gets the same figures with a period and no unit, whatever the regional setting;
    // the captions above use the Spanish comma.
    EXPECT_EQ(reported[0], (std::vector<std::string>{"distance_km=2.400", "duration_s=30.0", "fuel_l=0.125",
                                                     "l_per_100km=5.21", "battery_out_wh=50.0", "battery_in_wh=25.0",
                                                     "regen_wh=25.0", "ev_s=20.0", "engine_s=10.0",
                                                     "speed_dev_mean_kmh=2.67", "speed_dev_max_kmh=4.00"}));
}

TEST_F(RouteReport, ARouteDrivenToItsEndIsReportedAndEveryStepCounted) {
    set_flat_route("50", "30");
    // Levels before the start, to be set against the report's own sums once the route has ended.
    const float battery_at_start = t().s.battery_wh, fuel_at_start = t().s.fuel_litres;
    ASSERT_EQ(t().click("Programar_recorrido.Command_StartRecorrido"), EventResult::Handled);
    const int64_t started = clock->now_ms();
    while (t().s.route_time_s < 0.05f) run_for(10);
    // The loop stops just after the first 0.1 s step, 0.05 lying halfway to it. This speed gives
    // the largest deviation expected at the end.
    const double first_speed = t().s.speed_kmh;
    while (clock->now_ms() < started + 29000) run_for(100);
    EXPECT_FALSE(report().visible);
    EXPECT_TRUE(reported.empty());
    // Up to the scan that ends the route, and not a step further: the car
    // rolls on afterwards.
    while (t().s.route_running && clock->now_ms() < started + 32000) run_for(10);
    // The loop above also gives up at 32 s, so this tells a finished route from one that never
    // ended.
    ASSERT_FALSE(t().s.route_running);
    ASSERT_TRUE(report().visible);
    ASSERT_EQ(reported.size(), 1u);

    // Looks a field up by its key and reads the number after the equals sign. A missing key is
    // recorded as a failure and gives 0, so the checks that follow still run.
    auto figure = [&](const char* key) {
        for (const std::string& field : reported[0])
            if (field.starts_with(std::string(key) + "=")) return std::stod(field.substr(field.find('=') + 1));
        ADD_FAILURE() << key;
        return 0.0;
    };
    // 300 steps of 0.1 s, ended by the scan that follows.
    EXPECT_GE(figure("duration_s"), 30.0);
    EXPECT_LE(figure("duration_s"), 30.1);
    // Below the target all the way (but for a fraction of a km/h), the
    // distance is what the target speed gives less what the deviation cost.
    EXPECT_NEAR(figure("distance_km"), (50 - figure("speed_dev_mean_kmh")) * figure("duration_s") / 3600, 0.004)
        << ::testing::PrintToString(reported[0]);
    // Half of the last printed decimal: the report rounds litres to three places. The battery
    // check below allows 0.1 because two figures, each rounded to one place, can be off by 0.05
    // apiece.
    EXPECT_NEAR(figure("fuel_l"), fuel_at_start - t().s.fuel_litres, 0.0005);
    // The battery's own account: what it gave less what it took back.
    EXPECT_NEAR(figure("battery_out_wh") - figure("battery_in_wh"), battery_at_start - t().s.battery_wh, 0.1);
    EXPECT_LE(figure("regen_wh"), figure("battery_in_wh"));
    // Each time can be at most the whole duration, but the two are not required to exclude each
    // other, hence the factor of two.
    EXPECT_LE(figure("ev_s") + figure("engine_s"), 2 * figure("duration_s"));
    // From standstill under a 50 km/h target: the worst deviation is that
    // after the first step; the mean lies well below it.
    EXPECT_NEAR(figure("speed_dev_max_kmh"), 50 - first_speed, 0.005);
    EXPECT_LT(figure("speed_dev_mean_kmh"), 15);

    ASSERT_EQ(t().click("Informe_recorrido.Cerrar"), EventResult::Handled);
    EXPECT_FALSE(report().visible);
}

// After 5 s of a 30 s route the button ends it. The further 30 s go past the moment when the route
// would have finished by itself, so a late report would show up too.
TEST_F(RouteReport, ARouteEndedByTheButtonHasNoReport) {
    set_flat_route("50", "30");
    t().click("Programar_recorrido.Command_StartRecorrido");
    run_for(5000);
    ASSERT_EQ(t().click("Programar_recorrido.Command_EndRecorrido"), EventResult::Handled);
    run_for(30000);
    EXPECT_FALSE(report().visible);
    EXPECT_TRUE(reported.empty());
}

TEST_F(RouteReport, GuardarSavesTheReportAsCsvInTheChosenLanguage) {
    begin({"French", ','}, "4400,45,1\r\n");
    set_flat_route("36", "10");
    clock->sync();
    // Read right before the click, since the report's start is compared to the second.
    const LocalTime started = desktop.local_time();
    t().click("Programar_recorrido.Command_StartRecorrido");
    run_for(11000);
    ASSERT_TRUE(report().visible);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(report().caption, "Rapport du parcours");
    EXPECT_EQ(report().Nombre[2].caption, "Carburant consommé");
    EXPECT_NE(report().Valor[1].caption.find(','), std::string::npos) << report().Valor[1].caption;

    const fs::path path = folder.path() / "rapport.csv";
    desktop.requests.clear();
    // The path for the file dialog and the Ok for the message after it are laid out before the
    // click that asks for them.
    desktop.dialog_results = {path.string()};
    desktop.answers = {Answer::Ok};
    ASSERT_EQ(t().click("Informe_recorrido.Guardar"), EventResult::Handled);
    const std::string csv = folder.read("rapport.csv");
    EXPECT_EQ(csv, route_report_csv(t()));
    // Takes the first two lines: the inner find ends the header, the outer one the line after it.
    // The value must be the callback's own text, with a period, although the window shows a comma.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2) + 2),
              "key,figure,value,unit\r\ndistance_km,Distance parcourue," +
                  reported[0][0].substr(std::string("distance_km=").size()) + ",km\r\n");
    // The header, eleven figures, the route and its start make 14 lines.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 14);
    // The route and its start follow the figures, which keep their lines.
    char iso[32], shown[32];
    // The file and the window write the start differently: the file has the year first and pads
    // the hour, so 9 becomes 09, while the window has the day first and leaves the 9 as it is.
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d", started.year, started.month, started.day,
                  started.hour, started.minute, started.second);
    std::snprintf(shown, sizeof shown, "%02d/%02d/%04d %d:%02d:%02d", started.day, started.month, started.year,
                  started.hour, started.minute, started.second);
    // Compares everything from the route line to the end of the file, so nothing may follow the
    // start time.
    EXPECT_EQ(csv.substr(csv.find("\r\nroute,") + 2),
              "route,Parcours,parcours aléatoire,\r\ndriven_at,Date et heure," + std::string(iso) + ",\r\n");
    EXPECT_EQ(report().Recorrido.caption, "Parcours : parcours aléatoire");
    EXPECT_EQ(report().Fecha.caption, "Date et heure : " + std::string(shown));
    EXPECT_EQ(desktop.requests.back().fields[1], "Les données exportées " + path.string());
}

TEST(RouteReportContract, VelorinSimWritesOneReportLineWithPeriodNumbers) {
    testing::TempFolder data;
    // The run reads its data from, and writes its messages to, a temporary copy, which leaves the
    // fixtures as they are.
    for (const auto& entry : fs::directory_iterator(fs::path(VELORIN_FIXTURES_DIR) / "sim" / "route_run"))
        fs::copy_file(entry.path(), data.path() / entry.path().filename());
    // The Spanish locale is asked for on purpose: the pattern below accepts a period only, so a
    // regional comma in the report line would fail.
    const int status = testing::run_process(
        {VELORIN_SIM_PATH, "--data-dir", data.path().string(), "--scenario", (data.path() / "scenario.txt").string(),
         "--no-trace", "--locale", "es_ES", "--messages", (data.path() / "messages.txt").string()});
    ASSERT_EQ(status, 0);
    const std::string messages = data.read("messages.txt");
    const std::regex line(
        "[0-9]+\treport\tdistance_km=[0-9]+\\.[0-9]{3}\tduration_s=[0-9]+\\.[0-9]\tfuel_l=[0-9]+\\.[0-9]{3}"
        "\tl_per_100km=[0-9]+\\.[0-9]{2}\tbattery_out_wh=[0-9]+\\.[0-9]\tbattery_in_wh=[0-9]+\\.[0-9]"
        "\tregen_wh=[0-9]+\\.[0-9]\tev_s=[0-9]+\\.[0-9]\tengine_s=[0-9]+\\.[0-9]"
        "\tspeed_dev_mean_kmh=[0-9]+\\.[0-9]{2}\tspeed_dev_max_kmh=[0-9]+\\.[0-9]{2}\n");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(messages, found, line)) << messages;
    // The search goes on from the end of the match, so a second report further down is found.
    EXPECT_EQ(messages.find("\treport\t", static_cast<size_t>(found.position(0) + found.length(0))), std::string::npos)
        << "one report for one route";
}

}  // namespace
}  // namespace velorin
