#pragma once
// Outside programs in tests (calibre's ebook-convert, Java's epubcheck) run with a home of their
// own, so that whatever they keep (settings, caches) never lands in the real home folder.

#include "support/TempFolder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace penmoor::test {

// For its lifetime, HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_DATA_HOME name folders in a
// fresh temporary folder; they are set back as they were afterwards.
class ScopedProgramHome {
  public:
    ScopedProgramHome();
    ~ScopedProgramHome();
    ScopedProgramHome(const ScopedProgramHome&) = delete;
    ScopedProgramHome& operator=(const ScopedProgramHome&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }

  private:
    TempFolder folder_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// What epubcheck prints for a book without a single message.
inline constexpr std::string_view kEpubcheckClean = "Messages: 0 fatals / 0 errors / 0 warnings / 0 infos";

// epubcheck and a Java that runs it.
bool EpubcheckInstalled();

// epubcheck's report on the book (it is started with an argument list, under a ScopedProgramHome),
// or nothing when epubcheck or Java is not installed.
std::optional<std::string> Epubcheck(const std::filesystem::path& epub);

}  // namespace penmoor::test
