/*
 * Maps a note ID to its section name and reads, writes or erases that section's numbered list
 * through a TBigIniFile opened for the one call. Each writing call ends with UpdateFile, and the
 * empty-path check comes before the file is opened, so no project means no file access at all.
 */
#include "core/notes/NoteTexts.h"

namespace penmoor {

std::string NoteSectionName(std::int32_t noteId)
{
    // For example, note 12 gives "Note12"; std::to_string keeps a minus sign, so -1 would give
    // "Note-1".
    return "Note" + std::to_string(noteId);
}

StringList ReadNoteText(const std::filesystem::path& notesFile, std::int32_t noteId)
{
    StringList lines;
    if (notesFile.empty())
        return lines;
    const TBigIniFile ini(notesFile);
    ini.ReadNumberedList(NoteSectionName(noteId), lines, "");
    return lines;
}

void WriteNoteText(const std::filesystem::path& notesFile, std::int32_t noteId, const StringList& lines)
{
    if (notesFile.empty())
        return;
    TBigIniFile ini(notesFile);
    ini.WriteNumberedList(NoteSectionName(noteId), lines);
    // The file is written back only after the section has been set in the loaded copy.
    ini.UpdateFile();
}

void EraseNoteText(const std::filesystem::path& notesFile, std::int32_t noteId)
{
    if (notesFile.empty())
        return;
    TBigIniFile ini(notesFile);
    ini.EraseSection(NoteSectionName(noteId));
    ini.UpdateFile();
}

NoteLines ReadAllNoteTexts(const OutlineTree& notesTree, const std::filesystem::path& notesFile)
{
    NoteLines notes;
    if (notesFile.empty())
        return notes;
    const TBigIniFile ini(notesFile);
    notesTree.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        const std::string section = NoteSectionName(node.NodeId);
        // The map entry is created only here, so a note with no section has no key in the result
        // at all, not a key with an empty list.
        if (ini.SectionExists(section))
            ini.ReadNumberedList(section, notes[node.NodeId], "");
    });
    return notes;
}

}  // namespace penmoor
