/*
 * Tests the built-in EPUB writer by publishing small projects and reading the result back with
 * libzip. ReadZip unpacks an archive held in memory into each entry's name, compression method,
 * local extra-field count and content, and Files turns that list into a name-to-content map. The
 * TrickyBook fixture builds a book full of awkward input, writes a cover beside it and publishes
 * with a fixed modification time and language. Each test then looks at one aspect of the same
 * archive. Other tests cover the identifier and timestamp helpers, scenes in foreign code pages
 * and the sample project, using epubcheck when it is installed.
 */
#include "core/publish/EpubWriter.h"
#include "core/project/ProjectState.h"
#include "core/publish/BookPublishing.h"
#include "publish/PublishTestSupport.h"
#include "support/OutsidePrograms.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <map>

namespace penmoor {
namespace {

using test::ReadFile;

// One archive entry as read back; method and localExtraFields let tests check how the entry was
// stored, not only what it holds.
struct ZipEntry {
    std::string name;
    zip_uint16_t method = 0;
    zip_int16_t localExtraFields = 0;
    std::string bytes;
};

// The buffer source is created with freep 0, so libzip never frees the string's memory; bytes must
// outlive the archive, which is closed before returning. ZIP_CHECKCONS makes opening fail on
// inconsistent headers. If opening fails, no archive has taken the source, so it is freed here,
// the test is marked failed and an empty list is returned.
std::vector<ZipEntry> ReadZip(const std::string& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_source_free(source);
        ADD_FAILURE() << "not a zip archive: " << zip_error_strerror(&error);
        return {};
    }
    std::vector<ZipEntry> entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_index(archive, index, 0, &stat);
        // comp_method comes from the stat, and extra fields are counted with ZIP_FL_LOCAL, that is
        // in the local header, which decides where the entry's data starts.
        ZipEntry entry{stat.name, stat.comp_method, zip_file_extra_fields_count(archive, index, ZIP_FL_LOCAL), {}};
        entry.bytes.resize(stat.size);
        zip_file_t* file = zip_fopen_index(archive, index, 0);
        zip_fread(file, entry.bytes.data(), stat.size);
        zip_fclose(file);
        entries.push_back(std::move(entry));
    }
    zip_close(archive);
    return entries;
}

// If two entries share a name, the later one overwrites the earlier in the map.
std::map<std::string, std::string> Files(const std::vector<ZipEntry>& entries)
{
    std::map<std::string, std::string> files;
    for (const ZipEntry& entry : entries)
        files[entry.name] = entry.bytes;
    return files;
}

// A book with what the XHTML rewriting has to deal with: overlapping formatting, a list, a picture,
// markup characters, text outside ASCII, a Part without Chapters, a Chapter without Scenes, empty
// names and a cover.
class TrickyBook : public ::testing::Test {
  protected:
    TrickyBook()
    {
        project.header.Title = "Storm & Stone \xE2\x80\x93 \xE2\x80\x9CTales\xE2\x80\x9D";
        project.header.Author = "Zo\xC3\xAB <Ann>";
        project.header.Description = {"A book.", "Second line."};
        project.header.Website = "example.org";
        const auto part = project.AddPart("Part One & Only", 4);
        const auto chapter = project.AddChapter(part, "Chapter <1>", 5);
        project.AddScene(chapter, "Mixed", 6);
        project.WriteSceneDocument(
            6, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n{\\colortbl ;}\\viewkind4\\uc1\r\n"
               "\\pard\\plain Plain \\b bold \\i both\\b0  italic\\i0  done\\tab tab.\\par\r\n"
               "\\pard\\qc Centred \\ul under\\par\r\n"
               "\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\ulnone Listed item\\par\r\n"
               "\\pard\\par\r\n"
               "\\pard Picture {\\pict\\pngblip\\picw1\\pich1\\picwgoal300\\pichgoal150 "
               "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478da63f8cfc0"
               "f01f00050001ff2dbbd3c70000000049454e44ae426082}\\par\r\n"
               "\\pard Tom & Jerry <tag> caf\\'e9 \\u8364? end\\par\r\n}\r\n\r\n");
        // Scene 7 has no document, so the writer must skip it.
        project.AddScene(chapter, "Missing", 7);
        project.AddScene(chapter, "Second", 8, "After the rule.");
        // A nameless Chapter without Scenes and a nameless Part without Chapters; the table of
        // contents has to name them by position.
        project.AddChapter(part, "", 9);
        project.AddPart("", 10);
        WriteCover();
    }

