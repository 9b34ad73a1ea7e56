/*
 * Shows the project's outline as a tree under a tool bar of commands (add, rename, delete, move
 * up, down or to a chosen node, and drag and drop), keeping the tree widget in step with the
 * OutlineTree held by ProjectState. Each row carries its node ID and handle in item data. Commands
 * change the model first through the core editing functions, then patch, add or move the matching
 * row. Choosing a row calls NodePages::Show, which stores the previous page and fills the new one.
 * The quiet_ flag lets code change the current row without showing a page, and RunGuarded turns a
 * std::exception from several commands into the CommandFailed signal.
 */
#include "ui/outline/OutlinePane.h"

#include "core/outline/OutlineEditing.h"
#include "core/outline/TreeSections.h"
#include "core/project/ProjectState.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/outline/NodePages.h"
#include "ui/outline/OutlineTexts.h"
#include "ui/outline/OutlineTreeWidget.h"
#include "ui/outline/OutlineView.h"
#include "ui/outline/TfrmNodeSelect.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace penmoor::ui {
namespace {

QTreeWidgetItem* NewOutlineItem(const OutlineTree& outline, OutlineTree::Handle handle)
{
    // Each row holds the node's text, icon, ID and handle; the handle goes in as qulonglong so
    // SelectedNode can cast it back.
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
    // Walks the subtree depth-first, the item itself before its children.
    if (item->isExpanded())
        expanded.append(item);
    for (int i = 0; i < item->childCount(); ++i)
        CollectExpanded(item->child(i), expanded);
}

}  // namespace

int OutlinePane::WholeToolBarWidth() const
{
    // E.g. with the left margin 4 and right margin 0 set in the constructor and a tool-bar hint of
    // 200, the result is 204.
    const QMargins margins = layout()->contentsMargins();
    return ToolBar1->sizeHint().width() + margins.left() + margins.right();
}

OutlinePane::OutlinePane(ProjectState& project, Prompts& prompts, NodePages& pages, QWidget* parent)
    : QWidget(parent), project_(project), prompts_(prompts), pages_(pages)
{
    setObjectName(QStringLiteral("pblMainContent"));
    setMinimumWidth(120);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 0, 4);
    column->setSpacing(2);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    column->addWidget(ToolBar1);
    auto* tree = new OutlineTreeWidget(this);
    tvProject = tree;
    tvProject->setObjectName(QStringLiteral("tvProject"));
    tvProject->setHeaderHidden(true);
    tvProject->setColumnCount(1);
    tvProject->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(tvProject, 1);
    BuildToolBar();

    // Current-row changes made through SelectQuietly, or that clear the row, show no page.
    connect(tvProject, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!current || quiet_)
            return;
        // A press both changes the current row and clicks it: show the page once.
        showingFromPress_ = QApplication::mouseButtons() != Qt::NoButton;
        RunGuarded([this] { tvProjectClick(); });
    });
    connect(tvProject, &QTreeWidget::itemClicked, this, [this] {
        // std::exchange resets the flag so only one click is skipped; a click on the row that is
        // already current changes nothing, so it runs tvProjectClick here.
        if (std::exchange(showingFromPress_, false))
            return;
        RunGuarded([this] { tvProjectClick(); });
    });

    tree->acceptsDrop = [this](OutlineTree::Handle node, OutlineTree::Handle target, DropPlace place) {
        // A drop is accepted only for the outcome Moved, the same outcome DropNode requires before
        // it moves the row.
        return CheckOutlineDrop(project_.Outline, node, target, place) == MoveToOutcome::Moved;
    };
    connect(tree, &OutlineTreeWidget::NodeDropped, this,
            [this](OutlineTree::Handle node, OutlineTree::Handle target, DropPlace place) {
                // The by-reference capture is sound because RunGuarded calls the command before
                // the lambda returns.
                RunGuarded([&] { DropNode(node, target, place); });
            });
    tvProject->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvProject, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // The row under the pointer becomes the selected one first, as a left click would make it.
        if (QTreeWidgetItem* item = tvProject->itemAt(position); item && item != tvProject->currentItem())
            tvProject->setCurrentItem(item);
        ContextMenu()->popup(tvProject->viewport()->mapToGlobal(position));
    });
}

