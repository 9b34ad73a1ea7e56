// The main window's side of projects: opening, saving, closing, the recovery copy, File > New,
// Open, Save, New From Template and Save As Template. The work itself is the core ProjectState's;
// this file turns its outcomes into messages, status texts and views.
#include "ui/app/TfrmMain.h"

#include "core/project/ProjectTemplates.h"
#include "core/storage/IoError.h"
#include "core/storage/ProjectFiles.h"
#include "core/text/Windows1252.h"
#include "ui/app/PanelStatusBar.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/outline/OutlineView.h"
#include "ui/storage/ProjectFileBox.h"
#include "ui/storage/TfrmNewFromTemplate.h"
#include "ui/storage/TfrmNewProjectWizard.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace penmoor::ui {
namespace {

// Shown when a lock refuses a load or a template copy; the stale-lock question below starts with
// it.
const QString kLockedMessage = QStringLiteral("That file is open in another editor and cannot be opened twice");

QString StaleLockQuestion(const LockOwner& owner)
{
    return kLockedMessage +
           QStringLiteral(".\n\nThe program that had it open (process %1 on this computer) is no longer "
                          "running, so it probably ended without closing the project.\n\nOpen it anyway?")
               .arg(owner.pid);
}

}  // namespace

void TfrmMain::BuildProjectStorage()
{
    // One recovery write a minute for the window's lifetime; the slot skips the write while no
    // project is open.
    tmrRecovery = new QTimer(this);
    tmrRecovery->setObjectName(QStringLiteral("tmrRecovery"));
    tmrRecovery->setInterval(60000);
    connect(tmrRecovery, &QTimer::timeout, this, &TfrmMain::tmrRecoveryTimer);
    tmrRecovery->start();
}

