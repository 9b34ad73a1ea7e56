#pragma once
// The code pages of the text bytes of an RTF document (its \'hh escapes and raw bytes). A document
// names one with \ansicpgN (or \ansi, \mac, \pc, \pca), a font with \fcharsetN or \cpgN. A
// single-byte code page maps each byte through a table; the double-byte ones of Japanese, Chinese
// and Korean documents join a lead byte and the byte after it into one character. Tables are made
// once per program run: the common single-byte ones from CodePageTables.h, all others through the
// system's iconv.
//
//   rtf::ByteDecoder decoder;
//   decoder.Select(932);
//   decoder.Put(0x82, emit);   // a lead byte: nothing yet
//   decoder.Put(0xA0, emit);   // emits U+3042

#include <array>
#include <cstdint>
#include <vector>

namespace penmoor::rtf {

// The code page a font's \fcharsetN stands for; 0 when it names none (the document's holds).
int CodePageOfCharSet(int charSet) noexcept;

// The symbol fonts' own encoding (\fcharset2): Greek letters and mathematical signs in place of
// the ASCII letters, so even plain ASCII text of such a font goes through its table.
inline constexpr int kSymbolCodePage = 42;

struct CodePageTable {
    // What each byte alone stands for; bytes a code page leaves undefined are taken as
    // Windows-1252, so no byte is lost.
    std::array<char32_t, 256> single{};
    std::array<bool, 256> lead{};  // starts a two-byte character
    // lead * 256 + trail; 0 where the pair is no character. Empty for single-byte code pages.
    std::vector<char32_t> pairs;
};

// The table of a code page (0 and unknown code pages: Windows-1252). Made on first use; lives as
// long as the program.
const CodePageTable& CodePageTableFor(int codePage);

class ByteDecoder {
  public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code page of the bytes that follow; cheap when it has not changed.
    void Select(int codePage)
    {
        if (codePage == codePage_ && table_)
            return;
        codePage_ = codePage;
        table_ = &CodePageTableFor(codePage);
    }

    int Selected() const noexcept { return codePage_; }

    // One byte: emits the character it ends, or nothing when it is the lead byte of a pair. A lead
    // byte whose follower makes no character gives U+FFFD, and the follower is read on its own.
    template <typename Emit> void Put(unsigned char byte, Emit&& emit)
    {
        if (!table_)
            Select(codePage_);
        if (lead_ != 0) {
            const unsigned lead = lead_;
            lead_ = 0;
            const char32_t pair = table_->pairs.empty() ? 0 : table_->pairs[lead * 256 + byte];
            if (pair != 0) {
                emit(pair);
                return;
            }
            emit(kReplacement);
        }
        if (table_->lead[byte]) {
            lead_ = byte;
            return;
        }
        emit(table_->single[byte]);
    }

    bool Waiting() const noexcept { return lead_ != 0; }

    bool IsLeadByte(unsigned char byte) const noexcept { return table_ && table_->lead[byte]; }

    // Something other than a text byte comes: a lead byte still waiting is lone (emits U+FFFD).
    template <typename Emit> void Interrupt(Emit&& emit)
    {
        if (lead_ != 0) {
            lead_ = 0;
            emit(kReplacement);
        }
    }

  private:
    int codePage_ = 0;
    const CodePageTable* table_ = nullptr;
    unsigned char lead_ = 0;
};

}  // namespace penmoor::rtf
