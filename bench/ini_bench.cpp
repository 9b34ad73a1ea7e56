// The INI store against its peers on a generated 20 MB file of 200,000 sections, side by side:
// loading (TBigIniFile, inih's ini_parse, QSettings reading every key), write-back after one
// change (TBigIniFile, QSettings), keyed reads spread at random over 2,000 / 20,000 / 200,000
// sections, rewriting an unchanged 1,000-item numbered list (with allocations per call), and
// `wc -l` on the same file as the floor.
#include "core/storage/TBigIniFile.h"

#include <QSettings>
#include <QString>

#include <benchmark/benchmark.h>
#include <ini.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Every allocation of the program is counted, so a benchmark can report allocations per call.
static std::atomic<long long> allocations{0};

// Replacing the global operator new makes every allocation through it, including those of library
// containers, add to the counter. Zero-byte requests are raised to 1 so malloc gives a distinct
// block, as operator new must.
void* operator new(std::size_t size)
{
    // Relaxed order is enough, since only the running total is read.
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    // Throws bad_alloc when malloc fails, as the standard form of operator new does.
    throw std::bad_alloc();
}

// Frees with std::free to match the malloc in operator new above; the sized form ignores the size.
void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

namespace fs = std::filesystem;
using penmoor::StringList;
using penmoor::TBigIniFile;

// 200,000 sections of four keys give the 800,000 keys that BM_Load_inih expects ini_parse to
// report.
constexpr int kBigSections = 200'000;
constexpr int kKeysPerSection = 4;
constexpr int kListItems = 1'000;

// Chosen with i % 8, so the Notes lines vary in eight ways.
const char* const kPlaces[] = {"harbour", "chapel", "orchard", "station", "mill", "library", "bridge", "market"};

// Files made once at start in a temporary folder, removed at the end.
struct Fixture {
    // Made by mkdtemp in MakeFixture and removed with all its files at the end of main.
    fs::path folder;
    fs::path big;                  // 200,000 sections, about 20 MB
    std::vector<fs::path> bySize;  // 2,000 / 20,000 / 200,000 sections
    fs::path list;                 // one numbered list of 1,000 items
};

// Filled by MakeFixture before any benchmark runs; the benchmarks only read it.
Fixture fixture;

// Zero-padded to six digits, so 42 becomes "Scene000042". The names looked up by the benchmarks,
// such as Scene100000, are exactly those that WriteIni writes.
std::string SectionName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "Scene%06d", i);
    return name;
}

// Lines of about 100 bytes per section, short enough for inih's 200-byte line limit and free of
// the characters QSettings would read as lists or quotes.
std::uintmax_t WriteIni(const fs::path& file, int sections)
{
    // About 110 bytes per section are reserved, close to the size of one section, so the string
    // does not keep regrowing.
    std::string text;
    text.reserve(static_cast<std::size_t>(sections) * 110);
    char line[160];
    for (int i = 0; i < sections; ++i) {
        // Each section is its header and four keys with CRLF line ends, followed by a blank line;
        // four keys match kKeysPerSection.
        text += '[' + SectionName(i) + "]\r\n";
        // Words are spread with 7919 modulo 5000, so i = 2 gives 15838 % 5000 = 838.
        std::snprintf(line, sizeof line, "Name=Scene %d\r\nWords=%d\r\nStatus=%d\r\n", i, (i * 7919) % 5000, i % 4);
        text += line;
        std::snprintf(line, sizeof line, "Notes=She walked to the %s at dawn, %d\r\n\r\n", kPlaces[i % 8], i % 60);
        text += line;
    }
    std::ofstream(file, std::ios::binary) << text;
    return fs::file_size(file);
}

// Writes one plain key in Other and then the List of kListItems paths, and saves them with
// UpdateFile.
void WriteList(const fs::path& file)
{
    TBigIniFile ini(file);
    StringList items;
    for (int i = 0; i < kListItems; ++i)
        items.push_back("C:\\Books\\Project " + std::to_string(i) + "\\Novel.penmoorProj");
    ini.WriteString("Other", "Key", "Value");
    ini.WriteNumberedList("List", items);
    ini.UpdateFile();
}

StringList ListItems(const TBigIniFile& ini)
{
    StringList items;
    ini.ReadNumberedList("List", items, "");
    return items;
}

