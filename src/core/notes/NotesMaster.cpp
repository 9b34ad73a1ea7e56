/*
 * Keeps the ProjectState's CurrentNoteId, notes tree and FNotesIDX counter in step with the notes
 * file. ShowNote, SwitchTo and AddNote call StoreMemo before CurrentNoteId moves, so the memo is
 * written under the note it belonged to before the switch. CurrentNoteId -1 stands for no note.
 * AddNote and DeleteNote both end by marking the project changed and refreshing every icon.
 */
#include "core/notes/NotesMaster.h"

#include "core/notes/NoteTexts.h"
#include "core/project/ProjectState.h"

#include <algorithm>
#include <limits>

namespace penmoor {

StringList NotesMaster::ShowNote(OutlineTree::Handle note, const std::optional<StringList>& memo)
{
    if (memo)
        StoreMemo(*memo);
    const std::int32_t id = project_.NotesTree.At(note).NodeId;
    // The read comes before CurrentNoteId changes: if it throws, the memo still belongs to the
    // previous note.
    StringList lines = ReadNoteText(project_.NotesFileName(), id);
    project_.CurrentNoteId = id;
    return lines;
}

void NotesMaster::SwitchTo(OutlineTree::Handle note, const std::optional<StringList>& memo)
{
    if (memo)
        StoreMemo(*memo);
    project_.CurrentNoteId = project_.NotesTree.At(note).NodeId;
}

void NotesMaster::StoreMemo(const StringList& memo)
{
    // -1 is the value DeleteNote sets, so a memo detached there is never written anywhere.
    if (project_.CurrentNoteId != -1)
        WriteNoteText(project_.NotesFileName(), project_.CurrentNoteId, memo);
}

std::optional<std::int32_t> NotesMaster::NextNoteId() const
{
    std::int32_t highest = project_.Header.FNotesIDX;
    project_.NotesTree.ForEachInTreeOrder(
        [&](OutlineTree::Handle, const OutlineTree::Node& node) { highest = std::max(highest, node.NodeId); });
    // The int32 maximum is refused here so that the + 1 below cannot overflow. Example: counter 7,
    // tree IDs 3 and 9 gives 10; counter -1 with an empty tree gives max(-1, 0) + 1 = 1.
    if (highest == std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::max(highest, 0) + 1;
}

OutlineTree::Handle NotesMaster::AddNote(OutlineTree::Handle parent, std::string title, const StringList& memo)
{
    const std::optional<std::int32_t> id = NextNoteId();
    if (!id)
        return OutlineTree::kNone;
    // This goes to the note that was current before the add; it writes nothing when CurrentNoteId
    // is -1.
    StoreMemo(memo);
    // The empty text goes in first: a failed write leaves neither the note nor a used-up ID.
    WriteNoteText(project_.NotesFileName(), *id, {});
    project_.Header.FNotesIDX = *id;
    const OutlineTree::Handle note = project_.NotesTree.Add(parent, std::move(title), 1, *id);
    project_.CurrentNoteId = *id;
    project_.MarkChanged();
    RefreshIcons(project_.NotesTree);
    return note;
}

void NotesMaster::RenameNote(OutlineTree::Handle note, std::string title)
{
    project_.NotesTree.SetText(note, std::move(title));
    project_.MarkChanged();
}

bool NotesMaster::DeleteNote(OutlineTree::Handle note)
{
    OutlineTree& tree = project_.NotesTree;
    EraseNoteText(project_.NotesFileName(), tree.At(note).NodeId);
    // The shown note is located and tested before Remove, while the subtree is still in the tree
    // to be searched. An ID the tree no longer holds gives kNone, and the memo then stays
    // attached.
    const OutlineTree::Handle shown =
        project_.CurrentNoteId == -1 ? OutlineTree::kNone : tree.FindNodeById(project_.CurrentNoteId);
    const bool memoWasInside = shown != OutlineTree::kNone && tree.IsInSubtree(shown, note);
    tree.Remove(note);
    if (memoWasInside)
        project_.CurrentNoteId = -1;
    project_.MarkChanged();
    RefreshIcons(tree);
    return memoWasInside;
}

void NotesMaster::RefreshIcons(OutlineTree& notes)
{
    // The whole tree is redone because adding or removing changes a parent's icon: removing the
    // only sub-note of a note turns it from icon 0 to icon 1.
    for (const OutlineTree::Handle node : notes.TreeOrder())
        notes.SetIcons(node, notes.At(node).Children.empty() ? 1 : 0, 2);
}

}  // namespace penmoor
