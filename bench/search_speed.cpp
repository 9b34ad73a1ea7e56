// Speed of the book search and replace on a book-sized project (1,000 scenes of 1,000 words),
// side by side with grep over the same extracted text:
// - first search: every scene read and its text extracted, then searched;
// - later searches: the kept texts searched (the documents written since are read again; none here);
// - a later search after the program became active again: each document's size and time looked at;
// - a regular expression;
// - replacing 1,000 hits across 200 scenes (and undoing it).
// Each figure is the range over several runs. Usage: search_speed [FOLDER] [--runs N]
#include "SyntheticProject.h"

#include "core/editor/RichDocument.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/search/BookReplace.h"
#include "core/search/BookSearch.h"
#include "core/storage/FileIo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Gives the time since start in milliseconds, with fractions, on the steady clock so that changes
// to the wall clock do not bend the figures.
double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Keeps only the lowest and highest sample. low starts huge and high at zero, so the first Add
// sets both ends.
struct Range {
    double low = 1e300, high = 0;
    void Add(double value)
    {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    std::string Text() const
    {
        char text[64];
        // One decimal on each end: samples 12.34 and 15.0 print as "12.3-15.0 ms".
        std::snprintf(text, sizeof text, "%.1f-%.1f ms", low, high);
        return text;
    }
};

// Times the whole shell command, including starting the shell and grep. It returns -1 only when
// std::system itself fails; a command that exits with an error still gives a time.
double TimeCommand(const std::string& command)
{
    const auto start = Clock::now();
    if (std::system(command.c_str()) == -1)
        return -1;
    return Milliseconds(start);
}

}  // namespace

