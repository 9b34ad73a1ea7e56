// The outline's tool bar in the main window: add, rename, delete and move nodes; selecting a node
// shows its page; the jumps from the report lists; command availability.
#include "core/outline/NodeSections.h"
#include "core/outline/OutlineTree.h"
#include "core/outline/TreeSections.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/ProjectLock.h"
#include "core/storage/TBigIniFile.h"
#include "support/SampleWindow.h"
#include "ui/outline/ChapterPage.h"
#include "ui/outline/OutlinePane.h"
#include "ui/outline/OutlineView.h"
#include "ui/outline/PartPage.h"
#include "ui/outline/TfrmNodeSelect.h"

#include <QAction>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

using penmoor::OutlineTree;
using penmoor::SceneDocumentName;
using penmoor::ScenesFolder;
using penmoor::TBigIniFile;
using penmoor::test::Child;
using penmoor::test::SampleWindow;
using penmoor::test::ScriptedPrompts;
using penmoor::ui::TfrmMain;
using penmoor::ui::TfrmNodeSelect;

namespace {

// One line per node of the window's outline view: indentation by depth, name and ID.
QString ViewShape(const QTreeWidget* view)
{
    // The lambda is held in a std::function so it can call itself for the children. Each level
    // adds two spaces: a scene at depth 2 named Dawn with ID 18 gives "    Dawn#18\n".
    QString shape;
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        shape += QString(depth * 2, QLatin1Char(' ')) + item->text(0) + QLatin1Char('#') +
                 QString::number(item->data(0, penmoor::ui::kNodeIdRole).toInt()) + QLatin1Char('\n');
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        walk(view->topLevelItem(i), 0);
    return shape;
}

// The same from the core outline: the view must always agree with it.
QString CoreShape(const OutlineTree& outline)
{
    QString shape;
    // Indentation comes from each node's stored Level, not from counting the recursion. A Level
    // left wrong after a move therefore makes the two shapes differ, provided the walk visits
    // parents before their children, as ViewShape does.
    outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        shape += QString(node.Level * 2, QLatin1Char(' ')) + QString::fromStdString(node.Text) + QLatin1Char('#') +
                 QString::number(node.NodeId) + QLatin1Char('\n');
    });
    return shape;
}

}  // namespace

