/*
 * Builds and caches the byte-to-character tables behind ByteDecoder. Windows-1252 is the base of
 * every table; the symbol encoding and the built-in single-byte tables overlay it. Any other code
 * page is probed byte by byte and pair by pair through iconv into UTF-32LE, so decoding later
 * needs no conversion calls. CodePageOfCharSet turns a font's character set into a code page, and
 * CodePageTableFor hands out tables from one locked, program-wide cache.
 */
#include "core/rtf/CodePage.h"

#include "core/rtf/CodePageTables.h"
#include "core/text/Windows1252.h"

#include <iconv.h>

#include <cerrno>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace penmoor::rtf {
namespace {

// These tables list only the upper half, indexed at byte - 0x80; code pages not named here give
// nullptr and go to iconv.
const std::array<std::uint16_t, 128>* BuiltInTable(int codePage)
{
    switch (codePage) {
    case 1250:
        return &kCodePage1250;
    case 1251:
        return &kCodePage1251;
    case 1253:
        return &kCodePage1253;
    case 1254:
        return &kCodePage1254;
    case 1255:
        return &kCodePage1255;
    case 1256:
        return &kCodePage1256;
    case 1257:
        return &kCodePage1257;
    case 1258:
        return &kCodePage1258;
    case 874:
        return &kCodePage874;
    case 437:
        return &kCodePage437;
    case 850:
        return &kCodePage850;
    case 10000:
        return &kCodePage10000;
    default:
        return nullptr;
    }
}

// iconv's name for a code page. The Mac code pages of East Asia are taken as the Windows or EUC
// code page they extend.
std::string IconvName(int codePage)
{
    // Any other code page is asked for as "CP" and its number, e.g. 932 becomes "CP932";
    // iconv_open may still refuse it.
    switch (codePage) {
    case 1361:
        return "JOHAB";
    case 10001:
        return "CP932";
    case 10002:
        return "BIG5";
    case 10003:
        return "CP949";
    case 10007:
        return "MAC-CYRILLIC";
    case 10008:
        return "EUC-CN";
    case 10029:
        return "MAC-CENTRALEUROPE";
    case 10079:
        return "MAC-IS";
    case 20932:
        return "EUC-JP";
    default:
        return "CP" + std::to_string(codePage);
    }
}

class Converter {
  public:
    // A failed iconv_open leaves (iconv_t)-1, which Valid reports and the destructor then does not
    // close.
    explicit Converter(const std::string& from) : handle_(iconv_open("UTF-32LE", from.c_str())) {}
    ~Converter()
    {
        if (Valid())
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    enum class Result { Character, Incomplete, Invalid };

    // Converts a whole character of one or two bytes; the first code point it gives.
    Result Convert(const unsigned char* bytes, std::size_t size, char32_t& codePoint)
    {
        // Only size bytes (1 or 2) are handed to iconv; the second slot is zero when unused.
        char in[2] = {static_cast<char>(bytes[0]), size > 1 ? static_cast<char>(bytes[1]) : '\0'};
        unsigned char out[16] = {};
        char* inAt = in;
        char* outAt = reinterpret_cast<char*>(out);
        std::size_t inLeft = size;
        std::size_t outLeft = sizeof out;
        // Resetting the shift state first keeps one probe from changing how the next is read.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        const std::size_t done = iconv(handle_, &inAt, &inLeft, &outAt, &outLeft);
        // EINVAL means the input ends inside a character: for a single byte, it is a lead byte.
        if (done == static_cast<std::size_t>(-1) && errno == EINVAL)
            return Result::Incomplete;
        // Bytes left over, or fewer than four output bytes (one UTF-32 unit), mean the input made
        // no whole character.
        if (done == static_cast<std::size_t>(-1) || inLeft != 0 || outLeft > sizeof out - 4)
            return Result::Invalid;
        // Little-endian assembly of the first UTF-32 unit; anything iconv wrote after it is
        // ignored.
        codePoint = static_cast<char32_t>(out[0]) | static_cast<char32_t>(out[1]) << 8 |
                    static_cast<char32_t>(out[2]) << 16 | static_cast<char32_t>(out[3]) << 24;
        // A zero or out-of-range result counts as no character, so 0 stays free to mean "none" in
        // the tables.
        return codePoint == 0 || codePoint > 0x10FFFF ? Result::Invalid : Result::Character;
    }

  private:
    iconv_t handle_;
};

// The symbol encoding from 0x20, two rows of 16 per line; 0 where a byte means itself.
// clang-format off
constexpr char32_t kSymbol[224] = {
    0, 0, 0x2200, 0, 0x2203, 0, 0, 0x220B, 0, 0, 0x2217, 0, 0, 0x2212, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0, 0x2234, 0, 0x22A5, 0,
    0, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0, 0, 0, 0x223C, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};
// clang-format on

std::unique_ptr<CodePageTable> MakeTable(int codePage)
{
    auto table = std::make_unique<CodePageTable>();
    // Every table starts as Windows-1252 for all 256 bytes, so bytes left undefined below still
    // map somewhere.
    for (unsigned byte = 0; byte < 256; ++byte)
        table->single[byte] = text::CodePointOf(static_cast<unsigned char>(byte));
    if (codePage == 0 || codePage == 1252)
        return table;
    if (codePage == kSymbolCodePage) {
        // From 0x20 on, the symbol table, indexed at byte - 0x20, replaces each byte whose entry
        // is non-zero; zero entries keep the Windows-1252 character.
        for (unsigned byte = 0x20; byte < 256; ++byte)
            if (const char32_t mapped = kSymbol[byte - 0x20])
                table->single[byte] = mapped;
        return table;
    }
    if (const auto* builtIn = BuiltInTable(codePage)) {
        for (unsigned byte = 0x80; byte < 256; ++byte)
            if (const char32_t mapped = (*builtIn)[byte - 0x80])
                table->single[byte] = mapped;
        return table;
    }
    // Neither Windows-1252 nor built in: ask iconv. When it knows no such encoding, nullptr tells
    // the cache to fall back.
    Converter converter(IconvName(codePage));
    if (!converter.Valid())
        return nullptr;
    bool doubleByte = false;
    // Only bytes from 0x80 are probed; the ASCII half keeps the base table.
    for (unsigned byte = 0x80; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        char32_t codePoint = 0;
        switch (converter.Convert(&b, 1, codePoint)) {
        case Converter::Result::Character:
            table->single[byte] = codePoint;
            break;
        case Converter::Result::Incomplete:
            table->lead[byte] = true;
            doubleByte = true;
            break;
        // A byte iconv rejects keeps its Windows-1252 character.
        case Converter::Result::Invalid:
            break;
        }
    }
    // No lead byte found: a single-byte code page, whose pairs stays empty, which ByteDecoder
    // checks before indexing.
    if (!doubleByte)
        return table;
    // Every pair of a lead byte and a byte that may follow it, once: reading is then a look-up.
    table->pairs.assign(256 * 256, 0);
    for (unsigned lead = 0x80; lead < 256; ++lead) {
        if (!table->lead[lead])
            continue;
        // Trail bytes are tried from 0x21 only; a pair with a lower second byte stays 0, so it
        // decodes as U+FFFD followed by the trail byte read alone.
        for (unsigned trail = 0x21; trail < 256; ++trail) {
            const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            char32_t codePoint = 0;
            if (converter.Convert(pair, 2, codePoint) == Converter::Result::Character)
                table->pairs[lead * 256 + trail] = codePoint;
        }
    }
    return table;
}

// owned_ keeps every table made alive for the program; tables_ maps each code page asked for to a
// table, and several may share one.
class TableCache {
  public:
    const CodePageTable& Find(int codePage)
    {
        const std::lock_guard lock(mutex_);
        return FindLocked(codePage);
    }

