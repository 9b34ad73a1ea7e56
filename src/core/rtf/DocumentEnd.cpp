/*
 * Decides whether text after the outermost group's close still belongs to the document, caching
 * where the next control word lies so repeated calls share one scan.
 */
#include "core/rtf/DocumentEnd.h"

namespace penmoor::rtf {
namespace {

constexpr bool IsLetter(char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool DocumentEnd::ContinuesAfter(std::size_t after) noexcept
{
    if (after >= input_.size())
        return false;
    // Spaces, tabs, line breaks and NUL bytes are skipped; padding alone never continues the
    // document.
    const std::size_t start = input_.find_first_not_of(std::string_view(" \t\r\n\0", 5), after);
    if (start == std::string_view::npos || input_.substr(start).starts_with("{\\rtf"))
        return false;
    // The cached result holds when start lies between checkedFrom_ and nextWord_, or past
    // checkedFrom_ with none found; otherwise it scans anew.
    if (checkedFrom_ == std::string_view::npos || start < checkedFrom_ ||
        (nextWord_ != std::string_view::npos && start > nextWord_)) {
        checkedFrom_ = start;
        nextWord_ = std::string_view::npos;
        for (std::size_t at = input_.find('\\', start); at != std::string_view::npos; at = input_.find('\\', at + 1)) {
            // A backslash counts only when a letter follows it, so control symbols are not control
            // words.
            if (at + 1 < input_.size() && IsLetter(input_[at + 1])) {
                nextWord_ = at;
                break;
            }
        }
    }
    return nextWord_ != std::string_view::npos;
}

}  // namespace penmoor::rtf
