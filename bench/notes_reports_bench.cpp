// The Part and Chapter pages and the Notes Master in the main window, on a generated project of
// one Part holding 1,000 Scenes in ten Chapters of 100. Goals: showing the Part (its figures
// computed from the stored state, its list, header strip and first chart) under 50 ms; a Chapter
// of 100 Scenes under 10 ms; showing a note of 10,000 lines, or switching from it to another note
// (its text stored first), under 20 ms.
//   ShowPart        select the Part (after a Chapter was shown)
//   ShowChapter     select a Chapter of 100 Scenes (after the other Chapter)
//   SwitchNote/showFirst select the 10,000-line note, read from the notes file: its first lines
//                        are shown (and spell-checked) at once, the rest follows in idle time
//   SwitchNote/show     select it again: the memo kept its document
//   SwitchNote/leave    one line typed into it, then select a short note: the long text is stored
//   FillLongNote        the whole of the first showing, idle steps included
// For instruction counts of the timed part alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*ShowNoteTimed*' notes_reports_bench ...
#include "SilentPrompts.h"
#include "SyntheticProject.h"

#include "core/notes/NoteTexts.h"
#include "ui/app/PenmoorApplication.h"
#include "ui/app/Prompts.h"
#include "ui/app/TfrmMain.h"
#include "ui/notes/NotesPage.h"
#include "ui/outline/OutlineView.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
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
    QTreeWidget* outline = nullptr;
    QTreeWidget* notes = nullptr;
    QPlainTextEdit* memo = nullptr;
    ui::NotesPage* notesPage = nullptr;
    std::int32_t part = 0, chapters[2] = {0, 0};

    Desk()
    {
        qputenv("PENMOOR_HOME", home.path().toUtf8());
        const auto file = std::filesystem::path(folder.path().toStdString()) / "Synthetic.penmoorProj";
        bench::SyntheticShape shape;
        shape.parts = 1;
        shape.chapters = 10;
        bench::GenerateProject(file, shape);
        // Note 2 ("Research") gets 10,000 lines; note 3 ("Tides") one.
        StringList lines;
        for (int i = 0; i < 10000; ++i)
            lines.push_back("Line " + std::to_string(i) + " of the research into tides, lamps and the keepers' logs.");
        WriteNoteText(NotesFileName(file), 2, lines);
        WriteNoteText(NotesFileName(file), 3, {"Spring tides"});

        window = std::make_unique<ui::TfrmMain>(prompts);
        outline = window->findChild<QTreeWidget*>(QStringLiteral("tvProject"));
        notes = window->findChild<QTreeWidget*>(QStringLiteral("tvNotesMaster"));
        memo = window->findChild<QPlainTextEdit*>(QStringLiteral("memNoteMaster"));
        notesPage = window->findChild<ui::NotesPage*>();
        window->resize(1400, 900);
        window->show();
        window->LoadProject(QString::fromStdString(file.string()));
        const OutlineTree& tree = window->Project().Outline;
        part = tree.At(tree.First()).NodeId;
        chapters[0] = tree.At(tree.ChildrenOf(tree.First())[0]).NodeId;
        chapters[1] = tree.At(tree.ChildrenOf(tree.First())[1]).NodeId;
        QCoreApplication::processEvents();
    }

    void Select(std::int32_t id)
    {
        outline->setCurrentItem(ui::FindOutlineItem(outline, window->Project().Outline.FindNodeById(id)));
    }
    void SelectNote(const char* title)
    {
        notes->setCurrentItem(notes->findItems(QString::fromLatin1(title), Qt::MatchExactly | Qt::MatchRecursive)[0]);
    }
    // Turns of the event loop until the memo holds the whole note (a long one fills in in steps).
    void WaitForWholeNote(int blocks)
    {
        for (int turn = 0; turn < 1000 && memo->document()->blockCount() < blocks; ++turn)
            QCoreApplication::processEvents();
    }
};

