#pragma once
// The outline pane pblMainContent: the outline's tool bar ToolBar1 above the outline view
// tvProject, and the outline commands (add, rename, delete, move). Selecting a node shows its
// page through the node pages; which page of the page stack is in view is the window's to say,
// on PageShown and BlankPageWanted.
//
// The tool bar's actions carry the object names ToolButton1 (add Part), ToolButton5 (add
// Chapter), ToolButton9 (add Scene), ToolButton31 (rename), ToolButton2 (delete), ToolButton44 and
// ToolButton35 (move up and down) and ToolButton36 (move to); the window connects them.

#include "core/outline/OutlineEditing.h"
#include "core/outline/OutlineTree.h"

#include <QWidget>

#include <functional>
#include <string_view>

class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace penmoor {
class ProjectState;
}  // namespace penmoor

namespace penmoor::ui {

class NodePages;
class Prompts;
class TfrmNodeSelect;

class OutlinePane : public QWidget {
    Q_OBJECT
  public:
    OutlinePane(ProjectState& project, Prompts& prompts, NodePages& pages, QWidget* parent = nullptr);

    // The width that shows every command of the tool bar.
    int WholeToolBarWidth() const;

    // The outline commands of the tool bar.
    void AddPart();
    void AddChapter();
    void AddScene();
    void RenameSelected();
    void DeleteSelected();
    void MoveSelectedUp();
    void MoveSelectedDown();
    void MoveSelectedTo();

    // Shows the page of the selected node; when the shown page cannot be stored, it stays, with
    // its row selected, and the error goes on.
    void tvProjectClick();
    // Selects the node with that ID and shows its page (the page shown is stored first).
    void JumpToNode(int nodeId);

    // Shows the open project's outline and the page of its first node.
    void ShowOutline();
    void Clear();
    // The tool bar and the view, available only while the outline may change.
    void SetCommandsEnabled(bool enabled);
    // The selected node, kNone when there is none.
    OutlineTree::Handle SelectedNode() const;
    // The node ID of the selected row, -1 when there is none.
    int SelectedNodeId() const;
    // Shows a Chapter that an import added below the Part, with its Scenes, and selects it.
    void ShowAddedChapter(OutlineTree::Handle part, OutlineTree::Handle chapter);

    // Moves a node dragged in the outline (as the view reports it) and its row.
    void DropNode(OutlineTree::Handle node, OutlineTree::Handle target, DropPlace place);
    // The outline's right-click menu: the tool bar's commands.
    QMenu* ContextMenu();

    // Runs the node picker of "move to"; replaceable for tests. True when it closed with OK.
    std::function<bool(TfrmNodeSelect&)> runNodeSelect;

  Q_SIGNALS:
    // The page of a node of that level (0 Part, 1 Chapter, 2 Scene) was shown.
    void PageShown(int level);
    // No node's page is left to show.
    void BlankPageWanted();
    void StatusText(const QString& text);
    // An outline command failed; the program carries on.
    void CommandFailed(const QString& message);

  private:
    void BuildToolBar();
    void RunGuarded(const std::function<void()>& command);
    void SelectQuietly(QTreeWidgetItem* item);
    void AddNodeCommand(const AddPlacement& placement, std::string_view question);
    void AddNodeAndShow(const AddPlacement& placement, const QString& name);
    void MoveItem(OutlineTree::Handle handle);

    ProjectState& project_;
    Prompts& prompts_;
    NodePages& pages_;
    QToolBar* ToolBar1 = nullptr;
    QTreeWidget* tvProject = nullptr;
    QMenu* contextMenu_ = nullptr;
    bool quiet_ = false;             // the selection is being changed by a command
    bool showingFromPress_ = false;  // a mouse press already showed the page its click would show
};

}  // namespace penmoor::ui