QMenu* OutlinePane::ContextMenu()
{
    // Built on first use and kept; it holds the same QAction objects as the tool bar, so disabling
    // an action affects both.
    if (!contextMenu_) {
        // The tool bar's own actions, so that the menu does what the buttons do and is enabled with them.
        contextMenu_ = new QMenu(this);
        contextMenu_->setObjectName(QStringLiteral("OutlineContextMenu"));
        contextMenu_->addActions(ToolBar1->actions());
    }
    return contextMenu_;
}

void OutlinePane::DropNode(OutlineTree::Handle node, OutlineTree::Handle target, DropPlace place)
{
    // The model is changed first; the row follows only when the outline reports Moved.
    if (DropOutlineNode(project_.Outline, node, target, place) == MoveToOutcome::Moved)
        MoveItem(node);
}

void OutlinePane::BuildToolBar()
{
    const struct {
        const char* name;
        const char* icon;
        const char* tip;
        bool separatorBefore;
    } buttons[] = {
        {"ToolButton1", "add-part", "Add a Part", false},   {"ToolButton5", "add-chapter", "Add a Chapter", false},
        {"ToolButton9", "add-scene", "Add a Scene", false}, {"ToolButton31", "rename", "Rename", true},
        {"ToolButton2", "delete", "Delete", true},          {"ToolButton44", "move-up", "Move Up", true},
        {"ToolButton35", "move-down", "Move Down", false},  {"ToolButton36", "move-to", "Move To...", true},
    };
    // Each action and its tool-bar widget get the same object name, so either can be found by it.
    for (const auto& button : buttons) {
        if (button.separatorBefore)
            ToolBar1->addSeparator();
        QAction* action = ToolBar1->addAction(
            QIcon(QStringLiteral(":/resources/icons/outline/%1.svg").arg(QLatin1String(button.icon))), tr(button.tip));
        action->setObjectName(QString::fromLatin1(button.name));
        action->setToolTip(tr(button.tip));
        if (QWidget* widget = ToolBar1->widgetForAction(action))
            widget->setObjectName(QString::fromLatin1(button.name));
    }
    // Eight buttons fit the outline's usual width.
    ToolBar1->setIconSize(QSize(16, 16));
    // Rename is a check-style button that the command releases at once.
    findChild<QAction*>(QStringLiteral("ToolButton31"))->setCheckable(true);
}

void OutlinePane::RunGuarded(const std::function<void()>& command)
{
    try {
        // Only std::exception is caught; anything else propagates to the caller.
        command();
    } catch (const std::exception& error) {
        Q_EMIT CommandFailed(QString::fromUtf8(error.what()));
    }
}

OutlineTree::Handle OutlinePane::SelectedNode() const
{
    const QTreeWidgetItem* item = tvProject->currentItem();
    // kNone when no row is current.
    return item ? static_cast<OutlineTree::Handle>(item->data(0, kNodeHandleRole).toULongLong()) : OutlineTree::kNone;
}

int OutlinePane::SelectedNodeId() const
{
    const QTreeWidgetItem* item = tvProject->currentItem();
    return item ? item->data(0, kNodeIdRole).toInt() : -1;
}

void OutlinePane::SelectQuietly(QTreeWidgetItem* item)
{
    // The previous quiet_ value is restored rather than false, so a quiet call made inside
    // MoveItem or DeleteSelected keeps their quiet state.
    const bool wasQuiet = std::exchange(quiet_, true);
    tvProject->setCurrentItem(item);
    // A null item clears the current row; scrolling happens only when there is a row.
    if (item)
        tvProject->scrollToItem(item);
    quiet_ = wasQuiet;
}

