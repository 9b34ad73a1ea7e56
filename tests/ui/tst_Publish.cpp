// File > Export and File > Import > Chapter in the main window, on a copy of the sample project.
#include "core/storage/ProjectFiles.h"
#include "support/SampleWindow.h"
#include "ui/app/PanelStatusBar.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/outline/OutlineView.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <fstream>
#include <memory>

#include "core/outline/NodeSections.h"

using penmoor::test::Child;
using penmoor::test::ReadBytes;
using penmoor::test::SampleWindow;
using penmoor::test::ScriptedPrompts;
using penmoor::ui::TfrmMain;

namespace {

// The outline item of the node with that ID.
QTreeWidgetItem* ItemOf(QTreeWidget* view, int nodeId)
{
    // Walks the whole tree depth-first, reading the node ID stored under kNodeIdRole in column 0;
    // the first item that matches is returned.
    for (QTreeWidgetItemIterator it(view); *it; ++it)
        if ((*it)->data(0, penmoor::ui::kNodeIdRole).toInt() == nodeId)
            return *it;
    // Reached only when no item carries the ID; Select turns that into a failed check.
    return nullptr;
}

}  // namespace

// Each test function gets a fresh SampleWindow built in init and dropped in cleanup, so exported
// files and outline edits from one test never reach the next.
class TestPublish : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample;
    // These four point into objects owned by sample, so they dangle once cleanup resets it and are
    // set again by the next init.
    TfrmMain* window = nullptr;
    ScriptedPrompts* prompts = nullptr;
    QTreeWidget* tvProject = nullptr;
    penmoor::ui::SceneEditor* editor = nullptr;
    // Looks the text box up by its object name on every call, not once in init.
    penmoor::ui::SceneTextEdit* TextBox() const { return Child<penmoor::ui::SceneTextEdit>(*editor, "reEdit"); }
    // The Export folder beside the project file; every export and book test reads its results from
    // here.
    std::filesystem::path exportFolder;
    // The caller's PATH, kept by init so cleanup can put it back.
    QByteArray path;

    // A QVERIFY inside this helper only returns from the helper, so a missing node marks the test
    // failed while the caller goes on.
    void Select(int nodeId)
    {
        QTreeWidgetItem* item = ItemOf(tvProject, nodeId);
        QVERIFY(item);
        tvProject->setCurrentItem(item);
    }

    // Actions are found by object name, and each must be enabled; a disabled menu item fails here
    // rather than being silently triggered.
    void Trigger(const char* name)
    {
        QAction* action = window->Action(QString::fromLatin1(name));
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
    }

  private Q_SLOTS:
    void init()
    {
        // calibre, when installed, is left out: the built-in writer makes the book in a moment.
        path = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        sample = std::make_unique<SampleWindow>();
        window = &sample->Window();
        prompts = &sample->Prompts();
        tvProject = sample->Outline();
        editor = sample->Editor();
        exportFolder = sample->ProjectFile().parent_path() / "Export";
        // Leftovers from earlier runs are removed so each test sees only the files it writes;
        // .gitkeep stays so the folder itself remains.
        for (const auto& entry : std::filesystem::directory_iterator(exportFolder))
            if (entry.path().filename() != ".gitkeep")
                std::filesystem::remove(entry.path());
        QVERIFY(window->Project().IsOpen());
    }
    void cleanup()
    {
        // The window is destroyed before PATH is restored, so nothing it starts during teardown
        // sees the real PATH.
        sample.reset();
        qputenv("PATH", path);
    }

    // Rows pair an action name with the node to select, the file name expected in Export, and its
    // first bytes; a colon in a title becomes an underscore in the file name, as "Part One: The
    // Dark Light" gives "Part One_ The Dark Light.txt", and text exports end their title line with
    // \r\n.
    void exportsWriteTheSelectedNode_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("nodeId");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("Chapter RTF") << "MenuItem73" << 5 << "The Night the Light Went Out.rtf"
                                     << QByteArray("{\\rtf1");
        QTest::newRow("Chapter TXT") << "MenuItem78" << 5 << "The Night the Light Went Out.txt"
                                     << QByteArray("The Night the Light Went Out\r\n");
        QTest::newRow("Part RTF") << "MenuItem74" << 11 << "Part Two_ The Return.rtf" << QByteArray("{\\rtf1");
        QTest::newRow("Part TXT") << "MenuItem80" << 4 << "Part One_ The Dark Light.txt"
                                  << QByteArray("Part One: The Dark Light\r\n");
        QTest::newRow("Scene RTF") << "MenuItem72" << 6 << "Nine Minutes of Dark.rtf" << QByteArray("{\\rtf1");
        QTest::newRow("Scene TXT") << "MenuItem75" << 7 << "The Ferry's Horn.txt" << QByteArray("Tobias heard");
    }
    // Only the file's start is compared, and the first 80 bytes are shown on failure; status panel
    // 4 must name the full output path and the progress bar must end back at 0.
    void exportsWriteTheSelectedNode()
    {
        QFETCH(QString, item);
        QFETCH(int, nodeId);
        QFETCH(QString, file);
        QFETCH(QByteArray, start);
        Select(nodeId);
        Trigger(item.toLatin1().constData());
        const std::string written = ReadBytes(exportFolder / file.toStdString());
        QVERIFY2(written.starts_with(start.toStdString()), written.substr(0, 80).c_str());
        QCOMPARE(Child<penmoor::ui::PanelStatusBar>(*window, "sbar")->PanelText(4),
                 QStringLiteral("Output to ") + QString::fromStdString((exportFolder / file.toStdString()).string()));
        QCOMPARE(Child<QProgressBar>(*window, "pbar")->value(), 0);
        QVERIFY(prompts->records.isEmpty());
    }

    // From the rows above, node 6 is a scene and node 5 a chapter, so the chapter RTF and part TXT
    // exports refuse the scene, and the scene TXT export refuses the chapter, with two different
    // wordings.
    void wrongLevelsSayWhy()
    {
        Select(6);
        Trigger("MenuItem73");
        Trigger("MenuItem80");
        Select(5);
        Trigger("MenuItem75");
        QCOMPARE(prompts->Messages(),
                 (QStringList{QStringLiteral("Cannot export that level via this function"),
                              QStringLiteral("Cannot export that level via this function"),
                              QStringLiteral("Can't export at the current level with this function")}));
        // At most one entry, the kept .gitkeep, may remain, so no refused export left a file
        // behind.
        QVERIFY(std::filesystem::is_empty(exportFolder) ||
                std::distance(std::filesystem::directory_iterator(exportFolder), {}) == 1);
    }

    // Without the folder, the part RTF export for node 4 has nowhere to write; the failure arrives
    // as exactly one prompt and the progress bar is still left at 0.
    void missingExportFolderGoesToTheErrorHandler()
    {
        std::filesystem::remove_all(exportFolder);
        Select(4);
        Trigger("MenuItem74");
        QCOMPARE(prompts->records.size(), 1);
        QVERIFY(prompts->records[0].text.contains(QStringLiteral("The project has no Export folder")));
        QCOMPARE(Child<QProgressBar>(*window, "pbar")->value(), 0);
    }

    // With PATH blocked, the built-in writer produces the page, the ebook and the .covert file.
    void bookMakesThePageAndTheEbook()
    {
        Trigger("mnuCalibrePub");
        QVERIFY(std::filesystem::exists(exportFolder / "The Lamp at Gull Point.html"));
        // A ZIP local file header is 30 bytes, so the first entry's name starts at offset 30; EPUB
        // requires that entry to be mimetype.
        QVERIFY(ReadBytes(exportFolder / "The Lamp at Gull Point.epub").substr(30, 8) == "mimetype");
        QVERIFY(std::filesystem::exists(exportFolder / "The Lamp at Gull Point.covert"));
        QCOMPARE(Child<penmoor::ui::PanelStatusBar>(*window, "sbar")->PanelText(4),
                 QStringLiteral("Output to ") +
                     QString::fromStdString((exportFolder / "The Lamp at Gull Point.epub").string()));
        QCOMPARE(Child<QProgressBar>(*window, "pbar")->minimum(), 0);
        QCOMPARE(Child<QProgressBar>(*window, "pbar")->maximum(), 100);
        QCOMPARE(Child<QProgressBar>(*window, "pbar")->value(), 0);
        QVERIFY(prompts->records.isEmpty());
    }

    // The scene text is replaced without saving; finding it in the page and the editor no longer
    // modified show that making the book stores the editor's text first.
    void bookHoldsWhatTheEditorShows()
    {
        Select(6);
        TextBox()->selectAll();
        TextBox()->insertPlainText(QStringLiteral("Typed just before making the book."));
        Trigger("mnuCalibrePub");
        QVERIFY(ReadBytes(exportFolder / "The Lamp at Gull Point.html").find("Typed just before making the book.") !=
                std::string::npos);
        QVERIFY(!editor->IsModified());
    }

    void emptyOutlineHasNothingToExport()
    {
        window->NewBlankProject();
        Trigger("mnuCalibrePub");
        QCOMPARE(prompts->Messages(), QStringList{QStringLiteral("Nothing to export")});
    }

    void templateSystemIsNotThereYet()
    {
        Trigger("mnuTemplatePower");
        QCOMPARE(prompts->Messages(), QStringList{QStringLiteral("Not Yet Implemented...Coming Soon")});
    }

    // The editor must be showing scene 6's document, so the unsaved edit is the one exported, with
    // $ProjAuthor$ replaced by the project author and \r\n added at the end.
    void sceneExportWritesWhatTheEditorShows()
    {
        Select(6);
        QCOMPARE(editor->DocumentFile(), penmoor::SceneDocumentName(window->Project().ScenesFolder(), 6));
        TextBox()->setPlainText(QStringLiteral("Rewritten by $ProjAuthor$."));
        Trigger("MenuItem75");
        QCOMPARE(ReadBytes(exportFolder / "Nine Minutes of Dark.txt"), std::string("Rewritten by Penmoor Sample.\r\n"));
    }

    // The open dialog is modal, so Trigger blocks inside it; the zero-delay timer is queued before
    // Trigger so the accepting code runs from within the dialog's event loop.
    void sceneImportFillsTheEditor()
    {
        const auto file = std::filesystem::path(sample->Folder().path().toStdString()) / "draft.rtf";
        std::ofstream(file, std::ios::binary) << "{\\rtf1\\ansi Imported \\b words\\b0.\\par}";
        const auto acceptDraft = [&] {
            auto* dlgOpenRTF = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlgOpenRTF);
            dlgOpenRTF->selectFile(QString::fromStdString(file.string()));
            QMetaObject::invokeMethod(dlgOpenRTF, "accept");
        };
        // An editor that shows no Scene has nowhere to keep the text.
        QTimer::singleShot(0, this, acceptDraft);
        Trigger("MenuItem8");
        QCOMPARE(prompts->Messages(), QStringList{QStringLiteral("Select the scene to import into first")});

        Select(7);
        QTimer::singleShot(0, this, acceptDraft);
        Trigger("MenuItem8");
        // The RTF control words are dropped, so "{\rtf1\ansi Imported \b words\b0.\par}" reads
        // back as "Imported words.", and the import leaves the editor modified on the scene and
        // editor pages.
        QCOMPARE(editor->PlainText(), QStringLiteral("Imported words."));
        QVERIFY(editor->IsModified());
        QCOMPARE(sample->ShownNodePage(), QStringLiteral("tsScene"));
        QCOMPARE(penmoor::test::ShownPage(*window, "pcEditingTools"), QStringLiteral("tsEditor"));
    }

    // Chapter 5 is exported first so its RTF file can serve as the import into part 11.
    void chapterImportAddsAChapterToTheSelectedPart()
    {
        Select(5);
        Trigger("MenuItem73");
        const auto exported = exportFolder / "The Night the Light Went Out.rtf";
        Select(11);
        QTimer::singleShot(0, this, [&] {
            auto* dlgOpenRTF = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlgOpenRTF);
            QCOMPARE(dlgOpenRTF->nameFilters(), QStringList{QStringLiteral("Rich Text Files (*.rtf)")});
            dlgOpenRTF->selectFile(QString::fromStdString(exported.string()));
            QMetaObject::invokeMethod(dlgOpenRTF, "accept");
        });
        Trigger("MenuItem49");
        // The imported chapter becomes the current item under node 11, with two scenes, the second
        // titled "Scene2", matching the "2 scenes" reported in status panel 4.
        QTreeWidgetItem* chapter = tvProject->currentItem();
        QVERIFY(chapter);
        QCOMPARE(chapter->text(0), QStringLiteral("The Night the Light Went Out"));
        QCOMPARE(chapter->parent(), ItemOf(tvProject, 11));
        QCOMPARE(chapter->childCount(), 2);
        QCOMPARE(chapter->child(1)->text(0), QStringLiteral("Scene2"));
        QCOMPARE(sample->ShownNodePage(), QStringLiteral("tsChapter"));
        // The rest of the outline is as it was.
        QCOMPARE(tvProject->topLevelItem(0)->childCount(), 2);
        QVERIFY(tvProject->topLevelItem(0)->isExpanded());
        QVERIFY(window->Project().Changed());
        QCOMPARE(Child<penmoor::ui::PanelStatusBar>(*window, "sbar")->PanelText(4),
                 QStringLiteral("Chapter Imported: 2 scenes"));
    }
};

PENMOOR_UI_TEST_MAIN(TestPublish)
#include "tst_Publish.moc"
