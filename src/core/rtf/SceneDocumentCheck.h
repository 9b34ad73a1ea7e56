#pragma once
// Signs that an RTF scene document is damaged, so that the editor can say so and keep the file
// as it was before anything is written over it.

#include <string_view>

namespace penmoor {

// True when the document's outermost group never closes (a cut-off file) or closes before more
// text follows (a stray brace): in both cases the reader could not take all of it.
bool IsDamagedRtf(std::string_view rtf) noexcept;

}  // namespace penmoor