void OutlinePane::ShowOutline()
{
    FillOutlineView(tvProject, project_.Outline);
    Q_EMIT StatusText(QStringLiteral("Tree Loaded From File"));
    // Selected quietly and then clicked explicitly, so the first node's page is shown once.
    if (QTreeWidgetItem* first = tvProject->topLevelItem(0)) {
        // Shows the first node's page; nothing is stored first (SkipNextPageStore).
        SelectQuietly(first);
        tvProjectClick();
    }
}

void OutlinePane::Clear()
{
    tvProject->clear();
}

void OutlinePane::SetCommandsEnabled(bool enabled)
{
    // The tree is disabled too, so no row can be chosen while the commands are off.
    ToolBar1->setEnabled(enabled);
    tvProject->setEnabled(enabled);
}

void OutlinePane::tvProjectClick()
{
    const OutlineTree::Handle selected = SelectedNode();
    if (selected == OutlineTree::kNone)
        return;
    const auto& node = project_.Outline.At(selected);
    try {
        // Show stores the previous page first, which can throw.
        pages_.Show(node.NodeId, node.Level, selected);
    } catch (...) {
        // The page shown could not be stored: it stays, and so does its row in the outline. A
        // mouse press selects the clicked row after this runs, so the row is put back once more
        // when the press is done.
        const OutlineTree::Handle shown = pages_.ShownNode();
        SelectQuietly(FindOutlineItem(tvProject, shown));
        // The queued call runs after the pending mouse press has selected the clicked row, putting
        // the shown node's row back once more.
        QMetaObject::invokeMethod(
            this, [this, shown] { SelectQuietly(FindOutlineItem(tvProject, shown)); }, Qt::QueuedConnection);
        // Rethrown so RunGuarded reports the failure through CommandFailed.
        throw;
    }
    // PageShown is emitted only for levels 0 to 2; other levels show a page without the signal.
    if (node.Level >= 0 && node.Level <= 2)
        Q_EMIT PageShown(node.Level);
}

void OutlinePane::AddNodeAndShow(const AddPlacement& placement, const QString& name)
{
    // The model gets the node first, then a row is built for it.
    const OutlineTree::Handle handle = AddOutlineNode(project_.Outline, placement.parent, ToCoreText(name));
    project_.MarkChanged();
    const auto& node = project_.Outline.At(handle);
    QTreeWidgetItem* item = NewOutlineItem(project_.Outline, handle);
    // With no row for placement.parent (a new Part, for instance) the row goes in at the top
    // level.
    if (QTreeWidgetItem* parent = FindOutlineItem(tvProject, placement.parent)) {
        parent->addChild(item);
        parent->setExpanded(true);
    } else {
        tvProject->addTopLevelItem(item);
    }
    // A new Scene's page is shown while its Chapter is still selected; the others are selected
    // first.
    if (node.Level != 2)
        SelectQuietly(item);
    // For a new Scene, SelectedNode is still its Chapter, so Show finds the Scene's handle by its
    // ID.
    pages_.Show(node.NodeId, node.Level, SelectedNode());
    // Selected quietly after Show, so the new row becomes current without a second Show.
    SelectQuietly(item);
}

void OutlinePane::AddNodeCommand(const AddPlacement& placement, std::string_view question)
{
    if (!project_.IsOpen())
        return;
    if (placement.check == AddPlacement::Check::WrongKind) {
        prompts_.Message(ToQString(outline_text::SelectFirst(placement.needed)));
        return;
    }
    // Any check other than WrongKind and Ask adds nothing, yet still reaches tvProjectClick below.
    if (placement.check == AddPlacement::Check::Ask) {
        const std::optional<QString> name = prompts_.Input(ToQString(question));
        if (name && !name->isEmpty())
            AddNodeAndShow(placement, *name);
    }
    // Shows the new node's page again, so that its data is written at once.
    tvProjectClick();
}

