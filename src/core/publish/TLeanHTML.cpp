#include "core/publish/TLeanHTML.h"

#include "core/platform/ExternalProgram.h"
#include "core/publish/TRTFParser.h"
#include "core/rtf/CodePage.h"
#include "core/rtf/DocumentEnd.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/rtf/UnicodeEscapes.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/text/UpperCase.h"
#include "core/text/Windows1252.h"

#include <array>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace penmoor {
namespace {

constexpr std::string_view kAlignmentStyles[] = {"style=\"text-align:left", "style=\"text-align:right",
                                                 "style=\"text-align:center"};

constexpr std::int32_t kPictureMetafile = 1;
constexpr std::int32_t kPicturePng = 18;
constexpr std::int32_t kBinaryData = 17;  // \bin, a picture attribute

// Destinations from \header to \ftncn: headers, footers and footnote separators.
constexpr std::int32_t kFirstHeader = 3;
constexpr std::int32_t kLastSeparator = 13;

// Code pages of \ansi, \mac, \pc and \pca, by minor number.
constexpr std::int32_t kCharSetCodePages[] = {1252, 10000, 437, 850};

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

// Bytes that go into the HTML as they are: printable ASCII but for the three that XHTML escapes
// and "?", which stands for a raw byte of 128 and above. One look-up keeps the short way for
// plain text free of branches on the character itself.
constexpr std::array<bool, 256> MakeVerbatimTable()
{
    std::array<bool, 256> table{};
    for (int c = 0x20; c < 0x7F; ++c)
        table[c] = c != '&' && c != '<' && c != '>' && c != '?';
    return table;
}

constexpr std::array<bool, 256> kVerbatim = MakeVerbatimTable();

// What RTF scopes to a group and this converter needs for reading text.
struct Scope {
    std::int32_t font = -1;  // -1: the default font
    int unicodeSkip = 1;
    bool hidden = false;      // \v
    bool deleted = false;     // \deleted: a tracked deletion
    bool caps = false;        // \caps: shown in capitals
    bool symbolFont = false;  // the font's letters are its own signs
};

// Groups nested deeper than this share the deepest scope, so hostile nesting costs no memory.
constexpr std::size_t kMaxScopes = 512;

class Conversion {
  public:
    Conversion(std::string_view rtf, std::string folder, const TleanCustomOptions& options,
               const std::filesystem::path& converter, std::int32_t firstNumber)
        : reader_(rtf), end_(rtf), folder_(std::move(folder)), options_(options), converter_(converter),
          firstNumber_(firstNumber)
    {
        // Every handler but the short way for plain text refreshes whether it may be taken.
        reader_.SetTokenHandler(TRTFParser::rtfGroup, [this] {
            Group();
            Refresh();
        });
        reader_.SetTokenHandler(TRTFParser::rtfText, [this] { Text(); });
        reader_.SetTokenHandler(TRTFParser::rtfControl, [this] {
            Control();
            Refresh();
        });
        reader_.SetTokenHandler(TRTFParser::rtfUnknown, [this] {
            Unknown();
            Refresh();
        });
        reader_.OnBeginPicture = [this] {
            BeginPicture();
            Refresh();
        };
        reader_.OnEndPicture = [this] {
            EndPicture();
            Refresh();
        };
        // The font table's reader stays; a hook while it runs notes each font's code page.
        if (const TRTFParser::Handler* fontTable = reader_.DestinationReader(TRTFParser::rtfFontTbl)) {
            reader_.SetDestinationReader(TRTFParser::rtfFontTbl, [this, original = *fontTable] {
                reader_.SetReadHook([this] { FontTableToken(); });
                original();
                reader_.SetReadHook({});
            });
        }
        scopes_.reserve(32);
        scopes_.emplace_back();
    }