    // Turns kPng into bytes, two hex digits at a time; the i + 1 < size bound stops before a lone
    // last digit. The file goes into the project folder, and Cover names it relative to that
    // folder.
    void WriteCover()
    {
        std::string png;
        for (std::size_t i = 0; i + 1 < kPng.size(); i += 2)
            png += static_cast<char>(std::stoi(std::string(kPng.substr(i, 2)), nullptr, 16));
        test::WriteFile(project.Folder() / "cover.png", png);
        project.header.Cover = "cover.png";
    }

    BookOutcome Publish()
    {
        BookOptions options;
        options.ebook = EbookMode::Builtin;
        // A fixed modification time keeps dcterms:modified, and with it the archive bytes, the
        // same from run to run.
        options.modified = 1700000000;
        options.language = "en-GB";
        return PublishBook(project.Source(), options);
    }

    static constexpr std::string_view kPng =
        "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478da63f8cfc0f01f0005"
        "0001ff2dbbd3c70000000049454e44ae426082";
    test::PublishProject project;
};

TEST_F(TrickyBook, ContainerRules)
{
    const BookOutcome outcome = Publish();
    EXPECT_EQ(outcome.route, EbookRoute::Builtin);
    // The EPUB is named after the title unchanged, including the & and the non-ASCII characters.
    EXPECT_EQ(outcome.epub, project.ExportFolder() / "Storm & Stone \xE2\x80\x93 \xE2\x80\x9CTales\xE2\x80\x9D.epub");
    const std::string bytes = ReadFile(outcome.epub);
    // The first local header names "mimetype", stored, so that the type can be read at a fixed place.
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    // After the 30-byte header and the 8-byte name, the content starts at offset 38 only if the
    // header has no extra field, which is why localExtraFields must be 0 below.
    EXPECT_EQ(bytes.substr(38, 20), "application/epub+zip");
    const std::vector<ZipEntry> entries = ReadZip(bytes);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].name, "mimetype");
    // ZIP_CM_STORE means uncompressed, so the type text can be read as-is at that offset.
    EXPECT_EQ(entries[0].method, ZIP_CM_STORE);
    EXPECT_EQ(entries[0].localExtraFields, 0);
    EXPECT_EQ(entries[0].bytes, "application/epub+zip");
    const auto files = Files(entries);
    for (const char* name : {"META-INF/container.xml", "OEBPS/content.opf", "OEBPS/nav.xhtml", "OEBPS/toc.ncx",
                             "OEBPS/style.css", "OEBPS/cover.xhtml", "OEBPS/images/cover.png", "OEBPS/titlepage.xhtml",
                             "OEBPS/part1.xhtml", "OEBPS/part2.xhtml", "OEBPS/images/img0.png"})
        EXPECT_TRUE(files.contains(name)) << name;
    // The streamed message is only built when the check fails, that is when notes has an entry, so
    // front() is never called on an empty list.
    EXPECT_TRUE(outcome.notes.empty()) << outcome.notes.front();
}

