#pragma once
// The \uN escapes of RTF, read the same way by every reader of the program: the parameter as a
// UTF-16 unit (negative values as their unsigned 16-bit form), surrogate halves joined into one
// character, a lone half as U+FFFD, a value above 65535 (which some converters write for emoji) as
// the code point itself; and the \ucN fallback characters that follow each escape skipped.
//
//   rtf::UnicodeEscapes escapes;
//   escapes.Escape(value, group.unicodeSkip, emit);    // at \uN
//   if (escapes.SkipFallbackCharacter()) return;       // at every character, \'hh, symbol, word
//   escapes.Interrupt(emit);                           // before text that is not \uN
//   escapes.EndFallback();                             // at "{" and "}"

#include <cstdint>

namespace penmoor::rtf {

class UnicodeEscapes {
  public:
    static constexpr char32_t kReplacement = 0xFFFD;
    // Writers skip one character by default; more than a few is never meant and would eat text.
    static constexpr int kMaxFallback = 16;

    static constexpr int ClampFallback(std::int32_t count) noexcept
    {
        return count < 0 ? 0 : (count > kMaxFallback ? kMaxFallback : count);
    }

    // Takes the parameter of one \uN, read while \ucN was fallbackCount, and emits what it
    // completes: nothing for the first half of a surrogate pair, U+FFFD first for a first half
    // that is still waiting, nothing for \u0.
    template <typename Emit> void Escape(std::int32_t value, int fallbackCount, Emit&& emit)
    {
        fallback_ = ClampFallback(fallbackCount);
        const char32_t unit = UnitOf(value);
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (high_ != 0) {
                emit(0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
                high_ = 0;
            } else {
                emit(kReplacement);
            }
            return;
        }
        Interrupt(emit);
        if (unit >= 0xD800 && unit <= 0xDBFF)
            high_ = unit;
        else if (unit != 0)
            emit(unit);
    }

    // A \uN where no text goes (picture data, hidden text): only its fallback is skipped.
    void Ignore(int fallbackCount) noexcept { fallback_ = ClampFallback(fallbackCount); }

    // Something other than \uN is about to be read as text: a first half still waiting for its
    // second is lone, and emits U+FFFD.
    template <typename Emit> void Interrupt(Emit&& emit)
    {
        if (high_ != 0) {
            high_ = 0;
            emit(kReplacement);
        }
    }

    // True when the character being read belongs to the fallback of the last \uN and is to be
    // dropped; it is then counted.
    bool SkipFallbackCharacter() noexcept
    {
        if (fallback_ == 0)
            return false;
        --fallback_;
        return true;
    }

    bool InFallback() const noexcept { return fallback_ > 0; }

    // A first half waits for its second.
    bool Waiting() const noexcept { return high_ != 0; }

    // A group boundary ends the fallback.
    void EndFallback() noexcept { fallback_ = 0; }

  private:
    static constexpr char32_t UnitOf(std::int32_t value) noexcept
    {
        if (value < 0)
            value += 0x10000;
        if (value < 0 || value > 0x10FFFF)
            return kReplacement;
        return static_cast<char32_t>(value);
    }

    int fallback_ = 0;
    char32_t high_ = 0;
};

}  // namespace penmoor::rtf
