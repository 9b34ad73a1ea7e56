// Spell checking: a 50,000-word scene when it is shown (cold and with the verdicts kept), one
// keystroke's re-check of its paragraph, the underline drawn over a whole 50,000-word document,
// the whole-book report over 1,000 scenes of 1,000 words, and reading a personal word list of
// 1,000,000 lines (one in a thousand not UTF-8) into the checker. The words come from the system's
// American English dictionary: a few thousand distinct ones, common ones far more often, with one
// word in two hundred misspelt.
#include "core/editor/RichDocument.h"
#include "core/outline/OutlineTree.h"
#include "core/search/BookSearch.h"
#include "core/spelling/SpellingReport.h"
#include "core/spelling/SpellingWordLists.h"
#include "ui/app/PenmoorApplication.h"
#include "ui/editor/SpellHighlighter.h"

#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using penmoor::spelling::SpellChecker;

constexpr const char* kLanguage = "en_US";

std::vector<std::string> Vocabulary()
{
    std::vector<std::string> all;
    std::ifstream dic(penmoor::spelling::kSystemDictionaryFolder / (std::string(kLanguage) + ".dic"));
    std::string line;
    std::getline(dic, line);  // the count
    while (std::getline(dic, line)) {
        const std::string word = line.substr(0, line.find('/'));
        if (word.size() >= 2 && word.size() <= 10 &&
            std::ranges::all_of(word, [](char c) { return c >= 'a' && c <= 'z'; }))
            all.push_back(word);
    }
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < all.size() && chosen.size() < 4000; i += std::max<std::size_t>(1, all.size() / 4000))
        chosen.push_back(all[i]);
    return chosen;
}

// Prose of the given number of words: paragraphs of about 120 words.
std::string Prose(int words, std::uint32_t seed)
{
    static const std::vector<std::string> vocabulary = Vocabulary();
    std::string text;
    for (int i = 0; i < words; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double u = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
        std::string word =
            vocabulary[static_cast<std::size_t>(std::pow(u, 3.0) * static_cast<double>(vocabulary.size()))];
        if ((seed >> 4) % 200 == 0 && word.size() > 3)
            std::swap(word[1], word[2]);
        text += word;
        text += (i % 120 == 119) ? ".\n" : (i % 12 == 11 ? ". " : " ");
    }
    return text;
}

std::unique_ptr<SpellChecker> LoadedChecker(benchmark::State& state)
{
    auto checker = std::make_unique<SpellChecker>();
    std::string error;
    if (checker->LoadDictionary(penmoor::spelling::kSystemDictionaryFolder, kLanguage, error) !=
        penmoor::spelling::DictionaryLoad::Loaded)
        state.SkipWithError(error.c_str());
    return checker;
}

void SceneShownCold(benchmark::State& state)
{
    const std::string scene = Prose(50'000, 1);
    for (auto _ : state) {
        state.PauseTiming();
        auto checker = LoadedChecker(state);
        state.ResumeTiming();
        benchmark::DoNotOptimize(checker->Misspellings(scene));
    }
}
BENCHMARK(SceneShownCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void SceneShownWarm(benchmark::State& state)
{
    const std::string scene = Prose(50'000, 1);
    auto checker = LoadedChecker(state);
    checker->Misspellings(scene);
    for (auto _ : state)
        benchmark::DoNotOptimize(checker->Misspellings(scene));
}
BENCHMARK(SceneShownWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

// What one typed key costs: the highlighter checks the paragraph again, with a word not seen yet.
void Keystroke(benchmark::State& state)
{
    const std::string scene = Prose(50'000, 1);
    auto checker = LoadedChecker(state);
    checker->Misspellings(scene);
    const std::string paragraph = scene.substr(0, scene.find('\n'));
    std::uint32_t n = 0;
    for (auto _ : state) {
        const std::string typed = paragraph + " qz" + std::to_string(n++ % 100000) + "x";
        benchmark::DoNotOptimize(checker->Misspellings(typed));
    }
}
BENCHMARK(Keystroke)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The underline over a whole 50,000-word document, as when a scene is shown with checking on.
void HighlightDocument(benchmark::State& state)
{
    const QString scene = QString::fromStdString(Prose(50'000, 1));
    auto checker = LoadedChecker(state);
    checker->Misspellings(scene.toStdString());
    QTextDocument document;
    document.setPlainText(scene);
    penmoor::ui::SpellHighlighter highlighter(*checker, nullptr);
    highlighter.setDocument(&document);
    for (auto _ : state)
        highlighter.rehighlight();
}
BENCHMARK(HighlightDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

void BookReport(benchmark::State& state)
{
    penmoor::OutlineTree outline;
    penmoor::BookTexts texts;
    const auto part = outline.Add(penmoor::OutlineTree::kNone, "Part", 0, 100000);
    const auto chapter = outline.Add(part, "Chapter", 1, 100001);
    for (std::int32_t id = 0; id < 1000; ++id) {
        outline.Add(chapter, "Scene", 2, id);
        texts.SetSceneText(id, penmoor::RichDocument::FromPlainText(Prose(1000, static_cast<std::uint32_t>(id) + 7)));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto checker = LoadedChecker(state);
        state.ResumeTiming();
        benchmark::DoNotOptimize(penmoor::spelling::SpellingReport(texts, outline, *checker));
    }
}
BENCHMARK(BookReport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The personal word list as the editor reads it when it starts: a file of 1,000,000 lines.
void PersonalWords(benchmark::State& state)
{
    QTemporaryDir folder;
    const auto file = penmoor::spelling::PersonalWordListIn(folder.path().toStdString());
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 1'000'000; ++i)
            out << (i % 1000 == 999 ? "bad\xFF" : "Word") << i << "\r\n";
    }
    SpellChecker checker;
    for (auto _ : state)
        checker.SetPersonalWords(penmoor::spelling::ReadPersonalWords(file));
}
BENCHMARK(PersonalWords)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    penmoor::ui::PenmoorApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
