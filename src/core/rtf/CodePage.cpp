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
        char in[2] = {static_cast<char>(bytes[0]), size > 1 ? static_cast<char>(bytes[1]) : '\0'};
        unsigned char out[16] = {};
        char* inAt = in;
        char* outAt = reinterpret_cast<char*>(out);
        std::size_t inLeft = size;
        std::size_t outLeft = sizeof out;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        const std::size_t done = iconv(handle_, &inAt, &inLeft, &outAt, &outLeft);
        if (done == static_cast<std::size_t>(-1) && errno == EINVAL)
            return Result::Incomplete;
        if (done == static_cast<std::size_t>(-1) || inLeft != 0 || outLeft > sizeof out - 4)
            return Result::Invalid;
        codePoint = static_cast<char32_t>(out[0]) | static_cast<char32_t>(out[1]) << 8 |
                    static_cast<char32_t>(out[2]) << 16 | static_cast<char32_t>(out[3]) << 24;
        return codePoint == 0 || codePoint > 0x10FFFF ? Result::Invalid : Result::Character;
    }

  private:
    iconv_t handle_;
};

std::unique_ptr<CodePageTable> MakeTable(int codePage)
{
    auto table = std::make_unique<CodePageTable>();
    for (unsigned byte = 0; byte < 256; ++byte)
        table->single[byte] = text::CodePointOf(static_cast<unsigned char>(byte));
    if (codePage == 0 || codePage == 1252)
        return table;
    if (const auto* builtIn = BuiltInTable(codePage)) {
        for (unsigned byte = 0x80; byte < 256; ++byte)
            if (const char32_t mapped = (*builtIn)[byte - 0x80])
                table->single[byte] = mapped;
        return table;
    }
    Converter converter(IconvName(codePage));
    if (!converter.Valid())
        return nullptr;
    bool doubleByte = false;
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
        case Converter::Result::Invalid:
            break;
        }
    }
    if (!doubleByte)
        return table;
    // Every pair of a lead byte and a byte that may follow it, once: reading is then a look-up.
    table->pairs.assign(256 * 256, 0);
    for (unsigned lead = 0x80; lead < 256; ++lead) {
        if (!table->lead[lead])
            continue;
        for (unsigned trail = 0x21; trail < 256; ++trail) {
            const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            char32_t codePoint = 0;
            if (converter.Convert(pair, 2, codePoint) == Converter::Result::Character)
                table->pairs[lead * 256 + trail] = codePoint;
        }
    }
    return table;
}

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
        tables_.emplace(codePage, entry);
        return *entry;
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<CodePageTable>> owned_;
    std::map<int, const CodePageTable*> tables_;
};

}  // namespace

int CodePageOfCharSet(int charSet) noexcept
{
    switch (charSet) {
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
    static TableCache cache;
    return cache.Find(codePage);
}

}  // namespace penmoor::rtf
