#pragma once
// Tools > Spelling Report: every unknown word of the book with its count and the scenes it is in,
// most frequent first. Double-clicking a word opens its first scene at the word; "Ignore All" and
// "Add to Dictionary" act on the selected word as the editor's context menu does.

#include "core/editor/RichDocument.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;
class QLabel;

namespace penmoor {
class ProjectState;
}

namespace penmoor::ui {

class SceneSpelling;

class SpellingReportDialog : public QDialog {
    Q_OBJECT
  public:
    // editedScene: the scene shown in the editor, as it holds it (its changes may not be stored).
    SpellingReportDialog(SceneSpelling& spelling, ProjectState& project,
                         std::optional<std::pair<std::int32_t, RichDocument>> editedScene, QWidget* parent = nullptr);

    // Opens a scene with the caret at a position of its text; set by the window.
    std::function<void(std::int32_t sceneId, int position)> openScene;

    QTreeWidget* lvWords = nullptr;

  private:
    void Fill();
    void IgnoreSelected();
    void AddSelected();
    void Open(QTreeWidgetItem* item);

    SceneSpelling& spelling_;
    ProjectState& project_;
    std::optional<std::pair<std::int32_t, RichDocument>> editedScene_;
    QLabel* summary_ = nullptr;
};

}  // namespace penmoor::ui
