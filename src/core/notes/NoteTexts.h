#pragma once
// The text sections of the notes file: one numbered list per note, "Note" + its ID, one memo line
// per key. Each call opens the notes file, does its work and writes the file back at once.
// An empty file name (no project open) reads nothing and writes nothing.

#include "core/outline/OutlineTree.h"
#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace penmoor {

std::string NoteSectionName(std::int32_t noteId);

// The note's lines; none for a note without a section. Throws IoError.
StringList ReadNoteText(const std::filesystem::path& notesFile, std::int32_t noteId);
// Throws IoError; the file on disk is then as it was.
void WriteNoteText(const std::filesystem::path& notesFile, std::int32_t noteId, const StringList& lines);
void EraseNoteText(const std::filesystem::path& notesFile, std::int32_t noteId);

// Lines of notes, by note ID.
using NoteLines = std::unordered_map<std::int32_t, StringList>;
// The lines of every note of the tree, from one reading of the notes file; a note without a
// section has none. Throws IoError.
NoteLines ReadAllNoteTexts(const OutlineTree& notesTree, const std::filesystem::path& notesFile);

}  // namespace penmoor
