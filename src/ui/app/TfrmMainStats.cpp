// The writing statistics and the aids to writing: the word count of the scene, boilerplates,
// variables, writing targets and the writing history.
#include "ui/app/TfrmMain.h"

#include "core/storage/SettingsHome.h"
#include "ui/app/PanelStatusBar.h"
#include "ui/dialogs/TfrmVarEdit.h"
#include "ui/dialogs/TfrmWritingTargets.h"
#include "ui/editor/SceneEditor.h"
#include "ui/outline/OutlinePane.h"
#include "ui/reports/WritingHistoryWindow.h"
#include "ui/stats/WritingSession.h"
#include "ui/storage/ProjectStorage.h"

#include <QStackedWidget>

namespace penmoor::ui {

// Builds the WritingSession and wires it to the window. The session reads the scene editor, the
// "pnlProp" panel and the status bar through the views, so all three must exist before this runs.
// It follows the outline's page switches and the project opening and closing.
void TfrmMain::BuildStatistics()
{
    // The dialogs opened from the menu handlers below go through runDialog; here it runs them
    // modally and counts only QDialog::Accepted as success.
    runDialog = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    WritingSession::Views views{
        *sceneEditor_,
        *findChild<QWidget*>(QStringLiteral("pnlProp")),
        *sbar,
        [this] {
            // The first view predicate holds only when the editing tools show the editor page and
            // the scene page is shown; the second needs only the scene page.
            return pcEditingTools->currentWidget() == tsEditor && pcSceneChapterPart->currentWidget() == tsScene;
        },
        [this] { return pcSceneChapterPart->currentWidget() == tsScene; },
    };
    writingSession_ = new WritingSession(projectState_, prompts_, views, this);
    connect(writingSession_, &WritingSession::StatusText, this, &TfrmMain::ShowStatus);
    connect(writingSession_, &WritingSession::CommandFailed, this, &TfrmMain::ApplicationProperties1Exception);
    connect(outline_, &OutlinePane::PageShown, writingSession_, &WritingSession::PageShown);
    // A blank page reaches the session as page -1.
    connect(outline_, &OutlinePane::BlankPageWanted, writingSession_, [this] { writingSession_->PageShown(-1); });
    // Opening and closing both go to ProjectChanged, so the session re-reads the project state in
    // either case.
    connect(storage_, &ProjectStorage::ProjectOpened, writingSession_, &WritingSession::ProjectChanged);
    connect(storage_, &ProjectStorage::ProjectClosed, writingSession_, &WritingSession::ProjectChanged);
}

void TfrmMain::MenuItem16Click()
{
    writingSession_->MenuItem16Click();
}

void TfrmMain::mnuAddBoilerClick()
{
    sceneEditor_->btnAddBoilerClick();
}

void TfrmMain::MenuItem20Click()
{
    // With no project open there is no file: the dialog shows an empty list and stores nothing.
    TfrmVarEdit::EditFile(projectState_.IsReadOnly() ? std::filesystem::path() : projectState_.ProjectFileName,
                          prompts_, this, runDialog);
}

void TfrmMain::MenuItem25Click()
{
    // The settings folder is created first, so the settings file in it can be written even on a
    // fresh installation.
    CreateSettingsHome(settingsHome_);
    TfrmVarEdit::EditFile(SettingsFileIn(settingsHome_), prompts_, this, runDialog);
}

void TfrmMain::mnuWritingTargetsClick()
{
    // With no project open the menu item does nothing.
    if (!projectState_.IsOpen())
        return;
    TfrmWritingTargets dialog(this);
    dialog.SetTargets(projectState_.Targets);
    // A cancelled dialog leaves the project's targets as they were.
    if (!runDialog(dialog))
        return;
    projectState_.StoreTargets(dialog.Targets());
    // After the targets are stored, the progress towards them is shown again.
    writingSession_->ShowTargetProgress();
}

void TfrmMain::mnuWritingHistoryClick()
{
    if (!projectState_.IsOpen())
        return;
    // Only one history window is kept: an open one is closed before a new one is built from
    // today's history, the targets and the current project word total.
    if (auto* shown = findChild<WritingHistoryWindow*>())
        shown->close();
    const std::int32_t total = projectState_.ProjectWordTotal();
    auto* window = new WritingHistoryWindow(projectState_.HistoryToday(), projectState_.Targets, total,
                                            projectState_.Today(), this);
    // WA_DeleteOnClose frees the window when it closes, including when the next call here closes
    // it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

}  // namespace penmoor::ui
