// Opening and saving a project compared with the INI store alone, on the generated 1,000-scene
// project (goal: each within 2 times the store; LoadProjectCore prints its ratio as x_IniLoad),
// and the outline loader at 1,000 and 20,000 nodes (goal: linear), and one atomic replace of a
// scene document.
#include "SyntheticProject.h"

#include "core/outline/TreeSections.h"
#include "core/storage/FileIo.h"
#include "core/storage/TBigIniFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include <time.h>

namespace {

using namespace penmoor;

std::filesystem::path MakeFolder(const char* name)
{
    std::random_device random;
    auto folder = std::filesystem::temp_directory_path() /
                  ("penmoor-bench-" + std::string(name) + "-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder;
}

struct Fixture {
    std::filesystem::path folder = MakeFolder("project");
    std::filesystem::path file = folder / "Synthetic.penmoorProj";
    Fixture() { bench::GenerateProject(file, {}); }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

const Fixture& Project()
{
    static const Fixture fixture;
    return fixture;
}

void IniLoad(benchmark::State& s)
{
    const auto& file = Project().file;
    for (auto _ : s) {
        TBigIniFile ini(file);
        benchmark::DoNotOptimize(ini.Changed());
    }
    s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations() * std::filesystem::file_size(file)));
}
BENCHMARK(IniLoad)->Unit(benchmark::kMillisecond);

// The processor time this thread has used: unlike the wall clock, it does not count the time a
// busy machine gives to others.
std::chrono::nanoseconds ThreadTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Each open is followed, outside the timing, by a bare load of the same file through the store, so
// that the ratio to the store (goal: within 2) compares loads made in the same moments: x_IniLoad
// by the wall clock, x_IniLoad_cpu by processor time.
void LoadProjectCore(benchmark::State& s)
{
    using Clock = std::chrono::steady_clock;
    const auto& file = Project().file;
    ProjectState state;
    Clock::duration projectWall{}, iniWall{};
    std::chrono::nanoseconds projectCpu{}, iniCpu{};
    for (auto _ : s) {
        const auto start = Clock::now();
        const auto startCpu = ThreadTime();
        const LoadOutcome outcome = state.LoadProject(file, "01/01/2024", LockPolicy::ReadOnly);
        benchmark::DoNotOptimize(outcome.status);
        const auto middleCpu = ThreadTime();
        const auto middle = Clock::now();
        s.PauseTiming();
        const auto iniStart = Clock::now();
        const auto iniStartCpu = ThreadTime();
        {
            TBigIniFile ini(file);
            benchmark::DoNotOptimize(ini.Changed());
        }
        iniCpu += ThreadTime() - iniStartCpu;
        iniWall += Clock::now() - iniStart;
        projectCpu += middleCpu - startCpu;
        projectWall += middle - start;
        s.ResumeTiming();
    }
    s.counters["scenes"] = CountSceneNodes(state.Outline);
    using Seconds = std::chrono::duration<double>;
    s.counters["x_IniLoad"] = Seconds(projectWall) / Seconds(iniWall);
    s.counters["x_IniLoad_cpu"] = Seconds(projectCpu) / Seconds(iniCpu);
}
BENCHMARK(LoadProjectCore)->Unit(benchmark::kMillisecond);

// What any save through the store costs: load the image, change a key, write the file back.
void IniWriteBack(benchmark::State& s)
{
    const auto& file = Project().file;
    int round = 0;
    for (auto _ : s) {
        TBigIniFile ini(file);
        ini.WriteString("Counts", "LastEdit", (++round % 2) ? "02/01/2024" : "01/01/2024");
        ini.UpdateFile();
    }
}
BENCHMARK(IniWriteBack)->Unit(benchmark::kMillisecond);

void SaveProjectCore(benchmark::State& s)
{
    const auto& file = Project().file;
    ProjectState state;
    state.LoadProject(file, "01/01/2024", LockPolicy::ReadOnly);
    int round = 0;
    for (auto _ : s)
        state.SaveProject(file, state.Header, (++round % 2) ? "02/01/2024" : "01/01/2024");
}
BENCHMARK(SaveProjectCore)->Unit(benchmark::kMillisecond);

// One atomic replace of a scene-sized file: the fixed cost every stored page and save pays.
void ReplaceSceneDocument(benchmark::State& s)
{
    const auto file = Project().folder / "RTF000006.rtf";
    const std::string bytes(20000, 'x');
    for (auto _ : s)
        WriteFileAtomically(file, bytes);
}
BENCHMARK(ReplaceSceneDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadTree(benchmark::State& s)
{
    const auto nodes = static_cast<int>(s.range(0));
    const auto folder = MakeFolder("tree");
    bench::SyntheticShape shape;
    shape.parts = std::max(1, nodes / 200);
    shape.chapters = std::max(1, nodes / 20);
    shape.scenes = nodes - shape.parts - shape.chapters;
    OutlineTree outline;
    bench::FillOutline(outline, shape);
    SaveTreeSections(outline, folder / "tree.ini");
    const TBigIniFile ini(folder / "tree.ini");
    for (auto _ : s) {
        OutlineTree tree;
        LoadTreeSections(tree, ini);
        benchmark::DoNotOptimize(tree.Count());
    }
    s.SetItemsProcessed(s.iterations() * nodes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(LoadTree)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
