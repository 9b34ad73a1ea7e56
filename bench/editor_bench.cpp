// The scene editor with a long scene: loading a 50,000-word scene document into the editor,
// storing it, and what the editor itself does per keystroke (the format controls and the caret
// panel), which must not grow with the document. Run on the offscreen platform.
#include "SilentPrompts.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/AppSettings.h"
#include "ui/app/Prompts.h"
#include "ui/editor/RichTextBridge.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <fstream>

using namespace penmoor;

namespace {

using bench::SilentPrompts;

// A scene of the given number of words: paragraphs of about 120 words, with some italic and bold
// phrases, a centred heading and a few typographic quotes.
RichDocument Scene(int words)
{
    static const char* const kWords[] = {"the",   "harbour", "lamp",  "Maren", "counted", "every", "second",
                                         "of",    "dark",    "water", "moved", "below",   "her",   "and",
                                         "ferry", "felt",    "its",   "way",   "towards", "mouth", "night"};
    RichDocument document;
    CharFormat italic;
    italic.italic = true;
    CharFormat bold;
    bold.bold = true;
    Paragraph& heading = document.paragraphs.emplace_back();
    heading.alignment = Alignment::Center;
    AppendText(heading, "Chapter One", bold);
    int written = 0;
    while (written < words) {
        Paragraph& paragraph = document.paragraphs.emplace_back();
        paragraph.firstIndent = 360;
        std::string text = "\xE2\x80\x9C";
        for (int i = 0; i < 120 && written < words; ++i, ++written) {
            text += kWords[(written * 7 + i) % std::size(kWords)];
            text += i % 15 == 14 ? ". " : " ";
            if (i == 60) {
                AppendText(paragraph, text, CharFormat{});
                AppendText(paragraph, "a phrase in italics ", italic);
                text.clear();
            }
        }
        text += "\xE2\x80\x9D";
        AppendText(paragraph, text, CharFormat{});
    }
    return document;
}

struct Fixture {
    QTemporaryDir folder;
    SilentPrompts prompts;
    AppSettings settings;
    std::filesystem::path home;
    std::filesystem::path file;
    ui::SceneEditor editor;
    ui::SceneTextEdit* text = editor.findChild<ui::SceneTextEdit*>(QStringLiteral("reEdit"));

    explicit Fixture(int words)
        : home(folder.path().toStdString()), file(home / "RTF000001.rtf"), editor(prompts, settings, home)
    {
        std::ofstream(file, std::ios::binary) << WriteRtf(Scene(words));
        editor.resize(900, 700);
        editor.show();
        QApplication::processEvents();
    }
};

void BM_LoadScene(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fixture.editor.LoadDocument(fixture.file);
        // Until the first screen of it can be painted.
        fixture.text->viewport()->repaint();
    }
    state.counters["characters"] = static_cast<double>(fixture.text->Length());
}
BENCHMARK(BM_LoadScene)->Arg(50000)->Unit(benchmark::kMillisecond);

// The two halves of a load: reading the RTF, and filling the editor's document.
void BM_ReadSceneRtf(benchmark::State& state)
{
    const std::string rtf = WriteRtf(Scene(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadRtf(rtf));
}
BENCHMARK(BM_ReadSceneRtf)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FillEditor(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    const RichDocument document = Scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        ui::RichTextBridge::Fill(*fixture.text->document(), document);
}
BENCHMARK(BM_FillEditor)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FillDetachedDocument(benchmark::State& state)
{
    const RichDocument document = Scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTextDocument target;
        ui::RichTextBridge::Fill(target, document);
    }
}
BENCHMARK(BM_FillDetachedDocument)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_LoadSceneAndLayOutAll(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fixture.editor.LoadDocument(fixture.file);
        benchmark::DoNotOptimize(fixture.text->document()->documentLayout()->documentSize());
    }
}
BENCHMARK(BM_LoadSceneAndLayOutAll)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_SaveScene(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    fixture.editor.LoadDocument(fixture.file);
    for (auto _ : state)
        fixture.editor.SaveDocument();
}
BENCHMARK(BM_SaveScene)->Arg(50000)->Unit(benchmark::kMillisecond);

// Types a character and erases it again, at sixteen places around the middle of the text in turn.
// Where a typed character makes a line wrap anew, the document grows a line and Qt repaints the
// scroll bar and the frame as well; taking many places gives both editors below the same mix of
// keys that rewrap and keys that do not, whatever their exact widths.
void TypeAround(benchmark::State& state, QTextEdit& edit)
{
    const int middle = (edit.document()->characterCount() - 1) / 2;
    edit.setFocus();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        const bool erase = i % 2 == 1;
        if (!erase) {
            state.PauseTiming();
            QTextCursor cursor = edit.textCursor();
            cursor.setPosition(middle + (i / 2 % 16) * 97);
            edit.setTextCursor(cursor);
            QApplication::processEvents();
            state.ResumeTiming();
        }
        ++i;
        QKeyEvent press(QEvent::KeyPress, erase ? Qt::Key_Backspace : Qt::Key_X, Qt::NoModifier,
                        erase ? QStringLiteral("\b") : QStringLiteral("x"));
        QApplication::sendEvent(&edit, &press);
        QApplication::processEvents();
    }
}

// One typed character in the middle of the scene, with everything the editor does for it.
void BM_Keystroke(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    fixture.editor.LoadDocument(fixture.file);
    TypeAround(state, *fixture.text);
}
BENCHMARK(BM_Keystroke)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The same keystrokes in a bare QTextEdit of the same size holding the same document: what Qt
// itself costs.
void BM_KeystrokeBareQTextEdit(benchmark::State& state)
{
    const QSize editorSize = Fixture(static_cast<int>(state.range(0))).text->size();
    QTextEdit edit;
    ui::RichTextBridge::Fill(*edit.document(), Scene(static_cast<int>(state.range(0))));
    edit.resize(editorSize);
    edit.show();
    TypeAround(state, edit);
}
BENCHMARK(BM_KeystrokeBareQTextEdit)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The editor's own work after a key or a caret move: format controls and caret panel.
void BM_FormatControlsUpdate(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    fixture.editor.LoadDocument(fixture.file);
    ui::SceneTextEdit* edit = fixture.text;
    const int length = static_cast<int>(edit->Length());
    int step = 0;
    for (auto _ : state) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition((step++ * 7919) % length);
        edit->setTextCursor(cursor);  // runs the format-controls update and the caret panel
    }
}
BENCHMARK(BM_FormatControlsUpdate)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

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
