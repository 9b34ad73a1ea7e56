// The writing statistics' timed updates, which run while the author types: the 750 ms status
// update on a 50,000-word scene just typed into (goal: under 1 ms), next to a recount through
// RTF for comparison, and the 5 s word-totals update on the generated 1,000-scene project just
// after a scene page was stored (goal: under 0.1 ms). The two updates are timed in main-thread CPU
// time ("manual_time"). Run on the offscreen platform.
#include "SilentPrompts.h"
#include "SyntheticProject.h"
#include "core/editor/WordCount.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/AppSettings.h"
#include "ui/app/PanelStatusBar.h"
#include "ui/app/Prompts.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/stats/WritingSession.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>

using namespace penmoor;

namespace {

using bench::SilentPrompts;

// Main-thread time in seconds: what the author's typing waits for, whatever else the machine runs.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The scene editor, the hidden timer edits and the status bar, with the statistics over them.
struct Fixture {
    QTemporaryDir folder;
    std::filesystem::path home{folder.path().toStdString()};
    SilentPrompts prompts;
    AppSettings settings;
    ProjectState project;
    QWidget window;
    ui::SceneEditor* editor = new ui::SceneEditor(prompts, settings, home, &window);
    QWidget* panel = new QWidget(&window);
    ui::PanelStatusBar* statusBar = new ui::PanelStatusBar({80, 80, 100, 200, 450, 150}, &window);
    std::unique_ptr<ui::WritingSession> session;

    Fixture()
    {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(editor, 1);
        column->addWidget(panel);
        column->addWidget(statusBar);
        for (const char* name : {"txtTimerDays", "txtTimerHours", "txtTimerMinutes", "txtTimerSeconds"}) {
            auto* edit = new QLineEdit(QStringLiteral("0"), panel);
            edit->setObjectName(QString::fromLatin1(name));
        }
        panel->findChild<QLineEdit*>(QStringLiteral("txtTimerMinutes"))->setText(QStringLiteral("10"));
        session = std::make_unique<ui::WritingSession>(
            project, prompts,
            ui::WritingSession::Views{*editor, *panel, *statusBar, [] { return true; }, [] { return true; }});
        window.resize(1200, 800);
        window.show();
        QApplication::processEvents();
    }

    void LoadScene(int words)
    {
        const auto file = home / "RTF000001.rtf";
        std::ofstream(file, std::ios::binary) << WriteRtf(RichDocument::FromPlainText(bench::SceneText(words, 7)));
        editor->LoadDocument(file);
    }

    // One character typed in the middle of the scene.
    void TypeInTheMiddle(int step)
    {
        QTextDocument* document = editor->TextBox()->document();
        QTextCursor cursor(document);
        cursor.setPosition((document->characterCount() / 2 + step * 97) % (document->characterCount() - 1));
        cursor.insertText(step % 2 ? QStringLiteral(" ") : QStringLiteral("x"));
    }
};

void BM_StatusUpdate(benchmark::State& state)
{
    Fixture fixture;
    fixture.LoadScene(static_cast<int>(state.range(0)));
    fixture.session->tmrSlowUpdateTimer();
    int step = 0;
    for (auto _ : state) {
        fixture.TypeInTheMiddle(step++);
        const double start = ThreadSeconds();
        fixture.session->tmrSlowUpdateTimer();
        state.SetIterationTime(ThreadSeconds() - start);
    }
}
BENCHMARK(BM_StatusUpdate)->Arg(50000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One typed character in the middle of the scene with the statistics' timers running, to set
// beside editor_bench's BM_Keystroke (the editor alone): each key also reaches the key-state
// filter and marks its paragraph for counting.
void BM_KeystrokeWithStatistics(benchmark::State& state)
{
    Fixture fixture;
    fixture.LoadScene(static_cast<int>(state.range(0)));
    fixture.session->btnTimerClick();  // the scene timer runs too
    ui::SceneTextEdit* edit = fixture.editor->TextBox();
    const int middle = (edit->document()->characterCount() - 1) / 2;
    edit->setFocus();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        const bool erase = i % 2 == 1;
        if (!erase) {
            state.PauseTiming();
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(middle + (i / 2 % 16) * 97);
            edit->setTextCursor(cursor);
            QApplication::processEvents();
            state.ResumeTiming();
        }
        ++i;
        QKeyEvent press(QEvent::KeyPress, erase ? Qt::Key_Backspace : Qt::Key_X, Qt::NoModifier,
                        erase ? QStringLiteral("\b") : QStringLiteral("x"));
        QApplication::sendEvent(edit, &press);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeystrokeWithStatistics)->Arg(50000)->Unit(benchmark::kMicrosecond);

// For comparison: the words counted through an RTF round trip of the editor's content.
void BM_RecountThroughRtf(benchmark::State& state)
{
    Fixture fixture;
    fixture.LoadScene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CountWords(ReadRtf(WriteRtf(fixture.editor->Document())).PlainText()));
}
BENCHMARK(BM_RecountThroughRtf)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The totals update with the 1,000-scene project open, each time after a scene page was stored
// into the project file, as happens when the author moves from scene to scene.
void BM_TotalsUpdate(benchmark::State& state)
{
    Fixture fixture;
    const auto file = fixture.home / "Synthetic.penmoorProj";
    bench::GenerateProject(file, {});
    fixture.project.LoadProject(file, "13/12/2026", LockPolicy::ReadOnly);
    fixture.session->tmrSlowAsHellUpdateTimer();
    const std::int32_t sceneId = 6;  // the first Scene of the generated outline
    int step = 0;
    for (auto _ : state) {
        {
            TBigIniFile ini(file);
            ini.WriteInteger(NodeSectionName(NodeKind::Scene, sceneId, "Details"), "WordCOunt", 1000 + ++step);
            ini.UpdateFile();
        }
        fixture.project.SceneWordCountStored(sceneId, 1000 + step);
        // Timed by hand: pausing the benchmark's own clock costs more than the update itself.
        const double start = ThreadSeconds();
        fixture.session->tmrSlowAsHellUpdateTimer();
        state.SetIterationTime(ThreadSeconds() - start);
    }
    state.counters["total"] = fixture.project.LastWordTotal();
}
BENCHMARK(BM_TotalsUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The word total alone, after a scene page was stored.
void BM_WordTotalAfterStore(benchmark::State& state)
{
    Fixture fixture;
    const auto file = fixture.home / "Synthetic.penmoorProj";
    bench::GenerateProject(file, {});
    fixture.project.LoadProject(file, "13/12/2026", LockPolicy::ReadOnly);
    fixture.project.ProjectWordTotal();
    int step = 0;
    for (auto _ : state) {
        fixture.project.SceneWordCountStored(6, 1000 + ++step);
        benchmark::DoNotOptimize(fixture.project.ProjectWordTotal());
    }
}
BENCHMARK(BM_WordTotalAfterStore)->Unit(benchmark::kMicrosecond);

// The totals update when nothing was stored since the last one: the common tick.
void BM_TotalsUpdateUnchanged(benchmark::State& state)
{
    Fixture fixture;
    const auto file = fixture.home / "Synthetic.penmoorProj";
    bench::GenerateProject(file, {});
    fixture.project.LoadProject(file, "13/12/2026", LockPolicy::ReadOnly);
    fixture.session->tmrSlowAsHellUpdateTimer();
    for (auto _ : state)
        fixture.session->tmrSlowAsHellUpdateTimer();
}
BENCHMARK(BM_TotalsUpdateUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
