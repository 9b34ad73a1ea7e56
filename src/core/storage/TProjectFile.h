#pragma once
// The open project's header record and its sections of the project file. Field names are the
// keys that store them. Text is UTF-8; the folder fields are texts too, because the file
// stores them, but they are never read back: they are derived from where the project file is.

#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace penmoor {

struct TProjectFile {
    std::string Title;
    std::string Author;
    StringList Description;
    StringList AuthorBio;
    std::string Distro;
    std::string Cover;  // path of the cover picture
    std::string Website;
    std::string Email;
    std::string Warnings;
    std::int32_t CatOne = -1;  // index into the settings' category list; -1 none
    std::int32_t CatTwo = -1;
    std::int32_t CatThree = -1;
    std::int32_t Rating = 0;  // 0 K, 1 K+, 2 T, 3 M, 4 MA
    StringList Disclaimer;
    StringList ANotes;
    std::string RateNameOne = "Relevance";
    std::string RateNameTwo = "Tension";
    std::string RateNameThree = "Humor";
    std::string RateNameFour = "Quality";
    std::string SettingsComeHERE;  // kept and stored; nothing reads it
    std::string DirRoot;
    std::string DirCharacters;
    std::string DirLocations;
    std::string DirItems;
    std::string DirExport;
    std::string DirRTFFiles;
    std::string DirMedia;
    std::string DBFname;
    std::int32_t FNotesIDX = 1;  // the last note ID given out
    StringList FNameDB;          // kept and stored; nothing reads it
    std::string DefaultVP;       // short name of the default viewpoint character

    bool operator==(const TProjectFile&) const = default;
};

// Reads the header, with the defaults of a blank header for what the file lacks, and sets the
// derived folder fields from the project file's own location.
TProjectFile ReadProjectHeader(const TBigIniFile& ini, const std::filesystem::path& projectFile);

// Writes Header, the header lists, Directories and FNameDB, in the order a save writes them.
void WriteProjectHeader(TBigIniFile& ini, const TProjectFile& header);

// DirRoot is the project file's folder with a trailing separator; the six sub-folder fields and
// DBFname follow from it.
void SetDerivedFolders(TProjectFile& header, const std::filesystem::path& projectFile);

// The project's folder with a trailing separator, as the header stores folders.
std::string FolderText(const std::filesystem::path& folder);

}  // namespace penmoor
