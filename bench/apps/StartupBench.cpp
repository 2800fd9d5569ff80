// Start to the first window on the screen: kavra-client up to its login window, against a Qt
// window with one label and an empty Qt window, each a new process on an Xvfb display the
// benchmark starts. A start is timed from the spawn to the probe's line "shown: <title>" (wall)
// and by the child's own user and system time (wait4's rusage). Each case is a benchmark whose
// repetitions are interleaved with the others'; the summary at the end gives the medians, the
// spread and the ratios to the one-label window, all from this run.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t displayServer = -1;

[[noreturn]] void fail(const std::string& why)
{
    if (displayServer > 0)
        kill(displayServer, SIGTERM);
    std::fprintf(stderr, "bench_startup: %s\n", why.c_str());
    std::exit(2);
}

struct Child
{
    pid_t pid = -1;
    int out = -1; // the child's standard output
};

// Spawns `argv` with the extra environment entries; its standard output comes back through a
// pipe, its standard error is dropped unless KAVRA_BENCH_SHOW_STDERR is set.
Child spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment, int stdinFd = -1)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        fail("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    if (!std::getenv("KAVRA_BENCH_SHOW_STDERR"))
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (stdinFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        const bool replaced = std::any_of(extraEnvironment.begin(), extraEnvironment.end(),
                                          [&](const std::string& extra) { return extra.rfind(name + "=", 0) == 0; });
        if (!replaced)
            environment.push_back(text);
    }
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    Child child;
    if (posix_spawn(&child.pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        fail("cannot start " + argv[0]);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    child.out = pipeFds[0];
    return child;
}

// Reads the child's output up to its first line (or its end); empty after `timeoutMs`.
std::string firstLine(int fd, int timeoutMs)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (text.find('\n') == std::string::npos) {
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        pollfd wait{fd, POLLIN, 0};
        if (left <= 0 || poll(&wait, 1, left) <= 0)
            return {};
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
    }
    return text.substr(0, text.find('\n'));
}

double cpuSeconds(const rusage& usage)
{
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The Xvfb display the starts are shown on, for the whole run.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            fail("pipe");
        const std::string fd = std::to_string(fds[1]);
        m_server = spawn({"/usr/bin/Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, {});
        displayServer = m_server.pid;
        close(fds[1]);
        m_display = ":" + firstLine(fds[0], 20000);
        close(fds[0]);
        if (m_display == ":")
            fail("Xvfb did not start");
    }

    ~VirtualDisplay()
    {
        kill(m_server.pid, SIGTERM);
        waitpid(m_server.pid, nullptr, 0);
        close(m_server.out);
    }

    const std::string& name() const { return m_display; }

private:
    Child m_server;
    std::string m_display;
};

// A program folder made by kavra-provision as the demo makes its own (keys, PIN, terminal,
// point-of-sale stand-in); the client starts on it again and again.
class CounterFolder
{
public:
    CounterFolder()
    {
        char pattern[] = "/tmp/kavra-startup-XXXXXX";
        if (!mkdtemp(pattern))
            fail("mkdtemp");
        m_root = pattern;
        int pinPipe[2];
        if (pipe(pinPipe) != 0 || write(pinPipe[1], "123456\n", 7) != 7)
            fail("pipe");
        close(pinPipe[1]);
        Child provision = spawn({KAVRA_PROVISION, "--home", home(), "--registry", registry(), "--gateway", "127.0.0.1:9",
                                 "--installation-key", "4B61767261446566656E6365496E7374616C6C", "--terminal-key",
                                 "4B61767261546573745465726D696E6C", "--pin", "-", "--terminal-id", "1001",
                                 "--pos-stand-in", "pos.db", "--receipt", "menurun,printer2"},
                                {}, pinPipe[0]);
        close(pinPipe[0]);
        int status = 0;
        waitpid(provision.pid, &status, 0);
        close(provision.out);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            fail("kavra-provision failed");
    }

    ~CounterFolder() { fs::remove_all(m_root); }

    std::string home() const { return (m_root / "counter").string(); }
    std::string registry() const { return (m_root / "counter.registry").string(); }

private:
    fs::path m_root;
};

VirtualDisplay* display = nullptr;
CounterFolder* counter = nullptr;

struct Sample
{
    double wall;
    double cpu;
};

// Every start's figures by case, for the summary.
std::map<std::string, std::vector<Sample>>& samples()
{
    static std::map<std::string, std::vector<Sample>> byCase;
    return byCase;
}

// One start: spawn, wait for the probe's line, reap the child with its rusage.
Sample startOnce(const std::vector<std::string>& argv, const std::string& expectedTitle)
{
    const auto start = std::chrono::steady_clock::now();
    Child child = spawn(argv, {"DISPLAY=" + display->name(), "QT_QPA_PLATFORM=xcb", "KAVRA_START_PROBE=1"});
    const std::string line = firstLine(child.out, 60000);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (line.empty())
        kill(child.pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child.pid, &status, 0, &usage);
    close(child.out);
    if (line.find(expectedTitle) == std::string::npos)
        fail(argv[0] + " did not show its window (\"" + line + "\")");
    return {wall, cpuSeconds(usage)};
}

void runStarts(benchmark::State& state, const std::string& name, const std::vector<std::string>& argv,
               const std::string& expectedTitle)
{
    double cpu = 0;
    for (auto _ : state) {
        const Sample sample = startOnce(argv, expectedTitle);
        state.SetIterationTime(sample.wall);
        cpu += sample.cpu;
        samples()[name].push_back(sample);
    }
    state.counters["cpu_ms"] = cpu * 1000 / double(state.iterations());
}

void BM_StartOneLabelWindow(benchmark::State& state)
{
    runStarts(state, "one label", {FLOOR_LABEL}, "floor");
}

void BM_StartEmptyWindow(benchmark::State& state)
{
    runStarts(state, "empty window", {FLOOR_EMPTY}, "floor");
}

void BM_StartClientToLogin(benchmark::State& state)
{
    runStarts(state, "kavra-client", {KAVRA_CLIENT, "--home", counter->home(), "--registry", counter->registry()},
              "LOGIN KAVRA GATEWAY");
}

// Another build of the client (KAVRA_BENCH_OTHER_CLIENT, e.g. one of an earlier commit), on the
// same folder, to compare two builds in one run.
void registerOtherClient()
{
    const char* other = std::getenv("KAVRA_BENCH_OTHER_CLIENT");
    if (!other || !*other)
        return;
    const std::string program = other;
    benchmark::RegisterBenchmark("BM_StartOtherClientToLogin", [program](benchmark::State& state) {
        runStarts(state, "other client", {program, "--home", counter->home(), "--registry", counter->registry()},
                  "LOGIN KAVRA GATEWAY");
    })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
}

BENCHMARK(BM_StartOneLabelWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_StartEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_StartClientToLogin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const size_t low = size_t(at);
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

std::vector<double> column(const std::vector<Sample>& rows, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample& row : rows)
        values.push_back(row.*field * 1000);
    return values;
}

void printSummary()
{
    const auto floor = samples().find("one label");
    if (floor == samples().end())
        return;
    const double floorWall = quantile(column(floor->second, &Sample::wall), 0.5);
    const double floorCpu = quantile(column(floor->second, &Sample::cpu), 0.5);
    std::printf("\nStarts to the first window shown (ms; median [25th-75th percentile] {min-max}; ratio of medians to one label)\n");
    std::printf("%-14s %5s  %-34s %-34s %6s %6s\n", "case", "runs", "wall", "cpu (user+sys)", "wall x", "cpu x");
    for (const auto& [name, rows] : samples()) {
        const auto describe = [&](double Sample::*field) {
            const std::vector<double> values = column(rows, field);
            char text[64];
            std::snprintf(text, sizeof text, "%.1f [%.1f-%.1f] {%.1f-%.1f}", quantile(values, 0.5), quantile(values, 0.25),
                          quantile(values, 0.75), quantile(values, 0), quantile(values, 1));
            return std::string(text);
        };
        std::printf("%-14s %5zu  %-34s %-34s %6.2f %6.2f\n", name.c_str(), rows.size(), describe(&Sample::wall).c_str(),
                    describe(&Sample::cpu).c_str(), quantile(column(rows, &Sample::wall), 0.5) / floorWall,
                    quantile(column(rows, &Sample::cpu), 0.5) / floorCpu);
    }
}

} // namespace

// Runs interleaved, 7 repetitions by default (the command line can say otherwise).
int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=7";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    const auto given = [&](const char* prefix) {
        return std::any_of(args.begin(), args.end(), [&](const char* arg) { return std::strncmp(arg, prefix, std::strlen(prefix)) == 0; });
    };
    if (!given("--benchmark_repetitions"))
        args.push_back(repetitions.data());
    if (!given("--benchmark_enable_random_interleaving"))
        args.push_back(interleave.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    registerOtherClient();
    VirtualDisplay xvfb;
    CounterFolder folder;
    display = &xvfb;
    counter = &folder;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
