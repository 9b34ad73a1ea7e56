#pragma once
// Turns byte offsets into a UTF-8 text into offsets in UTF-16 code units (QString and
// QTextDocument positions), for offsets asked in rising order: one pass over the text in all.

#include <QString>

#include <cstddef>
#include <string_view>

namespace penmoor::ui {

class Utf8Positions {
  public:
    explicit Utf8Positions(std::string_view text) : text_(text) {}

    // The UTF-16 offset of the byte offset, which must not be less than the one asked before.
    std::size_t Utf16Offset(std::size_t byteOffset)
    {
        for (; byte_ < byteOffset && byte_ < text_.size(); ++byte_) {
            const auto c = static_cast<unsigned char>(text_[byte_]);
            if ((c & 0xC0) != 0x80)  // a lead byte: one code unit, two for a four-byte character
                units_ += c >= 0xF0 ? 2 : 1;
        }
        return units_;
    }

  private:
    std::string_view text_;
    std::size_t byte_ = 0;
    std::size_t units_ = 0;
};

// The position in a text box paragraph's text of a byte offset into the same paragraph as the
// scene document holds it: there, pictures take no bytes and a line break is one "\n" byte; in the
// text box they are U+FFFC and U+2028.
// A start skips the pictures right at the offset, an end does not take them in.
enum class BlockEdge { Start, End };
inline int BlockPositionOf(const QString& blockText, std::size_t documentOffset, BlockEdge edge)
{
    std::size_t bytes = 0;
    qsizetype i = 0;
    for (; i < blockText.size() && bytes < documentOffset; ++i) {
        const char16_t c = blockText.at(i).unicode();
        if (c == QChar::ObjectReplacementCharacter)
            continue;  // no bytes
        if (QChar::isHighSurrogate(c)) {
            bytes += 4;
            ++i;
        } else if (c == QChar::LineSeparator || c < 0x80) {
            bytes += 1;
        } else {
            bytes += c < 0x800 ? 2 : 3;
        }
    }
    while (edge == BlockEdge::Start && i < blockText.size() && blockText.at(i) == QChar::ObjectReplacementCharacter)
        ++i;
    return static_cast<int>(i);
}

}  // namespace penmoor::ui
