// The outline's tool bar ToolBar1 and its commands (add, rename, delete, move),
// selecting a node in tvProject, the jumps from the Part and Chapter report
// lists, and command availability.
#include "ui/app/TfrmMain.h"

#include "core/outline/OutlineEditing.h"
#include "core/outline/TreeSections.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/editor/SceneEditor.h"
#include "ui/outline/ChapterPage.h"
#include "ui/outline/OutlineTexts.h"
#include "ui/outline/OutlineView.h"
#include "ui/outline/PageFields.h"
#include "ui/outline/PartPage.h"
#include "ui/outline/TfrmNodeSelect.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <exception>

namespace penmoor::ui {
namespace {

// Builds the tree row for an outline node, storing the node's ID and its outline handle in the
// row's data roles; SelectedOutlineNode and the Move To picker read the handle back from
// kNodeHandleRole to find the node again.
QTreeWidgetItem* NewOutlineItem(const OutlineTree& outline, OutlineTree::Handle handle)
{
    const auto& node = outline.At(handle);
    auto* item = new QTreeWidgetItem;
    item->setText(0, ToQString(node.Text));
    item->setIcon(0, OutlineIcon(node.IconIndex));
    item->setData(0, kNodeIdRole, node.NodeId);
    item->setData(0, kNodeHandleRole, static_cast<qulonglong>(handle));
    return item;
}

// The expanded rows of a subtree, so that a move can show it as it was.
void CollectExpanded(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& expanded)
{
    // Depth-first: the row itself is added before its descendants, and collapsed rows are still
    // searched, since a collapsed parent can hold expanded children.
    if (item->isExpanded())
        expanded.append(item);
    for (int i = 0; i < item->childCount(); ++i)
        CollectExpanded(item->child(i), expanded);
}

}  // namespace

// Each table entry becomes one tool bar action whose object name, and that of its tool button, is
// the entry's name. A true separatorBefore puts a separator ahead of that button, so the tool bar
// reads add (3) | rename | delete | up, down | move to. The same call also wires the outline's
// selection signals and starts the one-second availability timer.
void TfrmMain::BuildOutlineToolBar()
{
    const struct {
        const char* name;
        const char* icon;
        const char* tip;
        void (TfrmMain::*handler)();
        bool separatorBefore;
    } buttons[] = {
        {"ToolButton1", "add-part", "Add a Part", &TfrmMain::ToolButton1Click, false},
        {"ToolButton5", "add-chapter", "Add a Chapter", &TfrmMain::ToolButton5Click, false},
        {"ToolButton9", "add-scene", "Add a Scene", &TfrmMain::ToolButton9Click, false},
        {"ToolButton31", "rename", "Rename", &TfrmMain::ToolButton31Click, true},
        {"ToolButton2", "delete", "Delete", &TfrmMain::ToolButton2Click, true},
        {"ToolButton44", "move-up", "Move Up", &TfrmMain::ToolButton44Click, true},
        {"ToolButton35", "move-down", "Move Down", &TfrmMain::ToolButton35Click, false},
        {"ToolButton36", "move-to", "Move To...", &TfrmMain::ToolButton36Click, true},
    };
    for (const auto& button : buttons) {
        if (button.separatorBefore)
            ToolBar1->addSeparator();
        QAction* action = ToolBar1->addAction(
            QIcon(QStringLiteral(":/resources/icons/outline/%1.svg").arg(QLatin1String(button.icon))), tr(button.tip));
        action->setObjectName(QString::fromLatin1(button.name));
        action->setToolTip(tr(button.tip));
        if (QWidget* widget = ToolBar1->widgetForAction(action))
            widget->setObjectName(QString::fromLatin1(button.name));
        // The handler is a member-function pointer from the table, so each button calls its own
        // ToolButton…Click.
        connect(action, &QAction::triggered, this, button.handler);
    }
    // Eight buttons fit the outline's usual width.
    ToolBar1->setIconSize(QSize(16, 16));
    // Rename is a check-style button that the command releases at once.
    Action(QStringLiteral("ToolButton31"))->setCheckable(true);

    // Skipped while outlineQuiet_ is set, so rows selected by code (SelectOutlineItemQuietly,
    // deletes, moves) never show a page. When a mouse button is down, the itemClicked that follows
    // the same press is told to skip.
    connect(tvProject, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!current || outlineQuiet_)
            return;
        // A press both changes the current row and clicks it: show the page
        // once.
        showingFromPress_ = QApplication::mouseButtons() != Qt::NoButton;
        RunGuarded([this] { tvProjectClick(); });
    });
    // std::exchange consumes the flag set by the press. A click on the row that is already current
    // fires no currentItemChanged, finds the flag false, and shows that page again.
    connect(tvProject, &QTreeWidget::itemClicked, this, [this] {
        if (std::exchange(showingFromPress_, false))
            return;
        RunGuarded([this] { tvProjectClick(); });
    });

    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setInterval(1000);
    connect(tmrUpdate, &QTimer::timeout, this, &TfrmMain::tmrUpdateTimer);
    tmrUpdate->start();
}

