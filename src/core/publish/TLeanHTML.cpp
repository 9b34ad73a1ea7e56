#include "core/publish/TLeanHTML.h"

#include "core/platform/ExternalProgram.h"
#include "core/publish/TRTFParser.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/text/Windows1252.h"

#include <system_error>

namespace penmoor {
namespace {

constexpr std::string_view kAlignmentStyles[] = {"style=\"text-align:left", "style=\"text-align:right",
                                                 "style=\"text-align:center"};

constexpr std::int32_t kPictureMetafile = 1;
constexpr std::int32_t kPicturePng = 18;

struct Attributes {
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Characters that the unrecognised words of word processors stand for.
struct NamedCharacter {
    std::string_view word;
    char32_t codePoint;
};

constexpr NamedCharacter kNamedCharacters[] = {
    {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"endash", 0x2013},
    {"emdash", 0x2014}, {"bullet", 0x2022}, {"enspace", 0x2002},   {"emspace", 0x2003},
};

class Conversion {
  public:
    Conversion(std::string_view rtf, std::string folder, const TleanCustomOptions& options,
               const std::filesystem::path& converter, std::int32_t firstNumber)
        : reader_(rtf), folder_(std::move(folder)), options_(options), converter_(converter), firstNumber_(firstNumber)
    {
        reader_.SetTokenHandler(TRTFParser::rtfGroup, [this] { Group(); });
        reader_.SetTokenHandler(TRTFParser::rtfText, [this] { Text(); });
        reader_.SetTokenHandler(TRTFParser::rtfControl, [this] { Control(); });
        reader_.SetTokenHandler(TRTFParser::rtfUnknown, [this] { Unknown(); });
        reader_.OnBeginPicture = [this] { BeginPicture(); };
        reader_.OnEndPicture = [this] { EndPicture(); };
    }

    std::string Run()
    {
        reader_.ReadDocument();
        return std::move(output_);
    }

    std::int32_t PictureCount() const { return pictureCount_; }

  private:
    bool Skipping() const { return skipLevel_ != -1; }

    void Group()
    {
        unicodeFallback_ = 0;
        if (reader_.tokenMajor == TRTFParser::rtfBeginGroup)
            ++groupLevel_;
        else
            --groupLevel_;
        if (groupLevel_ < skipLevel_)
            skipLevel_ = -1;
    }

    void Text()
    {
        const std::int32_t c = reader_.tokenMajor;
        if (inPicture_) {
            picture_.hexData += static_cast<char>(c);
            return;
        }
        if (Skipping())
            return;
        if (unicodeFallback_ > 0) {
            --unicodeFallback_;
            return;
        }
        if (c == 183) {
            inList_ = true;
            return;
        }
        if (c <= 0 || c > 0x10FFFF)
            return;
        // Escapes from the Windows-1252 range 128-159 are the typographic quotes, dashes and the
        // ellipsis, not control characters.
        AppendCharacter(c >= 0x80 && c < 0xA0 ? text::CodePointOf(static_cast<unsigned char>(c))
                                              : static_cast<char32_t>(c));
    }

    void AppendCharacter(char32_t c)
    {
        if (c < 0x80 && c != '&' && c != '<' && c != '>') {
            paragraph_ += static_cast<char>(c);
            paragraphEmpty_ = false;
            return;
        }
        // Escaped so that text such as "Tom & Jerry" or "a <b" stays text in the book's XHTML.
        switch (c) {
        case '&':
            paragraph_ += "&amp;";
            break;
        case '<':
            paragraph_ += "&lt;";
            break;
        case '>':
            paragraph_ += "&gt;";
            break;
        default:
            text::AppendUtf8(paragraph_, c);
            break;
        }
        paragraphEmpty_ = false;
    }

