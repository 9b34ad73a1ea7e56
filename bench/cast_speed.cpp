// Speed of cast detection and the usage columns on a book-sized project, side by side with grep.
//
//   cast_speed [FOLDER] [--runs N] [--switches N] [--full N]
//
// Writes (once; kept for the next run) the generated 1,000-scene project with 250 characters, 250
// locations and 250 items into FOLDER (default: a folder in the temporary directory), with names
// of the bible sprinkled through the scenes' text. Then, N times (default 5), in one process:
// - grep: `grep -F -c -f NEEDLES` over the scene documents, the needles being every detection
//   needle of the bible (case counting: grep has no per-needle case rule);
// - full: a detection run from a fresh detector (the matcher built, every scene document read
//   and searched, simple documents in one pass without building them, the lists that grew
//   written to the image and the image to disk), on the project file as generated, over the
//   project-file image the program holds (ProjectState::StoredFile, read when a page was shown);
//   also measured with the image read from disk first, as a fresh process does;
// - switch: one scene document rewritten, then the run a scene switch makes (image read,
//   detection with the kept hits, image written when a list grew);
// - usage: the character usage columns (250 characters over 1,000 scenes) and the locations' and
//   items' "Used In", from a project file image already read.
// Prints each figure's range over the runs and the load average before and after. --switches N
// and --full N then make N unmeasured scene switches or full runs (the image read from disk), for a
// profiler.

#include "SyntheticProject.h"

#include "core/bible/CastDetection.h"
#include "core/bible/UsageColumns.h"
#include "core/editor/RichDocument.h"
#include "core/editor/SceneDocument.h"
#include "core/outline/NodeSections.h"
#include "core/rtf/QuickPlainText.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using penmoor::bench::SyntheticShape;

// Processor time of this process, all its threads, or of its ended children, in user and system
// mode: figures the other programs on a busy machine do not inflate.
struct CpuTime {
    double user = 0;
    double system = 0;

    double Total() const { return user + system; }
    CpuTime operator-(const CpuTime& other) const { return {user - other.user, system - other.system}; }
};

CpuTime CpuMilliseconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {ms(usage.ru_utime), ms(usage.ru_stime)};
}

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Scene text with a bible name every 40 words or so, in the forms the rules find.
std::string SceneWithNames(const std::string& text, std::uint32_t seed, const SyntheticShape& shape)
{
    std::string out;
    out.reserve(text.size() + 256);
    std::size_t words = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != ' ' || ++words % 40 != 0)
            continue;
        seed = seed * 1664525u + 1013904223u;
        const int k = static_cast<int>((seed >> 8) % 250);
        switch ((seed >> 20) % 6) {
        case 0:
            out += "Char" + std::to_string(k % shape.characters) + " said ";
            break;
        case 1:
            out += "first" + std::to_string(k % shape.characters) + " nodded ";
            break;
        case 2:
            out += "Mr " + std::to_string(k % shape.characters) + " left ";
            break;
        case 3:
            out += "at the place" + std::to_string(k % shape.locations) + " ";
            break;
        case 4:
            out += "with the THING" + std::to_string(k % shape.items) + " ";
            break;
        default:
            out += "T" + std::to_string(k % shape.items) + " ";
            break;
        }
    }
    return out;
}

int Run(const std::vector<std::string>& arguments, const fs::path& output)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Range {
    std::vector<double> values;
    void Add(double value) { values.push_back(value); }
    std::string Text() const
    {
        char buffer[64];
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        std::snprintf(buffer, sizeof buffer, "%.1f .. %.1f ms", *low, *high);
        return buffer;
    }
};

struct Project {
    penmoor::ProjectState state;
    fs::path file;
    fs::path pristine;  // the project file as generated, before any detection
    std::vector<fs::path> scenes;
    std::uintmax_t sceneBytes = 0;
};

