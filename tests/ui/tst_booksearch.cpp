// The book search panel on the sample: hits grouped by Part, Chapter and Scene, the scene being
// edited searched as the editor holds it, a click showing the hit, notes and bible fields searched
// by choice, and replacing across the book with ticked hits, stored word counts and an undo that
// gives every document its bytes back.
#include "core/editor/SceneDocument.h"
#include "core/outline/NodeSections.h"
#include "core/publish/BookExport.h"
#include "core/storage/TBigIniFile.h"
#include "support/SampleWindow.h"
#include "support/UiTest.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/outline/OutlinePane.h"
#include "ui/search/BookSearchPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

using namespace penmoor;
using penmoor::test::Child;
using penmoor::test::ReadBytes;
using penmoor::ui::BookSearchPanel;

namespace {

// Every scene document's bytes, by file name.
std::map<std::filesystem::path, std::string> SceneBytes(const std::filesystem::path& project)
{
    std::map<std::filesystem::path, std::string> bytes;
    // Only the top level of the Scenes folder beside the project file is read, and only entries
    // ending in ".rtf". The key is the bare file name, so two snapshots taken at different times
    // compare equal when every document holds the same bytes.
    for (const auto& entry : std::filesystem::directory_iterator(project.parent_path() / "Scenes"))
        if (entry.path().extension() == ".rtf")
            bytes[entry.path().filename()] = ReadBytes(entry.path());
    return bytes;
}

// Every file of the project's folder with its bytes and time, to see that nothing was written.
std::map<std::filesystem::path, std::pair<std::string, std::filesystem::file_time_type>>
FolderState(const std::filesystem::path& project)
{
    // Each entry holds both the contents and the last write time, so a file rewritten with
    // identical bytes still shows up as a difference.
    std::map<std::filesystem::path, std::pair<std::string, std::filesystem::file_time_type>> state;
    // Walks the whole project folder, subfolders included; directories and other entries that are
    // not regular files are left out.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(project.parent_path()))
        if (entry.is_regular_file())
            state[entry.path()] = {ReadBytes(entry.path()), entry.last_write_time()};
    return state;
}

// Reduces hits to the set of scene ids they fall in. Several hits in one scene count once, and the
// order of the hits does not matter to the comparisons.
std::set<std::int32_t> ScenesOf(const std::vector<BookHit>& hits)
{
    std::set<std::int32_t> scenes;
    for (const BookHit& hit : hits)
        scenes.insert(hit.sceneId);
    return scenes;
}

// Reads the word count kept in the scene's "Details" section of the project file, giving -1 when
// the key is absent.
std::int32_t StoredWordCount(const std::filesystem::path& project, std::int32_t sceneId)
{
    // The file is opened afresh on each call, so the count is what is on disk rather than what the
    // window holds.
    const TBigIniFile file(project);
    return file.ReadInteger(NodeSectionName(NodeKind::Scene, sceneId, "Details"), "WordCount", -1);
}

}  // namespace

// A new SampleWindow is made before each test slot and destroyed after it. Each slot drives the
// window and its search panel and then checks the panel's hit lists, its tree rows and the files
// on disk.
class TestBookSearch : public QObject {
    Q_OBJECT
  private:
    // Owns the window under test; cleanup resets it.
    std::unique_ptr<penmoor::test::SampleWindow> sample;
    // Not owned: init looks it up among the window's children, and it is valid only while sample
    // lives.
    BookSearchPanel* panel = nullptr;

    // Reaches the scene through the outline pane, as a user would, so the editor loads and shows
    // that scene.
    void ShowScene(int id) { sample->Window().findChild<penmoor::ui::OutlinePane*>()->JumpToNode(id); }
    std::filesystem::path Document(int id) const
    {
        // The scene's document path in the Scenes folder, as SceneDocumentName forms it.
        return SceneDocumentName(sample->ProjectFile().parent_path() / "Scenes", id);
    }

