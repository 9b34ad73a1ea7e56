#pragma once
// The publishing commands: File > Export (a Scene, Chapter or Part as RTF or text, the book for
// calibre) and File > Import (a Scene's text, a Chapter). Each finds the selected outline node,
// checks its level, runs the core export or import and turns the outcome into messages, the
// progress bar and status texts.

#include "core/publish/ManuscriptExport.h"

#include <QObject>

#include <filesystem>
#include <optional>

class QProgressBar;
class QWidget;

namespace penmoor {
class ProjectState;
struct AppSettings;
}  // namespace penmoor

namespace penmoor::ui {

class NodePages;
class OutlinePane;
class Prompts;
class SceneEditor;

class Publishing : public QObject {
    Q_OBJECT
  public:
    struct Areas {
        OutlinePane& outline;
        NodePages& pages;
        SceneEditor& editor;
        QProgressBar* progress;  // follows long exports
    };
    // `settings` and `settingsHome` are the window's, read at start. Dialogs belong to `window`.
    Publishing(ProjectState& project, Prompts& prompts, const AppSettings& settings,
               const std::filesystem::path& settingsHome, const Areas& areas, QWidget* window);

    void ExportSelected(ExportUnit unit, ExportFormat format);
    void ExportViaTemplates();
    void ExportBook();
    // Asks for an RTF file and puts its text into the Scene the editor shows.
    void ImportScene();
    // Asks for an RTF file and adds it as a Chapter of the selected Part, while the project
    // editor is in view.
    void ImportChapter(bool projectEditorShown);

  Q_SIGNALS:
    void StatusText(const QString& text);
    void CommandFailed(const QString& message);
    // The scene page of the project editor is to be shown.
    void ScenePageWanted();

  private:
    // The RTF file the author picks to import, starting in `folder`; nothing when cancelled.
    std::optional<QString> AskForRtfFile(const QString& title, const QString& folder) const;
    PublishSource Source() const;
    RichDocument SceneContent(OutlineTree::Handle scene) const;
    std::optional<OutlineTree::Handle> SelectedNode() const;

    ProjectState& project_;
    Prompts& prompts_;
    const AppSettings& settings_;
    const std::filesystem::path& settingsHome_;
    Areas areas_;
    QWidget* window_;
};

}  // namespace penmoor::ui
