// The book search panel of the main window on the generated 1,000-scene project (1,000,000 words),
// a scene shown in the editor: what the author waits for after the typing pause.
//   Panel/first      the first search of the project: every scene read and extracted, then listed
//   Panel/absent     a later search for a word no scene holds (the search alone)
//   Panel/common     a later search for a word of every scene (35,000 hits, 5,000 listed)
//   Panel/regex      a later search for a regular expression with many hits
#include "SilentPrompts.h"
#include "SyntheticProject.h"

#include "core/editor/RichDocument.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"
#include "ui/app/PenmoorApplication.h"
#include "ui/app/Prompts.h"
#include "ui/app/TfrmMain.h"
#include "ui/outline/OutlinePane.h"
#include "ui/search/BookSearchPanel.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace penmoor;

using bench::SilentPrompts;

struct Desk {
    QTemporaryDir home;
    QTemporaryDir folder;
    SilentPrompts prompts;
    std::unique_ptr<ui::TfrmMain> window;
    ui::BookSearchPanel* panel = nullptr;

    Desk()
    {
        qputenv("PENMOOR_HOME", home.path().toUtf8());
        const auto file = std::filesystem::path(folder.path().toStdString()) / "Synthetic.penmoorProj";
        bench::GenerateProject(file, {}, [](const std::filesystem::path& scene, const std::string& text) {
            WriteFileAtomically(scene, WriteRtf(RichDocument::FromPlainText(text)));
        });
        window = std::make_unique<ui::TfrmMain>(prompts);
        window->Settings().AutoAuto = false;
        window->resize(1400, 900);
        window->show();
        window->LoadProject(QString::fromStdString(file.string()));
        std::int32_t scene = -1;
        window->Project().Outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
            if (node.Level == 2 && scene < 0)
                scene = node.NodeId;
        });
        window->findChild<ui::OutlinePane*>()->JumpToNode(scene);
        window->mnuFindInBookClick();
        panel = window->findChild<ui::BookSearchPanel*>();
        QCoreApplication::processEvents();
    }
};

// Made at the first benchmark, closed before the application ends (a window must not outlive it).
std::unique_ptr<Desk> theDesk;

Desk& TheDesk()
{
    if (!theDesk)
        theDesk = std::make_unique<Desk>();
    return *theDesk;
}

void First(benchmark::State& state)
{
    Desk& desk = TheDesk();
    for (auto _ : state) {
        state.PauseTiming();
        desk.panel->ForgetProject();
        state.ResumeTiming();
        desk.panel->SetSearch(QStringLiteral("zanzibar"), {});
    }
}

void Later(benchmark::State& state, const QString& pattern, SearchOptions options)
{
    Desk& desk = TheDesk();
    desk.panel->SetSearch(pattern, options);  // the texts are kept from here on
    for (auto _ : state)
        desk.panel->Search();
    state.counters["hits"] = static_cast<double>(desk.panel->Hits().size());
}

BENCHMARK(First)->Name("Panel/first")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK_CAPTURE(Later, absent, QStringLiteral("zanzibar"), SearchOptions{})
    ->Name("Panel/absent")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK_CAPTURE(Later, common, QStringLiteral("keeper"), SearchOptions{.matchCase = true})
    ->Name("Panel/common")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK_CAPTURE(Later, regex, QStringLiteral("sto(ne|rm)\\b"), SearchOptions{.regex = true})
    ->Name("Panel/regex")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    penmoor::ui::PenmoorApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theDesk.reset();
    return 0;
}