  private Q_SLOTS:
    void init()
    {
        sample = std::make_unique<penmoor::test::SampleWindow>();
        sample->Window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&sample->Window()));
        // The panel is looked up only after its menu action has run. Its dock must be visible to
        // the window so that clicks on the result rows land.
        sample->Window().Action(QStringLiteral("mnuFindInBook"))->trigger();
        panel = sample->Window().findChild<BookSearchPanel*>();
        QVERIFY(panel);
        QVERIFY(Child<QDockWidget>(sample->Window(), "dckBookSearch")->isVisibleTo(&sample->Window()));
    }
    void cleanup() { sample.reset(); }

    void hitsAreGroupedByPartChapterAndScene()
    {
        // Match case is on, so only the capitalised name counts.
        panel->SetSearch(QStringLiteral("Maren"), {.matchCase = true});
        // Every scene whose document mentions the name, and no other.
        std::set<std::int32_t> mentioning;
        // Builds the expected set from the stored documents alone, apart from the panel. Entries
        // whose names yield no scene id are skipped.
        for (const auto& entry : std::filesystem::directory_iterator(sample->ProjectFile().parent_path() / "Scenes"))
            if (const auto id = SceneIdOfDocumentName(entry.path().filename().string()))
                if (LoadSceneDocument(entry.path())->document.PlainText().find("Maren") != std::string::npos)
                    mentioning.insert(*id);
        QCOMPARE(ScenesOf(panel->Hits()), mentioning);
        // The fixed set ties the test to the sample's contents, so a change to the sample fails
        // here even when the panel and the disk agree.
        QCOMPARE(ScenesOf(panel->Hits()), (std::set<std::int32_t>{6, 10, 16}));
        // The first hit row must have exactly three levels above it: scene title, then chapter,
        // then Part.
        const QTreeWidgetItem* hit = panel->ItemOfHit(0);
        // Within the row's snippet, the matched text is set in square brackets.
        QVERIFY(hit->text(0).contains(QStringLiteral("[Maren]")));
        QCOMPARE(hit->parent()->text(0), QStringLiteral("Nine Minutes of Dark"));
        QCOMPARE(hit->parent()->parent()->text(0), QStringLiteral("The Night the Light Went Out"));
        QCOMPARE(hit->parent()->parent()->parent()->text(0), QStringLiteral("Part One: The Dark Light"));
        // Only Parts sit at the top level of the tree.
        QCOMPARE(panel->Results()->topLevelItemCount(), 2);  // both Parts
    }

    void typingSearchesAfterAPauseAndTheEditedSceneAsTyped()
    {
        // Scene 7 is loaded into the editor so that the typing below goes into it.
        ShowScene(7);
        auto* edit = sample->Editor()->TextBox();
        edit->moveCursor(QTextCursor::End);
        // The word is only in the editor, not in the stored document, so a hit in scene 7 can come
        // only from the editor's text.
        edit->insertPlainText(QStringLiteral(" Zanzibar"));  // not stored yet
        // Typed in lower case against the capitalised word, with the panel's default options, so
        // those defaults must ignore case.
        QTest::keyClicks(Child<QLineEdit>(*panel, "edtBookFind"), QStringLiteral("zanzibar"));
        // Checked straight after the keys: the search has not run yet.
        QVERIFY(panel->Hits().empty());  // the search waits for the pause
        // QTRY_COMPARE polls until the delayed search has run, or its default timeout has passed.
        QTRY_COMPARE(ScenesOf(panel->Hits()), (std::set<std::int32_t>{7}));
    }

    void aClickShowsTheSceneWithTheHitSelected()
    {
        // Scene 6 is shown only for the search. Scene 7 and then the character organiser replace
        // it, so the click must change both the scene and the editing page.
        ShowScene(6);
        panel->SetSearch(QStringLiteral("harbour mouth"), {});
        // A single hit, so ItemOfHit(0) is that hit.
        QCOMPARE(panel->Hits().size(), 1u);
        ShowScene(7);
        sample->Window().Action(QStringLiteral("mnuCharacterOrganiser"))->trigger();
        QTreeWidgetItem* item = panel->ItemOfHit(0);
        // The item is scrolled into view first, because visualItemRect gives no point inside the
        // viewport for an item that is off screen.
        panel->Results()->scrollToItem(item);
        // The click goes to the viewport, the widget that receives the mouse events for a tree's
        // rows.
        QTest::mouseClick(panel->Results()->viewport(), Qt::LeftButton, {},
                          panel->Results()->visualItemRect(item).center());
        QCOMPARE(sample->Window().Project().CurrentNodeId, 6);
        QCOMPARE(penmoor::test::ShownPage(sample->Window(), "pcEditingTools"), QStringLiteral("tsEditor"));
        // The editor's cursor must select exactly the matched text.
        QCOMPARE(sample->Editor()->TextBox()->textCursor().selectedText(), QStringLiteral("harbour mouth"));
    }

    void replaceTickedStoresCountsAndUndoGivesTheBytesBack()
    {
        // The bytes of every scene document before any replace; the undo must give back exactly
        // these.
        const std::map<std::filesystem::path, std::string> before = SceneBytes(sample->ProjectFile());
        // The name is one word and the replacement is three, so each whole-word hit replaced in
        // scene 10 adds two. The check after the replace expects a rise of two, which is one hit.
        const std::int32_t wordsOf10 = StoredWordCount(sample->ProjectFile(), 10);
        ShowScene(6);
        // Whole words and match case are on; the third argument is the replacement text.
        panel->SetSearch(QStringLiteral("Maren"), {.matchCase = true, .wholeWords = true},
                         QStringLiteral("Marianne Le Roux"));
        // With a replacement set, the row shows the old and new text joined by an arrow inside the
        // brackets.
        QVERIFY(panel->ItemOfHit(0)->text(0).contains(QStringLiteral("[Maren \u2192 Marianne Le Roux]")));
        // The hit in scene 16 is ticked off.
        std::size_t keep = 0;
        // Finds the index of the first hit that lies in scene 16.
        while (panel->Hits()[keep].sceneId != 16)
            ++keep;
        // Unticking this row leaves its hit out of ReplaceTicked.
        panel->ItemOfHit(keep)->setCheckState(0, Qt::Unchecked);
        QAction* undo = sample->Window().Action(QStringLiteral("mnuUndoReplaceInBook"));
        // Undo stays off until a replace has written something.
        QVERIFY(!undo->isEnabled());

        // ReplaceTicked reports success here; its failing case is tested below.
        QVERIFY(panel->ReplaceTicked());
        const auto after = SceneBytes(sample->ProjectFile());
        // The keys are bare file names, as SceneBytes makes them.
        QVERIFY(after.at("RTF000006.rtf").find("Marianne Le Roux") != std::string::npos);
        QVERIFY(after.at("RTF000010.rtf").find("Marianne Le Roux") != std::string::npos);
        // The unticked scene keeps its bytes exactly.
        QCOMPARE(after.at("RTF000016.rtf"), before.at("RTF000016.rtf"));
        QCOMPARE(StoredWordCount(sample->ProjectFile(), 10), wordsOf10 + 2);
        // The scene shown was reloaded: storing its page later cannot write the old text back.
        QVERIFY(sample->Editor()->PlainText().contains(QStringLiteral("Marianne Le Roux")));
        QVERIFY(undo->isEnabled());
        // The panel searches again after replacing, so only the unticked hit remains.
        QCOMPARE(ScenesOf(panel->Hits()), (std::set<std::int32_t>{16}));  // searched again

        undo->trigger();
        // Every document, scene 16 included, is byte-for-byte as before.
        QCOMPARE(SceneBytes(sample->ProjectFile()), before);
        QCOMPARE(StoredWordCount(sample->ProjectFile(), 10), wordsOf10);
        // The editor again shows the old text, so the shown scene is reloaded after the undo as
        // well.
        QVERIFY(!sample->Editor()->PlainText().contains(QStringLiteral("Marianne")));
        QVERIFY(!undo->isEnabled());
        // Moving on stores the shown page: its document stays as it was.
        ShowScene(7);
        QCOMPARE(SceneBytes(sample->ProjectFile()), before);
    }

    void aSceneThatCannotBeWrittenStopsTheReplaceAndIsNamed()
    {
        const auto before = SceneBytes(sample->ProjectFile());
        ShowScene(7);
        // Without whole words this time; the hits fall in the same three scenes as in the first
        // test.
        panel->SetSearch(QStringLiteral("Maren"), {.matchCase = true}, QStringLiteral("Mara"));
        QCOMPARE(ScenesOf(panel->Hits()), (std::set<std::int32_t>{6, 10, 16}));
        // Scene 10's document turns into a folder after the search.
        std::filesystem::rename(Document(10), Document(10).string() + ".away");
        std::filesystem::create_directory(Document(10));
        // ReplaceTicked returns false when a scene cannot be written.
        QVERIFY(!panel->ReplaceTicked());
        const QStringList messages = sample->Prompts().Messages();
        QCOMPARE(messages.size(), 1);
        // The one message names the failing scene by its title in quotes.
        QVERIFY2(messages.front().contains(QStringLiteral("\"What the Log Says\"")), qPrintable(messages.front()));
        // The directory is removed before the file is moved back, since renaming a file onto a
        // directory fails.
        std::filesystem::remove(Document(10));
        std::filesystem::rename(Document(10).string() + ".away", Document(10));
        // Once the file is restored, no document differs, scenes 6 and 16 included, so the stopped
        // replace leaves nothing changed.
        QCOMPARE(SceneBytes(sample->ProjectFile()), before);
        // A replace that stopped leaves nothing to undo.
        QVERIFY(!sample->Window().Action(QStringLiteral("mnuUndoReplaceInBook"))->isEnabled());
    }

    void renameEverywhereChangesCastsViewpointsAndTheText()
    {
        auto& window = sample->Window();
        ShowScene(6);
        window.Action(QStringLiteral("mnuCharacterOrganiser"))->trigger();
        auto* lvChars = Child<QTreeWidget>(window, "lvChars");
        // Exactly one character row carries the old name.
        const QList<QTreeWidgetItem*> rows = lvChars->findItems(QStringLiteral("Maren"), Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        lvChars->setCurrentItem(rows.front());
        // The answers are queued in the order the rename asks for them: the new name first, then
        // whether to replace in the texts.
        sample->Prompts().inputAnswers.enqueue(QStringLiteral("Marianne"));
        sample->Prompts().questionAnswers.enqueue(true);  // replace in the texts too
        Child<QToolButton>(window, "btnRenameCharEverywhere")->click();

        // The page shown was filled again from the renamed lists.
        QCOMPARE(window.Project().Chars[0].ShortName, std::string("Marianne"));
        // After the rename, the panel holds a search for the old name with the new name as the
        // replacement, with hits in the same three scenes.
        QCOMPARE(ScenesOf(panel->Hits()), (std::set<std::int32_t>{6, 10, 16}));
        QVERIFY(panel->ItemOfHit(0)->text(0).contains(QStringLiteral("[Maren \u2192 Marianne]")));
        // The text replacement itself runs through the panel, with every hit ticked.
        QVERIFY(panel->ReplaceTicked());
        // The project file is then written and read back below.
        window.MenuItem12Click();  // save

        const TBigIniFile file(sample->ProjectFile());
        QCOMPARE(file.ReadString("Char0", "ShortName", ""), std::string("Marianne"));
        QCOMPARE(file.ReadString("Header", "DefaultVP", ""), std::string("Marianne"));
        // In each scene, the viewpoint, the cast list and the document must all have the new name
        // and none of them the old.
        for (const int scene : {6, 10, 16}) {
            QCOMPARE(file.ReadString(NodeSectionName(NodeKind::Scene, scene, "Details"), "Viewpoint", ""),
                     std::string("Marianne"));
            StringList cast;
            file.ReadNumberedList(NodeSectionName(NodeKind::Scene, scene, "CharsInScene"), cast, "");
            QVERIFY(std::find(cast.begin(), cast.end(), "Marianne") != cast.end());
            QVERIFY(std::find(cast.begin(), cast.end(), "Maren") == cast.end());
            // The raw document bytes are read, so the old name must be gone from the markup as
            // well as from the text.
            const std::string text = ReadBytes(Document(scene));
            QVERIFY(text.find("Marianne") != std::string::npos);
            QVERIFY(text.find("Maren") == std::string::npos);
        }
        // The book export shows the new name only.
        const PublishSource source{sample->ProjectFile(), window.Project().Header, window.Project().Outline, {}};
        BookCollectOptions options;
        options.pictureFolder = source.ExportFolder();
        const std::string page = BookPageText(CollectBook(source, options));
        QVERIFY(page.find("Marianne") != std::string::npos);
        QVERIFY(page.find("Maren") == std::string::npos);
    }

    void notesAndBibleFieldsAreSearchedByChoiceAndAClickShowsTheHit()
    {
        auto& window = sample->Window();
        ShowScene(6);
        // A snapshot of every file's bytes and time; searching must write nothing.
        const auto before = FolderState(sample->ProjectFile());
        // Whole words are on and case is ignored, so "Keeper" in a field also matches.
        panel->SetSearch(QStringLiteral("keeper"), {.wholeWords = true});
        QVERIFY(panel->MemoHits().empty());  // scenes only, unless the author asks
        // The number of top-level groups from scenes alone, kept to compare after the box is
        // ticked.
        const int sceneGroups = panel->Results()->topLevelItemCount();
        // Ticking the box runs the search again with notes and bible fields included.
        Child<QCheckBox>(*panel, "chkBookNotesBible")->click();

        // Listed after the scenes, in groups of their own: Notes > note, Characters > character.
        const std::vector<MemoHit>& hits = panel->MemoHits();
        // Gives the index of the first memo hit with the given source and key, or hits.size() when
        // there is none. The check below rules that out.
        const auto find = [&](MemoSource source, std::string_view key) {
            std::size_t i = 0;
            while (i < hits.size() && (hits[i].source != source || hits[i].key != key))
                ++i;
            return i;
        };
        // Note hits carry an empty key, while a character hit carries the name of its field.
        const std::size_t note = find(MemoSource::Note, "");
        const std::size_t biography = find(MemoSource::Character, "Biography");
        QVERIFY(note < hits.size() && biography < hits.size());
        QCOMPARE(panel->Results()->topLevelItemCount(), sceneGroups + 4);  // notes, characters, locations, items
        const QTreeWidgetItem* noteRow = panel->ItemOfMemoHit(note);
        // The note row's snippet brackets the match within its text.
        QVERIFY2(noteRow->text(0).contains(QStringLiteral("A [keeper] logged")), qPrintable(noteRow->text(0)));
        // A note row sits under the note's title, which sits under the Notes group.
        QCOMPARE(noteRow->parent()->text(0), QStringLiteral("Research"));
        QCOMPARE(noteRow->parent()->parent()->text(0), QStringLiteral("Notes"));
        const QTreeWidgetItem* fieldRow = panel->ItemOfMemoHit(biography);
        // A field row starts with the field's name and keeps the case the text has, "Keeper",
        // rather than the case searched for.
        QVERIFY2(fieldRow->text(0).startsWith(QStringLiteral("Biography: [Keeper] of the Gull Point")),
                 qPrintable(fieldRow->text(0)));
        // A field row sits under the character's name, which sits under the Characters group.
        QCOMPARE(fieldRow->parent()->text(0), QStringLiteral("Maren"));
        QCOMPARE(fieldRow->parent()->parent()->text(0), QStringLiteral("Characters"));
        QVERIFY(Child<QLabel>(*panel, "lblBookHits")->text().contains(QStringLiteral("in notes and bible")));
        // Compares bytes and times of every file, so not even an unchanged rewrite happened.
        QCOMPARE(FolderState(sample->ProjectFile()), before);  // searching wrote nothing

        // A click shows the record's field with the hit selected, and the note likewise.
        QTreeWidgetItem* row = panel->ItemOfMemoHit(biography);
        // The item is scrolled into view so that its rectangle lies inside the viewport for the
        // click.
        panel->Results()->scrollToItem(row);
        QTest::mouseClick(panel->Results()->viewport(), Qt::LeftButton, {},
                          panel->Results()->visualItemRect(row).center());
        // The click switches the editing tools to the characters page.
        QCOMPARE(penmoor::test::ShownPage(window, "pcEditingTools"), QStringLiteral("tsEditorCharacters"));
        auto* memBiography = Child<QPlainTextEdit>(window, "memBiography");
        QVERIFY(memBiography->isVisible());
        // The selection has the text's own case.
        QCOMPARE(memBiography->textCursor().selectedText(), QStringLiteral("Keeper"));
        // ShowMemoHit does what a click on the row does, without a mouse event.
        panel->ShowMemoHit(note);
        QCOMPARE(penmoor::test::ShownPage(window, "pcEditingTools"), QStringLiteral("tsEditorNotes"));
        auto* memo = Child<QPlainTextEdit>(window, "memNoteMaster");
        QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("keeper"));
        // Block number 1 is the memo's second paragraph, where the note's hit lies.
        QCOMPARE(memo->textCursor().block().blockNumber(), 1);

        // The note being edited is searched as its memo holds it, still without writing.
        const auto beforeTyping = FolderState(sample->ProjectFile());
        memo->moveCursor(QTextCursor::End);
        // The word is typed into the memo only, and nothing is stored.
        memo->insertPlainText(QStringLiteral(" Zanzibar"));
        panel->SetSearch(QStringLiteral("zanzibar"), {});
        // The notes box is still ticked, so the search covers notes. The single hit must come from
        // the memo's unsaved text.
        QCOMPARE(panel->MemoHits().size(), 1u);
        QCOMPARE(panel->MemoHits()[0].source, MemoSource::Note);
        // The search that read the memo still wrote no file.
        QCOMPARE(FolderState(sample->ProjectFile()), beforeTyping);
    }

    void anInvalidPatternIsSaidInThePanel()
    {
        // An unbalanced parenthesis, with regular expressions on.
        panel->SetSearch(QStringLiteral("(a+"), {.regex = true});
        QVERIFY(panel->Hits().empty());
        // The error is reported in the hits label.
        QVERIFY(Child<QLabel>(*panel, "lblBookHits")->text().startsWith(QStringLiteral("Invalid pattern")));
        // No message box is raised for an invalid pattern.
        QVERIFY(sample->Prompts().Messages().isEmpty());
    }
};

// Supplies the test program's main for this class.
PENMOOR_UI_TEST_MAIN(TestBookSearch)
#include "tst_booksearch.moc"
