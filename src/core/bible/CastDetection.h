#pragma once
// Cast detection over a whole project: for every scene, the records its text names are added to
// the scene's stored cast lists ("Scene" + ID + CharsInScene, LocationsInScene, ItemsInScene) in
// the project-file image. Detection only adds, in slot order, never a name the list already holds
// in any case. The text searched is the scene document's plain text as stored on disk.
//
// A detector keeps each scene's hits with the stamp of the document they came from, so a later run
// reads and searches only the documents that changed since, and every document again only when
// the bible's needles changed. Keep one detector per open project; Forget() when another opens.
// Thousands of documents to search are read and searched on several threads; the lists are
// always written on the calling thread.
//
// On a scene switch the page store passes its own image, after the scene document was saved and
// before the page's lists are written, so the shown scene keeps what its page holds:
//   detector.Run(image, project);  pageData.Write(image, id);  image.UpdateFile();
//
//   CastDetector detector;
//   TBigIniFile image(project.ProjectFileName);
//   const CastDetectionOutcome outcome = detector.Run(image, project);   // all three kinds
//   image.UpdateFile();                                                   // written if a list grew
//   for (const UnreadableScene& scene : outcome.unreadable) ... report, the rest was done ...

#include "core/bible/CastMatcher.h"
#include "core/outline/OutlineTree.h"
#include "core/platform/Files.h"
#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace penmoor {

class ProjectState;

struct UnreadableScene {
    std::int32_t nodeId = 0;
    std::filesystem::path file;
    std::string reason;
};

struct CastDetectionOutcome {
    std::int32_t scenes = 0;                  // scenes of the outline
    std::int32_t searched = 0;                // of them, documents read and searched in this run
    std::int32_t listsChanged = 0;            // stored lists that gained a name
    std::vector<UnreadableScene> unreadable;  // their lists were left as stored
};

struct CastBibleRef {
    const TCharsList& characters;
    const TLocRecList& locations;
    const TItemsList& items;
};

class CastDetector {
  public:
    // Called before each scene with its index among the scenes and the number of scenes.
    using Progress = std::function<void(std::int32_t scene, std::int32_t scenes)>;

    // Detects the given kinds in every scene of the outline (tree order), scene documents in
    // scenesFolder. A document that cannot be read is reported and the other scenes are done.
    CastDetectionOutcome Run(TBigIniFile& projectFile, const OutlineTree& outline,
                             const std::filesystem::path& scenesFolder, const CastBibleRef& bible,
                             std::span<const CastKind> kinds = kCastKinds, const Progress& progress = {});
    // The same over the open project's outline, bible and Scenes folder. Nothing happens when no
    // project is open.
    CastDetectionOutcome Run(TBigIniFile& projectFile, const ProjectState& project,
                             std::span<const CastKind> kinds = kCastKinds, const Progress& progress = {});

    // Drops every kept hit: the next run reads every document.
    void Forget();

  private:
    struct SceneHits {
        platform::FileStamp stamp;
        CastHits hits;
    };

    struct Search {
        std::size_t scene = 0;                     // index among the run's scenes
        std::string document;                      // its file name in the Scenes folder
        std::optional<platform::FileStamp> stamp;  // of the bytes searched; nothing: no document
        CastHits hits;
        std::optional<std::string> error;  // the document could not be read
    };
    // Reads and searches the documents, on several threads when there are many.
    void SearchDocuments(std::vector<Search>& searches, const platform::OpenFolder& scenes) const;

    std::optional<CastMatcher> matcher_;
    std::filesystem::path scenesFolder_;
    std::unordered_map<std::int32_t, SceneHits> kept_;
    const CastHits noHits_{};
};

}  // namespace penmoor