TEST_F(TrickyBook, MetadataAndTableOfContents)
{
    const auto files = Files(ReadZip(ReadFile(Publish().epub)));
    const std::string& opf = files.at("OEBPS/content.opf");
    // Text values in the package document are XML-escaped, and the non-ASCII characters are kept
    // as UTF-8.
    EXPECT_NE(opf.find("<dc:title>Storm &amp; Stone \xE2\x80\x93 \xE2\x80\x9CTales\xE2\x80\x9D</dc:title>"),
              std::string::npos)
        << opf;
    EXPECT_NE(opf.find("<dc:creator>Zo\xC3\xAB &lt;Ann&gt;</dc:creator>"), std::string::npos);
    EXPECT_NE(opf.find("<dc:language>en-GB</dc:language>"), std::string::npos);
    // The description's lines are joined with a line feed.
    EXPECT_NE(opf.find("<dc:description>A book.\nSecond line.</dc:description>"), std::string::npos);
    EXPECT_NE(opf.find("<dc:publisher>example.org</dc:publisher>"), std::string::npos);
    EXPECT_NE(opf.find("<meta property=\"dcterms:modified\">2023-11-14T22:13:20Z</meta>"), std::string::npos);
    EXPECT_NE(opf.find("properties=\"cover-image\""), std::string::npos);
    const std::string& nav = files.at("OEBPS/nav.xhtml");
    // Chapter anchors are "c" followed by the outline id, so chapter 5 is #c5 in part1.xhtml.
    EXPECT_NE(nav.find("<a href=\"part1.xhtml#c5\">Chapter &lt;1&gt;</a>"), std::string::npos) << nav;
    // Nameless chapter 9, the second chapter of its Part, is called Chapter 2.
    EXPECT_NE(nav.find("<a href=\"part1.xhtml#c9\">Chapter 2</a>"), std::string::npos);  // no name
    // The nameless, empty Part 10 gets its own file, linked without an anchor.
    EXPECT_NE(nav.find("<a href=\"part2.xhtml\">Part 2</a>"), std::string::npos);
    EXPECT_NE(files.at("OEBPS/toc.ncx").find("<content src=\"part1.xhtml#c5\"/>"), std::string::npos);
    const std::string& part = files.at("OEBPS/part1.xhtml");
    // The RTF turns bold off while italic is still on. The writer closes and reopens tags so they
    // nest: "both" sits in i inside b, and " italic" gets a fresh i after b closes.
    EXPECT_NE(part.find("<b>bold <i>both</i></b><i> italic</i> done"), std::string::npos) << part;
    EXPECT_NE(part.find("Tom &amp; Jerry &lt;tag&gt; caf\xC3\xA9 \xE2\x82\xAC end"), std::string::npos);
    // picwgoal and pichgoal are in twips, 15 to a pixel at 96 dpi: 300 / 15 = 20 px and 150 / 15 =
    // 10 px.
    EXPECT_NE(part.find("<img src=\"images/img0.png\" alt=\"\" style=\"width:20px; height:10px\"/>"),
              std::string::npos);
}

// Two publishes of the same project must give identical bytes; this relies on Publish always
// passing the same options.modified.
TEST_F(TrickyBook, SameBookSameBytes)
{
    const std::string first = ReadFile(Publish().epub);
    const std::string second = ReadFile(Publish().epub);
    EXPECT_EQ(first, second);
}

// A cover file that does not exist becomes a single note naming it, and the book is written
// without the cover page.
TEST_F(TrickyBook, MissingCoverIsLeftOutWithANote)
{
    project.header.Cover = "nowhere.jpg";
    const BookOutcome outcome = Publish();
    ASSERT_EQ(outcome.notes.size(), 1u);
    EXPECT_NE(outcome.notes[0].find("nowhere.jpg"), std::string::npos);
    EXPECT_FALSE(Files(ReadZip(ReadFile(outcome.epub))).contains("OEBPS/cover.xhtml"));
}

