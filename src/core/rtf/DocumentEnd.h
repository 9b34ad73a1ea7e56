#pragma once
// Where an RTF document ends. Its outermost group closes at the end, and what some writers put
// after it (a second document, padding, junk) is not its text. A damaged document, though, may
// close its outermost group early by a stray brace and go on with more of its RTF; that text is
// read on, so nothing of it is lost.

#include <cstddef>
#include <string_view>

namespace penmoor::rtf {

class DocumentEnd {
  public:
    explicit DocumentEnd(std::string_view input) noexcept : input_(input) {}

    // The outermost group has closed just before offset `after`. True when the document goes on:
    // control words follow, and no second "{\rtf" starts there.
    bool ContinuesAfter(std::size_t after) noexcept;

  private:
    std::string_view input_;
    // The first control word at or after checkedFrom_ (npos: none); kept so that a document with
    // many early closes is scanned once.
    std::size_t checkedFrom_ = std::string_view::npos;
    std::size_t nextWord_ = std::string_view::npos;
};

}  // namespace penmoor::rtf
