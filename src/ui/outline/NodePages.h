#pragma once
// The node pages: the Part page, the Chapter page and the scene's property panel below the scene
// editor; showing a node's page (Show) and storing it back into the project file (Store).
//
// The page shown belongs to the node CurrentNodeId names, and only once it has been filled for
// that node: while a page is being filled, after its node was deleted, or when a Scene is shown
// while the project file is not on disk, it belongs to no node (-1) and storing it writes nothing.
// The scene editor writes only into the document it loaded, so a scene's text can never reach
// another scene's document. While a scene is shown the editor keeps a recovery copy of the text
// typed since it was stored (never in a read-only project); showing a scene whose recovery copy
// was left by a program that ended offers it first.

#include "core/outline/ChapterNodeData.h"
#include "core/outline/OutlineTree.h"
#include "core/outline/PartNodeData.h"
#include "core/outline/SceneNodeData.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace penmoor {
class ProjectState;
class TBigIniFile;
}  // namespace penmoor

namespace penmoor::ui {

class ChapterPage;
class PartPage;
class SceneEditor;
class ScenePropertyPanel;

class NodePages : public QObject {
    Q_OBJECT
  public:
    // The pages go into the three holders (each with a layout): the Part page, the Chapter page
    // and the panel below the scene editor.
    NodePages(ProjectState& project, SceneEditor& editor, QWidget* partHolder, QWidget* chapterHolder,
              QWidget* sceneHolder, QObject* parent = nullptr);

    // Stores the page shown, then fills the page of the node. `selected` is the outline's selected
    // node; a new Scene is shown while its Chapter is still selected.
    void Show(std::int32_t nodeId, std::int32_t level, OutlineTree::Handle selected);
    // Writes the shown page into the project file, when it is the page of that node.
    void Store(std::int32_t nodeId, std::int32_t level);
    // Writes the shown page into the project file a save is about to write.
    void StoreInto(TBigIniFile& projectFile);
    // Whether the page shown (the scene text included) holds changes not stored yet.
    bool IsModified() const;
    // The page belongs to no node from now on.
    void Forget();
    // Writes the recovery copy of the shown scene's text when it holds changes (every minute).
    void WriteSceneRecovery();
    // The author chose not to save: the shown scene's recovery copy goes.
    void DiscardSceneRecovery();
    // The name lists the scene page offers and the rating captions, from the open project.
    void RefreshLists();
    // Called while a scene's page is stored, after its document was saved and before the page's
    // data is written into the same image (the automatic cast detection).
    void SetSceneStoreHook(std::function<void(TBigIniFile& projectFile)> hook) { sceneStoreHook_ = std::move(hook); }
    // The project's thread list changed (the marks in the file moved with it): the shown scene's
    // thread list and marks are refilled from the file.
    void ThreadsChanged();
    // Computes the shown Part's or Chapter's report and charts again from the stored state.
    void RefreshReport();

    // The node whose page is shown; kNone when it belongs to none.
    OutlineTree::Handle ShownNode() const { return shownNode_; }
    // The node ID of the row chosen in the Part page's Chapter list or the Chapter page's Scene
    // list; -1 when none is.
    int ChosenChapterRow() const;
    int ChosenSceneRow() const;

  Q_SIGNALS:
    void StatusText(const QString& text);
    // A row of the Part page's Chapter list or the Chapter page's Scene list was double-clicked.
    void ChapterRowActivated();
    void SceneRowActivated();

  private:
    bool ShowScenePage(std::int32_t nodeId);

    ProjectState& project_;
    SceneEditor& editor_;
    PartPage* partPage_ = nullptr;
    ChapterPage* chapterPage_ = nullptr;
    ScenePropertyPanel* scenePanel_ = nullptr;

    OutlineTree::Handle shownNode_ = OutlineTree::kNone;
    // The page as filled, to tell whether the author changed it.
    std::optional<PartNodeData> shownPart_;
    std::optional<ChapterNodeData> shownChapter_;
    std::optional<SceneNodeData> shownScene_;
    std::function<void(TBigIniFile&)> sceneStoreHook_;
};

}  // namespace penmoor::ui