    // Words outside the reader's table that carry text: \uN (with its \ucN fallback) and the
    // typographic characters.
    void Unknown()
    {
        if (reader_.fromBackslash != 3 || inPicture_)
            return;
        std::string_view word = reader_.TokenText();
        // Only words beginning with these letters carry text; the many others return at once.
        if (word.size() < 2 || (word[1] != 'u' && word[1] != 'l' && word[1] != 'r' && word[1] != 'e' && word[1] != 'b'))
            return;
        word.remove_prefix(1);
        std::size_t letters = 0;
        while (letters < word.size() &&
               ((word[letters] >= 'a' && word[letters] <= 'z') || (word[letters] >= 'A' && word[letters] <= 'Z')))
            ++letters;
        const std::string_view name = word.substr(0, letters);
        const bool hasParam = reader_.tokenParam != TRTFParser::rtfNoParam;
        if (name == "uc" && hasParam) {
            unicodeSkip_ = reader_.tokenParam < 0 ? 0 : (reader_.tokenParam > 16 ? 16 : reader_.tokenParam);
            return;
        }
        if (Skipping())
            return;
        if (name == "u" && hasParam) {
            const char32_t unit =
                static_cast<char32_t>(reader_.tokenParam < 0 ? reader_.tokenParam + 65536 : reader_.tokenParam) &
                0xFFFF;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                highSurrogate_ = unit;
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                if (highSurrogate_ != 0)
                    AppendCharacter(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
                highSurrogate_ = 0;
            } else {
                highSurrogate_ = 0;
                if (unit != 0)
                    AppendCharacter(unit);
            }
            unicodeFallback_ = unicodeSkip_;
            return;
        }
        if (unicodeFallback_ > 0) {
            --unicodeFallback_;
            return;
        }
        for (const NamedCharacter& named : kNamedCharacters) {
            if (named.word == name) {
                AppendCharacter(named.codePoint);
                return;
            }
        }
    }

    void Control()
    {
        const std::int32_t major = reader_.tokenMajor;
        const std::int32_t minor = reader_.tokenMinor;
        const std::int32_t param = reader_.tokenParam;
        if (unicodeFallback_ > 0 && major != TRTFParser::rtfCharAttr && !inPicture_) {
            --unicodeFallback_;
            return;
        }
        switch (major) {
        case TRTFParser::rtfSpecialChar:
            if (minor == 11 && !Skipping())
                EndParagraph();
            else if (minor == 13 && !Skipping())
                paragraph_ += "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
            else if (minor == 23)
                skipLevel_ = groupLevel_;
            break;
        case TRTFParser::rtfParAttr:
            if (minor == 0 || minor == 2 || minor == 4)
                alignment_ = 0;
            else if (minor == 3)
                alignment_ = 1;
            else if (minor == 5)
                alignment_ = 2;
            break;
        case TRTFParser::rtfCharAttr:
            CharacterAttribute(minor, param);
            break;
        case TRTFParser::rtfPictAttr:
            PictureAttribute(minor, param);
            break;
        default:
            break;
        }
    }

    void CharacterAttribute(std::int32_t minor, std::int32_t param)
    {
        previous_ = current_;
        const bool on = param != 0;
        if (minor == 1)
            current_.bold = on;
        else if (minor == 2)
            current_.italic = on;
        else if (minor == 12)
            current_.underline = true;
        else if (minor == 16)
            current_.underline = false;
        Transition(previous_.bold, current_.bold, "<b>", "</b>");
        Transition(previous_.italic, current_.italic, "<i>", "</i>");
        Transition(previous_.underline, current_.underline, "<u>", "</u>");
    }

    void Transition(bool before, bool after, std::string_view open, std::string_view close)
    {
        if (!before && after)
            paragraph_ += open;
        else if (before && !after)
            paragraph_ += close;
    }

    void PictureAttribute(std::int32_t minor, std::int32_t param)
    {
        switch (minor) {
        case 1:
            picture_.type = kPictureMetafile;
            break;
        case 18:
            picture_.type = kPicturePng;
            break;
        case 3:
            picture_.width = param;
            break;
        case 4:
            picture_.height = param;
            break;
        case 5:
            picture_.goalWidth = param / 15;
            break;
        case 6:
            picture_.goalHeight = param / 15;
            break;
        default:
            break;
        }
    }

    void EndParagraph()
    {
        if (current_.bold)
            paragraph_ += "</b>";
        if (current_.italic)
            paragraph_ += "</i>";
        if (current_.underline)
            paragraph_ += "</u>";
        if (paragraphEmpty_) {
            output_ += "<BR>\n";
        } else {
            if (inList_) {
                paragraph_ = "<ul><li>" + paragraph_ + "</li></ul>";
                inList_ = false;
            }
            output_ += "<P class=\"";
            output_ += options_.paragraphClass;
            output_ += "\" ";
            output_ += kAlignmentStyles[alignment_];
            output_ += "\">";
            output_ += paragraph_;
            output_ += "</P>\n";
        }
        paragraph_.clear();
        if (current_.bold)
            paragraph_ += "<b>";
        if (current_.italic)
            paragraph_ += "<i>";
        if (current_.underline)
            paragraph_ += "<u>";
        paragraphEmpty_ = true;
    }

