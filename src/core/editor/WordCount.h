#pragma once
// Word counting, the one rule behind every word figure of the program.

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace penmoor {

// Number of maximal runs of bytes that are none of the 18 separators (tab, line feed, carriage
// return, blank and ! " ' ( ) , . : ; ? [ ] { }). Every other byte belongs to a word, so the text
// may be Windows-1252 or UTF-8: typographic quotes, dashes and letters of any script count as word
// characters either way.
std::size_t CountWords(std::string_view text) noexcept;

// The same count over a text that comes in pieces: a word cut by the border between two pieces is
// one word.
class WordCounter {
  public:
    void Add(std::string_view piece) noexcept;
    std::size_t Words() const noexcept { return words_; }

  private:
    std::size_t words_ = 0;
    bool afterSeparator_ = true;  // the last byte so far was a separator, or there was none
};

// Words of a text file by the same rule, counted as it is read through a small buffer: no memory
// in proportion to the file. Throws IoError when the file is missing or cannot be read.
std::size_t CountFileWords(const std::filesystem::path& file);

// Words of the plain text of a document file, read as LoadSceneDocument reads it (a damaged one is
// copied aside). Throws IoError when the file is missing or cannot be read.
std::size_t CountDocumentWords(const std::filesystem::path& file);

}  // namespace penmoor
