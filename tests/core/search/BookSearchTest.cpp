/*
 * Tests book-wide search and replace over scene documents stored as RTF files in a temporary
 * folder. BookTexts keeps each scene's plain text. A Refresh reads the scenes the outline lists
 * and returns those it could not read. An editor's text set for a scene stands in for its file
 * until that document is reported written, and CheckDocuments makes later refreshes look at
 * changed files. SearchBook walks the kept texts in outline order. ReplaceInBook edits the files
 * for chosen hits and returns word counts and an undo record, which UndoReplaceInBook uses to
 * restore the earlier bytes.
 */
#include "core/search/BookSearch.h"
#include "core/editor/SceneDocument.h"
#include "core/outline/NodeSections.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/search/BookReplace.h"
#include "core/storage/FileIo.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace penmoor {
namespace {

using test::TempFolder;

// Part > Chapter > scenes 6, 7, 8 (8 has no document yet).
struct Book {
    // Members are initialised in declaration order, and scenes is built from folder's path, so
    // folder must come first.
    TempFolder folder;
    OutlineTree outline;
    std::filesystem::path scenes = folder.Path() / "Scenes";
    OutlineTree::Handle chapter = OutlineTree::kNone;

    // Builds part 4, chapter 5 and scenes 6, 7 and 8 under the chapter. The last Add argument is
    // the id that scene files and hits use. Only scenes 6 and 7 get documents.
    Book()
    {
        std::filesystem::create_directories(scenes);
        const auto part = outline.Add(OutlineTree::kNone, "Part", 0, 4);
        chapter = outline.Add(part, "Chapter", 1, 5);
        for (const int id : {6, 7, 8})
            outline.Add(chapter, "Scene", 3, id);
        // FromPlainText splits at the LF, so the second Maren sits in paragraph 1 of scene 6.
        Write(6, "Maren lit the lamp.\nThe lamp went out; Maren waited.");
        Write(7, "Tobias saw maren at the harbour.");
    }
    void Write(int id, std::string_view text)
    {
        WriteFileAtomically(File(id), WriteRtf(RichDocument::FromPlainText(text)));
    }
    // Maps a scene id to its document path under Scenes.
    std::filesystem::path File(int id) const { return SceneDocumentName(scenes, id); }
    std::string Text(int id) const { return LoadSceneDocument(File(id))->document.PlainText(); }
};

TEST(BookSearch, FindsEveryHitInOutlineOrderWithItsContext)
{
    Book book;
    BookTexts texts;
    EXPECT_TRUE(texts.Refresh(book.outline, book.scenes).empty());
    // Three hits: two in scene 6 and the lowercase maren in scene 7. The default options therefore
    // match regardless of case.
    const BookSearchResult result = SearchBook(texts, book.outline, TextPattern("maren", {}));
    ASSERT_EQ(result.hits.size(), 3u);
    EXPECT_EQ(result.hits[0].sceneId, 6);
    EXPECT_EQ(result.hits[1].paragraph, 1u);
    const HitContext context = ContextOf(texts, result.hits[1]);
    EXPECT_EQ(context.before, "The lamp went out; ");
    EXPECT_EQ(context.matched, "Maren");
    EXPECT_EQ(context.after, " waited.");
    EXPECT_EQ(result.hits[2].sceneId, 7);
    // Passing 2 while three hits exist stops early and sets truncated.
    EXPECT_EQ(SearchBook(texts, book.outline, TextPattern("maren", {}), 2).truncated, true);
    // A match never runs from one paragraph into the next.
    EXPECT_TRUE(SearchBook(texts, book.outline, TextPattern("lamp\\.\\nThe", {.regex = true})).hits.empty());

    // The scene being edited is searched as the editor holds it; a document written since is read again.
    texts.SetSceneText(7, RichDocument::FromPlainText("Nobody here."));
    // Scene 7's held text has no match, leaving the two hits in scene 6.
    EXPECT_EQ(SearchBook(texts, book.outline, TextPattern("maren", {})).hits.size(), 2u);
    book.Write(8, "Maren again.");
    // Scene 8 had no file at the first Refresh. After it is reported written and refreshed, its
    // hit comes last, following outline order.
    texts.DocumentWritten(8);
    texts.Refresh(book.outline, book.scenes);
    EXPECT_EQ(SearchBook(texts, book.outline, TextPattern("maren", {})).hits.back().sceneId, 8);
}

TEST(BookSearch, KeptTextsFollowWhatIsWrittenAndLookAtTheDiskWhenTheyMayBeOutOfDate)
{
    Book book;
    BookTexts texts;
    const auto hits = [&](std::string_view pattern) {
        EXPECT_TRUE(texts.Refresh(book.outline, book.scenes).empty());
        return SearchBook(texts, book.outline, TextPattern(pattern, {})).hits.size();
    };
    ASSERT_EQ(hits("maren"), 3u);

    // Another program rewrites scene 7: seen once the documents may have changed outside.
    book.Write(7, "Tobias alone.");
    // The file changed, but Refresh alone keeps the earlier text for scene 7.
    EXPECT_EQ(hits("tobias alone"), 0u);
    texts.CheckDocuments();
    EXPECT_EQ(hits("tobias alone"), 1u);

    // The editor's text stands for scene 6 until its document is written.
    texts.SetSceneText(6, RichDocument::FromPlainText("Nobody here."));
    EXPECT_EQ(hits("maren"), 0u);
    // Scene 6's file was never rewritten, so once the editor's text is dropped, its two original
    // Marens are found again.
    texts.DocumentWritten(6);
    EXPECT_EQ(hits("maren"), 2u);

    // A changed outline: a new scene is read, and a document changed meanwhile too.
    book.Write(7, "Maren is back.");
    book.Write(9, "Maren in a new scene.");
    book.outline.Add(book.chapter, "Scene", 3, 9);
    // 4 is two hits in scene 6, one in the rewritten scene 7 and one in the new scene 9. With a
    // changed outline, Refresh also picks up scene 7's new text without CheckDocuments.
    EXPECT_EQ(hits("maren"), 4u);
}

TEST(BookSearch, AnUnreadableSceneIsToldAtEveryRefreshUntilItCanBeRead)
{
    Book book;
    std::filesystem::remove(book.File(7));
    // A folder at the document's path makes reading fail. The failure is returned by every
    // Refresh, and the other scenes are still searched.
    std::filesystem::create_directory(book.File(7));  // a folder where the document should be
    BookTexts texts;
    for (int refresh = 0; refresh < 2; ++refresh) {
        const auto unreadable = texts.Refresh(book.outline, book.scenes);
        ASSERT_EQ(unreadable.size(), 1u);
        EXPECT_EQ(unreadable[0].sceneId, 7);
    }
    EXPECT_EQ(SearchBook(texts, book.outline, TextPattern("maren", {})).hits.size(), 2u);  // the others are read
    std::filesystem::remove(book.File(7));
    book.Write(7, "Maren at last.");
    EXPECT_TRUE(texts.Refresh(book.outline, book.scenes).empty());
    EXPECT_EQ(SearchBook(texts, book.outline, TextPattern("maren", {})).hits.size(), 3u);
}

TEST(BookReplace, ReplacesTheChosenHitsAndUndoesToTheSameBytes)
{
    Book book;
    const std::string before6 = *ReadWholeFile(book.File(6));
    const std::string before7 = *ReadWholeFile(book.File(7));
    BookTexts texts;
    texts.Refresh(book.outline, book.scenes);
    const TextPattern pattern("Maren", {.wholeWords = true});
    std::vector<BookHit> hits = SearchBook(texts, book.outline, pattern).hits;
    hits.erase(hits.begin() + 1);  // the author unticks the second one

    // Two hits remain: the first Maren in scene 6 and the lowercase maren in scene 7, which is
    // matched regardless of case. The unticked hit in scene 6's second paragraph is left alone.
    const BookReplaceOutcome outcome = ReplaceInBook(book.scenes, pattern, "Elin", hits);
    EXPECT_TRUE(outcome.failure.empty());
    EXPECT_EQ(outcome.replaced, 2u);
    EXPECT_EQ(book.Text(6), "Elin lit the lamp.\r\nThe lamp went out; Maren waited.");
    EXPECT_EQ(book.Text(7), "Tobias saw Elin at the harbour.");
    ASSERT_EQ(outcome.wordCounts.size(), 2u);
    // One entry per changed scene. The second entry counts the six words of "Tobias saw Elin at
    // the harbour."
    EXPECT_EQ(outcome.wordCounts[1].words, 6);

    // Undo restores the files byte for byte, not only their text.
    EXPECT_TRUE(UndoReplaceInBook(outcome.undo).empty());
    EXPECT_EQ(*ReadWholeFile(book.File(6)), before6);
    EXPECT_EQ(*ReadWholeFile(book.File(7)), before7);
}

TEST(BookReplace, ADocumentThatCannotBeChangedStopsTheReplaceAndPutsBackWhatWasWritten)
{
    Book book;
    const std::string before6 = *ReadWholeFile(book.File(6));
    BookTexts texts;
    texts.Refresh(book.outline, book.scenes);
    const TextPattern pattern("maren", {});
    const std::vector<BookHit> hits = SearchBook(texts, book.outline, pattern).hits;
    // Scene 7 became damaged after the search.
    test::WriteFile(book.File(7), "{\\rtf1 Tobias saw maren {\\b at the");
    // The hits still point into scene 7, whose file is now cut off. The replace stops there,
    // reports scene 7, and puts scene 6 back to its earlier bytes. Nothing counts as replaced and
    // no undo is left.
    const BookReplaceOutcome outcome = ReplaceInBook(book.scenes, pattern, "Elin", hits);
    EXPECT_EQ(outcome.failedSceneId, 7);
    EXPECT_FALSE(outcome.failure.empty());
    EXPECT_EQ(outcome.replaced, 0u);
    EXPECT_TRUE(outcome.undo.Empty());
    EXPECT_EQ(*ReadWholeFile(book.File(6)), before6);
}

}  // namespace
}  // namespace penmoor
