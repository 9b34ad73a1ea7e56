/*
 * Turns the outcomes of the core ProjectState's loads, saves and recovery copies into prompts,
 * status texts and the ProjectClosed and ProjectOpened signals. Loading first closes the open
 * project. It retries only with the author's consent when a lock is stale, and for a damaged file
 * it offers the recovery copy or a read-only open before it reports what was read. The File
 * commands share SaveFirstPrompt, which can stop them before anything changes, and each save runs
 * the beforeSave_ hook and stores the shown node page into the file. A one-minute timer, started
 * in the constructor, writes the recovery copies while a project is open.
 */
#include "ui/storage/ProjectStorage.h"

#include "core/project/ProjectTemplates.h"
#include "core/storage/AppSettings.h"
#include "core/storage/FolderOccupancy.h"
#include "core/storage/IoError.h"
#include "core/storage/ProjectFiles.h"
#include "core/text/CaseFold.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/outline/NodePages.h"
#include "ui/storage/ProjectFileBox.h"
#include "ui/storage/TfrmNewFromTemplate.h"
#include "ui/storage/TfrmNewProjectWizard.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <algorithm>

namespace penmoor::ui {
namespace {

const QString kLockedMessage = QStringLiteral("That file is open in another editor and cannot be opened twice");

// The owner's process id is put into the shared locked text; the author's answer decides whether
// LoadProject retries with TakeOverStale.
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
    // 60000 ms gives one recovery round a minute from construction on; tmrRecoveryTimer skips the
    // round while no project is open.
    tmrRecovery->setInterval(60000);
    connect(tmrRecovery, &QTimer::timeout, this, &ProjectStorage::tmrRecoveryTimer);
    tmrRecovery->start();
}

std::string ProjectStorage::TodayText()
{
    // The current date in the system locale's short format, converted by ToCoreText; it goes to
    // every load and save, so the stored day text follows the user's format.
    return ToCoreText(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

void ProjectStorage::NewBlankProject()
{
    // The core project closes first and the shown page is then forgotten, so nothing of the old
    // project is left when ProjectClosed makes the views reset.
    project_.NewBlankProject();
    pages_.Forget();
    Q_EMIT ProjectClosed();
    Q_EMIT StatusText(QStringLiteral("Blank Project Created"));
}

void ProjectStorage::LoadProject(const QString& fileName)
{
    // Closing first means that every path below that gives up (a refused lock, a missing or
    // unreadable file) ends with a blank window and ProjectClosed already sent.
    NewBlankProject();
    // Kept absolute, so the recent-projects list never holds a path that depends on where the
    // program was started.
    const std::filesystem::path file = std::filesystem::absolute(QStringToPath(fileName));
    // Kept in a variable so that a stale lock the author agreed to take over stays taken over when
    // OpenDamaged loads the same file again.
    LockPolicy lockPolicy = LockPolicy::Respect;
    LoadOutcome outcome = project_.LoadProject(file, TodayText(), lockPolicy);
    // A stale lock needs the author's yes, and No returns with the window blank. The second load
    // can itself end Locked or Damaged, which the checks below handle.
    if (outcome.status == LoadStatus::StaleLock) {
        if (!prompts_.Question(StaleLockQuestion(outcome.lockOwner)))
            return;
        lockPolicy = LockPolicy::TakeOverStale;
        outcome = project_.LoadProject(file, TodayText(), lockPolicy);
    }
    if (outcome.status == LoadStatus::Locked) {
        prompts_.Message(kLockedMessage, Prompts::Icon::Warning);
        return;
    }
    // OpenDamaged returns an opened recovery copy, an opened read-only project, or the damaged
    // outcome unchanged, which the next check drops.
    if (outcome.status == LoadStatus::Damaged)
        outcome = OpenDamaged(file, outcome, lockPolicy);
    if (outcome.status != LoadStatus::Opened)
        return;  // a missing file (a stale recent entry) leaves the window blank, without a word
    // ProjectOpened goes out before the report, so the views show the project before any warning
    // box appears.
    Q_EMIT ProjectOpened();
    ReportOpened(outcome);
}

LoadOutcome ProjectStorage::OpenDamaged(const std::filesystem::path& file, const LoadOutcome& damaged,
                                        LockPolicy lockPolicy)
{
    // The path and the core's damage text head both questions.
    const QString what = PathToQString(file) + QStringLiteral("\n\n") + QString::fromUtf8(damaged.damage);
    // The recovery copy is offered only when the core found it whole; No moves on to the read-only
    // offer.
    if (damaged.recoveryCopyWhole &&
        prompts_.Question(what + QStringLiteral("\n\nIts recovery copy, written while the project was last open, is "
                                                "whole. Open the recovery copy instead? The damaged file is kept "
                                                "beside it."))) {
        // The same lock policy is used. Whatever this load returns is final: a recovery copy that
        // fails to open does not fall through to the read-only offer.
        LoadOutcome recovered = project_.LoadRecoveryCopy(file, TodayText(), lockPolicy);
        if (recovered.status == LoadStatus::Opened)
            Q_EMIT StatusText(QStringLiteral("Opened From The Recovery Copy"));
        return recovered;
    }
    if (prompts_.Question(what + QStringLiteral("\n\nOpen what can be read, read-only? Nothing can be saved into "
                                                "this project; copy out what you need.")))
        return project_.LoadProject(file, TodayText(), lockPolicy, DamagePolicy::OpenReadOnly);
    // Both offers declined: the Damaged outcome goes back, and LoadProject stops without opening
    // anything.
    return damaged;
}

void ProjectStorage::ReportOpened(const LoadOutcome& outcome)
{
    // The path is read back from the project, which holds the absolute path LoadProject passed. It
    // is compared without regard to case, so a new path goes to the front of the recent list and a
    // known one keeps its place.
    const std::string path = ToCoreText(PathToQString(project_.ProjectFileName));
    const bool known = std::any_of(settings_.MRU.begin(), settings_.MRU.end(),
                                   [&](const std::string& entry) { return text::EqualsIgnoreCase(entry, path); });
    if (!known)
        settings_.MRU.insert(settings_.MRU.begin(), path);
    Q_EMIT StatusText(QStringLiteral("File Loaded"));

    // Each check below stands alone, so one load can raise several boxes, in this order.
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
    // A lock that could not be taken does not stop the load; it is noted in the status bar and
    // also brings the cannot-write warning that follows.
    if (!outcome.lockError.empty())
        Q_EMIT StatusText(QStringLiteral("File Loaded (not locked: ") + QString::fromUtf8(outcome.lockError) +
                          QLatin1Char(')'));
    // Said before the author types a word that could not be kept.
    if (project_.IsReadOnly())
        prompts_.Message(QStringLiteral("This project was opened read-only because its file is damaged. Changes "
                                        "cannot be saved into it."),
                         Prompts::Icon::Warning);
    else if (outcome.cannotSave || !QFileInfo(PathToQString(project_.ProjectFileName)).isWritable() ||
             !outcome.lockError.empty())
        prompts_.Message(QStringLiteral("This project is in a place that cannot be written to:\n") +
                             PathToQString(project_.ProjectFileName) +
                             QStringLiteral("\n\nChanges cannot be saved there. To work on it, copy its folder to "
                                            "a place you can write to and open the copy."),
                         Prompts::Icon::Warning);
}

void ProjectStorage::SaveProject(const std::filesystem::path& fileName, const TProjectFile& header)
{
    // The hook runs before the core writes, so whatever it stores into the project is part of this
    // save.
    if (beforeSave_)
        beforeSave_();
    // The core calls the lambda with the file being written, and the shown node page stores itself
    // into it.
    project_.SaveProject(fileName, header, TodayText(), [this](TBigIniFile& ini) { pages_.StoreInto(ini); });
    Q_EMIT StatusText(QStringLiteral("Tree Saved To File"));
    Q_EMIT StatusText(QStringLiteral("File Saved"));
}

bool ProjectStorage::SaveFirstPrompt()
{
    // With no open project, or with neither the project nor the shown page changed, the caller
    // goes on without a question.
    if (!project_.IsOpen() || !(project_.Changed() || pages_.IsModified()))
        return true;
    switch (prompts_.SaveQuestion(QStringLiteral("Would you like to save first?"))) {
    case Prompts::SaveAnswer::Save:
        // Saves under the project's own file name and header.
        SaveProject(project_.ProjectFileName, project_.Header);
        return true;
    case Prompts::SaveAnswer::DontSave:
        // An answer, not a crash: the scene's recovery copy would offer back the words let go.
        pages_.DiscardSceneRecovery();
        return true;
    // Cancel falls out of the switch to false: the caller stops and the project stays open and
    // unchanged.
    case Prompts::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void ProjectStorage::tmrRecoveryTimer()
{
    // No project means no copies; the timer keeps running and tries again a minute later.
    if (!project_.IsOpen())
        return;
    WriteProjectRecovery();
    // After the project's note, so that a scene copy that could not be written stays said.
    pages_.WriteSceneRecovery();
}

void ProjectStorage::WriteProjectRecovery()
{
    try {
        // When the core reports the project file damaged, the status tells that the existing
        // recovery copy was kept rather than written.
        if (project_.WriteRecoveryCopy() == RecoveryCopyOutcome::ProjectDamaged) {
            Q_EMIT StatusText(QStringLiteral("Recovery File Kept: the project file is damaged"));
            return;
        }
        Q_EMIT StatusText(QStringLiteral("Recovery File Written"));
    } catch (const IoError& error) {
        // Once a minute: a note in the status bar, not a box in the author's way.
        Q_EMIT StatusText(QStringLiteral("Recovery File Not Written: ") + QString::fromUtf8(error.what()));
    }
}

void ProjectStorage::NewProject()
{
    // A Cancel at the save question stops the command before the wizard opens.
    if (!SaveFirstPrompt())
        return;
    // The open project stays open until the wizard's Finish closes it.
    TfrmNewProjectWizard wizard(*this, window_);
    wizard.exec();
}

bool ProjectStorage::RefuseTakenFolder(const std::filesystem::path& newFile)
{
    // FolderTakenReason gives the text to show, or nothing when the folder is free; true tells the
    // caller to stop.
    const std::optional<std::string> taken = FolderTakenReason(newFile);
    if (taken)
        prompts_.Message(QString::fromUtf8(*taken), Prompts::Icon::Warning);
    return taken.has_value();
}

void ProjectStorage::NewFromTemplate()
{
    if (!SaveFirstPrompt())
        return;
    TfrmNewFromTemplate picker(templatesFolder_, window_);
    if (picker.exec() != QDialog::Accepted)
        return;
    // An accepted picker can still lack a template or a file name, and each gap gets its own
    // message and stops the command.
    if (picker.SelectedTemplate().empty()) {
        prompts_.Message(QStringLiteral("No template Selected"));
        return;
    }
    if (picker.NewFileName().isEmpty()) {
        prompts_.Message(QStringLiteral("No new filename set"));
        return;
    }
    const std::filesystem::path newFile = QStringToPath(picker.NewFileName());
    // Any lock state but Free refuses, a stale one too, since nobody is asked here whether to take
    // it over.
    if (InspectLock(newFile).state != LockState::Free) {
        // Another editor has that project open: the copy must not replace it under them.
        prompts_.Message(kLockedMessage, Prompts::Icon::Warning);
        return;
    }
    // The order is: the lock and folder checks, then the template copied over the new file, its
    // folders created, the copy loaded, and the project saved once under its new name.
    if (RefuseTakenFolder(newFile))
        return;
    CopyTemplateFile(picker.SelectedTemplate(), newFile);
    CreateProjectFolders(ProjectFolder(newFile));
    // LoadProject closes the old project; if the load is refused or fails, the window stays blank
    // and nothing is saved.
    LoadProject(PathToQString(newFile));
    if (!project_.IsOpen())
        return;
    SaveProject(newFile, project_.Header);
}

void ProjectStorage::Open()
{
    if (!SaveFirstPrompt())
        return;
    // The dialog starts in the open project's folder, or else in the home folder, and accepts only
    // a file that exists.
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
    // Without an open project there is no file to save to, so the message takes the place of the
    // save.
    if (!project_.IsOpen()) {
        prompts_.Message(QStringLiteral("Project not yet initialised"));
        return;
    }
    // The shown page is stored into the save, and the editor's modified mark is cleared.
    SaveProject(project_.ProjectFileName, project_.Header);
}

void ProjectStorage::SaveAsTemplate()
{
    // Cancel or an empty name writes no template.
    const std::optional<QString> name = prompts_.Input(QStringLiteral("Enter Template Name (No Extention)"));
    if (!name || name->isEmpty())
        return;
    // The shown page goes into the template only: what was unsaved in the project stays unsaved.
    const bool unsaved = project_.Changed() || pages_.IsModified();
    penmoor::SaveAsTemplate(project_, templatesFolder_, ToCoreText(*name), TodayText(),
                            [this](TBigIniFile& ini) { pages_.StoreInto(ini); });
    // Restores the change state read before the template save, so a later SaveFirstPrompt still
    // asks about work that is not yet in the project file.
    if (unsaved)
        project_.MarkChanged();
    Q_EMIT StatusText(QStringLiteral("File Saved"));
}

}  // namespace penmoor::ui
