#pragma once
// The picture files of the story bible's records. A picture added to a record is copied into the
// project's Media folder under a safe file name; records keep the paths as text. Only files
// directly inside the Media folder are ever deleted or handed to a viewer: a stored path that
// points elsewhere (a hand-edited project file, "../../x.png", an absolute path) is shown at most.

#include "core/bible/CastMatcher.h"
#include "core/storage/RecordList.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace penmoor {

// Where a picture goes in the Media folder: the folder and the source's file name, made safe.
std::filesystem::path MediaTarget(const std::filesystem::path& mediaFolder, const std::filesystem::path& source);

// The file a stored path names. A path that does not exist as stored (the project moved, or was
// made on another system) is looked for by its file name in the Media folder; a relative path is
// taken from the project's folder first.
std::filesystem::path ResolveMediaPath(const std::filesystem::path& mediaFolder, std::string_view stored);

// Whether the file lies directly inside the Media folder, links and ".." resolved.
bool IsInMediaFolder(const std::filesystem::path& mediaFolder, const std::filesystem::path& file);

// A record of the story bible, by kind and slot.
struct BibleRecordRef {
    CastKind kind = CastKind::Character;
    std::int32_t slot = -1;  // -1: a record not added yet
};

// The names of the records, other than `self`, whose Media lists name the file (deleted slots
// left out), in list order: characters, locations, items.
std::vector<std::string> OtherRecordsNaming(const TCharsList& characters, const TLocRecList& locations,
                                            const TItemsList& items, const std::filesystem::path& mediaFolder,
                                            const std::filesystem::path& file, BibleRecordRef self);

}  // namespace penmoor
