// Switching scenes in the main window on the generated 1,000-scene project: store the page shown
// (the scene's document and its data), then show the next scene (a 5,000-word document and its
// data). Goal: under 50 ms of our own work per switch, with automatic cast detection off.
//   Switch/unchanged   the author only reads: nothing typed since the scene was shown
//   Switch/typed       one character typed first, so the document is written as well
//   Switch/laidOut     as typed, and the window then lays the new scene out and paints it
#include "SilentPrompts.h"
#include "SyntheticProject.h"

#include "core/editor/RichDocument.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"
#include "ui/app/PenmoorApplication.h"
#include "ui/app/Prompts.h"
#include "ui/app/TfrmMain.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/outline/OutlineView.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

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
    QTreeWidget* tree = nullptr;
    ui::SceneTextEdit* sceneText = nullptr;
    std::filesystem::path file;
    std::int32_t scenes[2] = {0, 0};

    Desk()
    {
        qputenv("PENMOOR_HOME", home.path().toUtf8());
        file = std::filesystem::path(folder.path().toStdString()) / "Synthetic.penmoorProj";
        bench::GenerateProject(file, {}, [](const std::filesystem::path& scene, const std::string& text) {
            WriteFileAtomically(scene, WriteRtf(RichDocument::FromPlainText(text)));
        });
        window = std::make_unique<ui::TfrmMain>(prompts);
        tree = window->findChild<QTreeWidget*>(QStringLiteral("tvProject"));
        sceneText = window->findChild<ui::SceneTextEdit*>(QStringLiteral("reEdit"));
        window->Settings().AutoAuto = false;
        window->resize(1400, 900);
        window->show();
        window->LoadProject(QString::fromStdString(file.string()));
        // Two scenes far apart in the book, each with a 5,000-word document.
        const OutlineTree& outline = window->Project().Outline;
        std::vector<std::int32_t> ids;
        outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
            if (node.Level == 2)
                ids.push_back(node.NodeId);
        });
        scenes[0] = ids[10];
        scenes[1] = ids[ids.size() - 10];
        for (const std::int32_t id : scenes)
            WriteFileAtomically(
                SceneDocumentName(ScenesFolder(file), id),
                WriteRtf(RichDocument::FromPlainText(bench::SceneText(5000, static_cast<std::uint32_t>(id)))));
        Select(scenes[0]);
    }

    void Select(std::int32_t id)
    {
        const auto node = window->Project().Outline.FindNodeById(id);
        tree->setCurrentItem(ui::FindOutlineItem(tree, node));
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

enum class Mode { Unchanged, Typed, LaidOut };

void Switch(benchmark::State& state, Mode mode)
{
    Desk& desk = TheDesk();
    int next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (mode != Mode::Unchanged) {
            auto* editor = desk.sceneText;
            editor->moveCursor(QTextCursor::End);
            editor->insertPlainText(QStringLiteral("x"));
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        desk.Select(desk.scenes[next]);
        if (mode == Mode::LaidOut) {
            desk.sceneText->document()->documentLayout();
            desk.window->repaint();
            QCoreApplication::processEvents();
        }
        next = 1 - next;
    }
    if (desk.window->Project().CurrentNodeId != desk.scenes[1 - next])
        state.SkipWithError("the scene was not shown");
}

BENCHMARK_CAPTURE(Switch, unchanged, Mode::Unchanged)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK_CAPTURE(Switch, typed, Mode::Typed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK_CAPTURE(Switch, laidOut, Mode::LaidOut)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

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
