#pragma once
// File names made from names the author typed (templates, nodes, styles, boilerplates).
// The name itself stays as typed; only the file name it becomes is made safe, so that no name can
// write outside its folder or fail on a file system that refuses some characters.

#include <filesystem>
#include <string>
#include <string_view>

namespace penmoor {

// The name with path separators, characters that common file systems refuse (control characters,
// < > : " | ? *) and leading dots replaced by "_". An empty name becomes "_".
// Works on UTF-8 text and returns UTF-8 text.
std::string SafeFileName(std::string_view name);

// The file name for a name and an extension (".rtf"): SafeFileName of the name,
// shortened when it would pass the 255 bytes a file name may hold, less the atomic write's
// temporary name and room bytes for names made from it. A shortened name is cut at a character
// boundary and ends in "~" and eight hex digits of the whole name, so that two long names that
// begin alike still get files of their own, and the same name always the same file.
std::filesystem::path FileNameFor(std::string_view nodeName, std::string_view extension, std::size_t room = 0);

// The path that text names (file names are UTF-8, as core text is).
std::filesystem::path PathFromText(std::string_view text);

// The text of a path, as the program's files store paths; bytes of a file name that are not
// UTF-8 are taken as Windows-1252.
std::string TextFromPath(const std::filesystem::path& path);

}  // namespace penmoor
