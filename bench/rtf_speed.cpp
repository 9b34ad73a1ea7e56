// Speed and memory of the rich-text core on a book-sized corpus, side by side with unrtf and wc.
//
//   rtf_speed [FOLDER]
//
// Writes 1,000 scenes of about 1,000 words each with our writer into FOLDER (default: a folder in
// the temporary directory, kept for the next run) and, when LibreOffice is installed, a second
// corpus of the same scenes as LibreOffice writes them. For each corpus it measures, in one run:
// plain text of every scene in this process against `unrtf --text` (one process per file), RTF to
// HTML against `unrtf --html`, the token reader in MB/s, CountWords against `wc -w` on the same text,
// and the memory used while reading a document against its size.

#include "core/editor/WordCount.h"
#include "core/publish/TLeanHTML.h"
#include "core/publish/TRTFParser.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Passed to posix_spawnp so each outside program gets this process's environment, PATH included.
extern char** environ;

// Heap accounting, to measure the memory a read takes.
namespace {
// Live and peak bytes of every allocation through the replaced operator new; Measure resets
// heapPeak to heapNow before each document it reads.
std::atomic<std::size_t> heapNow{0};
std::atomic<std::size_t> heapPeak{0};
}  // namespace

// Stores the requested size in a 16-byte header in front of the block it returns, so operator
// delete can subtract it; an offset of 16 keeps any alignment of 16 or less that malloc gave.
void* operator new(std::size_t size)
{
    void* block = std::malloc(size + 16);
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    // The loop raises heapPeak only while this total is above it; a failed compare_exchange_weak
    // reloads peak, so if another thread already stored a higher peak, now > peak turns false and
    // the loop ends. Example: peak 100 and now 120 stores 120.
    const std::size_t now = heapNow += size;
    std::size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + 16;
}

