#include "ui/storage/ProjectStorage.h"

#include "core/project/ProjectTemplates.h"
#include "core/storage/AppSettings.h"
#include "core/storage/IoError.h"
#include "core/storage/ProjectFiles.h"
#include "core/text/Windows1252.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/outline/NodePages.h"
#include "ui/storage/ProjectFileBox.h"
#include "ui/storage/TfrmNewFromTemplate.h"
#include "ui/storage/TfrmNewProjectWizard.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QTimer>

#include <algorithm>

namespace penmoor::ui {
namespace {

const QString kLockedMessage = QStringLiteral("That file is open in another editor and cannot be opened twice");

QString StaleLockQuestion(const LockOwner& owner)
{
    return kLockedMessage +
           QStringLiteral(".\n\nThe program that had it open (process %1 on this computer) is no longer "
                          "running, so it probably ended without closing the project.\n\nOpen it anyway?")
               .arg(owner.pid);
}

}  // namespace

ProjectStorage::ProjectStorage(ProjectState& project, Prompts& prompts, AppSettings& settings,
                               const std::filesystem::path& templatesFolder, NodePages& pages, QWidget* window)
    : QObject(window), project_(project), prompts_(prompts), settings_(settings), templatesFolder_(templatesFolder),
      pages_(pages), window_(window)
{
    tmrRecovery = new QTimer(this);
    tmrRecovery->setObjectName(QStringLiteral("tmrRecovery"));
    tmrRecovery->setInterval(60000);
    connect(tmrRecovery, &QTimer::timeout, this, &ProjectStorage::tmrRecoveryTimer);
    tmrRecovery->start();
}

std::string ProjectStorage::TodayText()
{
    return ToWindows1252(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

void ProjectStorage::NewBlankProject()
{
    project_.NewBlankProject();
    pages_.Forget();
    Q_EMIT ProjectClosed();
    Q_EMIT StatusText(QStringLiteral("Blank Project Created"));
}

void ProjectStorage::LoadProject(const QString& fileName)
{
    NewBlankProject();
    const std::filesystem::path file = QStringToPath(fileName);
    LoadOutcome outcome = project_.LoadProject(file, TodayText());
    if (outcome.status == LoadStatus::StaleLock) {
        if (!prompts_.Question(StaleLockQuestion(outcome.lockOwner)))
            return;
        outcome = project_.LoadProject(file, TodayText(), LockPolicy::TakeOverStale);
    }
    if (outcome.status == LoadStatus::Locked) {
        prompts_.Message(kLockedMessage, Prompts::Icon::Warning);
        return;
    }
    if (outcome.status != LoadStatus::Opened)
        return;  // a missing file (a stale recent entry) leaves the window blank, without a word
    Q_EMIT ProjectOpened();
    ReportOpened(outcome);
}

void ProjectStorage::ReportOpened(const LoadOutcome& outcome)
{
    const std::string path = ToWindows1252(PathToQString(project_.ProjectFileName));
    const bool known = std::any_of(settings_.MRU.begin(), settings_.MRU.end(),
                                   [&](const std::string& entry) { return text::EqualsIgnoreCase(entry, path); });
    if (!known)
        settings_.MRU.insert(settings_.MRU.begin(), path);
    Q_EMIT StatusText(QStringLiteral("File Loaded"));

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
                             PathToQString(ScenesFolder(project_.ProjectFileName)) +
                             QStringLiteral("\n\nScene texts cannot be shown or saved until the folder is back. If "
                                            "the project was moved, move its folders with it."),
                         Prompts::Icon::Warning);
    if (!outcome.lockError.empty())
        Q_EMIT StatusText(QStringLiteral("File Loaded (not locked: ") + QString::fromUtf8(outcome.lockError) +
                          QLatin1Char(')'));
}

void ProjectStorage::SaveProject(const std::filesystem::path& fileName, const TProjectFile& header)
{
    project_.SaveProject(fileName, header, TodayText(), [this](TBigIniFile& ini) { pages_.StoreInto(ini); });
    Q_EMIT StatusText(QStringLiteral("Tree Saved To File"));
    Q_EMIT StatusText(QStringLiteral("File Saved"));
}

void ProjectStorage::SaveFirstPrompt()
{
    if (!project_.IsOpen() || !(project_.Changed() || pages_.IsModified()))
        return;
    if (prompts_.Question(QStringLiteral("Would you like to save first?")))
        SaveProject(project_.ProjectFileName, project_.Header);
}

void ProjectStorage::tmrRecoveryTimer()
{
    if (!project_.IsOpen())
        return;
    try {
        project_.WriteRecoveryCopy();
        Q_EMIT StatusText(QStringLiteral("Recovery File Written"));
    } catch (const IoError& error) {
        // Once a minute: a note in the status bar, not a box in the author's way.
        Q_EMIT StatusText(QStringLiteral("Recovery File Not Written: ") + QString::fromUtf8(error.what()));
    }
}

void ProjectStorage::NewProject()
{
    SaveFirstPrompt();
    NewBlankProject();
    TfrmNewProjectWizard wizard(*this, window_);
    wizard.exec();
}

void ProjectStorage::NewFromTemplate()
{
    TfrmNewFromTemplate picker(templatesFolder_, window_);
    if (picker.exec() != QDialog::Accepted)
        return;
    if (picker.SelectedTemplate().empty()) {
        prompts_.Message(QStringLiteral("No template Selected"));
        return;
    }
    if (picker.NewFileName().isEmpty()) {
        prompts_.Message(QStringLiteral("No new filename set"));
        return;
    }
    const std::filesystem::path newFile = QStringToPath(picker.NewFileName());
    if (InspectLock(newFile).state != LockState::Free) {
        // Another editor has that project open: the copy must not replace it under them.
        prompts_.Message(kLockedMessage, Prompts::Icon::Warning);
        return;
    }
    CopyTemplateFile(picker.SelectedTemplate(), newFile);
    LoadProject(PathToQString(newFile));
    if (!project_.IsOpen())
        return;
    CreateProjectFolders(ProjectFolder(newFile));
    SaveProject(newFile, project_.Header);
}

void ProjectStorage::Open()
{
    SaveFirstPrompt();
    QFileDialog dlgOpen(window_, QStringLiteral("Open Existing Project File For Editing"),
                        project_.IsOpen() ? PathToQString(ProjectFolder(project_.ProjectFileName)) : QDir::homePath(),
                        ProjectFileQtFilter());
    dlgOpen.setObjectName(QStringLiteral("dlgOpen"));
    dlgOpen.setFileMode(QFileDialog::ExistingFile);
    dlgOpen.setAcceptMode(QFileDialog::AcceptOpen);
    if (dlgOpen.exec() == QDialog::Accepted && !dlgOpen.selectedFiles().isEmpty())
        LoadProject(dlgOpen.selectedFiles().constFirst());
}

void ProjectStorage::Save()
{
    if (!project_.IsOpen()) {
        prompts_.Message(QStringLiteral("Project not yet initialised"));
        return;
    }
    // The shown page is stored into the save, and the editor's modified mark is cleared.
    SaveProject(project_.ProjectFileName, project_.Header);
}

void ProjectStorage::SaveAsTemplate()
{
    const std::optional<QString> name = prompts_.Input(QStringLiteral("Enter Template Name (No Extention)"));
    if (!name || name->isEmpty())
        return;
    penmoor::SaveAsTemplate(project_, templatesFolder_, ToWindows1252(*name), TodayText(),
                            [this](TBigIniFile& ini) { pages_.StoreInto(ini); });
    Q_EMIT StatusText(QStringLiteral("File Saved"));
}

}  // namespace penmoor::ui
