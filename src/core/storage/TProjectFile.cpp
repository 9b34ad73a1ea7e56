/*
 * Moves the project's header record between a TProjectFile and its sections of a TBigIniFile
 * image. Plain fields are keys of the Header section, each text list is a numbered list in a
 * section named after the field, and the folder fields go to Directories. Reading takes its
 * defaults from a default-constructed TProjectFile and never reads the folders back:
 * SetDerivedFolders computes them from the project file's own path. Writing only changes the
 * image, so the owner still has to call UpdateFile().
 */
#include "core/storage/TProjectFile.h"

#include "core/storage/SafeFileName.h"

namespace penmoor {
namespace {

constexpr std::string_view kHeader = "Header";
constexpr std::string_view kDirectories = "Directories";

// Starts from an empty list and passes an empty default, so the field holds only what the
// section's numbered keys hold.
StringList ReadList(const TBigIniFile& ini, std::string_view section)
{
    StringList list;
    ini.ReadNumberedList(section, list, "");
    return list;
}

}  // namespace

// A trailing '/' is added unless one is already there: text ending in "Novel" becomes "Novel/",
// and empty text becomes "/".
std::string FolderText(const std::filesystem::path& folder)
{
    std::string text = TextFromPath(folder);
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

void SetDerivedFolders(TProjectFile& header, const std::filesystem::path& projectFile)
{
    // Made absolute so that a relative project path still gives full folder paths.
    const std::filesystem::path absolute = std::filesystem::absolute(projectFile);
    header.DirRoot = FolderText(absolute.parent_path());
    // Each sub-folder is DirRoot plus a fixed name, which works because FolderText guarantees
    // DirRoot ends in '/'.
    header.DirCharacters = header.DirRoot + "Characters/";
    header.DirLocations = header.DirRoot + "Locations/";
    header.DirItems = header.DirRoot + "Items/";
    header.DirExport = header.DirRoot + "Export/";
    header.DirRTFFiles = header.DirRoot + "Scenes/";
    header.DirMedia = header.DirRoot + "Media/";
    // The project file's own path with its extension replaced, so "Novel.x" in a folder gives
    // "Novel.ApDataB" in that folder.
    header.DBFname = TextFromPath(std::filesystem::path(absolute).replace_extension(".ApDataB"));
}

TProjectFile ReadProjectHeader(const TBigIniFile& ini, const std::filesystem::path& projectFile)
{
    // Defaults come from the struct's initialisers: CatOne to CatThree -1, FNotesIDX 1,
    // RateNameOne "Relevance" and so on.
    const TProjectFile blank;
    TProjectFile header;
    header.Title = ini.ReadString(kHeader, "Title", blank.Title);
    header.Author = ini.ReadString(kHeader, "Author", blank.Author);
    header.Description = ReadList(ini, "Description");
    header.AuthorBio = ReadList(ini, "AuthorBio");
    header.Distro = ini.ReadString(kHeader, "Distro", blank.Distro);
    header.Website = ini.ReadString(kHeader, "Website", blank.Website);
    header.Email = ini.ReadString(kHeader, "Email", blank.Email);
    header.Warnings = ini.ReadString(kHeader, "Warnings", blank.Warnings);
    header.CatOne = ini.ReadInteger(kHeader, "CatOne", blank.CatOne);
    header.CatTwo = ini.ReadInteger(kHeader, "CatTwo", blank.CatTwo);
    header.CatThree = ini.ReadInteger(kHeader, "CatThree", blank.CatThree);
    header.Rating = ini.ReadInteger(kHeader, "Rating", blank.Rating);
    header.DefaultVP = ini.ReadString(kHeader, "DefaultVP", blank.DefaultVP);
    header.Disclaimer = ReadList(ini, "Disclaimer");
    header.ANotes = ReadList(ini, "ANotes");
    header.FNotesIDX = ini.ReadInteger(kHeader, "FNotesIDX", blank.FNotesIDX);
    header.RateNameOne = ini.ReadString(kHeader, "RateNameOne", blank.RateNameOne);
    header.RateNameTwo = ini.ReadString(kHeader, "RateNameTwo", blank.RateNameTwo);
    header.RateNameThree = ini.ReadString(kHeader, "RateNameThree", blank.RateNameThree);
    header.RateNameFour = ini.ReadString(kHeader, "RateNameFour", blank.RateNameFour);
    header.SettingsComeHERE = ini.ReadString(kHeader, "SettingsComeHERE", blank.SettingsComeHERE);
    // The folders come from where the file is now, not from Directories, so a project moved to
    // another folder gets the new paths.
    SetDerivedFolders(header, projectFile);
    header.FNameDB = ReadList(ini, "FNameDB");
    header.Cover = ini.ReadString(kHeader, "Cover", blank.Cover);
    return header;
}

void WriteProjectHeader(TBigIniFile& ini, const TProjectFile& header)
{
    // Writes every field, including the Directories values the reader ignores, in the order a save
    // writes them.
    ini.WriteString(kHeader, "Title", header.Title);
    ini.WriteString(kHeader, "Author", header.Author);
    ini.WriteNumberedList("Description", header.Description);
    ini.WriteNumberedList("AuthorBio", header.AuthorBio);
    ini.WriteString(kHeader, "Distro", header.Distro);
    ini.WriteString(kHeader, "Website", header.Website);
    ini.WriteString(kHeader, "Email", header.Email);
    ini.WriteString(kHeader, "Warnings", header.Warnings);
    ini.WriteString(kHeader, "Cover", header.Cover);
    ini.WriteInteger(kHeader, "CatOne", header.CatOne);
    ini.WriteInteger(kHeader, "CatTwo", header.CatTwo);
    ini.WriteInteger(kHeader, "CatThree", header.CatThree);
    ini.WriteInteger(kHeader, "Rating", header.Rating);
    ini.WriteInteger(kHeader, "FNotesIDX", header.FNotesIDX);
    ini.WriteString(kHeader, "DefaultVP", header.DefaultVP);
    ini.WriteNumberedList("Disclaimer", header.Disclaimer);
    ini.WriteNumberedList("ANotes", header.ANotes);
    ini.WriteString(kHeader, "RateNameOne", header.RateNameOne);
    ini.WriteString(kHeader, "RateNameTwo", header.RateNameTwo);
    ini.WriteString(kHeader, "RateNameThree", header.RateNameThree);
    ini.WriteString(kHeader, "RateNameFour", header.RateNameFour);
    ini.WriteString(kHeader, "SettingsComeHERE", header.SettingsComeHERE);
    ini.WriteString(kDirectories, "DirRoot", header.DirRoot);
    ini.WriteString(kDirectories, "DirCharacters", header.DirCharacters);
    ini.WriteString(kDirectories, "DirLocations", header.DirLocations);
    ini.WriteString(kDirectories, "DirItems", header.DirItems);
    ini.WriteString(kDirectories, "DirExport", header.DirExport);
    ini.WriteString(kDirectories, "DirRTFFiles", header.DirRTFFiles);
    ini.WriteString(kDirectories, "DirMedia", header.DirMedia);
    ini.WriteString(kDirectories, "DBFname", header.DBFname);
    ini.WriteNumberedList("FNameDB", header.FNameDB);
}

}  // namespace penmoor
