#pragma once
// The notes tree's commands over the open project: showing a note (the memo's text is stored into
// the note it belongs to first), storing, adding, renaming and deleting notes, and the icon refresh.
// The tree and the note counter live in the ProjectState; the notes' texts are written into the
// notes file at once, the tree's shape and titles with the next project save.
//
// The memo belongs to CurrentNoteId, never to whatever the tree shows selected, so a text is only
// ever stored under the note it was typed into.

#include "core/outline/OutlineTree.h"
#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace penmoor {

class ProjectState;

class NotesMaster {
  public:
    explicit NotesMaster(ProjectState& project) : project_(project) {}

    // Stores the memo into the note it belongs to (if any), then returns the lines of the note,
    // which the memo now belongs to. memo is nothing when it holds what was shown or stored last:
    // there is then nothing to write. Throws IoError.
    StringList ShowNote(OutlineTree::Handle note, const std::optional<StringList>& memo);
    // The same without reading the note's lines, for a window that still holds them.
    void SwitchTo(OutlineTree::Handle note, const std::optional<StringList>& memo);
    // Writes the memo into the note it belongs to; nothing when it belongs to none.
    void StoreMemo(const StringList& memo);

    // The ID the next note gets: one above the counter, and above every ID in the tree (a counter
    // that fell behind the tree would otherwise hand out an ID in use). Nothing when none is left.
    std::optional<std::int32_t> NextNoteId() const;

    // Stores the memo, then adds a note titled `title` as the last child of parent (kNone: last
    // top-level note). The memo then belongs to the new note, whose text is empty. Returns kNone,
    // changing nothing, when no note ID is left. The counter takes the new ID and the project
    // counts as changed. Throws IoError.
    OutlineTree::Handle AddNote(OutlineTree::Handle parent, std::string title, const StringList& memo);
    void RenameNote(OutlineTree::Handle note, std::string title);
    // Erases the note's own text section and removes it with its sub-notes from the tree. When the
    // memo belonged to one of them it belongs to none afterwards (returns true: the memo is to be
    // emptied), so that its text is never stored back under a deleted note.
    bool DeleteNote(OutlineTree::Handle note);

    // Icon 0 for a note with sub-notes, 1 for one without; selected icon 2.
    static void RefreshIcons(OutlineTree& notes);

  private:
    ProjectState& project_;
};

}  // namespace penmoor
