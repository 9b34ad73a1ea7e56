#pragma once
// New projects: the wizard's header and Finish, templates (project files kept under another
// extension in the templates folder), new-from-template and save-as-template.

#include "core/project/ProjectState.h"
#include "core/storage/TProjectFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace penmoor {

// What the wizard asked, and the defaults of the settings file.
struct WizardAnswers {
    std::string title;
    std::string author;  // empty: the default author
    StringList description;
    std::string defaultAuthor;
    std::string defaultWebsite;
    std::string defaultEmail;
};

// The header a new project starts with: the answers, the settings' web and e-mail addresses,
// the wizard's rating captions, folders under the chosen file's folder.
TProjectFile WizardHeader(const WizardAnswers& answers, const std::filesystem::path& projectFile);

// The wizard's Finish: makes Scenes, Export and Media beside the file, saves the blank project
// with the header there and opens it. Throws IoError.
LoadOutcome FinishNewProject(ProjectState& state, const std::filesystem::path& projectFile, const TProjectFile& header,
                             std::string_view today);

struct TemplateEntry {
    std::string name;  // the file name without folder and extension
    std::filesystem::path file;
};

// The template files (*.PenmoorTem, any case) directly in the folder, by name. A missing folder
// gives none.
std::vector<TemplateEntry> ListTemplates(const std::filesystem::path& templatesFolder);

// templatesFolder / (safe file name of the name + ".PenmoorTem").
std::filesystem::path TemplateFileName(const std::filesystem::path& templatesFolder, std::string_view name);

// Copies the template byte for byte to the new file, replacing it, and gives the copy the
// template's modification time. Throws IoError.
void CopyTemplateFile(const std::filesystem::path& templateFile, const std::filesystem::path& newFile);

// Copies the template to the new file (keeping the template's modification time), opens it,
// makes its folders and saves it, so that it records its own folders and day counters.
// Throws IoError; when the copy fails no project is opened.
LoadOutcome NewFromTemplate(ProjectState& state, const std::filesystem::path& templateFile,
                            const std::filesystem::path& newFile, std::string_view today);

// Writes the open project as a template under the given name. The project's own file is not
// written and stays the open project. A missing templates folder is made. Throws IoError.
std::filesystem::path SaveAsTemplate(ProjectState& state, const std::filesystem::path& templatesFolder,
                                     std::string_view name, std::string_view today,
                                     const ProjectState::PageStore& storePage = {});

}  // namespace penmoor