void OutlinePane::AddPart()
{
    RunGuarded([this] { AddNodeCommand(PlaceNewPart(), outline_text::kEnterPartName); });
}

void OutlinePane::AddChapter()
{
    RunGuarded(
        [this] { AddNodeCommand(PlaceNewChapter(project_.Outline, SelectedNode()), outline_text::kEnterChapterName); });
}

void OutlinePane::AddScene()
{
    RunGuarded(
        [this] { AddNodeCommand(PlaceNewScene(project_.Outline, SelectedNode()), outline_text::kEnterSceneName); });
}

void OutlinePane::RenameSelected()
{
    // The check-style button is released before anything else, even when no row is selected.
    findChild<QAction*>(QStringLiteral("ToolButton31"))->setChecked(false);
    const OutlineTree::Handle selected = SelectedNode();
    if (selected == OutlineTree::kNone)
        return;
    const std::optional<QString> name =
        prompts_.Input(ToQString(outline_text::kEnterNewName), ToQString(project_.Outline.At(selected).Text));
    // When RenameOutlineNode returns false, neither the row nor the changed flag is touched; on
    // success the row text is read back from the model.
    if (name && RenameOutlineNode(project_.Outline, selected, ToCoreText(*name))) {
        tvProject->currentItem()->setText(0, ToQString(project_.Outline.At(selected).Text));
        project_.MarkChanged();
    }
}

void OutlinePane::DeleteSelected()
{
    RunGuarded([this] {
        if (!project_.IsOpen())
            return;
        if (project_.IsReadOnly()) {
            // Deleting removes scene documents and rewrites the tree: never in a read-only project.
            prompts_.Message(QStringLiteral("This project is open read-only: nothing can be deleted."),
                             Prompts::Icon::Warning);
            return;
        }
        if (!prompts_.Question(ToQString(outline_text::kReallyDelete)))
            return;
        const OutlineTree::Handle selected = SelectedNode();
        if (selected != OutlineTree::kNone) {
            const DeleteOutcome outcome =
                DeleteOutlineNode(project_.Outline, selected, project_.ScenesFolder(), project_.CurrentNodeId);
            // The page belongs to no node now: nothing is stored under a deleted ID, and a
            // deleted Scene's document is not written again.
            if (outcome.shownNodeRemoved)
                pages_.Forget();
            // Quiet while the row is deleted, so the current-row change this causes shows no page.
            const bool wasQuiet = std::exchange(quiet_, true);
            delete tvProject->currentItem();
            quiet_ = wasQuiet;
            project_.MarkChanged();
        }
        // The tree sections are written even when no row was selected.
        SaveTreeSections(project_.Outline, project_.ProjectFileName);
        Q_EMIT StatusText(QStringLiteral("Tree Saved To File"));
        // After Forget the ID is -1: the row that became current is shown, or a blank page is
        // requested when none is left; otherwise the shown node's row is selected again.
        if (project_.CurrentNodeId < 0) {
            if (tvProject->currentItem())
                tvProjectClick();
            else
                Q_EMIT BlankPageWanted();
        } else {
            SelectQuietly(FindOutlineItem(tvProject, pages_.ShownNode()));
        }
    });
}

void OutlinePane::MoveItem(OutlineTree::Handle handle)
{
    QTreeWidgetItem* item = FindOutlineItem(tvProject, handle);
    if (!item)
        return;
    QList<QTreeWidgetItem*> expanded;
    // Collected before the row is taken out, so the same rows can be expanded again after
    // reinsertion.
    CollectExpanded(item, expanded);
    const bool wasQuiet = std::exchange(quiet_, true);
    QTreeWidgetItem* oldParent = item->parent();
    if (oldParent)
        oldParent->removeChild(item);
    else
        tvProject->takeTopLevelItem(tvProject->indexOfTopLevelItem(item));
    const auto& node = project_.Outline.At(handle);
    if (QTreeWidgetItem* parent = FindOutlineItem(tvProject, node.Parent)) {
        // node.Row and node.Parent come from the already-moved model; a node without a parent row
        // goes back in at the top level.
        parent->insertChild(static_cast<int>(node.Row), item);
        parent->setExpanded(true);
    } else {
        tvProject->insertTopLevelItem(static_cast<int>(node.Row), item);
    }
    for (QTreeWidgetItem* row : expanded)
        row->setExpanded(true);
    SelectQuietly(item);
    quiet_ = wasQuiet;
    // MarkChanged runs only if a row was found and moved.
    project_.MarkChanged();
}

