// Spell checking in the scene editor and the memos of the main window, checked on disk: the
// underline never reaches the stored scene or note, "Ignore All" lands in the project file, "Add to
// Dictionary" in the personal word list, and the switch in the settings file; all of it holds after
// a restart.
#include "core/editor/RichDocument.h"
#include "core/notes/NoteTexts.h"
#include "core/outline/NodeSections.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/spelling/SpellingWordLists.h"
#include "core/storage/FileIo.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/SettingsHome.h"
#include "core/storage/TBigIniFile.h"
#include "support/SampleWindow.h"
#include "ui/app/UiText.h"
#include "ui/editor/MemoSpelling.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneSpelling.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/editor/SpellingReportDialog.h"
#include "ui/outline/OutlineView.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidget>

#include <memory>

using penmoor::TBigIniFile;
using penmoor::test::Child;
using penmoor::test::ReadBytes;
using penmoor::test::SampleWindow;
using penmoor::ui::SceneSpelling;
using penmoor::ui::SceneTextEdit;
using penmoor::ui::TfrmMain;

// Qt Test runs each private slot as a test between init and cleanup, so every test gets a new
// SampleWindow and starts with scene 6 shown, the checker on and no saved ignore or personal words
// from an earlier test in the same window.
class TestSpelling : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample;
    // These three point into the window owned by sample; init sets them again for each test, and
    // they are only used while sample is alive.
    TfrmMain* window = nullptr;
    SceneSpelling* spelling = nullptr;
    SceneTextEdit* edit = nullptr;

    // Picking the outline item is what makes the editor load that scene, so tests switch scenes
    // the way a user does rather than loading the document directly.
    void SelectScene(int id)
    {
        auto* outline = sample->Outline();
        outline->setCurrentItem(penmoor::ui::FindOutlineItem(outline, window->Project().Outline.FindNodeById(id)));
    }
    // The underlined words of the document, in order.
    QStringList Underlined() const { return UnderlinedIn(edit->document()); }
    // Reads the layout's own format ranges, not the characters' formats, so it sees the drawn
    // underline and not anything stored in the text; words come out block by block in range order,
    // e.g. "Zorvath met Quellish" gives Zorvath then Quellish.
    static QStringList UnderlinedIn(const QTextDocument* document)
    {
        QCoreApplication::processEvents();  // a document newly shown is checked once events run
        QStringList words;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            for (const QTextLayout::FormatRange& range : block.layout()->formats())
                if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                    words << block.text().mid(range.start, range.length);
        return words;
    }
    // Replaces the whole text through the cursor, so the change goes the same way as typing, then
    // runs events so the check that follows the edit has happened before the caller looks.
    void Type(const QString& text)
    {
        edit->selectAll();
        edit->textCursor().insertText(text);
        QCoreApplication::processEvents();
    }
    // Puts the point one character past the word's start so it lands inside the word rather than
    // on the boundary before it; if the word is absent, indexOf gives -1 and the point falls at
    // the document's start. Every caller owns the returned menu through a unique_ptr.
    QMenu* MenuAt(const QString& word)
    {
        const int at = edit->toPlainText().indexOf(word);
        QTextCursor cursor(edit->document());
        cursor.setPosition(at + 1);
        return spelling->BuildContextMenu(edit->cursorRect(cursor).center());
    }
    // The same as MenuAt, for a plain memo: the checker is found as a MemoSpelling child of the
    // memo itself.
    static QMenu* MemoMenuAt(QPlainTextEdit& memo, const QString& word)
    {
        QTextCursor cursor(memo.document());
        cursor.setPosition(memo.toPlainText().indexOf(word) + 1);
        return memo.findChild<penmoor::ui::MemoSpelling*>()->BuildContextMenu(memo.cursorRect(cursor).center());
    }
    // Returns the first action with that object name and, when text is not empty, that exact
    // label; null when none matches, which tests use to prove an entry is absent.
    static QAction* Item(QMenu& menu, const QString& name, const QString& text = {})
    {
        for (QAction* action : menu.actions())
            if (action->objectName() == name && (text.isEmpty() || action->text() == text))
                return action;
        return nullptr;
    }
    // The personal word list and the settings file are looked up under the folder named by the
    // PENMOOR_HOME environment variable.
    std::filesystem::path SettingsHome() const
    {
        return penmoor::ui::QStringToPath(qEnvironmentVariable("PENMOOR_HOME"));
    }

  private Q_SLOTS:
    // Runs before every test; without a loaded dictionary every test is skipped rather than
    // failed.
    void init()
    {
        sample = std::make_unique<SampleWindow>();
        window = &sample->Window();
        spelling = sample->Editor()->Spelling();
        edit = sample->Editor()->TextBox();
        if (!spelling->Checker().Dictionary().IsLoaded())
            QSKIP("no English dictionary is installed");
        SelectScene(6);
        QVERIFY(edit->isVisibleTo(window));
        QVERIFY2(!sample->Editor()->IsModified(), "drawing the underline is no change to the scene");
    }
    // Destroying the window after each test keeps one test's typing and toggles out of the next.
    void cleanup() { sample.reset(); }

    // The typed line holds a straight and a typographic apostrophe, so the single underline shows
    // that possessives and contractions pass and only "teh" is flagged.
    void onlyTheTypoIsUnderlinedAndNothingReachesTheScene()
    {
        QVERIFY(spelling->IsOn());
        Type(QString::fromUtf8("Then teh lamp; Maren's hands, don\u2019t look."));
        QCOMPARE(Underlined(), QStringList{QStringLiteral("teh")});

        window->MenuItem12Click();  // File > Save
        const auto scene = sample->Editor()->DocumentFile();
        const std::string withUnderline = ReadBytes(scene);
        QVERIFY(withUnderline.find("teh") != std::string::npos);
        Child<QAction>(*window, "actCheckSpelling")->trigger();
        QVERIFY(Underlined().isEmpty());
        // Adding and then removing a space leaves the text as before but goes through the typing
        // path, so the second save stores the same text once more while the checker is off; equal
        // bytes show the underline never touched the file.
        Type(edit->toPlainText() + QStringLiteral(" "));
        Type(edit->toPlainText().trimmed());
        window->MenuItem12Click();
        QCOMPARE(ReadBytes(scene), withUnderline);
    }

    // Two hundred paragraphs push the typo far past the visible page, to show the check does not
    // wait for or force layout of the whole scene.
    void aSceneIsUnderlinedAsItShowsWithoutLayingOutItsEnd()
    {
        // A long scene with a typo in its last paragraph.
        std::string text;
        for (int paragraph = 0; paragraph < 200; ++paragraph)
            text += "The lamp burned low over the harbour while the gulls slept on the roof.\n";
        text += "At last teh tide turned.";
        const auto scene = penmoor::SceneDocumentName(penmoor::ScenesFolder(sample->ProjectFile()), 7);
        // The scene is written straight to its file before it is selected, so the editor loads it
        // fresh from disk.
        penmoor::WriteFileAtomically(scene, penmoor::WriteRtf(penmoor::RichDocument::FromPlainText(text)));
        window->resize(1000, 700);
        window->show();

        SelectScene(7);
        // Before any event runs: the underline is drawn, and the page's end still waits for the
        // layout's background work.
        const QTextBlock last = edit->document()->lastBlock();
        QCOMPARE(last.text(), QStringLiteral("At last teh tide turned."));
        // "At last " is eight characters, so one range starting at 8 is exactly "teh"; a line
        // count of 0 proves this block was not laid out yet.
        QCOMPARE(last.layout()->formats().size(), 1);
        QCOMPARE(last.layout()->formats().front().start, 8);
        QCOMPARE(last.layout()->lineCount(), 0);
        QVERIFY(!sample->Editor()->IsModified());

        // The switch still takes the underline away and brings it back, after other scenes came and went.
        SelectScene(6);
        SelectScene(7);
        Child<QAction>(*window, "actCheckSpelling")->trigger();
        QVERIFY(Underlined().isEmpty());
        Child<QAction>(*window, "actCheckSpelling")->trigger();
        QCOMPARE(Underlined(), QStringList{QStringLiteral("teh")});
        QVERIFY(!sample->Editor()->IsModified());
    }
    // The suggestion entries are counted by object name; between one and seven are accepted, and
    // "the" must be among them.
    void aSuggestionReplacesTheWord()
    {
        Type(QStringLiteral("The lamp went out, teh light gone."));
        std::unique_ptr<QMenu> menu(MenuAt(QStringLiteral("teh")));
        int suggestions = 0;
        for (QAction* action : menu->actions())
            suggestions += action->objectName() == QStringLiteral("actSuggestion");
        QVERIFY(suggestions >= 1 && suggestions <= 7);
        QAction* the = Item(*menu, QStringLiteral("actSuggestion"), QStringLiteral("the"));
        QVERIFY(the);
        the->trigger();
        QCOMPARE(edit->toPlainText(), QStringLiteral("The lamp went out, the light gone."));
        QVERIFY(Underlined().isEmpty());
        // A correctly spelled word gets no Ignore All entry.
        std::unique_ptr<QMenu> plain(MenuAt(QStringLiteral("lamp")));
        QVERIFY(!Item(*plain, QStringLiteral("actIgnoreAll")));
    }

    // Ignore All goes to the project file and Add to Dictionary to the personal list under the
    // settings folder; both are read back from disk, not from the checker.
    void ignoreAndAddAreStoredAndSurviveARestart()
    {
        Type(QStringLiteral("Zorvath met Quellish at dawn."));
        QCOMPARE(Underlined(), (QStringList{QStringLiteral("Zorvath"), QStringLiteral("Quellish")}));
        std::unique_ptr<QMenu>(MenuAt(QStringLiteral("Zorvath")))
            ->findChild<QAction*>(QStringLiteral("actIgnoreAll"))
            ->trigger();
        std::unique_ptr<QMenu>(MenuAt(QStringLiteral("Quellish")))
            ->findChild<QAction*>(QStringLiteral("actAddToDictionary"))
            ->trigger();
        QVERIFY(Underlined().isEmpty());

        QCOMPARE(penmoor::spelling::ReadIgnoredWords(TBigIniFile(sample->ProjectFile())),
                 std::vector<std::string>{"Zorvath"});
        const auto personal = penmoor::spelling::PersonalWordListIn(SettingsHome());
        QCOMPARE(penmoor::spelling::ReadPersonalWords(personal), std::vector<std::string>{"Quellish"});

        // Turned off, and started again from what is on disk.
        Child<QAction>(*window, "actCheckSpelling")->trigger();
        // The default passed is true, so reading false proves the switch was written as off.
        QCOMPARE(TBigIniFile(penmoor::SettingsFileIn(SettingsHome())).ReadBool("Spelling", "Check", true), false);
        SceneTextEdit otherEdit;
        const auto home = SettingsHome();
        // A second checker on a new editor, built only from the same settings folder, stands in
        // for a restart: ApplySettings reads the off switch, SetProject brings the ignored words,
        // and the misspelt "Zorvathh" shows the ignored word is matched whole, not as a prefix.
        SceneSpelling restarted(otherEdit, sample->Prompts(), home);
        restarted.ApplySettings();
        QVERIFY(!restarted.IsOn());
        restarted.SetProject(&window->Project());
        restarted.SetOn(true);
        QVERIFY(restarted.Checker().IsCorrect("Quellish"));
        QVERIFY(restarted.Checker().IsCorrect("Zorvath"));
        QVERIFY(!restarted.Checker().IsCorrect("Zorvathh"));
    }

    // The unsaved editor text is handed to the report with its scene id, so the report counts what
    // was typed, not what is on disk.
    void theReportListsTheBookAndOpensAWord()
    {
        Type(QStringLiteral("Zorvath came. Zorvath went, teh end."));
        penmoor::ui::SpellingReportDialog report(*spelling, window->Project(),
                                                 std::pair{std::int32_t{6}, sample->Editor()->Document()}, window);
        QTreeWidget* words = report.lvWords;
        QVERIFY(words->topLevelItemCount() >= 2);
        // Columns are count, word and scene; the word found twice is the first row.
        QCOMPARE(words->topLevelItem(0)->text(1), QStringLiteral("Zorvath"));
        QCOMPARE(words->topLevelItem(0)->text(0), QStringLiteral("2"));
        QCOMPARE(words->topLevelItem(0)->text(2), QStringLiteral("6"));

        std::pair<int, int> opened{-1, -1};
        // Replacing openScene captures the request instead of moving the editor; "teh" sits at 28,
        // after two 14-character runs "Zorvath came. " and "Zorvath went, ".
        report.openScene = [&](std::int32_t scene, int position) { opened = {scene, position}; };
        QTreeWidgetItem* teh = words->findItems(QStringLiteral("teh"), Qt::MatchExactly, 1).value(0);
        QVERIFY(teh);
        Q_EMIT words->itemDoubleClicked(teh, 1);
        QCOMPARE(opened, (std::pair{6, int(edit->toPlainText().indexOf(QStringLiteral("teh")))}));

        words->setCurrentItem(words->topLevelItem(0));
        // Ignore All from the report writes the project file, drops the row, and the editor's
        // underline follows at once, leaving only "teh".
        Child<QPushButton>(report, "btnIgnoreAll")->click();
        QCOMPARE(penmoor::spelling::ReadIgnoredWords(TBigIniFile(sample->ProjectFile())),
                 std::vector<std::string>{"Zorvath"});
        QVERIFY(words->findItems(QStringLiteral("Zorvath"), Qt::MatchExactly, 1).isEmpty());
        QCOMPARE(Underlined(), QStringList{QStringLiteral("teh")});
    }

    void theNotesMemoIsCheckedAndEachNoteKeepsItsText()
    {
        // The notes are written for note ids 4 and 2 before the notes page opens; from what the
        // test reads, "Ideas" shows note 4 and "Research" note 2.
        const auto notesFile = penmoor::NotesFileName(sample->ProjectFile());
        penmoor::WriteNoteText(notesFile, 4, {"Zorvath saw teh light.", "Maren\xE2\x80\x99s lamp, don't look."});
        penmoor::WriteNoteText(notesFile, 2, {"Zorvath again."});
        QVERIFY(!window->Project().Changed());
        window->SpeedButton4Click();
        auto* notes = Child<QTreeWidget>(*window, "tvNotesMaster");
        auto* memo = Child<QPlainTextEdit>(*window, "memNoteMaster");
        const auto select = [&](const char* title) {
            notes->setCurrentItem(
                notes->findItems(QString::fromLatin1(title), Qt::MatchExactly | Qt::MatchRecursive)[0]);
        };
        select("Ideas");
        QCOMPARE(UnderlinedIn(memo->document()), (QStringList{QStringLiteral("Zorvath"), QStringLiteral("teh")}));
        QVERIFY2(!window->Project().Changed(), "drawing the underline is no change to the project");
        select("Research");
        QCOMPARE(UnderlinedIn(memo->document()), QStringList{QStringLiteral("Zorvath")});
        std::unique_ptr<QMenu>(MemoMenuAt(*memo, QStringLiteral("Zorvath")))
            ->findChild<QAction*>(QStringLiteral("actAddToDictionary"))
            ->trigger();
        // Adding a word to the personal list is no change to the project, unlike typing.
        QVERIFY(UnderlinedIn(memo->document()).isEmpty());
        QVERIFY(!window->Project().Changed());

        // The note shown before kept its document; the word added meanwhile is no longer underlined.
        select("Ideas");
        // Switching back shows the note with its own document, and the word added while the other
        // note was shown is no longer flagged.
        QCOMPARE(UnderlinedIn(memo->document()), QStringList{QStringLiteral("teh")});
        std::unique_ptr<QMenu> menu(MemoMenuAt(*memo, QStringLiteral("teh")));
        Item(*menu, QStringLiteral("actSuggestion"), QStringLiteral("the"))->trigger();
        QVERIFY2(window->Project().Changed(), "a suggestion is typing");
        QVERIFY(UnderlinedIn(memo->document()).isEmpty());
        memo->moveCursor(QTextCursor::End);
        // Keys typed at the end are checked too; "Teh" is flagged with its capital.
        QTest::keyClicks(memo, QStringLiteral(" Teh"));
        QCOMPARE(UnderlinedIn(memo->document()), QStringList{QStringLiteral("Teh")});

        Child<QAction>(*window, "actCheckSpelling")->trigger();
        QVERIFY(UnderlinedIn(memo->document()).isEmpty());
        // The saved note holds the suggestion and the typed word, and turning the checker off
        // first shows the save does not depend on the underline.
        window->MenuItem12Click();  // File > Save stores the note as it reads
        QCOMPARE(penmoor::ReadNoteText(notesFile, 4),
                 (penmoor::StringList{"Zorvath saw the light.", "Maren\xE2\x80\x99s lamp, don't look. Teh"}));
    }

    void theBibleMemosAreChecked()
    {
        // The character memos on this page use the same memo checker, and an Ignore All from them
        // lands in the same project list as from the scene editor.
        window->SpeedButton5Click();
        auto* characters = Child<QTreeWidget>(*window, "lvChars");
        characters->setCurrentItem(characters->findItems(QStringLiteral("Tobias"), Qt::MatchExactly)[0]);
        auto* goals = Child<QPlainTextEdit>(*window, "memGoals");
        goals->setPlainText(QStringLiteral("Find teh lamp before Quellish and Maren do."));
        QCOMPARE(UnderlinedIn(goals->document()), (QStringList{QStringLiteral("teh"), QStringLiteral("Quellish")}));
        std::unique_ptr<QMenu>(MemoMenuAt(*goals, QStringLiteral("Quellish")))
            ->findChild<QAction*>(QStringLiteral("actIgnoreAll"))
            ->trigger();
        QCOMPARE(UnderlinedIn(goals->document()), QStringList{QStringLiteral("teh")});
        QCOMPARE(penmoor::spelling::ReadIgnoredWords(TBigIniFile(sample->ProjectFile())),
                 std::vector<std::string>{"Quellish"});
        // Ignoring a word changes only the underline, never the memo's text.
        QCOMPARE(goals->toPlainText(), QStringLiteral("Find teh lamp before Quellish and Maren do."));

        auto* place = Child<QPlainTextEdit>(*window, "memLocNotes");
        place->setPlainText(QStringLiteral("A rocky shore, teh gulls."));
        QCOMPARE(UnderlinedIn(place->document()), QStringList{QStringLiteral("teh")});
        // One switch turns off checking in every memo on the page, not just the one last used.
        Child<QAction>(*window, "actCheckSpelling")->trigger();
        QVERIFY(UnderlinedIn(place->document()).isEmpty());
        QVERIFY(UnderlinedIn(goals->document()).isEmpty());
    }
};

PENMOOR_UI_TEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
