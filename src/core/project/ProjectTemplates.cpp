/*
 * Builds new projects and manages templates on top of ProjectState. The wizard path turns the
 * answers into a header whose folders lie under the chosen file's folder. FinishNewProject then
 * makes those folders, saves the blank state with that header and opens the file again. Templates
 * are plain project files kept under kTemplateExtension in one folder. NewFromTemplate copies one,
 * opens the copy and saves it as the new project. SaveAsTemplate writes the open project through
 * SaveCopyAs, and the open project stays the same.
 */
#include "core/project/ProjectTemplates.h"

#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/SafeFileName.h"
#include "core/text/CaseFold.h"

#include <algorithm>

namespace penmoor {

TProjectFile WizardHeader(const WizardAnswers& answers, const std::filesystem::path& projectFile)
{
    TProjectFile header;
    header.Title = answers.title;
    // Only an empty author falls back to the settings default; any other text, even blanks, is
    // kept.
    header.Author = answers.author.empty() ? answers.defaultAuthor : answers.author;
    header.Description = answers.description;
    header.Website = answers.defaultWebsite;
    header.Email = answers.defaultEmail;
    // Only the third rating caption is set here; the others stay as a default-constructed
    // TProjectFile has them.
    header.RateNameThree = "Humour";  // new projects have always been given this spelling
    // A relative path resolves against the current working folder, so DirRoot and DBFname always
    // hold full paths.
    const std::filesystem::path absolute = std::filesystem::absolute(projectFile);
    header.DirRoot = FolderText(absolute.parent_path());
    header.DirRTFFiles = header.DirRoot + "Scenes/";
    header.DirExport = header.DirRoot + "Export/";
    header.DirMedia = header.DirRoot + "Media/";
    // Only the extension changes: for /x/Novel.pen the data file is /x/Novel.ApDataB.
    header.DBFname = TextFromPath(std::filesystem::path(absolute).replace_extension(".ApDataB"));
    return header;
}

LoadOutcome FinishNewProject(ProjectState& state, const std::filesystem::path& projectFile, const TProjectFile& header,
                             std::string_view today)
{
    // The folders come first so that the open below finds Scenes and does not report
    // scenesFolderMissing.
    CreateProjectFolders(ProjectFolder(projectFile));
    state.SaveProject(projectFile, header, today);
    // Opening again reads back what was just saved and takes the lock under the default Respect
    // policy.
    return state.LoadProject(projectFile, today);
}

std::vector<TemplateEntry> ListTemplates(const std::filesystem::path& templatesFolder)
{
    std::vector<TemplateEntry> templates;
    std::error_code error;
    // The error-code form means a missing or unreadable folder yields an empty list rather than an
    // exception.
    std::filesystem::directory_iterator entries(templatesFolder, error);
    if (error)
        return templates;
    for (const auto& entry : entries) {
        std::error_code typeError;
        // An entry whose type cannot be read is skipped; a link to a regular file counts as one.
        if (!entry.is_regular_file(typeError))
            continue;
        const std::filesystem::path& file = entry.path();
        if (!text::EqualsIgnoreCase(file.extension().string(), kTemplateExtension))
            continue;
        templates.push_back({TextFromPath(file.stem()), file});
    }
    // Directory order is unspecified, so names are sorted by byte order, which puts upper case
    // before lower case.
    std::sort(templates.begin(), templates.end(),
              [](const TemplateEntry& a, const TemplateEntry& b) { return a.name < b.name; });
    return templates;
}

std::filesystem::path TemplateFileName(const std::filesystem::path& templatesFolder, std::string_view name)
{
    return templatesFolder / FileNameFor(name, kTemplateExtension);
}

void CopyTemplateFile(const std::filesystem::path& templateFile, const std::filesystem::path& newFile)
{
    const auto bytes = ReadWholeFile(templateFile);
    if (!bytes)
        throw IoError(templateFile, "Cannot copy the template (it no longer exists)");
    // The atomic write replaces an existing newFile whole or leaves it untouched.
    WriteFileAtomically(newFile, *bytes);
    std::error_code ignored;  // the time is a courtesy; the copy is what matters
    // Failures in both reading and setting the time are ignored.
    std::filesystem::last_write_time(newFile, std::filesystem::last_write_time(templateFile, ignored), ignored);
}

LoadOutcome NewFromTemplate(ProjectState& state, const std::filesystem::path& templateFile,
                            const std::filesystem::path& newFile, std::string_view today)
{
    // The copy can throw before anything is opened, so a failed copy leaves the current project
    // open.
    CopyTemplateFile(templateFile, newFile);
    LoadOutcome outcome = state.LoadProject(newFile, today);
    // A locked, damaged or missing copy is reported without folders being made or anything saved.
    if (outcome.status != LoadStatus::Opened)
        return outcome;
    CreateProjectFolders(ProjectFolder(newFile));
    state.SaveProject(newFile, state.Header, today);
    return outcome;
}

std::filesystem::path SaveAsTemplate(ProjectState& state, const std::filesystem::path& templatesFolder,
                                     std::string_view name, std::string_view today,
                                     const ProjectState::PageStore& storePage)
{
    // The templates folder lives in the settings home, which a fresh install does not have yet.
    std::error_code error;
    // An existing folder is not an error here.
    std::filesystem::create_directories(templatesFolder, error);
    if (error)
        throw IoError(templatesFolder, "Cannot create folder (" + error.message() + ")");
    const std::filesystem::path file = TemplateFileName(templatesFolder, name);
    state.SaveCopyAs(file, today, storePage);
    return file;
}

}  // namespace penmoor