// The identifier depends only on its input text: equal text gives the same id, different text a
// different one. The 45 characters are "urn:uuid:" (9) plus a 36-character UUID. Index 9 + 14 is
// the UUID's version digit in the 8-4-4-4-12 layout, and it must be 8.
TEST(EpubIdentifier, StableAndWellFormed)
{
    const std::string id = StableBookIdentifier("Title\nAuthor\nBook");
    EXPECT_EQ(id, StableBookIdentifier("Title\nAuthor\nBook"));
    EXPECT_NE(id, StableBookIdentifier("Title\nAuthor\nOther"));
    ASSERT_EQ(id.size(), 45u);
    EXPECT_TRUE(id.starts_with("urn:uuid:"));
    EXPECT_EQ(id[9 + 14], '8');
    EXPECT_EQ(EpubTimestamp(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(EpubTimestamp(1700000000), "2023-11-14T22:13:20Z");
    // -1 gives the last second before the epoch, so negative times round down to the earlier day
    // rather than toward zero.
    EXPECT_EQ(EpubTimestamp(-1), "1969-12-31T23:59:59Z");
}

TEST_F(TrickyBook, EpubcheckAcceptsIt)
{
    const auto report = test::Epubcheck(Publish().epub);
    if (!report)
        GTEST_SKIP() << "epubcheck is not installed";
    // kEpubcheckClean is the text a report without problems contains.
    EXPECT_NE(report->find(test::kEpubcheckClean), std::string::npos) << *report;
}

// Scenes as WordPad saves them on a Russian and a Japanese Windows: every byte through the
// fonts' code pages, in the page and in the e-book alike.
TEST(ForeignWordPadBook, PageAndEbookShowTheRightCharacters)
{
    test::PublishProject project;
    project.header.Title = "T";
    const auto part = project.AddPart("P", 4);
    const auto chapter = project.AddChapter(part, "C", 5);
    project.AddScene(chapter, "Russian", 6);
    // \ansicpg1251 and \fcharset204 put the \' bytes in code page 1251; each must be mapped to its
    // UTF-8 character.
    project.WriteSceneDocument(6,
                               "{\\rtf1\\ansi\\ansicpg1251\\deff0\\nouicompat\\deflang1049{\\fonttbl{\\f0\\fnil"
                               "\\fcharset204 Calibri;}}\r\n{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
                               "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, "
                               "\\'ec\\'e8\\'f0!\\par\r\n}\r\n");
    project.AddScene(chapter, "Japanese", 7);
    // Here the code page is 932, where two \' bytes can form one character, so they must be
    // decoded in pairs, in the font name as well as the text.
    project.WriteSceneDocument(7,
                               "{\\rtf1\\ansi\\ansicpg932\\deff0\\nouicompat\\deflang1033\\deflangfe1041"
                               "{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}}\r\n"
                               "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n\\pard\\sa200\\sl276\\slmult1"
                               "\\f0\\fs22\\lang1041 \\'93\\'fa\\'96\\'7b\\'8c\\'ea\\'82\\'cc\\'95\\'b6\\'8f\\'cd"
                               "\\'81\\'42\\par\r\n}\r\n");
    BookOptions options;
    options.ebook = EbookMode::Builtin;
    const BookOutcome outcome = PublishBook(project.Source(), options);
    // The expected UTF-8 forms of the two scene texts.
    const std::string russian = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80!";
    const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0\xE3\x80\x82";
    // The page writes characters outside ASCII as references.
    const std::string page = ReadFile(outcome.page);
    // In the HTML page the same characters appear as decimal numeric references, each one a whole
    // code point rather than a byte.
    EXPECT_NE(page.find(">&#1055;&#1088;&#1080;&#1074;&#1077;&#1090;, &#1084;&#1080;&#1088;!</P>"), std::string::npos)
        << page;
    EXPECT_NE(page.find(">&#26085;&#26412;&#35486;&#12398;&#25991;&#31456;&#12290;</P>"), std::string::npos) << page;
    const auto files = Files(ReadZip(ReadFile(outcome.epub)));
    ASSERT_TRUE(files.contains("OEBPS/part1.xhtml"));
    const std::string& chapterPage = files.at("OEBPS/part1.xhtml");
    // Inside the EPUB the chapter file holds the characters as raw UTF-8.
    EXPECT_NE(chapterPage.find(russian), std::string::npos) << chapterPage;
    EXPECT_NE(chapterPage.find(japanese), std::string::npos) << chapterPage;
    if (const auto report = test::Epubcheck(outcome.epub)) {
        EXPECT_NE(report->find(test::kEpubcheckClean), std::string::npos) << *report;
    }
}

TEST(SampleBook, EpubcheckAcceptsIt)
{
    test::TempFolder folder;
    std::filesystem::copy(PENMOOR_SAMPLES, folder.Path(), std::filesystem::copy_options::recursive);
    ProjectState state;
    const auto file = folder / "GullPoint.penmoorProj";
    ASSERT_EQ(state.LoadProject(file, "", LockPolicy::ReadOnly).status, LoadStatus::Opened);
    BookOptions options;
    options.ebook = EbookMode::Builtin;
    const BookOutcome outcome =
        PublishBook(PublishSource{file, state.Header, state.Outline, {}, true, state.ProjectWordTotal()}, options);
    // The archive must exist even when epubcheck is missing and the rest of the test is skipped.
    ASSERT_TRUE(std::filesystem::exists(outcome.epub));
    const auto report = test::Epubcheck(outcome.epub);
    if (!report)
        GTEST_SKIP() << "epubcheck is not installed";
    EXPECT_NE(report->find(test::kEpubcheckClean), std::string::npos) << *report;
}

}  // namespace
}  // namespace penmoor
