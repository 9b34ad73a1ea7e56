/*
 * Works out where record pictures live on disk. MediaTarget names the copy in the Media folder.
 * ResolveMediaPath turns a stored path text into a file by trying it as stored, then from the
 * project folder, then by file name in the Media folder. IsInMediaFolder tells whether a file sits
 * directly in that folder. OtherRecordsNaming runs every record's Media entries through
 * ResolveMediaPath to find which other records refer to a file.
 */
#include "core/bible/MediaFiles.h"

#include "core/storage/SafeFileName.h"

#include <system_error>

namespace penmoor {
namespace {

// The file name part of a stored path, written by either kind of system.
std::string_view FileNamePart(std::string_view stored)
{
    // Both separators are searched, so "C:\pics\a.png" and "pics/a.png" both give "a.png"; a path
    // ending in a separator gives an empty name.
    const std::size_t separator = stored.find_last_of("/\\");
    return separator == std::string_view::npos ? stored : stored.substr(separator + 1);
}

bool IsFile(const std::filesystem::path& file)
{
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    // equivalent yields false when either file is missing, so such paths are compared by their
    // normalized text instead.
    if (std::filesystem::equivalent(a, b, error))
        return true;
    return a.lexically_normal() == b.lexically_normal();
}

template <class Rec>
void CollectNaming(const RecordList<Rec>& list, CastKind kind, const std::filesystem::path& mediaFolder,
                   const std::filesystem::path& file, BibleRecordRef self, std::vector<std::string>& names)
{
    for (std::int32_t slot = 0; slot <= list.LastIndex(); ++slot) {
        const Rec& record = list[slot];
        // Deleted slots and the record itself are skipped; a self slot of -1 matches no slot.
        if (RecordName(record).empty() || (kind == self.kind && slot == self.slot))
            continue;
        for (const std::string& stored : record.Media)
            if (SameFile(ResolveMediaPath(mediaFolder, stored), file)) {
                names.push_back(RecordName(record));
                // One matching entry is enough, so a record's name is added once even when several
                // of its Media entries name the file.
                break;
            }
    }
}

}  // namespace

std::filesystem::path MediaTarget(const std::filesystem::path& mediaFolder, const std::filesystem::path& source)
{
    // Only the source's file name is kept; its folders are dropped.
    return mediaFolder / PathFromText(SafeFileName(TextFromPath(source.filename())));
}

std::filesystem::path ResolveMediaPath(const std::filesystem::path& mediaFolder, std::string_view stored)
{
    const std::filesystem::path asStored = PathFromText(stored);
    // An absolute path is used only when a regular file is there; otherwise the lookups below may
    // still find it by name.
    if (asStored.is_absolute() && IsFile(asStored))
        return asStored;
    if (asStored.is_relative() && !stored.empty()) {
        // Relative paths are taken from the Media folder's parent, the project folder.
        const std::filesystem::path fromProject = mediaFolder.parent_path() / asStored;
        if (IsFile(fromProject))
            return fromProject;
    }
    const std::string_view name = FileNamePart(stored);
    // An empty name, "." or ".." would name the Media folder or its parent rather than a file
    // inside it.
    if (!name.empty() && name != "." && name != "..") {
        std::filesystem::path inMedia = mediaFolder / PathFromText(name);
        if (IsFile(inMedia))
            return inMedia;
    }
    // When nothing is found, the stored text is returned as a path, which may not exist.
    return asStored;
}

bool IsInMediaFolder(const std::filesystem::path& mediaFolder, const std::filesystem::path& file)
{
    std::error_code error;
    // weakly_canonical resolves links and ".." in the existing part, so "Media/../x.png" lands
    // outside Media and fails the parent test below.
    const std::filesystem::path folder = std::filesystem::weakly_canonical(mediaFolder, error);
    if (error)
        return false;
    const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    // A path with no file name part, such as one ending in a separator, cannot be a file directly
    // in the folder.
    if (error || !target.has_filename())
        return false;
    // Only the immediate parent is compared, so files in subfolders of Media are refused.
    return target.parent_path() == folder;
}

std::vector<std::string> OtherRecordsNaming(const TCharsList& characters, const TLocRecList& locations,
                                            const TItemsList& items, const std::filesystem::path& mediaFolder,
                                            const std::filesystem::path& file, BibleRecordRef self)
{
    std::vector<std::string> names;
    CollectNaming(characters, CastKind::Character, mediaFolder, file, self, names);
    CollectNaming(locations, CastKind::Location, mediaFolder, file, self, names);
    CollectNaming(items, CastKind::Item, mediaFolder, file, self, names);
    return names;
}

}  // namespace penmoor
