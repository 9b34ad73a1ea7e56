/*
 * Runs one Rename Everywhere on a record of the Characters, Locations or Items pages. Run refuses,
 * with a message, when the project is read-only, when the scene is being edited in the word
 * processor, or when the slot holds no record; it returns false without a message when no project
 * is open. Otherwise it asks for the new name and checks it with CheckRename. It then stores the
 * page shown, renames through RenameEverywhere against the project file, writes that file and
 * shows the current node again. Last it signals the outcome and, on a yes, hands the old and new
 * names to the book search panel.
 */
#include "ui/search/RenameEverywhereCommand.h"

#include "core/project/ProjectState.h"
#include "core/storage/TBigIniFile.h"
#include "ui/app/Prompts.h"
#include "ui/app/UiText.h"
#include "ui/outline/NodePages.h"
#include "ui/outline/OutlinePane.h"
#include "ui/search/BookSearchPanel.h"

#include <exception>

namespace penmoor::ui {
namespace {

// Item breaks out of the switch to the return below it, so Items is also read for a kind outside
// the three cases.
const std::string& NameOf(const ProjectState& project, BibleKind kind, std::int32_t slot)
{
    switch (kind) {
    case BibleKind::Character:
        return RecordName(project.Chars[slot]);
    case BibleKind::Location:
        return RecordName(project.Locations[slot]);
    case BibleKind::Item:
        break;
    }
    return RecordName(project.Items[slot]);
}

// Allowed gives an empty text; Run only passes refusals here.
QString RefusalText(RenameCheck check)
{
    switch (check) {
    case RenameCheck::EmptyName:
        return QObject::tr("A name cannot be empty.");
    case RenameCheck::NameTaken:
        return QObject::tr("Another record already has that name.");
    case RenameCheck::NoSuchRecord:
        return QObject::tr("Select the record to rename first.");
    case RenameCheck::Allowed:
        break;
    }
    return {};
}

}  // namespace

RenameEverywhereCommand::RenameEverywhereCommand(ProjectState& project, Prompts& prompts, NodePages& pages,
                                                 OutlinePane& outline, BookSearchPanel& search, QObject* parent)
    : QObject(parent), project_(project), prompts_(prompts), pages_(pages), outline_(outline), search_(search)
{
}

bool RenameEverywhereCommand::Run(BibleKind kind, std::int32_t slot)
{
    if (!project_.IsOpen())
        return false;
    if (project_.IsReadOnly() || project_.SceneEditing) {
        prompts_.Message(project_.IsReadOnly() ? tr("The project is open read-only: nothing can be renamed.")
                                               : tr("Finish editing the scene in the word processor first."),
                         Prompts::Icon::Warning);
        return false;
    }
    // The placeholder name "?" makes this first check only about the slot: only NoSuchRecord stops
    // here, because the real name is not known yet.
    if (const RenameCheck check = CheckRename(project_, kind, slot, "?"); check == RenameCheck::NoSuchRecord) {
        prompts_.Message(RefusalText(check));
        return false;
    }
    const QString oldName = ToQString(NameOf(project_, kind, slot));
    const std::optional<QString> answer =
        prompts_.Input(tr("Rename \"%1\" everywhere to:").arg(oldName), oldName, tr("Rename Everywhere"));
    // A cancelled prompt, or the same name after trimming, is no rename and shows no message; for
    // example "  Anna " for the old name "Anna" returns false.
    if (!answer || answer->trimmed() == oldName)
        return false;
    const QString newName = answer->trimmed();
    // The trimmed name is checked, so an answer of only spaces reaches CheckRename as empty text.
    if (const RenameCheck check = CheckRename(project_, kind, slot, ToCoreText(newName));
        check != RenameCheck::Allowed) {
        prompts_.Message(RefusalText(check), Prompts::Icon::Warning);
        return false;
    }

    RenameOutcome outcome;
    try {
        // The page shown holds cast lists of its own: they go to the file first, and are shown
        // again from it afterwards.
        pages_.Store(project_.CurrentNodeId, project_.CurrentNodeLevel);
        // The file is written only after RenameEverywhere returns. An exception from Store, the
        // file, the rename or UpdateFile skips everything after it and returns false.
        TBigIniFile projectFile(project_.ProjectFileName);
        outcome = RenameEverywhere(project_, projectFile, kind, slot, ToCoreText(newName));
        projectFile.UpdateFile();
    } catch (const std::exception& error) {
        prompts_.Message(tr("\"%1\" could not be renamed: %2").arg(oldName, QString::fromUtf8(error.what())),
                         Prompts::Icon::Error);
        return false;
    }
    if (project_.CurrentNodeId >= 0) {
        // The flag is raised only for the span of this one jump and lowered right after it, so it
        // bears on no later page change.
        project_.SkipNextPageStore = true;
        outline_.JumpToNode(project_.CurrentNodeId);
        project_.SkipNextPageStore = false;
    }
    Q_EMIT Renamed();
    // The default viewpoint is counted as one more viewpoint; for example, 4 viewpoints plus the
    // default are reported as 5.
    Q_EMIT StatusText(tr("\"%1\" renamed to \"%2\" in %3 cast lists and %4 viewpoints")
                          .arg(oldName, newName)
                          .arg(outcome.castLists)
                          .arg(outcome.viewpoints + (outcome.defaultViewpoint ? 1 : 0)));

    // This offer comes after the rename is stored, so answering no still returns true.
    if (prompts_.Question(tr("Replace \"%1\" with \"%2\" in the scene texts too?\n"
                             "Every place is listed in the book search panel to check before it is replaced.")
                              .arg(oldName, newName))) {
        Q_EMIT BookSearchWanted();
        search_.SetSearch(oldName, {.matchCase = true, .wholeWords = true}, newName);
    }
    return true;
}

}  // namespace penmoor::ui