    void BeginPicture()
    {
        picture_ = TRTFPict{};
        inPicture_ = true;
    }

    static std::string Extension(std::int32_t type)
    {
        if (type == kPictureMetafile)
            return ".wmf";
        if (type == kPicturePng)
            return ".png";
        return "";
    }

    // Pairs of hex digits from the first; blanks inside a pair are trimmed; an odd last digit
    // stands alone.
    static std::string DecodeHex(const std::string& hex)
    {
        std::string bytes;
        bytes.reserve(hex.size() / 2);
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            std::string_view pair = std::string_view(hex).substr(i, 2);
            while (!pair.empty() && pair.front() == ' ')
                pair.remove_prefix(1);
            while (!pair.empty() && pair.back() == ' ')
                pair.remove_suffix(1);
            int value = 0;
            if (pair.empty())
                throw ConversionError("Picture data is not hexadecimal");
            for (char c : pair) {
                const int digit = rtf::HexDigitValue(c);
                if (digit < 0)
                    throw ConversionError("Picture data is not hexadecimal: '" + std::string(pair) + "'");
                value = value * 16 + digit;
            }
            bytes += static_cast<char>(value);
        }
        return bytes;
    }

    void EndPicture()
    {
        inPicture_ = false;
        const std::string number = std::to_string(firstNumber_ + pictureCount_);
        const std::string pngName = "img" + number + ".png";
        const std::filesystem::path extracted = folder_ + "img" + number + Extension(picture_.type);
        const std::filesystem::path png = folder_ + pngName;
        bool written = false;
        try {
            WriteFileAtomically(extracted, DecodeHex(picture_.hexData));
            written = true;
            ++pictureCount_;
        } catch (const IoError&) {
            // not counted: the next picture takes this number
        }
        if ((picture_.goalWidth == 0 && picture_.goalHeight == 0) ||
            (picture_.goalWidth == picture_.width && picture_.goalHeight == picture_.height)) {
            paragraph_ += "<img src=\"" + pngName + "\">";
        } else {
            paragraph_ += "<img src=\"" + pngName + "\" style=\"width:" + std::to_string(picture_.goalWidth) +
                          "px; height:" + std::to_string(picture_.goalHeight) + "px\">";
        }
        paragraphEmpty_ = false;
        if (!written || extracted == png)
            return;
        if (!converter_.empty())
            platform::RunProgram(converter_, {extracted.string(), png.string()});
        std::error_code ignored;
        std::filesystem::remove(extracted, ignored);
    }

    TRTFParser reader_;
    std::string folder_;
    const TleanCustomOptions& options_;
    const std::filesystem::path& converter_;
    std::int32_t firstNumber_;

    TRTFPict picture_;
    std::int32_t groupLevel_ = 0;
    std::int32_t skipLevel_ = -1;
    std::int32_t alignment_ = 0;
    Attributes current_;
    Attributes previous_;
    bool inList_ = false;
    bool paragraphEmpty_ = true;
    bool inPicture_ = false;
    std::int32_t pictureCount_ = 0;
    std::string output_;
    std::string paragraph_;
    int unicodeSkip_ = 1;
    int unicodeFallback_ = 0;
    char32_t highSurrogate_ = 0;
};

}  // namespace

std::string TLeanHTML::ConvertToHtml(std::string_view rtf, const std::filesystem::path& folder)
{
    pictureCount_ = 0;
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        return {};
    std::string pictureFolder = folder.string();
    if (!pictureFolder.ends_with('/'))
        pictureFolder += '/';
    Conversion conversion(rtf, pictureFolder, options, pictureConverter_, firstPictureNumber_);
    try {
        std::string html = conversion.Run();
        pictureCount_ = conversion.PictureCount();
        return html;
    } catch (...) {
        pictureCount_ = conversion.PictureCount();
        throw;
    }
}

bool TLeanHTML::ConvertToHtmlFile(std::string_view rtf, const std::filesystem::path& folder,
                                  const std::string& fileName)
{
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        return false;
    const std::string html = ConvertToHtml(rtf, folder);
    std::string lines;
    lines.reserve(html.size() + html.size() / 16);
    std::size_t start = 0;
    while (start < html.size()) {
        std::size_t end = html.find('\n', start);
        if (end == std::string::npos)
            end = html.size();
        lines.append(html, start, end - start);
        lines += "\r\n";
        start = end + 1;
    }
    WriteFileAtomically(folder / fileName, lines);
    return true;
}

}  // namespace penmoor