void MakeFixture()
{
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the new folder's path. The
    // program exits with status 1 if the folder cannot be made.
    char pattern[] = "/tmp/penmoor-ini-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    fixture.folder = pattern;
    fixture.big = fixture.folder / "big.ini";
    const auto size = WriteIni(fixture.big, kBigSections);
    std::fprintf(stderr, "Generated %s: %d sections, %.1f MB\n", fixture.big.c_str(), kBigSections,
                 static_cast<double>(size) / 1e6);
    // bySize gets the 2,000 and 20,000 section files, and big is appended as the third. Indices 0,
    // 1 and 2 therefore match the three counts that KeyedReads maps.
    for (int sections : {2'000, 20'000}) {
        fixture.bySize.push_back(fixture.folder / ("sections-" + std::to_string(sections) + ".ini"));
        WriteIni(fixture.bySize.back(), sections);
    }
    fixture.bySize.push_back(fixture.big);
    fixture.list = fixture.folder / "list.ini";
    WriteList(fixture.list);
}

// Bytes are iterations times file size, which only makes sense once the timed loop is over.
void SetBytesProcessed(benchmark::State& state, const fs::path& file)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(file)));
}

// --- Loading ----------------------------------------------------------------------------------

void BM_Load_TBigIniFile(benchmark::State& state)
{
    for (auto _ : state) {
        TBigIniFile ini(fixture.big);
        // The look-up gives DoNotOptimize a result tied to the loaded file, so the load cannot be
        // dropped.
        benchmark::DoNotOptimize(ini.SectionExists("Scene000001"));
    }
    SetBytesProcessed(state, fixture.big);
}
BENCHMARK(BM_Load_TBigIniFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// inih calls this once per key. Returning non-zero tells ini_parse to go on with the next key.
int CountKey(void* user, const char*, const char*, const char*)
{
    ++*static_cast<long*>(user);
    return 1;
}

void BM_Load_inih(benchmark::State& state)
{
    long keys = 0;
    for (auto _ : state) {
        keys = 0;
        // ini_parse returns 0 on success and non-zero on any error.
        if (ini_parse(fixture.big.c_str(), CountKey, &keys) != 0)
            state.SkipWithError("ini_parse failed");
    }
    // keys is reset each round, so this checks the count from the last round only.
    if (keys != static_cast<long>(kBigSections) * kKeysPerSection)
        state.SkipWithError("ini_parse did not see every key");
    SetBytesProcessed(state, fixture.big);
}
BENCHMARK(BM_Load_inih)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Load_QSettingsAllKeys(benchmark::State& state)
{
    const QString file = QString::fromStdString(fixture.big.string());
    for (auto _ : state) {
        // A new QSettings each round reads the file again; summing every value's length makes each
        // value be read and converted.
        QSettings settings(file, QSettings::IniFormat);
        long long length = 0;
        for (const QString& key : settings.allKeys())
            length += settings.value(key).toString().size();
        benchmark::DoNotOptimize(length);
    }
    SetBytesProcessed(state, fixture.big);
}
BENCHMARK(BM_Load_QSettingsAllKeys)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// --- Write-back after one change --------------------------------------------------------------

void BM_WriteBack_TBigIniFile(benchmark::State& state)
{
    // Works on a copy, so big.ini stays unchanged for the other benchmarks.
    const fs::path file = fixture.folder / "writeback.ini";
    fs::copy_file(fixture.big, file, fs::copy_options::overwrite_existing);
    TBigIniFile ini(file);
    int round = 0;
    for (auto _ : state) {
        // Alternates "7" (odd rounds) and "8", so each round is a real change. Scene100000 lies in
        // the middle of the 200,000 sections.
        ini.WriteString("Scene100000", "Status", ++round % 2 ? "7" : "8");
        ini.UpdateFile();
    }
    SetBytesProcessed(state, file);
    fs::remove(file);
}
BENCHMARK(BM_WriteBack_TBigIniFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteBack_QSettings(benchmark::State& state)
{
    const fs::path file = fixture.folder / "writeback-qsettings.ini";
    fs::copy_file(fixture.big, file, fs::copy_options::overwrite_existing);
    QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
    // One read before timing, so the first timed round does not also pay for the first parse of
    // the file.
    benchmark::DoNotOptimize(settings.value(QStringLiteral("Scene000001/Name")));
    int round = 0;
    for (auto _ : state) {
        settings.setValue(QStringLiteral("Scene100000/Status"), ++round % 2 ? 7 : 8);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            state.SkipWithError("QSettings could not write");
    }
    SetBytesProcessed(state, file);
    fs::remove(file);
}
BENCHMARK(BM_WriteBack_QSettings)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// --- Keyed reads ------------------------------------------------------------------------------

// Keyed reads of `spread` sections chosen at random from a file of range(0) sections. With the
// whole file as the spread, the reads show the look-up plus the cache misses of a large image;
// with 16 sections they show the look-up alone, which must not grow with the file.
void KeyedReads(benchmark::State& state, int spread)
{
    // Maps 2,000 to index 0, 20,000 to 1 and anything else to 2.
    const int sections = static_cast<int>(state.range(0));
    const fs::path& file = fixture.bySize.at(sections == 2'000 ? 0 : sections == 20'000 ? 1 : 2);
    const TBigIniFile ini(file);
    const char* const keys[] = {"Name", "Words", "Status", "Notes"};
    // A fixed seed, so every run reads the same sections in the same order.
    std::mt19937 random(42);
    std::vector<int> chosen;
    // min(spread, sections) section numbers are chosen at random, and repeats may occur.
    for (int i = 0; i < std::min(spread, sections); ++i)
        chosen.push_back(static_cast<int>(random() % static_cast<unsigned>(sections)));
    std::vector<std::pair<std::string, const char*>> lookups;
    // All 4,096 look-ups are built before timing. The loop's next++ & 4095 wraps because 4,096 is
    // a power of two, so 4096 goes back to 0.
    for (int i = 0; i < 4096; ++i)
        lookups.emplace_back(SectionName(chosen[random() % chosen.size()]), keys[random() % 4]);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [section, key] = lookups[next++ & 4095];
        benchmark::DoNotOptimize(ini.ReadString(section, key, ""));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_KeyedRead_Spread(benchmark::State& state)
{
    KeyedReads(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_KeyedRead_Spread)->Arg(2'000)->Arg(20'000)->Arg(200'000);

void BM_KeyedRead_CacheWarm(benchmark::State& state)
{
    // Always 16 sections, whatever the size of the file.
    KeyedReads(state, 16);
}
BENCHMARK(BM_KeyedRead_CacheWarm)->Arg(2'000)->Arg(20'000)->Arg(200'000);

// --- Numbered list rewritten unchanged --------------------------------------------------------

void BM_WriteNumberedListUnchanged(benchmark::State& state)
{
    TBigIniFile ini(fixture.list);
    const StringList items = ListItems(ini);
    // The list must read back with all 1,000 items, or the timing would measure something else.
    if (items.size() != kListItems)
        state.SkipWithError("the list did not read back");
    long long allocated = 0;
    for (auto _ : state) {
        // Only allocations made inside WriteNumberedList are counted, round by round.
        const long long before = allocations.load(std::memory_order_relaxed);
        ini.WriteNumberedList("List", items);
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    // After writing an equal list many times, Changed() must still be false.
    if (ini.Changed())
        state.SkipWithError("an unchanged list marked the file changed");
    state.counters["allocs/call"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
    state.counters["items"] = kListItems;
}
BENCHMARK(BM_WriteNumberedListUnchanged);

// --- The floor: wc -l on the same file --------------------------------------------------------

void BM_Floor_wc_l(benchmark::State& state)
{
    for (auto _ : state) {
        // One fork and exec per round, so the floor includes starting the process. The child sends
        // its output to /dev/null and exits with 127 if execlp fails.
        const pid_t child = ::fork();
        if (child == 0) {
            std::freopen("/dev/null", "w", stdout);
            ::execlp("wc", "wc", "-l", fixture.big.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A failed exec or a non-zero exit from wc marks the benchmark as failed.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("wc -l failed");
    }
    SetBytesProcessed(state, fixture.big);
}
BENCHMARK(BM_Floor_wc_l)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Unknown flags end the program with 1 before any file is generated.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MakeFixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    // The error_code form means a failed removal does not throw at exit.
    fs::remove_all(fixture.folder, ignored);
    return 0;
}