void OutlinePane::MoveSelectedUp()
{
    const OutlineTree::Handle selected = SelectedNode();
    // When the move fails the tree row stays where it is.
    if (MoveOutlineNodeUp(project_.Outline, selected))
        MoveItem(selected);
}

void OutlinePane::MoveSelectedDown()
{
    const OutlineTree::Handle selected = SelectedNode();
    if (MoveOutlineNodeDown(project_.Outline, selected))
        MoveItem(selected);
}

void OutlinePane::MoveSelectedTo()
{
    const OutlineTree::Handle selected = SelectedNode();
    if (selected == OutlineTree::kNone)
        return;
    TfrmNodeSelect picker(window());
    // The picker gets its own copy of the outline, fully expanded, with the node being moved
    // preselected.
    FillOutlineView(picker.Outline(), project_.Outline);
    picker.Outline()->expandAll();
    if (QTreeWidgetItem* item = FindOutlineItem(picker.Outline(), selected))
        picker.Outline()->setCurrentItem(item);
    // When runNodeSelect is set, it replaces the modal exec.
    if (!(runNodeSelect ? runNodeSelect(picker) : picker.exec() == QDialog::Accepted))
        return;
    const QTreeWidgetItem* chosen = picker.Outline()->currentItem();
    const OutlineTree::Handle target =
        chosen ? static_cast<OutlineTree::Handle>(chosen->data(0, kNodeHandleRole).toULongLong()) : OutlineTree::kNone;
    switch (MoveOutlineNodeTo(project_.Outline, selected, target)) {
    case MoveToOutcome::Moved:
        MoveItem(selected);
        break;
    case MoveToOutcome::DifferentLevel:
        prompts_.Message(ToQString(outline_text::kSameLevel));
        break;
    case MoveToOutcome::NothingChosen:
    case MoveToOutcome::Unchanged:
        break;
    }
}

void OutlinePane::JumpToNode(int nodeId)
{
    RunGuarded([this, nodeId] {
        if (nodeId < 0)
            return;
        // The page shown is stored first (unlike a plain reselect, nothing typed there is lost).
        const OutlineTree::Handle target = project_.Outline.FindNodeById(nodeId);
        if (QTreeWidgetItem* item = FindOutlineItem(tvProject, target)) {
            // Selected quietly and then clicked, so Show runs once and stores the page shown
            // first.
            SelectQuietly(item);
            tvProjectClick();
        }
    });
}

void OutlinePane::ShowAddedChapter(OutlineTree::Handle part, OutlineTree::Handle chapter)
{
    QTreeWidgetItem* partItem = FindOutlineItem(tvProject, part);
    if (!partItem)
        return;
    QTreeWidgetItem* chapterItem = NewOutlineItem(project_.Outline, chapter);
    // The Chapter's row is built with one child row per scene in the model.
    for (const OutlineTree::Handle scene : project_.Outline.At(chapter).Children)
        chapterItem->addChild(NewOutlineItem(project_.Outline, scene));
    partItem->addChild(chapterItem);
    partItem->setExpanded(true);
    chapterItem->setExpanded(true);
    // Not quiet: currentItemChanged fires and shows the Chapter's page.
    tvProject->setCurrentItem(chapterItem);
}

}  // namespace penmoor::ui
