// The book on the generated 1,000-scene project (about a million words), step by step: the XHTML
// page alone (goal: under half a second), the whole way from project to EPUB with the built-in
// writer, the EPUB writer alone, and a Part export. bench/publish_compare.sh sets the whole way
// beside pandoc and calibre.
#include "SyntheticProject.h"

#include "core/editor/RichDocument.h"
#include "core/publish/BookPublishing.h"
#include "core/publish/ManuscriptExport.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"

#include <benchmark/benchmark.h>

#include <random>
#include <sys/resource.h>

namespace {

using namespace penmoor;

// Shared by every benchmark here through Project(): one generated project in a fresh temporary
// folder, loaded once read-only, and removed with its folder when the static is destroyed at exit.
struct Fixture {
    std::filesystem::path folder;
    std::filesystem::path file;
    ProjectState state;

    Fixture()
    {
        std::random_device random;
        // A random number in the folder name makes it unlikely that two runs started together
        // share a folder.
        folder = std::filesystem::temp_directory_path() / ("penmoor-bench-publish-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        file = folder / "Synthetic.penmoorProj";
        // The callback stores each scene's generated text as RTF made by WriteRtf, so publishing
        // reads scene files written by the project's own rich-text writer.
        bench::GenerateProject(file, {}, [](const std::filesystem::path& scene, const std::string& text) {
            WriteFileAtomically(scene, WriteRtf(RichDocument::FromPlainText(text)));
        });
        state.LoadProject(file, "01/01/2024", LockPolicy::ReadOnly);
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    PublishSource Source()
    {
        // Built afresh on each call from the loaded state, so every round publishes from the same
        // header and outline, with the word total computed again each time.
        return PublishSource{file, state.Header, state.Outline, {}, true, state.ProjectWordTotal()};
    }
};

Fixture& Project()
{
    // Made on first use, which each benchmark does before its loop, so generating and loading the
    // project are never timed.
    static Fixture fixture;
    return fixture;
}

void PeakMemory(benchmark::State& s)
{
    rusage usage{};
    // ru_maxrss is the process's peak since it started, not per benchmark, so each benchmark
    // reports at least the peak of those run before it; on Linux it is in kilobytes, hence the
    // division by 1024.
    getrusage(RUSAGE_SELF, &usage);
    s.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BookPageAlone(benchmark::State& s)
{
    Fixture& project = Project();
    BookOptions options;
    // With no ebook only the XHTML page is made; its size is read afterwards from
    // Export/Synthetic.html.
    options.ebook = EbookMode::None;
    for (auto _ : s) {
        const BookOutcome outcome = PublishBook(project.Source(), options);
        benchmark::DoNotOptimize(outcome.page);
    }
    s.counters["page_MB"] =
        static_cast<double>(std::filesystem::file_size(project.folder / "Export" / "Synthetic.html")) / 1e6;
    PeakMemory(s);
}
BENCHMARK(BookPageAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BookToEpub(benchmark::State& s)
{
    Fixture& project = Project();
    BookOptions options;
    options.ebook = EbookMode::Builtin;
    for (auto _ : s) {
        const BookOutcome outcome = PublishBook(project.Source(), options);
        benchmark::DoNotOptimize(outcome.epub);
    }
    s.counters["epub_MB"] =
        static_cast<double>(std::filesystem::file_size(project.folder / "Export" / "Synthetic.epub")) / 1e6;
    PeakMemory(s);
}
BENCHMARK(BookToEpub)->Unit(benchmark::kMillisecond)->UseRealTime();

void EpubWriterAlone(benchmark::State& s)
{
    Fixture& project = Project();
    const PublishSource source = project.Source();
    // Collecting the book, applying the tags and building the metadata happen once before the
    // loop, so only EpubBytes is timed.
    Book book = CollectBook(source, {source.ExportFolder(), {}});
    ApplyTemplateTags(book, source.LoadTags());
    const EpubMetadata metadata = BookMetadata(source, book, {});
    for (auto _ : s)
        benchmark::DoNotOptimize(EpubBytes(book, metadata, source.ExportFolder()).size());
}
BENCHMARK(EpubWriterAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void PartExportRtf(benchmark::State& s)
{
    Fixture& project = Project();
    // The handle from First() is exported as a Part to RTF each round.
    const OutlineTree::Handle part = project.state.Outline.First();
    for (auto _ : s)
        benchmark::DoNotOptimize(ExportNode(project.Source(), ExportUnit::Part, part, ExportFormat::Rtf).file);
}
BENCHMARK(PartExportRtf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
