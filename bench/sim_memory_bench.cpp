// velorin-sim recording the largest test (all fifteen variables, 32,761
// samples) with its graph shown, run as its own process so that its peak
// resident memory is its own. Goal: under 50 MB.

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 15> kTestBoxes{
    "Carga_bateria", "Corriente_batería", "Voltaje_batería", "RPM_Motor", "RPM_MG1",
    "RPM_MG2", "Nwm_Motor", "Nwm_MG1", "Nwm_MG2", "PEDAL_ACELERADOR",
    "PEDAL_FRENO", "Velocidad", "Posicion_cambio", "Desnivel_terreno", "Recorrido"};

// Ready in D, then the test armed and started with the graph open, driven
// on a steady pedal to its end.
std::string largest_test_scenario() {
    std::string s =
        "0 panel 2.5 2.5 2.85 2.85 0\n1000 panel 2.5 2.5 2.85 2.85 2\n1200 panel 2.5 2.5 2.85 2.85 0\n"
        "1600 panel 2.5 2.5 2.85 2.85 2\n1800 panel 2.5 2.5 2.85 2.85 0\n2200 panel 2.5 2.5 2.85 4.5 0\n"
        "2400 panel 2.5 2.5 2.85 4.5 2\n2600 panel 2.5 2.5 2.85 4.5 0\n3000 panel 1.0 1.5 2.85 4.5 0\n"
        "3200 panel 2.5 2.5 2.85 4.5 0\n3400 click Principal.Programar_ensayo\n";
    for (const char* box : kTestBoxes) s += std::string("3400 check Ensayo.") + box + " 1\n";
    s += "3400 text Ensayo.Duracion_muestreo 16380,5\n3400 click Ensayo.Command1\n"
         "3600 panel 2.5 2.5 3.3 2.85 0\n3600 click Principal.Grabar_pausa_datos\n"
         "3600 click Principal.Ver_datos_ensayo\n16390000 end\n";
    return s;
}

// The peak resident memory of the process's own address space (VmHWM).
// The rusage of a child does not give it: a child started from this process
// takes this process's peak along through exec, and the benchmarks run
// before this one leave it high.
double peak_of(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;  // in kB
    return 0;
}

// Runs the program to its end and gives its peak in MB, read as it exits,
// or nothing if it could not be run or failed.
std::optional<double> run_for_peak(std::vector<char*>& argv) {
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);  // stopped at its exec
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    double peak = 0;
    while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        int pass_on = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8)))
            peak = peak_of(pid);
        else
            pass_on = WSTOPSIG(status);
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(pass_on)));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return peak;
}

void BM_LargestTestInVelorinSim(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("velorin-sim-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    std::ofstream(folder / "NIVELES.txt", std::ios::binary) << "4400,45,0\r\n";
    std::ofstream(folder / "scenario.txt", std::ios::binary) << largest_test_scenario();
    std::vector<std::string> args{VELORIN_SIM_PATH, "--data-dir", folder.string(), "--scenario",
                                  (folder / "scenario.txt").string(), "--no-trace", "--locale", "es_ES",
                                  "--messages", (folder / "messages.txt").string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    double peak_mb = 0;
    for (auto _ : state) {
        const std::optional<double> peak = run_for_peak(argv);
        if (!peak) {
            state.SkipWithError("velorin-sim could not be run or failed");
            break;
        }
        peak_mb = *peak;
    }
    state.counters["peak_resident_MB"] = peak_mb;
    fs::remove_all(folder);
}
BENCHMARK(BM_LargestTestInVelorinSim)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