// Only std::exception is caught and reported through ApplicationProperties1Exception with its
// UTF-8 text; any other thrown type passes on to the caller.
void TfrmMain::RunGuarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        ApplicationProperties1Exception(QString::fromUtf8(error.what()));
    }
}

// Returns kNone when the outline has no current row.
OutlineTree::Handle TfrmMain::SelectedOutlineNode() const
{
    const QTreeWidgetItem* item = tvProject->currentItem();
    return item ? static_cast<OutlineTree::Handle>(item->data(0, kNodeHandleRole).toULongLong()) : OutlineTree::kNone;
}

// Restores the previous quiet state instead of clearing it, so calls nested inside an already
// quiet block (as in MoveOutlineItem) keep that block quiet.
void TfrmMain::SelectOutlineItemQuietly(QTreeWidgetItem* item)
{
    const bool wasQuiet = std::exchange(outlineQuiet_, true);
    tvProject->setCurrentItem(item);
    if (item)
        tvProject->scrollToItem(item);
    outlineQuiet_ = wasQuiet;
}

// Shows the page of the selected node, then switches pcSceneChapterPart to the Part, Chapter or
// Scene page for levels 0, 1 and 2; any other level leaves the page stack unchanged. If
// ShowNodePage throws, the row of the page still shown (shownNode_) is reselected quietly and the
// exception is rethrown for RunGuarded to report.
void TfrmMain::tvProjectClick()
{
    const OutlineTree::Handle selected = SelectedOutlineNode();
    if (selected != OutlineTree::kNone) {
        const auto& node = projectState.Outline.At(selected);
        try {
            ShowNodePage(node.NodeId, node.Level);
        } catch (...) {
            // The page shown could not be stored: it stays, and so does its row in
            // the outline.
            SelectOutlineItemQuietly(FindOutlineItem(tvProject, shownNode_));
            throw;
        }
        pcSceneChapterPart->setVisible(true);
        const QWidget* pages[] = {tsPart, tsChapter, tsScene};
        if (node.Level >= 0 && node.Level <= 2)
            pcSceneChapterPart->setCurrentWidget(const_cast<QWidget*>(pages[node.Level]));
    }
}

// Adds the node to the model first, then mirrors it with a row under its parent's row (expanding
// the parent), or at the top level when the parent has no row. The name is converted to
// Windows-1252 before it enters the model. The row is reselected quietly after ShowNodePage in
// both cases, so the outline ends on the new node.
void TfrmMain::AddOutlineNodeAndShow(const AddPlacement& placement, const QString& name)
{
    const OutlineTree::Handle handle = AddOutlineNode(projectState.Outline, placement.parent, ToWindows1252(name));
    projectState.MarkChanged();
    const auto& node = projectState.Outline.At(handle);
    QTreeWidgetItem* item = NewOutlineItem(projectState.Outline, handle);
    if (QTreeWidgetItem* parent = FindOutlineItem(tvProject, placement.parent)) {
        parent->addChild(item);
        parent->setExpanded(true);
    } else {
        tvProject->addTopLevelItem(item);
    }
    // A new Scene's page is shown while its Chapter is still selected; the others
    // are selected first.
    if (node.Level != 2)
        SelectOutlineItemQuietly(item);
    ShowNodePage(node.NodeId, node.Level);
    SelectOutlineItemQuietly(item);
}

// A WrongKind placement shows a message and adds nothing. A cancelled or empty name also adds
// nothing. tvProjectClick still runs in those cases, as it does for any other check value, and
// shows the selected node's page again.
void TfrmMain::AddNodeCommand(const AddPlacement& placement, std::string_view question)
{
    if (!projectState.IsOpen())
        return;
    if (placement.check == AddPlacement::Check::WrongKind) {
        prompts_.Message(ToQString(outline_text::SelectFirst(placement.needed)));
        return;
    }
    if (placement.check == AddPlacement::Check::Ask) {
        const std::optional<QString> name = prompts_.Input(ToQString(question));
        if (name && !name->isEmpty())
            AddOutlineNodeAndShow(placement, *name);
    }
    // Shows the new node's page again, so that its data is written at once.
    tvProjectClick();
}