std::string TfrmMain::TodayText()
{
    // The current date in the system short format, converted by ToWindows1252; every load and save
    // gets this text.
    return ToWindows1252(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

bool TfrmMain::ProjectIsOpen() const
{
    return projectState.IsOpen();
}

void TfrmMain::DeleteProjectLock()
{
    // Closing the project deletes its lock; the window is closing, so nothing else is shown.
    projectState.NewBlankProject();
}

void TfrmMain::NewBlankProject()
{
    // The core project is reset first, then each view: the editor tab, the outline, the plain
    // title, the blank node page and the name lists, so that no view keeps the closed project.
    projectState.NewBlankProject();
    ForgetShownPage();
    pcEditingTools->setCurrentWidget(tsEditor);
    tvProject->clear();
    setWindowTitle(QStringLiteral("Penmoor"));
    pcSceneChapterPart->setVisible(true);
    pcSceneChapterPart->setCurrentWidget(tsBlank);
    RefreshNameLists();
    ShowStatus(QStringLiteral("Blank Project Created"));
}

void TfrmMain::LoadProject(const QString& fileName)
{
    // The outline is cleared here and again by NewBlankProject, before the core reads the new
    // file.
    tvProject->clear();
    NewBlankProject();
    const std::filesystem::path file = QStringToPath(fileName);
    // The default lock policy is used first; a stale lock is taken over only after the author
    // agrees, and No leaves the window blank.
    LoadOutcome outcome = projectState.LoadProject(file, TodayText());
    if (outcome.status == LoadStatus::StaleLock) {
        if (!prompts_.Question(StaleLockQuestion(outcome.lockOwner)))
            return;
        outcome = projectState.LoadProject(file, TodayText(), LockPolicy::TakeOverStale);
    }
    // A lock that is still held refuses with a warning; any other status but Opened, such as a
    // missing file, returns without a word.
    if (outcome.status == LoadStatus::Locked) {
        prompts_.Message(kLockedMessage, Prompts::Icon::Warning);
        return;
    }
    if (outcome.status != LoadStatus::Opened)
        return;  // a missing file (a stale recent entry) leaves the window blank, without a word
    ShowOpenedProject(outcome);
}

void TfrmMain::ShowOpenedProject(const LoadOutcome& outcome)
{
    // The outline is filled from the loaded project, then the first top-level node is selected
    // quietly and its click handler run to show its page. An empty outline shows no page.
    FillOutlineView(tvProject, projectState.Outline);
    ShowStatus(QStringLiteral("Tree Loaded From File"));
    if (QTreeWidgetItem* first = tvProject->topLevelItem(0)) {
        // Shows the first node's page; nothing is stored first (SkipNextPageStore).
        SelectOutlineItemQuietly(first);
        tvProjectClick();
    }
    RefreshNameLists();

    // The title shows only the file's name, while status bar panel 5 holds the full path.
    const QString name = QFileInfo(PathToQString(projectState.ProjectFileName)).fileName();
    setWindowTitle(QStringLiteral("Penmoor - [") + name + QLatin1Char(']'));
    sbar->SetPanelText(5, PathToQString(projectState.ProjectFileName));

    // Compared without regard to case against the recent list: a new path goes to the front and a
    // known one keeps its place.
    const std::string path = ToWindows1252(PathToQString(projectState.ProjectFileName));
    const bool known = std::any_of(settings.MRU.begin(), settings.MRU.end(),
                                   [&](const std::string& entry) { return text::EqualsIgnoreCase(entry, path); });
    if (!known)
        settings.MRU.insert(settings.MRU.begin(), path);
    ShowStatus(QStringLiteral("File Loaded"));

    // Each check raises its own box, so one load can warn several times, in this order.
    if (outcome.TooManyRecords())
        prompts_.Message(QStringLiteral("This project stores more than 251 characters, locations or items. Only "
                                        "the first 251 of each were read; saving the project keeps only those."),
                         Prompts::Icon::Warning);
    if (!outcome.notesError.empty())
        prompts_.Message(QStringLiteral("The notes of this project could not be read, so the Notes Master is "
                                        "empty.\n\n") +
                             QString::fromUtf8(outcome.notesError),
                         Prompts::Icon::Warning);
    if (outcome.scenesFolderMissing)
        prompts_.Message(QStringLiteral("This project has no Scenes folder beside its project file:\n") +
                             PathToQString(ScenesFolder(projectState.ProjectFileName)) +
                             QStringLiteral("\n\nScene texts cannot be shown or saved until the folder is back. If "
                                            "the project was moved, move its folders with it."),
                         Prompts::Icon::Warning);
    // A lock that could not be taken does not stop the load; it is only noted in the status bar.
    if (!outcome.lockError.empty())
        ShowStatus(QStringLiteral("File Loaded (not locked: ") + QString::fromUtf8(outcome.lockError) +
                   QLatin1Char(')'));
}

void TfrmMain::SaveProject(const std::filesystem::path& fileName, const TProjectFile& header)
{
    // The core writes the file and calls back with it, so the shown node page is stored into the
    // same save.
    projectState.SaveProject(fileName, header, TodayText(), [this](TBigIniFile& ini) { StoreNodePage(ini); });
    ShowStatus(QStringLiteral("Tree Saved To File"));
    ShowStatus(QStringLiteral("File Saved"));
}

void TfrmMain::SaveFirstPrompt()
{
    // With no open project, or nothing changed in the project or in the editor, no question is
    // asked.
    if (!projectState.IsOpen() || !(projectState.Changed() || EditorModified()))
        return;
    // Yes saves under the project's own name and header; any other answer goes on without saving.
    if (prompts_.Question(QStringLiteral("Would you like to save first?")))
        SaveProject(projectState.ProjectFileName, projectState.Header);
}

void TfrmMain::RefreshNameLists()
{
    RefreshNodePageLists();
    // The name lists of the scene page and the rating captions belong to the node pages; the
    // view buttons follow the page shown.
    if (viewButtons) {
        // The view button of the shown tools page is checked; a page not in the table, or a null
        // button, checks nothing.
        const QWidget* page = pcEditingTools->currentWidget();
        const std::pair<const QWidget*, QToolButton*> buttons[] = {{tsEditorNotes, SpeedButton4},
                                                                   {tsEditor, btnViewEditor},
                                                                   {tsEditorCharacters, SpeedButton5},
                                                                   {tsEditorLocations, btnViewLocations},
                                                                   {tsEditorItems, btnViewItems}};
        for (const auto& [shown, button] : buttons)
            if (page == shown && button)
                button->setChecked(true);
    }
}

void TfrmMain::tmrRecoveryTimer()
{
    if (!projectState.IsOpen())
        return;
    try {
        // An IoError becomes a status text, and the timer tries again a minute later.
        projectState.WriteRecoveryCopy();
        ShowStatus(QStringLiteral("Recovery File Written"));
    } catch (const IoError& error) {
        // Once a minute: a note in the status bar, not a box in the author's way.
        ShowStatus(QStringLiteral("Recovery File Not Written: ") + QString::fromUtf8(error.what()));
    }
}

void TfrmMain::MenuItem9Click()
{
    // The question comes before the project is closed, so unsaved work can still be saved; the
    // wizard then starts from a blank window.
    SaveFirstPrompt();
    NewBlankProject();
    TfrmNewProjectWizard wizard(*this);
    wizard.exec();
}

void TfrmMain::mnuNewFromTemplateClick()
{
    TfrmNewFromTemplate picker(templatesFolder, this);
    if (picker.exec() != QDialog::Accepted)
        return;
    // An accepted picker can still lack a template or a file name, and each gap gets its own
    // message.
    if (picker.SelectedTemplate().empty()) {
        prompts_.Message(QStringLiteral("No template Selected"));
        return;
    }
    if (picker.feNewFilename->FileName().isEmpty()) {
        prompts_.Message(QStringLiteral("No new filename set"));
        return;
    }
    const std::filesystem::path newFile = QStringToPath(picker.feNewFilename->FileName());
    // Every lock state but Free refuses, a stale one too.
    if (InspectLock(newFile).state != LockState::Free) {
        // Another editor has that project open: the copy must not replace it under them.
        prompts_.Message(kLockedMessage, Prompts::Icon::Warning);
        return;
    }
    // The template is copied over the new file and loaded. Only after that are the project folders
    // created and the project saved under its new name; if the load fails, nothing more happens.
    CopyTemplateFile(picker.SelectedTemplate(), newFile);
    LoadProject(PathToQString(newFile));
    if (!projectState.IsOpen())
        return;
    CreateProjectFolders(ProjectFolder(newFile));
    SaveProject(newFile, projectState.Header);
}

void TfrmMain::MenuItem10Click()
{
    SaveFirstPrompt();
    // The dialog starts in the open project's folder, or else in the home folder, and accepts only
    // a file that exists.
    QFileDialog dlgOpen(this, QStringLiteral("Open Existing Project File For Editing"),
                        projectState.IsOpen() ? PathToQString(ProjectFolder(projectState.ProjectFileName))
                                              : QDir::homePath(),
                        ProjectFileQtFilter());
    dlgOpen.setObjectName(QStringLiteral("dlgOpen"));
    dlgOpen.setFileMode(QFileDialog::ExistingFile);
    dlgOpen.setAcceptMode(QFileDialog::AcceptOpen);
    if (dlgOpen.exec() == QDialog::Accepted && !dlgOpen.selectedFiles().isEmpty())
        LoadProject(dlgOpen.selectedFiles().constFirst());
}

void TfrmMain::MenuItem12Click()
{
    if (!projectState.IsOpen()) {
        prompts_.Message(QStringLiteral("Project not yet initialised"));
        return;
    }
    // The notes page stores the note being edited here, and the editor's modified mark is cleared.
    SaveProject(projectState.ProjectFileName, projectState.Header);
}

void TfrmMain::mnuSaveAsTemplateClick()
{
    const std::optional<QString> name = prompts_.Input(QStringLiteral("Enter Template Name (No Extention)"));
    if (!name || name->isEmpty())
        return;
    // The shown node page is stored into the template through the callback, and the typed name is
    // converted by ToWindows1252.
    SaveAsTemplate(projectState, templatesFolder, ToWindows1252(*name), TodayText(),
                   [this](TBigIniFile& ini) { StoreNodePage(ini); });
    ShowStatus(QStringLiteral("File Saved"));
}

}  // namespace penmoor::ui