void Prepare(Project& project, const fs::path& folder, const SyntheticShape& shape)
{
    project.file = folder / "Synthetic.penmoorProj";
    project.pristine = folder / "Synthetic.pristine";
    if (!fs::exists(project.pristine)) {
        std::printf("writing the project into %s (once)...\n", folder.c_str());
        fs::create_directories(folder);
        penmoor::bench::GenerateProject(project.file, shape, [&shape](const fs::path& scene, const std::string& text) {
            const auto seed = static_cast<std::uint32_t>(std::hash<std::string>{}(scene.filename().string()));
            penmoor::WriteFileAtomically(
                scene, penmoor::WriteRtf(penmoor::RichDocument::FromPlainText(SceneWithNames(text, seed, shape))));
        });
        fs::copy_file(project.file, project.pristine, fs::copy_options::overwrite_existing);
    }
    fs::copy_file(project.pristine, project.file, fs::copy_options::overwrite_existing);
    project.state.LoadProject(project.file, "01/01/2024", penmoor::LockPolicy::ReadOnly);
    for (const auto& entry : fs::directory_iterator(penmoor::ScenesFolder(project.file))) {
        project.scenes.push_back(entry.path());
        project.sceneBytes += entry.file_size();
    }
    std::sort(project.scenes.begin(), project.scenes.end());
}

// Where a full run's time goes, step by step over every scene (one pass each).
void PrintPhases(Project& project)
{
    const penmoor::ProjectState& state = project.state;
    std::vector<std::int32_t> ids;
    state.Outline.ForEachInTreeOrder([&ids](penmoor::OutlineTree::Handle, const penmoor::OutlineTree::Node& node) {
        if (node.Level == 2)
            ids.push_back(node.NodeId);
    });
    const fs::path scenes = state.ScenesFolder();
    auto start = Clock::now();
    const penmoor::CastMatcher matcher(state.Chars, state.Locations, state.Items);
    const double compile = Milliseconds(start);
    start = Clock::now();
    for (const std::int32_t id : ids)
        penmoor::platform::StampOf(penmoor::SceneDocumentName(scenes, id));
    const double stamps = Milliseconds(start);
    std::vector<std::string> bytes;
    start = Clock::now();
    for (const std::int32_t id : ids)
        bytes.push_back(penmoor::ReadWholeFile(penmoor::SceneDocumentName(scenes, id)).value_or(""));
    const double read = Milliseconds(start);
    // The one-pass reading detection uses for simple documents, beside the full reading below.
    std::size_t quickDocuments = 0;
    start = Clock::now();
    for (const std::string& rtf : bytes)
        quickDocuments += penmoor::QuickPlainText(rtf).has_value() ? 1 : 0;
    const double quick = Milliseconds(start);
    std::vector<penmoor::RichDocument> documents;
    start = Clock::now();
    for (const std::string& rtf : bytes)
        documents.push_back(penmoor::ReadSceneDocumentBytes(rtf, penmoor::DetectSceneDocumentFormat(rtf)));
    const double parse = Milliseconds(start);
    std::vector<std::string> texts;
    start = Clock::now();
    for (const penmoor::RichDocument& document : documents)
        texts.push_back(document.PlainText());
    const double plain = Milliseconds(start);
    std::size_t textBytes = 0, hits = 0;
    start = Clock::now();
    for (const std::string& text : texts) {
        textBytes += text.size();
        hits += matcher.Find(text)[penmoor::CastKind::Character].size();
    }
    const double match = Milliseconds(start);
    start = Clock::now();
    const penmoor::TBigIniFile image(project.file);
    const double imageRead = Milliseconds(start);
    start = Clock::now();
    std::size_t entries = 0;
    for (const std::int32_t id : ids)
        for (const char* suffix : {"CharsInScene", "LocationsInScene", "ItemsInScene"}) {
            penmoor::StringList cast;
            image.ReadNumberedList(penmoor::NodeSectionName(penmoor::NodeKind::Scene, id, suffix), cast, "");
            entries += cast.size();
        }
    const double lists = Milliseconds(start);
    std::printf("phases: compile %.1f, stamps %.1f, read %.1f, quick text %.1f (%zu of %zu documents), RTF %.1f, "
                "plain text %.1f, match %.1f (%.1f MB, %.0f MB/s), image %.1f, lists %.1f ms (%zu entries)\n",
                compile, stamps, read, quick, quickDocuments, bytes.size(), parse, plain, match,
                static_cast<double>(textBytes) / 1e6, static_cast<double>(textBytes) / 1e3 / match, imageRead, lists,
                entries);
    if (hits == 0)
        std::printf("(no character named anywhere)\n");
}