  private:
    const CodePageTable& FindLocked(int codePage)
    {
        // Numbers outside 0..65535 are read as 0, i.e. Windows-1252.
        if (codePage < 0 || codePage > 65535)
            codePage = 0;
        if (const auto found = tables_.find(codePage); found != tables_.end())
            return *found->second;
        std::unique_ptr<CodePageTable> table = MakeTable(codePage);
        // A code page nobody knows reads as Windows-1252; a hostile document naming thousands of
        // them costs no table each.
        const CodePageTable* entry = table ? table.get() : &FindLocked(0);
        if (table)
            owned_.push_back(std::move(table));
        // The unknown number is stored too, pointing at the Windows-1252 table, so it is never
        // probed through iconv again. The recursive call for 0 ends because MakeTable(0) always
        // returns a table.
        tables_.emplace(codePage, entry);
        return *entry;
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<CodePageTable>> owned_;
    std::map<int, const CodePageTable*> tables_;
};

}  // namespace

// Character sets not listed give 0, so the document's code page holds.
int CodePageOfCharSet(int charSet) noexcept
{
    switch (charSet) {
    case 2:
        return kSymbolCodePage;
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    default:
        return 0;
    }
}

const CodePageTable& CodePageTableFor(int codePage)
{
    // A function-local static is built once, on the first call, even across threads; the cache's
    // mutex then guards each look-up.
    static TableCache cache;
    return cache.Find(codePage);
}

}  // namespace penmoor::rtf