void TfrmMain::ToolButton1Click()
{
    RunGuarded([this] { AddNodeCommand(PlaceNewPart(), outline_text::kEnterPartName); });
}

void TfrmMain::ToolButton5Click()
{
    RunGuarded([this] {
        // The placement of a new Chapter is worked out from the node selected now.
        AddNodeCommand(PlaceNewChapter(projectState.Outline, SelectedOutlineNode()), outline_text::kEnterChapterName);
    });
}

void TfrmMain::ToolButton9Click()
{
    RunGuarded([this] {
        AddNodeCommand(PlaceNewScene(projectState.Outline, SelectedOutlineNode()), outline_text::kEnterSceneName);
    });
}

// Not run through RunGuarded. The check-style button is released first, even when nothing is
// selected. The row shows the model's text after the rename, not the typed text. Only a rename
// that RenameOutlineNode accepts marks the project changed.
void TfrmMain::ToolButton31Click()
{
    Action(QStringLiteral("ToolButton31"))->setChecked(false);
    const OutlineTree::Handle selected = SelectedOutlineNode();
    if (selected == OutlineTree::kNone)
        return;
    const std::optional<QString> name =
        prompts_.Input(ToQString(outline_text::kEnterNewName), ToQString(projectState.Outline.At(selected).Text));
    if (name && RenameOutlineNode(projectState.Outline, selected, ToWindows1252(*name))) {
        tvProject->currentItem()->setText(0, ToQString(projectState.Outline.At(selected).Text));
        projectState.MarkChanged();
    }
}

// The delete asks for confirmation first. The row is deleted while quiet, so the row Qt makes
// current afterwards shows no page. The tree sections are saved even when no row was selected. If
// the shown page was forgotten, the new current row's page is shown, or the blank page if none is
// left; otherwise the row of the page still shown is reselected.
void TfrmMain::ToolButton2Click()
{
    RunGuarded([this] {
        if (!projectState.IsOpen() || !prompts_.Question(ToQString(outline_text::kReallyDelete)))
            return;
        const OutlineTree::Handle selected = SelectedOutlineNode();
        if (selected != OutlineTree::kNone) {
            const DeleteOutcome outcome = DeleteOutlineNode(projectState.Outline, selected, projectState.ScenesFolder(),
                                                            projectState.CurrentNodeId);
            // The page belongs to no node now: nothing is stored under a deleted ID,
            // and a deleted Scene's document is not written again.
            if (outcome.shownNodeRemoved)
                ForgetShownPage();
            const bool wasQuiet = std::exchange(outlineQuiet_, true);
            delete tvProject->currentItem();
            outlineQuiet_ = wasQuiet;
            projectState.MarkChanged();
        }
        SaveTreeSections(projectState.Outline, projectState.ProjectFileName);
        ShowStatus(QStringLiteral("Tree Saved To File"));
        if (projectState.CurrentNodeId < 0) {
            if (tvProject->currentItem())
                tvProjectClick();
            else
                pcSceneChapterPart->setCurrentWidget(tsBlank);
        } else {
            SelectOutlineItemQuietly(FindOutlineItem(tvProject, shownNode_));
        }
    });
}

// Mirrors a move already made in the model. The row is taken out and reinserted at the node's new
// Parent and Row. The expanded rows gathered beforehand are expanded again, and the whole step is
// quiet so the shown page is not stored or changed.
void TfrmMain::MoveOutlineItem(OutlineTree::Handle handle)
{
    QTreeWidgetItem* item = FindOutlineItem(tvProject, handle);
    if (!item)
        return;
    QList<QTreeWidgetItem*> expanded;
    CollectExpanded(item, expanded);
    const bool wasQuiet = std::exchange(outlineQuiet_, true);
    QTreeWidgetItem* oldParent = item->parent();
    if (oldParent)
        oldParent->removeChild(item);
    else
        tvProject->takeTopLevelItem(tvProject->indexOfTopLevelItem(item));
    const auto& node = projectState.Outline.At(handle);
    if (QTreeWidgetItem* parent = FindOutlineItem(tvProject, node.Parent)) {
        // node.Row is taken as the row's index among its siblings in the view, once the row has
        // been taken out.
        parent->insertChild(static_cast<int>(node.Row), item);
        parent->setExpanded(true);
    } else {
        tvProject->insertTopLevelItem(static_cast<int>(node.Row), item);
    }
    for (QTreeWidgetItem* row : expanded)
        row->setExpanded(true);
    SelectOutlineItemQuietly(item);
    outlineQuiet_ = wasQuiet;
    projectState.MarkChanged();
}