// Each test slot works on a new sample window. The tests check both the outline view and the
// project file on disk.
class TestOutlineEditing : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample;
    TfrmMain* window = nullptr;
    ScriptedPrompts* prompts = nullptr;
    // The path is kept so the tests can open the project file with TBigIniFile and see what was
    // written without a save.
    std::filesystem::path project;
    QTreeWidget* tvProject = nullptr;

    QTreeWidgetItem* Item(int nodeId) const
    {
        const auto node = window->Project().Outline.FindNodeById(nodeId);
        // The ID is resolved through the core outline before the view item is looked up. The tests
        // treat a null result as the node having gone from the view.
        return penmoor::ui::FindOutlineItem(tvProject, node);
    }
    // Selects a node as the keyboard does; the window shows its page.
    void Select(int nodeId)
    {
        QTreeWidgetItem* item = Item(nodeId);
        QVERIFY2(item, qPrintable(QString::number(nodeId)));
        tvProject->setCurrentItem(item);
        // The check shows that the window followed the view's current-item change, not just that
        // the row was highlighted.
        QCOMPARE(window->Project().CurrentNodeId, nodeId);
    }
    void Trigger(const char* name) { window->Action(QString::fromLatin1(name))->trigger(); }
    QString Shape() const
    {
        const QString view = ViewShape(tvProject);
        // On a mismatch, both shapes are returned with a divider. Any compare or contains then
        // fails, and its message shows the two side by side.
        if (view != CoreShape(window->Project().Outline))
            return QStringLiteral("view and outline differ:\n") + view + QStringLiteral("---\n") +
                   CoreShape(window->Project().Outline);
        return view;
    }
    // This needs a current item in the view. It is used only after a selection or a command that
    // sets one.
    QString CurrentName() const { return tvProject->currentItem()->text(0); }

    // Lets the row of one node go over another's: at its top edge, in its middle or at its bottom edge.
    enum class Over { Top, Middle, Bottom };
    void Drag(int nodeId, int targetId, Over over)
    {
        // The source is made current so that mimeData encodes that row's index as the dragged
        // item.
        tvProject->setCurrentItem(Item(nodeId));
        // The unique_ptr keeps ownership of the data. The events below only point to it, so it
        // must outlive all three.
        std::unique_ptr<QMimeData> data(tvProject->model()->mimeData({tvProject->currentIndex()}));
        // visualItemRect needs the target row to be laid out, which is why the drag test shows the
        // window and expands every row first.
        const QRect row = tvProject->visualItemRect(Item(targetId));
        // One pixel inside the top or bottom edge counts as dropping above or below the row. The
        // centre counts as dropping onto it, which makes the node its child.
        const QPoint at(row.center().x(), over == Over::Top      ? row.top() + 1
                                          : over == Over::Bottom ? row.bottom() - 1
                                                                 : row.center().y());
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        // The events go to the viewport, where the item view handles dragging. Enter must come
        // first, or the move is not handled as part of a drag.
        QCoreApplication::sendEvent(tvProject->viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tvProject->viewport(), &move);
        if (!move.isAccepted())
            return;  // refused on the way: nothing is let go
        QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tvProject->viewport(), &drop);
    }

  private Q_SLOTS:
    void init()
    {
        sample = std::make_unique<SampleWindow>();
        window = &sample->Window();
        prompts = &sample->Prompts();
        project = sample->ProjectFile();
        tvProject = sample->Outline();
        QVERIFY(window->Project().IsOpen());
    }
    void cleanup() { sample.reset(); }

    void openingShowsTheFirstNodesPage()
    {
        // The sample opens on node 4, a Part with two Chapters (5 and 8).
        QCOMPARE(sample->ShownNodePage(), QStringLiteral("tsPart"));
        QCOMPARE(Child<QLabel>(*window, "lblPartName")->text(), QStringLiteral("Part One: The Dark Light"));
        QCOMPARE(Child<QTreeWidget>(*window, "lvChapters")->topLevelItemCount(), 2);
        QCOMPARE(window->Project().CurrentNodeId, 4);
        Select(5);
        QCOMPARE(sample->ShownNodePage(), QStringLiteral("tsChapter"));
        QCOMPARE(Child<QLabel>(*window, "lblChapterName")->text(), QStringLiteral("The Night the Light Went Out"));
    }

    void addCommandsPlaceNewNodesAndShowThem()
    {
        const QString before = Shape();
        // Add Chapter with a Chapter selected: last in the same Part.
        Select(5);
        prompts->inputAnswers.enqueue(QStringLiteral("Landfall"));
        Trigger("ToolButton5");
        QCOMPARE(prompts->records.last().text, QStringLiteral("Please Enter Chapter Name"));
        QCOMPARE(CurrentName(), QStringLiteral("Landfall"));
        // The three nodes added in this test get IDs 17, 18 and 19 in the order they are created.
        QCOMPARE(window->Project().CurrentNodeId, 17);
        QCOMPARE(sample->ShownNodePage(), QStringLiteral("tsChapter"));
        // Landfall follows the last Scene of Chapter 8 and comes before Part Two, so it is the
        // last Chapter of Part One.
        QVERIFY2(Shape().contains(QStringLiteral("    What the Log Says#10\n  Landfall#17\nPart Two")),
                 qPrintable(Shape()));

        // Add Scene with a Scene selected: last in the same Chapter.
        Select(6);
        prompts->inputAnswers.enqueue(QStringLiteral("Dawn"));
        Trigger("ToolButton9");
        QCOMPARE(CurrentName(), QStringLiteral("Dawn"));
        QCOMPARE(window->Project().CurrentNodeId, 18);
        // CurrentNodeLevel counts from 0 for a Part, so a Scene is level 2.
        QCOMPARE(window->Project().CurrentNodeLevel, 2);
        QCOMPARE(sample->ShownNodePage(), QStringLiteral("tsScene"));
        QVERIFY(Shape().contains(QStringLiteral("    The Ferry's Horn#7\n    Dawn#18\n")));

        // Add Part: last at the top.
        prompts->inputAnswers.enqueue(QStringLiteral("Part Three"));
        Trigger("ToolButton1");
        QVERIFY(Shape().endsWith(QStringLiteral("Part Three#19\n")));
        QCOMPARE(sample->ShownNodePage(), QStringLiteral("tsPart"));
        QCOMPARE(Child<QLabel>(*window, "lblPartName")->text(), QStringLiteral("Part Three"));
        // The new node's page was stored at once.
        QCOMPARE(TBigIniFile(project).ReadString("Part19", "PartName", ""), std::string("Part Three"));
        QCOMPARE(TBigIniFile(project).ReadString("Chapter17", "ChapterName", ""), std::string("Landfall"));

        // Cancelled or empty answers add nothing.
        const QString now = Shape();
        // nullopt is a cancelled prompt and QString() an empty answer. Neither may change the
        // outline.
        prompts->inputAnswers.enqueue(std::nullopt);
        Trigger("ToolButton1");
        prompts->inputAnswers.enqueue(QString());
        Trigger("ToolButton1");
        QCOMPARE(Shape(), now);
        // This confirms that the additions earlier in the test did change the shape, so the equal
        // shapes just above mean something.
        QVERIFY(before != now);
    }

    void addCommandsRefuseTheWrongKind()
    {
        const QString before = Shape();
        Select(6);
        Trigger("ToolButton5");
        QCOMPARE(prompts->Messages().last(), QStringLiteral("Please First Select a Part"));
        Select(4);
        Trigger("ToolButton9");
        QCOMPARE(prompts->Messages().last(), QStringLiteral("Please First Select a Chapter"));
        QCOMPARE(Shape(), before);
        // No record is an input prompt, so the wrong kind is refused before any name is asked for.
        for (const auto& record : prompts->records)
            QVERIFY(record.kind != ScriptedPrompts::Kind::Input);
    }

    void renameKeepsTheNameForAnEmptyAnswer()
    {
        Select(6);
        prompts->inputAnswers.enqueue(QStringLiteral("Nine Minutes"));
        Trigger("ToolButton31");
        // The prompt offers the current name as its default.
        QCOMPARE(prompts->records.last().defaultText, QStringLiteral("Nine Minutes of Dark"));
        QCOMPARE(CurrentName(), QStringLiteral("Nine Minutes"));
        QVERIFY(!window->Action(QStringLiteral("ToolButton31"))->isChecked());
        prompts->inputAnswers.enqueue(QString());
        Trigger("ToolButton31");
        QCOMPARE(CurrentName(), QStringLiteral("Nine Minutes"));
        // The core outline keeps the name too, not just the view's text.
        QCOMPARE(window->Project().Outline.At(window->Project().Outline.FindNodeById(6)).Text,
                 std::string("Nine Minutes"));
        // Renaming writes nothing; the name reaches the file with the next save.
        QVERIFY(!std::filesystem::exists(ScenesFolder(project) / "RTF000006.rtf.tmp"));
        // TreeEntry2 is the third node in tree order, Scene 6, and it still has its old name on
        // disk.
        QCOMPARE(TBigIniFile(project).ReadString("TreeEntry2", "Text", ""), std::string("Nine Minutes of Dark"));
    }

    void movesKeepTheViewAndTheOutlineAlike()
    {
        Select(7);
        // Scene 7 swaps places with Scene 6 above it and stays the current node.
        Trigger("ToolButton44");  // up
        QVERIFY(Shape().contains(QStringLiteral("    The Ferry's Horn#7\n    Nine Minutes of Dark#6\n")));
        QCOMPARE(window->Project().CurrentNodeId, 7);
        QCOMPARE(CurrentName(), QStringLiteral("The Ferry's Horn"));
        Trigger("ToolButton44");  // first already
        Trigger("ToolButton35");  // down
        // Moving up past the first place and down past the last does nothing, so the two scenes
        // end in their original order.
        Trigger("ToolButton35");  // last already
        QVERIFY(Shape().contains(QStringLiteral("    Nine Minutes of Dark#6\n    The Ferry's Horn#7\n")));

        // A Part moves with its Chapters, which stay expanded.
        Select(11);
        Trigger("ToolButton44");
        QVERIFY(Shape().startsWith(QStringLiteral("Part Two: The Return#11\n")));
        // The Part moves above Part 4 and becomes the first row, and its expanded state survives
        // the move.
        QVERIFY(Item(11)->isExpanded());
    }

    void moveToTakesANodeToAnotherParentAtTheSameLevel()
    {
        QString offered;
        int pick = 13;
        // The hook runs instead of showing the picker. It reads pick by reference, so changing
        // pick later changes the node chosen, and returning true counts as OK.
        window->findChild<penmoor::ui::OutlinePane*>()->runNodeSelect = [&](TfrmNodeSelect& picker) {
            offered = picker.windowTitle();
            const auto node = window->Project().Outline.FindNodeById(pick);
            picker.Outline()->setCurrentItem(penmoor::ui::FindOutlineItem(picker.Outline(), node));
            return true;
        };
        Select(6);
        Trigger("ToolButton36");
        QCOMPARE(offered, QStringLiteral("Select Node To Move To (Must be same Level)"));
        // Move-to puts Scene 6 first in Chapter 12, before its existing Scenes.
        QVERIFY(Shape().contains(QStringLiteral("  The Logbook#12\n    Nine Minutes of Dark#6\n    A Key")));
        QCOMPARE(CurrentName(), QStringLiteral("Nine Minutes of Dark"));

        const QString before = Shape();
        pick = 5;  // a Chapter for a Scene
        Trigger("ToolButton36");
        QCOMPARE(prompts->Messages().last(), QStringLiteral("Please ensure you select something the same level"));
        // Picking the node itself shows no particular message, but the final check proves the
        // outline is unchanged.
        pick = 6;  // itself
        Trigger("ToolButton36");
        window->findChild<penmoor::ui::OutlinePane*>()->runNodeSelect = [](TfrmNodeSelect&) {
            return false;
        };  // cancelled
        Trigger("ToolButton36");
        QCOMPARE(Shape(), before);
    }

    void dragAndDropMoveNodesAndReachTheProjectFile()
    {
        // The window must be shown and every row expanded before visualItemRect gives real
        // positions for the drops.
        window->show();
        tvProject->expandAll();
        Drag(6, 12, Over::Middle);  // a Scene onto another Chapter: last in it
        QVERIFY(Shape().contains(QStringLiteral("  The Logbook#12\n    A Key")));
        // A drop onto the middle of a Chapter makes the Scene its last child, after The Store#14
        // and before the next Chapter, Morning.
        QVERIFY(Shape().contains(QStringLiteral("    The Store#14\n    Nine Minutes of Dark#6\n  Morning")));
        QCOMPARE(CurrentName(), QStringLiteral("Nine Minutes of Dark"));
        const QString beforeRefused = Shape();
        // The top edge of a Chapter would make the Scene its sibling at Chapter level, so the move
        // is not accepted and Drag sends no drop.
        Drag(7, 5, Over::Top);  // a Scene at the top edge of a Chapter: another level, refused
        QCOMPARE(Shape(), beforeRefused);
        Drag(11, 4, Over::Top);  // a Part before the first one
        QVERIFY(Shape().startsWith(QStringLiteral("Part Two: The Return#11\n")));
        const QString dropped = Shape();

        Trigger("MenuItem12");
        OutlineTree stored;
        // The tree is reloaded from the saved file into a new OutlineTree, so the comparison shows
        // the drops reached the disk in order.
        penmoor::LoadTreeSections(stored, project);
        QCOMPARE(CoreShape(stored), dropped);
        // The right-click menu offers the tool bar's commands.
        QCOMPARE(window->findChild<penmoor::ui::OutlinePane*>()->ContextMenu()->actions().size(),
                 Child<QToolBar>(*window, "ToolBar1")->actions().size());
    }

    void deleteRemovesTheNodeWritesTheTreeAndKeepsOtherDocuments()
    {
        const auto scenes = ScenesFolder(project);
        // Deleting Chapter 8 also removes Scenes 9 and 10 from the outline, but their documents
        // stay in the scenes folder.
        Select(8);  // a Chapter: its Scenes' documents stay
        prompts->questionAnswers.enqueue(true);
        Trigger("ToolButton2");
        QCOMPARE(prompts->records.last().text, QStringLiteral("Really Delete?"));
        QVERIFY(!Shape().contains(QStringLiteral("#8\n")));
        QVERIFY(!Shape().contains(QStringLiteral("#9\n")));
        QVERIFY(std::filesystem::exists(SceneDocumentName(scenes, 9)));
        QVERIFY(std::filesystem::exists(SceneDocumentName(scenes, 10)));
        // The sample's 13 nodes, less Chapter 8 and its two Scenes, leave 10 entries, and these
        // are written without a save.
        QCOMPARE(TBigIniFile(project).ReadInteger("TreeHeader", "Count", 0), 10);

        Select(7);  // a Scene loses its document
        // A "No" answer leaves the Scene and its document in place.
        prompts->questionAnswers.enqueue(false);
        Trigger("ToolButton2");
        QVERIFY(Item(7));
        prompts->questionAnswers.enqueue(true);
        Trigger("ToolButton2");
        QVERIFY(!Item(7));
        QVERIFY(!std::filesystem::exists(SceneDocumentName(scenes, 7)));
        // Deleting Scene 7 removes its document and brings the written count down to 9.
        QCOMPARE(TBigIniFile(project).ReadInteger("TreeHeader", "Count", 0), 9);
        // The page shown now is that of the row the outline selected instead.
        QVERIFY(window->Project().CurrentNodeId > 0);
        // CurrentNodeId matches the ID stored on the view's new current row, so the page shown
        // follows the row the view selected.
        QCOMPARE(window->Project().CurrentNodeId, tvProject->currentItem()->data(0, penmoor::ui::kNodeIdRole).toInt());

        // With nothing selected the tree is still written.
        tvProject->setCurrentItem(nullptr);
        // The project file is removed first, so the count read afterwards can only come from a
        // fresh write. A count of 9 shows that no node was removed.
        std::filesystem::remove(project);
        prompts->questionAnswers.enqueue(true);
        Trigger("ToolButton2");
        QCOMPARE(TBigIniFile(project).ReadInteger("TreeHeader", "Count", 0), 9);
    }

    void reportListsJumpToTheirRowsAndKeepTheNotesTyped()
    {
        Select(4);
        // The notes are set only in the editor. The check further down shows they are stored as
        // Part4Notes by the jump itself.
        Child<QPlainTextEdit>(*window, "memPartNotes")->setPlainText(QStringLiteral("typed before the jump"));
        Child<QTreeWidget>(*window, "lvChapters")
            ->setCurrentItem(Child<QTreeWidget>(*window, "lvChapters")->topLevelItem(1));
        // The handler is called directly, after row 1 (Chapter 8) is made current, because it
        // works from the list's current row.
        window->lvChaptersDblClick();
        QCOMPARE(window->Project().CurrentNodeId, 8);
        QCOMPARE(sample->ShownNodePage(), QStringLiteral("tsChapter"));
        penmoor::StringList notes;
        TBigIniFile(project).ReadNumberedList("Part4Notes", notes, "");
        QCOMPARE(notes, penmoor::StringList{"typed before the jump"});

        QCOMPARE(Child<QTreeWidget>(*window, "lvScenes")->topLevelItemCount(), 2);
        QCOMPARE(Child<QTreeWidget>(*window, "lvScenes")->topLevelItem(0)->text(0),
                 QStringLiteral("1) Talk at the Chandlery"));
        Child<QTreeWidget>(*window, "lvScenes")
            ->setCurrentItem(Child<QTreeWidget>(*window, "lvScenes")->topLevelItem(1));
        window->lvScenesDblClick();
        QCOMPARE(window->Project().CurrentNodeId, 10);
        QCOMPARE(CurrentName(), QStringLiteral("What the Log Says"));
    }

    void commandsAreAvailableOnlyWithAProject()
    {
        // The update handler is called directly instead of waiting for its timer, so enablement is
        // checked right after each change.
        window->tmrUpdateTimer();
        QVERIFY(penmoor::test::Child<QToolBar>(*window, "ToolBar1")->isEnabled());
        QVERIFY(tvProject->isEnabled());
        window->NewBlankProject();
        window->tmrUpdateTimer();
        QVERIFY(!penmoor::test::Child<QToolBar>(*window, "ToolBar1")->isEnabled());
        QVERIFY(!tvProject->isEnabled());
        QCOMPARE(sample->ShownNodePage(), QStringLiteral("tsBlank"));
        // The commands stay on the tool bar, which is only disabled as a whole, so each action
        // still has a widget there.
        for (const char* name : {"ToolButton1", "ToolButton5", "ToolButton9", "ToolButton31", "ToolButton2",
                                 "ToolButton44", "ToolButton35", "ToolButton36"})
            QVERIFY2(penmoor::test::Child<QToolBar>(*window, "ToolBar1")
                         ->widgetForAction(window->Action(QString::fromLatin1(name))),
                     name);
    }
};

// The .moc include after this is needed because TestOutlineEditing declares Q_OBJECT in this
// source file.
PENMOOR_UI_TEST_MAIN(TestOutlineEditing)
#include "tst_outline_editing.moc"