void operator delete(void* pointer) noexcept
{
    if (!pointer)
        return;
    // Steps back over the header operator new wrote, to read the size and free the block malloc
    // returned.
    void* block = static_cast<char*>(pointer) - 16;
    heapNow -= *static_cast<std::size_t*>(block);
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept
{
    // The size the compiler passes is ignored in favour of the stored one, so both forms of delete
    // lower heapNow by the same amount.
    operator delete(pointer);
}

namespace {

using namespace penmoor;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of this process and of its finished children: on a busy machine it says more
// than the wall clock, for both sides of a comparison.
double CpuSeconds()
{
    // RUSAGE_CHILDREN counts only children already waited for; Run waits for each program, so
    // their time is in a Stopwatch's Cpu once they end.
    rusage self{};
    rusage children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) + seconds(children.ru_stime);
}

// Both clocks are read at construction; Wall and Cpu give what has passed since, and Cpu includes
// finished children.
struct Stopwatch {
    Clock::time_point wall = Clock::now();
    double cpu = CpuSeconds();

    double Wall() const { return Seconds(wall); }
    double Cpu() const { return CpuSeconds() - cpu; }
};

// ---- the corpus ----

const std::vector<std::string> kWords = {
    "the",     "rain",   "had",     "not",      "stopped", "since",   "morning", "and",       "she",
    "walked",  "along",  "harbour", "where",    "boats",   "rocked",  "against", "old",       "stones",
    "café",    "naïve",  "déjà",    "vu",       "Zürich",  "façade",  "señora",  "crème",     "brûlée",
    "letter",  "window", "quietly", "remember", "river",   "lantern", "shadow",  "captain",   "of",
    "to",      "a",      "in",      "was",      "his",     "her",     "that",    "with",      "for",
    "through", "under",  "silver",  "morning",  "voices",  "distant", "garden",  "forgotten", "well-known",
};

// mt19937 gives the same sequence for the same seed on every platform, so a seed always yields the
// same scenes and a kept corpus matches one written again.
class SceneWriter {
  public:
    explicit SceneWriter(unsigned seed) : random_(seed) {}

    // Draws paragraph kinds until the word total reaches targetWords: 3 in 10 dialogue, 1 in 10 a
    // list while more than 30 words remain, the rest prose. At 980 of 1,000 a draw of 3 becomes
    // prose, and the last paragraph may overshoot.
    RichDocument Scene(int targetWords)
    {
        RichDocument document;
        int words = 0;
        while (words < targetWords) {
            const unsigned kind = random_() % 10;
            if (kind < 3)
                words += Dialogue(document.paragraphs.emplace_back());
            else if (kind == 3 && words + 30 < targetWords)
                words += List(document);
            else
                words += Prose(document.paragraphs.emplace_back());
        }
        return document;
    }

  private:
    std::string Word() { return kWords[random_() % kWords.size()]; }

    std::string Sentence(int& count)
    {
        // From 6 to 17 words, the first capitalised by toupper on its first byte; commas go in
        // before about one word in 9. The second ending adds three words to count: 8 words with
        // that ending add 11.
        const int length = 6 + static_cast<int>(random_() % 12);
        std::string sentence = Word();
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
        for (int i = 1; i < length; ++i) {
            sentence += (random_() % 9 == 0) ? ", " : " ";
            sentence += Word();
        }
        const unsigned end = random_() % 12;
        sentence += end == 0 ? "\xE2\x80\xA6" : end == 1 ? " \xE2\x80\x94 and so on." : ".";
        count += length + (end == 1 ? 3 : 0);
        return sentence;
    }

    int Prose(Paragraph& paragraph)
    {
        int count = 0;
        CharFormat plain;
        CharFormat italic;
        italic.italic = true;
        const int sentences = 3 + static_cast<int>(random_() % 4);
        for (int i = 0; i < sentences; ++i) {
            if (i > 0)
                AppendText(paragraph, " ", plain);
            // One sentence in 7 is italic, so the writer has format changes to encode.
            AppendText(paragraph, Sentence(count), random_() % 7 == 0 ? italic : plain);
        }
        paragraph.firstIndent = 360;
        return count;
    }

    int Dialogue(Paragraph& paragraph)
    {
        int count = 0;
        CharFormat plain;
        AppendText(paragraph,
                   "\xE2\x80\x9C" + Sentence(count) + "\xE2\x80\x9D she said, \xE2\x80\x98it\xE2\x80\x99s " + Word() +
                       "\xE2\x80\x99.",
                   plain);
        // A fixed 5 is added for the words around the spoken sentence.
        return count + 5;
    }

    // Three to five bulleted items of three words each, each its own paragraph, which is why it
    // takes the document rather than one paragraph.
    int List(RichDocument& document)
    {
        int count = 0;
        const int items = 3 + static_cast<int>(random_() % 3);
        for (int i = 0; i < items; ++i) {
            Paragraph& item = document.paragraphs.emplace_back();
            item.list = ListKind::Bullet;
            item.leftIndent = 720;
            item.firstIndent = -360;
            AppendText(item, Word() + " " + Word() + " " + Word(), CharFormat{});
            count += 3;
        }
        return count;
    }

    std::mt19937 random_;
};

std::vector<fs::path> ListRtf(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code overload does not throw: a missing folder gives an empty list; sorting fixes
    // the order files are measured in.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".rtf")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<fs::path> MakeOurCorpus(const fs::path& folder, int scenes)
{
    fs::create_directories(folder);
    // Generates only when the count of .rtf files differs from scenes; a folder with the right
    // count is reused as it stands.
    if (static_cast<int>(ListRtf(folder).size()) != scenes) {
        SceneWriter writer(20240601);
        for (int i = 0; i < scenes; ++i) {
            char name[32];
            // RTF00001.rtf to RTF01000.rtf for 1,000 scenes; one writer for all, so each scene
            // continues the same random sequence.
            std::snprintf(name, sizeof name, "RTF%05d.rtf", i + 1);
            WriteFileAtomically(folder / name, WriteRtf(writer.Scene(1000)));
        }
    }
    return ListRtf(folder);
}

// ---- outside programs ----

bool OnPath(const std::string& program)
{
    // Tests each ':'-separated folder of PATH for an executable of that name. An empty entry, or
    // PATH unset, gives a bare name, tested relative to the current folder: "a::b" tests a, then
    // the current folder, then b.
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (::access((fs::path(folders.substr(start, end - start)) / program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Runs a program with its output to the given file (or /dev/null) and waits.
int Run(const std::vector<std::string>& arguments, const std::string& output = "/dev/null")
{
    // argv points into the arguments' strings, which outlive the spawn; the closing null ends the
    // list as posix_spawnp needs.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to the given file, created or truncated, and errors to /dev/null, so outside
    // programs print nothing between the report's lines.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    // -1 when the spawn failed or the child did not exit normally, else its exit status; no caller
    // here uses it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<fs::path> MakeLibreOfficeCorpus(const std::vector<fs::path>& ours, const fs::path& folder)
{
    if (ListRtf(folder).size() == ours.size())
        return ListRtf(folder);
    fs::create_directories(folder);
    std::printf("  converting %zu scenes with LibreOffice (once; kept in %s)...\n", ours.size(), folder.c_str());
    std::fflush(stdout);
    // In batches: one office process for a thousand files is not reliable.
    std::vector<std::string> arguments;
    // Scenes already converted are skipped, so a broken-off conversion resumes; each full batch of
    // 50 goes to one soffice, and a partial last batch is sent at the final file. 1,000 scenes
    // with none converted take 20 runs.
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (!fs::exists(folder / ours[i].filename()))
            arguments.push_back(ours[i].string());
        if (arguments.size() == 50 || (i + 1 == ours.size() && !arguments.empty())) {
            std::vector<std::string> command = {"soffice", "--headless", "--convert-to",
                                                "rtf",     "--outdir",   folder.string()};
            command.insert(command.end(), arguments.begin(), arguments.end());
            Run(command);
            arguments.clear();
        }
    }
    return ListRtf(folder);
}

// ---- measurements ----

struct Corpus {
    std::string name;
    std::vector<fs::path> files;
    // Each file's contents, in the order of files, read once by Load for the tests over memory;
    // totalBytes is their sum.
    std::vector<std::string> bytes;
    std::size_t totalBytes = 0;
};

void Report(const char* what, double oursWall, double oursCpu, const char* peer, const Stopwatch& theirs, double goal)
{
    const double theirsWall = theirs.Wall();
    const double theirsCpu = theirs.Cpu();
    // Ratios are theirs over ours, so above 1 means this code is faster, and the goal is met when
    // either ratio reaches it: 25x wall and 18x processor against 20 prints met. theirs is read
    // here, so Report must follow the peer's run at once.
    const double ratio = theirsWall / oursWall;
    const double cpuRatio = theirsCpu / oursCpu;
    std::printf("  %-30s %8.1f ms  %-13s %9.1f ms  %6.1fx wall, %6.1fx processor time  (goal %.0fx: %s)\n", what,
                oursWall * 1000, peer, theirsWall * 1000, ratio, cpuRatio, goal,
                std::max(ratio, cpuRatio) >= goal ? "met" : "MISSED");
}

void Measure(Corpus& corpus, const fs::path& scratch)
{
    std::printf("\n== %s: %zu scenes, %.1f MB of RTF\n", corpus.name.c_str(), corpus.files.size(),
                static_cast<double>(corpus.totalBytes) / 1e6);
    const bool haveUnrtf = OnPath("unrtf");

    // Reading the files alone, as cat would.
    const Stopwatch readStart;
    // Reading alone gives the floor under the converting loops below, which read the same files.
    for (const fs::path& file : corpus.files)
        (void)ReadWholeFile(file);
    std::printf("  reading the files alone        %8.1f ms\n", readStart.Wall() * 1000);

    // Plain text: files read and converted in this process.
    const Stopwatch textStart;
    // Scenes joined with CRLF; later written out as the input of both word counts.
    std::string allText;
    for (const fs::path& file : corpus.files) {
        allText += ReadRtf(*ReadWholeFile(file)).PlainText();
        allText += "\r\n";
    }
    const double textTime = textStart.Wall();
    const double textCpu = textStart.Cpu();
    if (haveUnrtf) {
        const Stopwatch unrtfStart;
        // One unrtf process per file, its output discarded; its time reaches unrtfStart's Cpu
        // through the finished children.
        for (const fs::path& file : corpus.files)
            Run({"unrtf", "--text", file.string()});
        Report("plain text (files to text)", textTime, textCpu, "unrtf --text", unrtfStart, 20);
    } else {
        std::printf("  plain text                     %8.1f ms  (unrtf not installed: no comparison)\n",
                    textTime * 1000);
    }

    // RTF to HTML, pictures into a scratch folder.
    fs::create_directories(scratch);
    const Stopwatch htmlStart;
    std::size_t htmlBytes = 0;
    for (const fs::path& file : corpus.files) {
        // A new converter for each file, so no state carries from one scene to the next.
        TLeanHTML converter;
        converter.options.paragraphClass = "Para";
        htmlBytes += converter.ConvertToHtml(*ReadWholeFile(file), scratch).size();
    }
    const double htmlTime = htmlStart.Wall();
    const double htmlCpu = htmlStart.Cpu();
    if (haveUnrtf) {
        const Stopwatch unrtfStart;
        for (const fs::path& file : corpus.files)
            Run({"unrtf", "--html", file.string()});
        Report("RTF to HTML (files to HTML)", htmlTime, htmlCpu, "unrtf --html", unrtfStart, 40);
    }

    // The token reader alone over the bytes in memory.
    double tokenTime = 1e9;
    std::size_t tokens = 0;
    // The best of many rounds: on a shared machine the others' work only ever adds time.
    for (int round = 0; round < 15; ++round) {
        const Stopwatch tokenStart;
        tokens = 0;
        for (const std::string& bytes : corpus.bytes) {
            TRTFParser reader(bytes);
            while (reader.NextToken() != TRTFParser::rtfEOF)
                ++tokens;
        }
        // Each round keeps the smaller of its wall and processor time, and the least over 15
        // rounds is kept; 1e9 ensures the first round replaces the start value.
        tokenTime = std::min(tokenTime, std::min(tokenStart.Wall(), tokenStart.Cpu()));
    }
    // Example: 50 MB in 0.1 s is 500 MB/s, which meets the 300 MB/s goal.
    const double megabytesPerSecond = static_cast<double>(corpus.totalBytes) / 1e6 / tokenTime;
    std::printf("  TRTFParser tokenising          %8.1f ms  %zu tokens, %.0f MB/s  (goal 300 MB/s: %s)\n",
                tokenTime * 1000, tokens, megabytesPerSecond, megabytesPerSecond >= 300 ? "met" : "MISSED");

    // Word counts over the same text, in memory against wc -w on a file of it.
    const fs::path textFile = scratch / "all.txt";
    // One file on disk, so CountFileWords and wc read the same bytes.
    WriteFileAtomically(textFile, allText);
    const Stopwatch countStart;
    // Read from the file, as wc does: the whole file goes through a small buffer, counted as it
    // comes.
    const std::size_t words = CountFileWords(textFile);
    const double countWall = countStart.Wall();
    const double countCpu = countStart.Cpu();
    const Stopwatch wcStart;
    Run({"wc", "-w", textFile.string()});
    std::printf("  CountWords over %.1f MB of text: %zu words (%.0f MB/s)\n", allText.size() / 1e6, words,
                allText.size() / 1e6 / countWall);
    Report("CountWords (file to count)", countWall, countCpu, "wc -w", wcStart, 2);
    // The file's count is checked against CountWords over the same text in memory; only a mismatch
    // prints.
    if (words != CountWords(allText))
        std::printf("  WRONG: the file's count differs from the count of the text in memory\n");
    std::printf("  (%zu bytes of HTML written)\n", htmlBytes);

    // Memory: the heap's peak while one document is read, against the document's size.
    const std::string* largest = &corpus.bytes.front();
    for (const std::string& bytes : corpus.bytes)
        if (bytes.size() > largest->size())
            largest = &bytes;
    // And one long scene of 100,000 words, written as this program writes scenes.
    const std::string book = WriteRtf(SceneWriter(20240602).Scene(100000));
    for (const std::string* document : {largest, static_cast<const std::string*>(&book)}) {
        const std::size_t before = heapNow.load();
        // Resetting the peak to the live total makes peak minus before the most heap the read and
        // the plain text held at once; the inner block frees them before the next document's
        // baseline is taken.
        heapPeak.store(before);
        {
            const RichDocument parsed = ReadRtf(*document);
            const std::string text = parsed.PlainText();
        }
        const std::size_t peak = heapPeak.load() - before;
        std::printf("  memory reading a %8.1f KB document: peak %8.1f KB (%.1fx its size)\n", document->size() / 1e3,
                    peak / 1e3, static_cast<double>(peak) / document->size());
    }
}

Corpus Load(std::string name, std::vector<fs::path> files)
{
    Corpus corpus{std::move(name), std::move(files), {}, 0};
    for (const fs::path& file : corpus.files) {
        // Each file is read into memory once and its size added to the total.
        corpus.bytes.push_back(*ReadWholeFile(file));
        corpus.totalBytes += corpus.bytes.back().size();
    }
    return corpus;
}

}  // namespace

int main(int argc, char** argv)
{
    // Without an argument a fixed folder in the temporary directory is used, so the next run finds
    // the corpora kept there.
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "penmoor-rtf-corpus";
    std::printf("Corpus folder: %s\n", folder.c_str());
    // The load average is printed to judge how busy the machine was; where /proc/loadavg cannot be
    // opened it is left out.
    if (FILE* load = std::fopen("/proc/loadavg", "r")) {
        char text[64] = {};
        if (std::fgets(text, sizeof text, load))
            std::printf("Load average at start: %s", text);
        std::fclose(load);
    }
    const std::vector<fs::path> ours = MakeOurCorpus(folder / "penmoor", 1000);
    Corpus penmoorCorpus = Load("Scenes written by Penmoor", ours);
    Measure(penmoorCorpus, folder / "scratch");

    if (OnPath("soffice")) {
        const std::vector<fs::path> converted = MakeLibreOfficeCorpus(ours, folder / "libreoffice");
        // An empty result means soffice converted nothing, and that corpus is not measured.
        if (!converted.empty()) {
            Corpus libreOffice = Load("The same scenes written by LibreOffice", converted);
            Measure(libreOffice, folder / "scratch");
        }
    } else {
        std::printf("\n(LibreOffice is not installed: the run over its RTF is skipped.)\n");
    }
    // Only the scratch folder goes; both corpora stay for the next run.
    fs::remove_all(folder / "scratch");
    return 0;
}