int main(int argc, char** argv)
{
    fs::path folder = fs::temp_directory_path() / "penmoor-search-speed";
    int runs = 5;
    // "--runs N" sets the run count, at least 1: atoi gives 0 for a non-number, so "--runs x"
    // means one run. Any other argument becomes the folder, and the last one wins. A "--runs" with
    // nothing after it is taken as the folder.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            folder = argument;
    }
    // The load average shows whether the machine was busy when the figures were taken. It is
    // printed only where /proc exists, and fgets keeps the line's newline.
    if (FILE* load = std::fopen("/proc/loadavg", "r")) {
        char text[64] = {};
        if (std::fgets(text, sizeof text, load))
            std::printf("Load average at start: %s", text);
        std::fclose(load);
    }
    const fs::path file = folder / "Synthetic.penmoorProj";
    // The project is generated only when it is missing, so later runs reuse the same text.
    if (!fs::exists(file)) {
        std::printf("writing the project into %s (once)...\n", folder.c_str());
        fs::create_directories(folder);
        penmoor::bench::GenerateProject(file, {}, [](const fs::path& scene, const std::string& text) {
            penmoor::WriteFileAtomically(scene, penmoor::WriteRtf(penmoor::RichDocument::FromPlainText(text)));
        });
    }
    penmoor::ProjectState state;
    // Opened read-only: searching reads the scene documents, and ReplaceInBook writes into the
    // scenes folder itself.
    state.LoadProject(file, "01/01/2024", penmoor::LockPolicy::ReadOnly);
    const fs::path scenes = state.ScenesFolder();

    const penmoor::TextPattern word("keeper", {.matchCase = true});
    const penmoor::TextPattern regex("sto(ne|rm)\\b", {.regex = true});
    Range first, later, checked, withRegex, grepF, grepE, replace, undo;
    std::size_t hits = 0, regexHits = 0;
    for (int run = 0; run < runs; ++run) {
        // A fresh BookTexts each run, so that "first" always includes reading and extracting every
        // scene.
        penmoor::BookTexts texts;
        auto start = Clock::now();
        texts.Refresh(state.Outline, scenes);
        hits = penmoor::SearchBook(texts, state.Outline, word).hits.size();
        first.Add(Milliseconds(start));

        // Nothing has changed since the last Refresh, so this time is almost all the search.
        start = Clock::now();
        texts.Refresh(state.Outline, scenes);
        penmoor::SearchBook(texts, state.Outline, word);
        later.Add(Milliseconds(start));

        // CheckDocuments is called before the clock starts, so the timed Refresh includes only the
        // document checks it leads to.
        texts.CheckDocuments();
        start = Clock::now();
        texts.Refresh(state.Outline, scenes);
        penmoor::SearchBook(texts, state.Outline, word);
        checked.Add(Milliseconds(start));

        start = Clock::now();
        texts.Refresh(state.Outline, scenes);
        regexHits = penmoor::SearchBook(texts, state.Outline, regex).hits.size();
        withRegex.Add(Milliseconds(start));

        // The kept texts are written once, in outline order, so grep searches the same text in
        // every run.
        if (run == 0) {
            std::ofstream out(folder / "all.txt", std::ios::binary);
            state.Outline.ForEachInTreeOrder([&](penmoor::OutlineTree::Handle, const penmoor::OutlineTree::Node& n) {
                if (const auto* scene = texts.Find(n.NodeId))
                    out << scene->text << '\n';
            });
        }
        // The path is put in single quotes for the shell, and grep's count is thrown away. Only
        // the time is kept.
        grepF.Add(TimeCommand("grep -F -c keeper '" + (folder / "all.txt").string() + "' > /dev/null"));
        grepE.Add(TimeCommand("grep -E -c 'sto(ne|rm)\\b' '" + (folder / "all.txt").string() + "' > /dev/null"));

        // 1,000 hits: five in each of the first 200 scenes that have them.
        const penmoor::TextPattern target("lamp", {.matchCase = true, .wholeWords = true});
        std::vector<penmoor::BookHit> chosen;
        std::map<std::int32_t, int> perScene;
        // At most five hits per scene are taken, and the loop stops at the first hit from a 201st
        // scene. A scene with eight hits gives five. If fewer scenes hold the word, fewer than
        // 1,000 hits are chosen.
        for (const penmoor::BookHit& hit : penmoor::SearchBook(texts, state.Outline, target).hits) {
            if (perScene.size() == 200 && !perScene.contains(hit.sceneId))
                break;
            if (perScene[hit.sceneId]++ < 5)
                chosen.push_back(hit);
        }
        start = Clock::now();
        const penmoor::BookReplaceOutcome outcome = penmoor::ReplaceInBook(scenes, target, "lantern", chosen);
        replace.Add(Milliseconds(start));
        // A replace that failed, or that changed a different number of hits, is reported, but its
        // time is still added.
        if (!outcome.failure.empty() || outcome.replaced != chosen.size())
            std::printf("replace went wrong: %s (%zu of %zu)\n", outcome.failure.c_str(), outcome.replaced,
                        chosen.size());
        start = Clock::now();
        // Undoing puts the documents back, so the next run searches the same text.
        penmoor::UndoReplaceInBook(outcome.undo);
        undo.Add(Milliseconds(start));
        if (run == 0)
            std::printf("replacing %zu hits in %zu scenes\n", outcome.replaced, outcome.undo.documents.size());
    }
    std::printf("first search (read, extract, search)  %s   (goal under 300 ms)\n", first.Text().c_str());
    std::printf("later search of a word (%zu hits)   %s   grep -F -c %s   (goal under 30 ms, not slower than grep)\n",
                hits, later.Text().c_str(), grepF.Text().c_str());
    std::printf("  the same after the program became active again (documents' stamps looked at)  %s\n",
                checked.Text().c_str());
    std::printf("regular expression (%zu hits)       %s   grep -E -c %s   (goal under 100 ms)\n", regexHits,
                withRegex.Text().c_str(), grepE.Text().c_str());
    std::printf("replace 1,000 hits in 200 scenes      %s   (goal under 1 s); undo %s\n", replace.Text().c_str(),
                undo.Text().c_str());
    return 0;
}