    std::string Run()
    {
        reader_.ReadDocument();
        // A last paragraph without its closing \par is text all the same.
        Interrupt();
        if (!paragraphEmpty_)
            EndParagraph();
        return std::move(output_);
    }

    std::int32_t PictureCount() const { return pictureCount_; }

  private:
    bool Skipping() const { return skipLevel_ != -1; }
    Scope& Top() { return scopes_.back(); }
    bool Hidden() { return Top().hidden || Top().deleted; }

    // The word after "\*" decides: the group is skipped unless it is one kept.
    void ResolveStar(bool keep)
    {
        if (!starPending_)
            return;
        starPending_ = false;
        if (!keep && !Skipping())
            skipLevel_ = groupLevel_;
    }

    void Group()
    {
        ResolveStar(false);
        escapes_.EndFallback();
        if (reader_.tokenMajor == TRTFParser::rtfBeginGroup) {
            ++groupLevel_;
            started_ = true;
            atGroupStart_ = true;
            if (scopes_.size() < kMaxScopes)
                scopes_.push_back(scopes_.back());
            else
                ++excessDepth_;
        } else {
            --groupLevel_;
            atGroupStart_ = false;
            if (excessDepth_ > 0)
                --excessDepth_;
            else if (scopes_.size() > 1)
                scopes_.pop_back();
            // The document's outermost group has closed: what follows (a second document, junk)
            // is not part of it.
            if (groupLevel_ <= 0 && started_ && !end_.ContinuesAfter(reader_.InputPosition()))
                ended_ = true;
        }
        if (groupLevel_ < skipLevel_)
            skipLevel_ = -1;
    }

    // True while a printable ASCII character needs nothing but appending: most of a document.
    void Refresh()
    {
        const Scope& top = scopes_.back();
        plainText_ = !ended_ && !inPicture_ && skipLevel_ == -1 && !starPending_ && !escapes_.InFallback() &&
                     !escapes_.Waiting() && !decoder_.Waiting() && !top.hidden && !top.deleted && !top.caps &&
                     !top.symbolFont;
    }

    void Text()
    {
        // Text tokens of the short way hold one byte; others may hold a code point.
        const std::int32_t c = reader_.tokenMajor;
        if (plainText_ & (static_cast<std::uint32_t>(c) < 256) & kVerbatim[static_cast<std::uint8_t>(c)]) {
            paragraph_ += static_cast<char>(c);
            // The rest of the run that needs nothing but appending, in one step.
            paragraph_ += reader_.TakeTextWhile(kVerbatim);
            paragraphEmpty_ = false;
            atGroupStart_ = false;
            return;
        }
        AnyText();
        Refresh();
    }

    // Kept out of line, so that the short way stays short.
    [[gnu::noinline]] void AnyText()
    {
        if (ended_)
            return;
        atGroupStart_ = false;
        ResolveStar(false);
        std::int32_t c = reader_.tokenMajor;
        if (inPicture_) {
            picture_.hexData += static_cast<char>(c);
            return;
        }
        if (Skipping() || escapes_.SkipFallbackCharacter())
            return;
        if (Hidden())
            return;
        // Raw bytes of 128 and above come as "?"; the code page reads them.
        if (c == '?' && reader_.textLength == 1 && reader_.InputByte() >= 0x80)
            c = reader_.InputByte();
        PutByte(static_cast<unsigned char>(c));
    }

    std::int32_t CodePage() const
    {
        const std::int32_t font = scopes_.back().font >= 0 ? scopes_.back().font : defaultFont_;
        const auto found = fontCodePages_.find(font);
        return found != fontCodePages_.end() ? found->second : codePage_;
    }

    void PutByte(unsigned char byte)
    {
        if (!decoder_.Waiting()) {
            if (byte < 0x80 && !Top().symbolFont) {
                if (byte != 0)
                    AppendCharacter(byte);
                return;
            }
            decoder_.Select(CodePage());
            // The bullet of a list paragraph, where the code page makes the byte a character of
            // its own.
            if (byte == 183 && !decoder_.IsLeadByte(183)) {
                inList_ = true;
                return;
            }
        }
        decoder_.Put(byte, [this](char32_t c) { EmitCharacter(c); });
    }