void TfrmMain::ToolButton44Click()
{
    const OutlineTree::Handle selected = SelectedOutlineNode();
    // The view changes only when the model reports that the node moved.
    if (MoveOutlineNodeUp(projectState.Outline, selected))
        MoveOutlineItem(selected);
}

void TfrmMain::ToolButton35Click()
{
    const OutlineTree::Handle selected = SelectedOutlineNode();
    if (MoveOutlineNodeDown(projectState.Outline, selected))
        MoveOutlineItem(selected);
}

// The picker shows its own copy of the outline, fully expanded, with the node to move preselected.
// runNodeSelect, when set, replaces the modal exec; a false result (or a rejected dialog) cancels
// the move.
void TfrmMain::ToolButton36Click()
{
    const OutlineTree::Handle selected = SelectedOutlineNode();
    if (selected == OutlineTree::kNone)
        return;
    TfrmNodeSelect picker(this);
    FillOutlineView(picker.tvProject, projectState.Outline);
    picker.tvProject->expandAll();
    if (QTreeWidgetItem* item = FindOutlineItem(picker.tvProject, selected))
        picker.tvProject->setCurrentItem(item);
    if (!(runNodeSelect ? runNodeSelect(picker) : picker.exec() == QDialog::Accepted))
        return;
    const QTreeWidgetItem* chosen = picker.tvProject->currentItem();
    const OutlineTree::Handle target =
        chosen ? static_cast<OutlineTree::Handle>(chosen->data(0, kNodeHandleRole).toULongLong()) : OutlineTree::kNone;
    // A move onto a node of another level only shows a message; NothingChosen and Unchanged leave
    // the outline as it is.
    switch (MoveOutlineNodeTo(projectState.Outline, selected, target)) {
    case MoveToOutcome::Moved:
        MoveOutlineItem(selected);
        break;
    case MoveToOutcome::DifferentLevel:
        prompts_.Message(ToQString(outline_text::kSameLevel));
        break;
    case MoveToOutcome::NothingChosen:
    case MoveToOutcome::Unchanged:
        break;
    }
}

// A negative ID is ignored, and so is an ID whose node has no row in the outline. Otherwise the
// row is selected quietly, and tvProjectClick shows its page through ShowNodePage.
void TfrmMain::JumpToReportRow(int nodeId)
{
    if (nodeId < 0)
        return;
    // The page shown is stored first (unlike a plain reselect, nothing typed
    // there is lost).
    const OutlineTree::Handle target = projectState.Outline.FindNodeById(nodeId);
    if (QTreeWidgetItem* item = FindOutlineItem(tvProject, target)) {
        SelectOutlineItemQuietly(item);
        tvProjectClick();
    }
}

// A double-click in the Part page's chapter list jumps to that chapter.
void TfrmMain::lvChaptersDblClick()
{
    RunGuarded([this] { JumpToReportRow(SelectedRowNodeId(partPage->lvChapters)); });
}

// A double-click in the Chapter page's scene list jumps to that scene.
void TfrmMain::lvScenesDblClick()
{
    RunGuarded([this] { JumpToReportRow(SelectedRowNodeId(chapterPage->lvScenes)); });
}

// Runs every second from tmrUpdate. The outline's tool bar and tree are enabled only while a
// project is open and no external editing session runs. The six listed controls follow only
// whether a project is open; null entries are skipped. A closed project shows the blank page.
void TfrmMain::tmrUpdateTimer()
{
    const bool open = projectState.IsOpen();
    // While the scene is out in a word processor, no other node can be chosen or changed.
    const bool outlineFree = open && !(sceneEditor && sceneEditor->ExternalSessionRunning());
    ToolBar1->setEnabled(outlineFree);
    tvProject->setEnabled(outlineFree);
    // The project properties button waits for its dialog; it stays as the tool area made it.
    QWidget* const controls[] = {btnViewEditor, btnSave, SpeedButton5, btnViewLocations, btnViewItems, SpeedButton4};
    for (QWidget* control : controls)
        if (control)
            control->setEnabled(open);
    if (!open)
        pcSceneChapterPart->setCurrentWidget(tsBlank);
}

}  // namespace penmoor::ui