// What a switch costs the author: the note selected, then one turn of the event loop, which
// lays out and paints the memo. Kept out of line so that callgrind can count it alone.
[[gnu::noinline]] void ShowNoteTimed(Desk& desk, const char* title)
{
    desk.SelectNote(title);
    QCoreApplication::processEvents();
}

// Made at the first benchmark, gone before the application object is.
std::unique_ptr<Desk> theDesk;

Desk& TheDesk()
{
    if (!theDesk)
        theDesk = std::make_unique<Desk>();
    return *theDesk;
}

void ShowPart(benchmark::State& state)
{
    Desk& desk = TheDesk();
    for (auto _ : state) {
        state.PauseTiming();
        desk.Select(desk.chapters[0]);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        desk.Select(desk.part);
        QCoreApplication::processEvents();  // laid out and painted
    }
    if (desk.window->Project().CurrentNodeId != desk.part)
        state.SkipWithError("the Part was not shown");
}

void ShowChapter(benchmark::State& state)
{
    Desk& desk = TheDesk();
    int next = 0;
    for (auto _ : state) {
        desk.Select(desk.chapters[next]);
        QCoreApplication::processEvents();
        next = 1 - next;
    }
}

enum class Switch { Show, ShowFirst, Leave };

void SwitchNote(benchmark::State& state, Switch kind)
{
    Desk& desk = TheDesk();
    desk.window->SpeedButton4Click();
    const bool leave = kind == Switch::Leave;
    for (auto _ : state) {
        state.PauseTiming();
        if (kind == Switch::ShowFirst)
            desk.notesPage->ShowProject();  // no note's document is kept
        desk.SelectNote(leave ? "Research" : "Tides");
        if (leave) {
            desk.memo->moveCursor(QTextCursor::End);
            desk.memo->insertPlainText(QStringLiteral("x"));
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        ShowNoteTimed(desk, leave ? "Tides" : "Research");
    }
    desk.WaitForWholeNote(leave ? 1 : 10000);
    if (desk.memo->document()->blockCount() < (leave ? 1 : 10000))
        state.SkipWithError("the note was not shown");
}

// The first showing of the long note to the end: every idle step until the memo holds it all.
void FillLongNote(benchmark::State& state)
{
    Desk& desk = TheDesk();
    desk.window->SpeedButton4Click();
    for (auto _ : state) {
        state.PauseTiming();
        desk.notesPage->ShowProject();
        desk.SelectNote("Tides");
        QCoreApplication::processEvents();
        state.ResumeTiming();
        desk.SelectNote("Research");
        desk.WaitForWholeNote(10000);
    }
    if (desk.memo->document()->blockCount() < 10000)
        state.SkipWithError("the note was not shown whole");
}

// The parts of showing the long note: reading its lines from the notes file, and filling a memo.
void ReadLongNote(benchmark::State& state)
{
    Desk& desk = TheDesk();
    const auto file = NotesFileName(desk.window->Project().ProjectFileName);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadNoteText(file, 2));
}

void FillMemo(benchmark::State& state)
{
    Desk& desk = TheDesk();
    const StringList lines = ReadNoteText(NotesFileName(desk.window->Project().ProjectFileName), 2);
    QPlainTextEdit memo;
    memo.resize(900, 700);
    memo.show();
    for (auto _ : state) {
        QStringList text;
        for (const std::string& line : lines)
            text.append(QString::fromStdString(line));
        memo.setPlainText(text.join(QLatin1Char('\n')));
        QCoreApplication::processEvents();
    }
}

BENCHMARK(ReadLongNote)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(FillMemo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(ShowPart)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(ShowChapter)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_CAPTURE(SwitchNote, showFirst, Switch::ShowFirst)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_CAPTURE(SwitchNote, show, Switch::Show)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_CAPTURE(SwitchNote, leave, Switch::Leave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(FillLongNote)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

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
