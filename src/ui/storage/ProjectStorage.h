#pragma once
// The project commands: opening, saving and closing the project, the recovery copy, File > New,
// Open, Save, New From Template and Save As Template. The work itself is the core ProjectState's;
// this class turns its outcomes into messages and status texts, and tells the window when the
// open project changed (ProjectClosed, ProjectOpened) so that it shows it.

#include "core/project/ProjectState.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <string>

class QTimer;
class QWidget;

namespace penmoor {
struct AppSettings;
}

namespace penmoor::ui {

class NodePages;
class Prompts;

class ProjectStorage : public QObject {
    Q_OBJECT
  public:
    // `settings` and `templatesFolder` are the window's, read at start; the shown node page is
    // stored into every save. Dialogs belong to `window`.
    ProjectStorage(ProjectState& project, Prompts& prompts, AppSettings& settings,
                   const std::filesystem::path& templatesFolder, NodePages& pages, QWidget* window);

    // Opens the project file, closing the open one first.
    void LoadProject(const QString& fileName);
    // Writes the project to the file with the given header, which become the open project's.
    void SaveProject(const std::filesystem::path& fileName, const TProjectFile& header);
    // Runs before every save of the project, whatever asked for it (the Notes Master stores the
    // note being edited).
    void SetBeforeSave(std::function<void()> beforeSave) { beforeSave_ = std::move(beforeSave); }
    // Offers to save the open project before it is closed, when anything in it changed. False when
    // the author cancelled: the command that asked stops and everything stays as it was.
    [[nodiscard]] bool SaveFirstPrompt();
    // Closes the open project.
    void NewBlankProject();
    // Writes the recovery copies of the open project and of the scene text shown (every minute).
    void tmrRecoveryTimer();

    // File > New (the wizard), From Template, Open, Save, Save As Template.
    void NewProject();
    void NewFromTemplate();
    void Open();
    void Save();
    void SaveAsTemplate();

    // Says why, and returns true, when the new project file's folder already holds another book.
    bool RefuseTakenFolder(const std::filesystem::path& newFile);

    Prompts& UserPrompts() const { return prompts_; }
    const AppSettings& Settings() const { return settings_; }
    // Today as the day counters store it: the user's short date format.
    static std::string TodayText();

  Q_SIGNALS:
    // The project was closed: every view of it is to be reset.
    void ProjectClosed();
    // A project was opened: its outline, title and file are to be shown.
    void ProjectOpened();
    void StatusText(const QString& text);

  private:
    void WriteProjectRecovery();
    void ReportOpened(const LoadOutcome& outcome);
    // Offers the recovery copy of a damaged project file, then opening it read-only.
    LoadOutcome OpenDamaged(const std::filesystem::path& file, const LoadOutcome& damaged, LockPolicy lockPolicy);

    ProjectState& project_;
    Prompts& prompts_;
    AppSettings& settings_;
    const std::filesystem::path& templatesFolder_;
    NodePages& pages_;
    QWidget* window_;
    QTimer* tmrRecovery = nullptr;
    std::function<void()> beforeSave_;
};

}  // namespace penmoor::ui