struct FullRunOutcome {
    int listsChanged = 0;
    double detection = 0;  // ms
};

// One full detection run as the menu item makes it: over the project-file image the program holds
// (read when a page was shown), the file written with every list that grew.
FullRunOutcome FullRun(Project& project, penmoor::CastDetector& detector)
{
    FullRunOutcome outcome;
    project.state.StoredFile.Write(project.file, [&](penmoor::TBigIniFile& image) {
        const auto start = Clock::now();
        outcome.listsChanged = detector.Run(image, project.state).listsChanged;
        outcome.detection = Milliseconds(start);
    });
    return outcome;
}

// The same with the image read from the file first, as a fresh process (penmoor-cli) does.
void FullRunFromDisk(Project& project, penmoor::CastDetector& detector)
{
    penmoor::TBigIniFile image(project.file);
    detector.Run(image, project.state);
    image.UpdateFile();
}

}  // namespace

int main(int argc, char** argv)
{
    fs::path folder = fs::temp_directory_path() / "penmoor-cast-speed";
    int runs = 5;
    int switches = 0;  // extra scene switches after the measured runs, for a profiler
    int fullRuns = 0;  // extra full runs, likewise
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--switches" && i + 1 < argc)
            switches = std::max(0, std::atoi(argv[++i]));
        else if (argument == "--full" && i + 1 < argc)
            fullRuns = std::max(0, std::atoi(argv[++i]));
        else
            folder = argument;
    }
    SyntheticShape shape;
    shape.characters = shape.locations = shape.items = 250;
    Project project;
    Prepare(project, folder, shape);
    penmoor::ProjectState& state = project.state;
    std::printf("%zu scenes, %.1f MB of RTF; bible %d characters, %d locations, %d items\n", project.scenes.size(),
                static_cast<double>(project.sceneBytes) / 1e6, state.Chars.LastIndex() + 1,
                state.Locations.LastIndex() + 1, state.Items.LastIndex() + 1);

    const penmoor::CastNeedleSet needles = penmoor::CollectNeedles(state.Chars, state.Locations, state.Items);
    const fs::path needleFile = folder / "needles.txt";
    {
        std::ofstream out(needleFile, std::ios::binary);
        for (const auto& needle : needles.needles)
            out << needle.bytes << '\n';
    }
    std::vector<std::string> grep = {"grep", "-F", "-c", "-f", needleFile.string()};
    for (const fs::path& scene : project.scenes)
        grep.push_back(scene.string());
    setenv("LC_ALL", "C", 1);

    PrintPhases(project);
    const std::string loadBefore = LoadAverage();
    Range grepCpu, grepUser, grepSystem, fullCpu, fullUser, fullSystem, fromDiskCpu, switchCpu, grepTime, fullTime,
        fullDetect, listsOnly, switchTime, switchDetect, usageTime, imageTime;
    int searchedOnSwitch = 0, listsChangedOnFull = 0;
    const fs::path changedScene = project.scenes[project.scenes.size() / 2];
    const std::string changedOriginal = penmoor::ReadWholeFile(changedScene).value_or("{\\rtf1 }");
    const std::size_t closing = changedOriginal.rfind('}');
    for (int run = 0; run < runs; ++run) {
        CpuTime cpu = CpuMilliseconds(RUSAGE_CHILDREN);
        auto start = Clock::now();
        Run(grep, folder / "grep.out");
        grepTime.Add(Milliseconds(start));
        const CpuTime grepUsed = CpuMilliseconds(RUSAGE_CHILDREN) - cpu;
        grepCpu.Add(grepUsed.Total());
        grepUser.Add(grepUsed.user);
        grepSystem.Add(grepUsed.system);

        fs::copy_file(project.pristine, project.file, fs::copy_options::overwrite_existing);
        {
            penmoor::CastDetector fresh;
            cpu = CpuMilliseconds(RUSAGE_SELF);
            FullRunFromDisk(project, fresh);
            fromDiskCpu.Add((CpuMilliseconds(RUSAGE_SELF) - cpu).Total());
        }

        fs::copy_file(project.pristine, project.file, fs::copy_options::overwrite_existing);
        state.StoredFile.Read(project.file);
        penmoor::CastDetector detector;
        cpu = CpuMilliseconds(RUSAGE_SELF);
        start = Clock::now();
        const FullRunOutcome full = FullRun(project, detector);
        fullTime.Add(Milliseconds(start));
        const CpuTime fullUsed = CpuMilliseconds(RUSAGE_SELF) - cpu;
        fullCpu.Add(fullUsed.Total());
        fullUser.Add(fullUsed.user);
        fullSystem.Add(fullUsed.system);
        fullDetect.Add(full.detection);
        listsChangedOnFull = full.listsChanged;

        // The same again with every hit kept: what writing the lists alone costs.
        fs::copy_file(project.pristine, project.file, fs::copy_options::overwrite_existing);
        {
            penmoor::TBigIniFile image(project.file);
            start = Clock::now();
            detector.Run(image, state);
            listsOnly.Add(Milliseconds(start));
            image.UpdateFile();
        }

        // A scene switch: the shown scene's document was saved with a new sentence.
        penmoor::WriteFileAtomically(changedScene, changedOriginal.substr(0, closing) + "\\par Char7 came back " +
                                                       std::to_string(run) + "\\par\r\n}\r\n");
        cpu = CpuMilliseconds(RUSAGE_SELF);
        start = Clock::now();
        {
            penmoor::TBigIniFile image(project.file);
            imageTime.Add(Milliseconds(start));
            const auto detectStart = Clock::now();
            searchedOnSwitch = detector.Run(image, state).searched;
            switchDetect.Add(Milliseconds(detectStart));
            image.UpdateFile();
        }
        switchTime.Add(Milliseconds(start));
        switchCpu.Add((CpuMilliseconds(RUSAGE_SELF) - cpu).Total());

        const penmoor::TBigIniFile image(project.file);
        start = Clock::now();
        const auto usage = penmoor::CharacterUsageColumns(image, state.Outline, state.Chars);
        const auto locations = penmoor::LocationsUsedIn(image, state.Outline, state.Locations);
        const auto items = penmoor::ItemsUsedIn(image, state.Outline, state.Items);
        usageTime.Add(Milliseconds(start));
        if (usage.empty() || locations.empty() || items.empty())
            return 1;
    }
    for (int i = 0; i < fullRuns; ++i) {
        fs::copy_file(project.pristine, project.file, fs::copy_options::overwrite_existing);
        penmoor::CastDetector detector;
        FullRunFromDisk(project, detector);
    }
    if (switches > 0) {
        penmoor::CastDetector detector;
        for (int i = 0; i <= switches; ++i) {
            penmoor::TBigIniFile image(project.file);
            detector.Run(image, state);
            image.UpdateFile();
        }
    }
    penmoor::WriteFileAtomically(changedScene, changedOriginal);

    std::printf("needles: %zu; full run: %d lists gained names; switch: %d document searched again\n",
                needles.needles.size(), listsChangedOnFull, searchedOnSwitch);
    std::printf("runs: %d; load average before %s, after %s\n", runs, loadBefore.c_str(), LoadAverage().c_str());
    std::printf("grep -F -c -f NEEDLES (%zu files)     %s (processor time %s)\n", project.scenes.size(),
                grepTime.Text().c_str(), grepCpu.Text().c_str());
    std::printf("  of it user %s, system %s\n", grepUser.Text().c_str(), grepSystem.Text().c_str());
    std::printf("processor time: full run %s, scene switch %s\n", fullCpu.Text().c_str(), switchCpu.Text().c_str());
    std::printf("  full run's user %s, system %s; with the image read from disk first %s\n", fullUser.Text().c_str(),
                fullSystem.Text().c_str(), fromDiskCpu.Text().c_str());
    std::printf("full detection run, written            %s (detection alone %s, of it lists %s)\n",
                fullTime.Text().c_str(), fullDetect.Text().c_str(), listsOnly.Text().c_str());
    std::printf("scene switch, one document changed     %s (detection alone %s, image read %s)\n",
                switchTime.Text().c_str(), switchDetect.Text().c_str(), imageTime.Text().c_str());
    std::printf("usage columns, all three pages         %s\n", usageTime.Text().c_str());
    return 0;
}