    // A surrogate half or a lead byte still waiting is lone once other text comes.
    void Interrupt()
    {
        decoder_.Interrupt([this](char32_t c) { EmitCharacter(c); });
        escapes_.Interrupt([this](char32_t c) { PutCharacter(c); });
    }

    void AppendCharacter(char32_t c)
    {
        decoder_.Interrupt([this](char32_t lone) { EmitCharacter(lone); });
        EmitCharacter(c);
    }

    void EmitCharacter(char32_t c)
    {
        escapes_.Interrupt([this](char32_t lone) { PutCharacter(lone); });
        PutCharacter(c);
    }

    void PutCharacter(char32_t c)
    {
        if (c == 0)
            return;
        if (Top().caps)
            c = text::UpperCase(c);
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

    // The letters of the current word and its parameter, or an empty name for other tokens.
    std::string_view WordName() const
    {
        if (reader_.fromBackslash != 3)
            return {};
        std::string_view word = reader_.TokenText();
        if (word.size() < 2)
            return {};
        word.remove_prefix(1);
        std::size_t letters = 0;
        while (letters < word.size() &&
               ((word[letters] >= 'a' && word[letters] <= 'z') || (word[letters] >= 'A' && word[letters] <= 'Z')))
            ++letters;
        return word.substr(0, letters);
    }

    // Tokens of the font table, seen through the read hook: each font's \fcharset or \cpg.
    void FontTableToken()
    {
        const std::int32_t param = reader_.tokenParam;
        if (reader_.CheckCMM(TRTFParser::rtfControl, TRTFParser::rtfCharAttr, 9)) {
            tableFont_ = param;
            return;
        }
        if (reader_.tokenClass != TRTFParser::rtfUnknown || param == TRTFParser::rtfNoParam)
            return;
        const std::string_view name = WordName();
        int codePage = 0;
        if (name == "fcharset")
            codePage = rtf::CodePageOfCharSet(param);
        else if (name == "cpg")
            codePage = param;
        if (codePage != 0 && (fontCodePages_.size() < 4096 || fontCodePages_.count(tableFont_)))
            fontCodePages_[tableFont_] = codePage;
    }

    // Words outside the reader's table that carry text or scope it: \uN (with its \ucN
    // fallback), the typographic characters, \ansicpg and \deleted.
    void Unknown()
    {
        if (ended_ || reader_.fromBackslash != 3 || inPicture_)
            return;
        atGroupStart_ = false;
        const std::string_view name = WordName();
        // Groups that hold text of the document even where "\*" opens them.
        ResolveStar(name == "shpinst" || name == "nesttableprops");
        // Only words beginning with these letters matter; the many others return at once.
        if (name.empty() || std::string_view("abdelnrsu").find(name[0]) == std::string_view::npos)
            return;
        // A shape's properties, its drawing for older readers, a nested table's text for readers
        // without nested tables: none of them is text of the document.
        if (name == "sp" || name == "shprslt" || name == "nonesttables") {
            if (!Skipping())
                skipLevel_ = groupLevel_;
            return;
        }
        const std::int32_t param = reader_.tokenParam;
        const bool hasParam = param != TRTFParser::rtfNoParam;
        if (name == "uc" && hasParam) {
            Top().unicodeSkip = rtf::UnicodeEscapes::ClampFallback(param);
            return;
        }
        if (name == "ansicpg" && hasParam) {
            codePage_ = param;
            return;
        }
        if (name == "deleted") {
            Top().deleted = !hasParam || param != 0;
            return;
        }
        if (Skipping())
            return;
        if (name == "u" && hasParam) {
            if (Hidden())
                escapes_.Ignore(Top().unicodeSkip);
            else
                escapes_.Escape(param, Top().unicodeSkip, [this](char32_t c) { PutCharacter(c); });
            return;
        }
        if (escapes_.SkipFallbackCharacter() || Hidden())
            return;
        for (const NamedCharacter& named : kNamedCharacters) {
            if (named.word == name) {
                AppendCharacter(named.codePoint);
                return;
            }
        }
    }

    void Control()
    {
        if (ended_)
            return;
        const bool atGroupStart = atGroupStart_;
        atGroupStart_ = false;
        const std::int32_t major = reader_.tokenMajor;
        if (major != TRTFParser::rtfSpecialChar || reader_.tokenMinor != 23)
            ResolveStar(false);
        const std::int32_t minor = reader_.tokenMinor;
        const std::int32_t param = reader_.tokenParam;
        if (major == TRTFParser::rtfPictAttr && minor == kBinaryData) {
            // Binary picture data is taken whole, never read as RTF.
            const std::string_view bytes = reader_.TakeBinaryData(param > 0 ? static_cast<std::uint64_t>(param) : 0);
            if (inPicture_)
                picture_.binaryData += bytes;
            return;
        }
        if (major != TRTFParser::rtfCharAttr && !inPicture_ && escapes_.SkipFallbackCharacter())
            return;
        switch (major) {
        case TRTFParser::rtfDefFont:
            if (param != TRTFParser::rtfNoParam)
                defaultFont_ = param;
            break;
        case TRTFParser::rtfCharSet:
            if (codePage_ == 0)
                codePage_ = kCharSetCodePages[minor & 3];
            break;
        case TRTFParser::rtfDestination:
            // Headers, footers and their separators are not part of the scene's text.
            if (minor >= kFirstHeader && minor <= kLastSeparator && !Skipping())
                skipLevel_ = groupLevel_;
            break;
        case TRTFParser::rtfSpecialChar:
            if (minor == 11 && !Skipping())
                EndParagraph();
            else if (minor == 13 && !Skipping() && !Hidden())
                paragraph_ += "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
            else if (minor == 23 && atGroupStart && !Skipping())
                starPending_ = true;  // "\*" marks an ignorable group only where it opens one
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
        if (minor == 1) {
            current_.bold = on;
        } else if (minor == 2) {
            current_.italic = on;
        } else if (minor == 12) {
            current_.underline = true;
        } else if (minor == 16) {
            current_.underline = false;
        } else if (minor == 0) {
            Top().font = -1;
            Top().symbolFont = CodePage() == rtf::kSymbolCodePage;
            Top().hidden = false;
            Top().deleted = false;
            Top().caps = false;
        } else if (minor == 7) {
            Top().caps = on;
        } else if (minor == 8) {
            Top().hidden = on;
        } else if (minor == 9 && param != TRTFParser::rtfNoParam) {
            Top().font = param;
            Top().symbolFont = CodePage() == rtf::kSymbolCodePage;
        }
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
        Interrupt();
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
            WriteFileAtomically(extracted, DecodeHex(picture_.hexData) + picture_.binaryData);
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
    rtf::DocumentEnd end_;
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
    rtf::UnicodeEscapes escapes_;
    rtf::ByteDecoder decoder_;
    std::int32_t codePage_ = 0;  // the document's; 0 until named
    std::int32_t defaultFont_ = 0;
    std::int32_t tableFont_ = 0;  // the font entry the font table is at
    std::unordered_map<std::int32_t, std::int32_t> fontCodePages_;
    std::vector<Scope> scopes_;
    std::size_t excessDepth_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool atGroupStart_ = false;
    bool starPending_ = false;
    bool plainText_ = true;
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
    // A byte-order mark or blank lines before the document are not its text.
    if (const std::size_t start = RtfDocumentStart(rtf); start != std::string_view::npos)
        rtf.remove_prefix(start);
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
