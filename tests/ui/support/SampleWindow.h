#pragma once
// The main window with a fresh copy of the sample project open, in a settings home, a folder and
// with prompts of its own; all of it goes with the fixture.

#include "support/ScriptedPrompts.h"
#include "support/UiTest.h"
#include "ui/app/TfrmMain.h"

#include <QTemporaryDir>

#include <filesystem>
#include <memory>

class QTreeWidget;

namespace penmoor::ui {
class SceneEditor;
}

namespace penmoor::test {

class SampleWindow {
  public:
    SampleWindow();
    ~SampleWindow();
    SampleWindow(const SampleWindow&) = delete;
    SampleWindow& operator=(const SampleWindow&) = delete;

    ui::TfrmMain& Window() const { return *window_; }
    ScriptedPrompts& Prompts() { return prompts_; }
    const QTemporaryDir& Folder() const { return folder_; }
    // The copy's project file.
    const std::filesystem::path& ProjectFile() const { return project_; }

    // The window's outline view and scene editor.
    QTreeWidget* Outline() const;
    ui::SceneEditor* Editor() const;
    // The object name of the node page shown (tsPart, tsChapter, tsScene or tsBlank).
    QString ShownNodePage() const;

  private:
    TemporarySettingsHome home_;
    ScriptedPrompts prompts_;
    QTemporaryDir folder_;
    std::filesystem::path project_;
    std::unique_ptr<ui::TfrmMain> window_;
};

}  // namespace penmoor::test
