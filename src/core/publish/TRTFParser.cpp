/*
 * Reads RTF through an rtf lexer into a stream of classed tokens (class, major, minor, parameter,
 * text), matches control words against a fixed table through a hash index, and hands each token to
 * a per-class handler or, for a destination word with a registered reader, to that destination
 * reader. Plain text comes from the lexer as runs that are handed out one character per token, and
 * one token can be pushed back and replayed first. The default readers parse the font table,
 * colour table and style sheet into lists searchable by number, skip the info group, and walk a
 * picture between begin and end callbacks. Each reader counts its own group depth in depth_ and
 * ends by dispatching the brace that closed its destination, so the caller's group handlers stay
 * paired. The constructor runs ResetReader, which installs the default readers; ReadDocument
 * restarts from the start of the input.
 */
#include "core/publish/TRTFParser.h"

#include <algorithm>

namespace penmoor {
namespace {

// One table entry: the numbers a recognised word is reported with as tokenMajor and tokenMinor.
// Several words share a pair, such as par with the "\n" and "\r" entries, and the two spellings of
// picwgoal.
struct ControlWord {
    std::int32_t major;
    std::int32_t minor;
    std::string_view word;
};

// The control-word table: 285 entries. Users dispatch on these numbers.
// clang-format off
constexpr ControlWord kControlWords[] = {
    {0, -1, "rtf"},
    {1, -1, "deff"},
    {2, 1, "mac"}, {2, 0, "ansi"}, {2, 2, "pc"}, {2, 3, "pca"},
    {3, 0, "pict"}, {3, 1, "NeXTGraphic"}, {3, 2, "footnote"}, {3, 3, "header"}, {3, 4, "headerl"},
    {3, 5, "headerr"}, {3, 6, "headerf"}, {3, 7, "footer"}, {3, 8, "footerl"}, {3, 9, "footerr"},
    {3, 10, "footerf"}, {3, 11, "ftnsep"}, {3, 12, "ftnsepc"}, {3, 13, "ftncn"}, {3, 14, "info"},
    {3, 15, "stylesheet"}, {3, 16, "fonttbl"}, {3, 17, "colortbl"}, {3, 18, "field"}, {3, 19, "fldinst"},
    {3, 20, "fldrslt"}, {3, 21, "xe"}, {3, 22, "bxe"}, {3, 23, "ixe"}, {3, 24, "txe"}, {3, 25, "rxe"},
    {3, 26, "tc"}, {3, 27, "bkmkstart"}, {3, 28, "bkmkend"}, {3, 29, "title"}, {3, 30, "subject"},
    {3, 31, "author"}, {3, 32, "operator"}, {3, 33, "keywords"}, {3, 34, "comment"}, {3, 35, "version"},
    {3, 36, "doccomm"}, {3, 37, "company"},
    {4, 0, "fnil"}, {4, 1, "froman"}, {4, 2, "fswiss"}, {4, 3, "fmodern"}, {4, 4, "fscript"}, {4, 5, "fdecor"},
    {4, 6, "ftech"},
    {5, 0, "red"}, {5, 1, "green"}, {5, 2, "blue"},
    {6, 2, "chpict"}, {6, 3, "chdate"}, {6, 4, "chtime"}, {6, 0, "chpgn"}, {6, 1, "chftn"}, {6, 19, "chatn"},
    {6, 17, "annotation"}, {6, 18, "atnid"}, {6, 20, "chftnsep"}, {6, 21, "chftnsepc"}, {6, 5, "|"},
    {6, 6, "~"}, {6, 7, "-"}, {6, 8, "_"}, {6, 14, "cell"}, {6, 15, "row"}, {6, 11, "par"}, {6, 11, "\n"},
    {6, 11, "\r"}, {6, 12, "sect"}, {6, 9, "page"}, {6, 22, "column"}, {6, 10, "line"}, {6, 13, "tab"},
    {6, 23, "*"}, {6, 24, "vern"}, {6, 25, "creatim"}, {6, 26, "revtim"}, {6, 27, "printim"}, {6, 28, "buptim"},
    {6, 29, "edmins"}, {6, 30, "yr"}, {6, 31, "mo"}, {6, 32, "dy"}, {6, 33, "hr"}, {6, 34, "min"},
    {6, 35, "nofpages"}, {6, 36, "nofwords"}, {6, 37, "nofchars"}, {6, 38, "id"},
    {7, 0, "sbasedon"}, {7, 1, "snext"},
    {8, 0, "paperw"}, {8, 1, "paperh"}, {8, 2, "margl"}, {8, 3, "margr"}, {8, 4, "margt"}, {8, 5, "margb"},
    {8, 6, "facingp"}, {8, 7, "gutter"}, {8, 8, "deftab"}, {8, 9, "widowctrl"}, {8, 10, "hyphhotz"},
    {8, 11, "endnotes"}, {8, 12, "enddoc"}, {8, 14, "ftnbj"}, {8, 13, "ftntj"}, {8, 15, "ftnstart"},
    {8, 16, "ftnrestart"}, {8, 17, "pgnstart"}, {8, 18, "linestart"}, {8, 19, "landscape"}, {8, 20, "fracwidth"},
    {8, 21, "nextfile"}, {8, 22, "template"}, {8, 23, "makeback"}, {8, 24, "defformat"}, {8, 25, "revisions"},
    {8, 26, "margmirror"}, {8, 27, "revprop"}, {8, 28, "revbar"},
    {9, 0, "sectd"}, {9, 1, "sbknone"}, {9, 2, "sbkcol"}, {9, 3, "sbkpage"}, {9, 4, "sbkeven"}, {9, 5, "sbkodd"},
    {9, 7, "pgncont"}, {9, 6, "pgnstarts"}, {9, 8, "pgnrestart"}, {9, 9, "pgndec"}, {9, 10, "pgnucrm"},
    {9, 11, "pgnlcrm"}, {9, 12, "pgnucltr"}, {9, 13, "pgnlcltr"}, {9, 14, "pgnx"}, {9, 15, "pgny"},
    {9, 16, "headery"}, {9, 17, "footery"}, {9, 18, "linemod"}, {9, 19, "linex"}, {9, 20, "linestarts"},
    {9, 21, "linerestart"}, {9, 22, "lineppage"}, {9, 23, "linecont"}, {9, 24, "vertalt"}, {9, 25, "vertal"},
    {9, 26, "vertalc"}, {9, 27, "vertalj"}, {9, 28, "cols"}, {9, 29, "colsx"}, {9, 30, "linebetcol"},
    {9, 31, "endnhere"}, {9, 32, "titlepg"},
    {10, 0, "clbrdrb"}, {10, 1, "clbrdrt"}, {10, 2, "clbrdrl"}, {10, 3, "clbrdrr"}, {10, 4, "trowd"},
    {10, 5, "trql"}, {10, 6, "trqr"}, {10, 7, "trqc"}, {10, 8, "trgaph"}, {10, 9, "trrh"}, {10, 10, "trleft"},
    {10, 11, "trhdr"}, {10, 12, "cellx"}, {10, 13, "clcbpat"}, {10, 14, "clmgf"}, {10, 15, "clmrg"},
    {11, 0, "pard"}, {11, 1, "s"}, {11, 2, "ql"}, {11, 3, "qr"}, {11, 4, "qj"}, {11, 5, "qc"}, {11, 6, "fi"},
    {11, 7, "li"}, {11, 8, "ri"}, {11, 9, "sb"}, {11, 10, "sa"}, {11, 11, "sl"}, {11, 12, "intbl"},
    {11, 13, "keep"}, {11, 14, "keepn"}, {11, 15, "sbys"}, {11, 16, "pagebb"}, {11, 17, "noline"},
    {11, 18, "tx"}, {11, 19, "tqr"}, {11, 20, "tqc"}, {11, 21, "tqdec"}, {11, 22, "tb"}, {11, 23, "brdrt"},
    {11, 24, "brdrb"}, {11, 25, "brdrl"}, {11, 26, "brdrr"}, {11, 28, "bar"}, {11, 27, "box"},
    {11, 29, "brdrbtw"}, {11, 30, "brdrs"}, {11, 31, "brdrth"}, {11, 32, "brdrsh"}, {11, 33, "brdrdb"},
    {11, 34, "brdrdot"}, {11, 35, "brdrhair"}, {11, 37, "tldot"}, {11, 38, "tlhyph"}, {11, 39, "tlul"},
    {11, 40, "tlth"}, {11, 36, "brsp"},
    {12, 0, "plain"}, {12, 1, "b"}, {12, 2, "i"}, {12, 3, "strike"}, {12, 4, "outl"}, {12, 5, "shad"},
    {12, 6, "scaps"}, {12, 7, "caps"}, {12, 8, "v"}, {12, 9, "f"}, {12, 10, "fs"}, {12, 11, "expnd"},
    {12, 12, "ul"}, {12, 13, "ulw"}, {12, 14, "uld"}, {12, 15, "uldb"}, {12, 16, "ulnone"}, {12, 17, "up"},
    {12, 18, "dn"}, {12, 19, "revised"}, {12, 20, "cf"}, {12, 21, "cb"}, {12, 22, "gray"},
    {13, 0, "macpict"}, {13, 1, "wmetafile"}, {13, 2, "wbitmap"}, {13, 3, "picw"}, {13, 4, "pich"},
    {13, 5, "picwgoal"}, {13, 5, "picwGoal"}, {13, 6, "pichgoal"}, {13, 6, "pichGoal"}, {13, 7, "picscalex"},
    {13, 8, "picscaley"}, {13, 9, "picscaled"}, {13, 10, "piccropt"}, {13, 11, "piccropb"}, {13, 12, "piccropl"},
    {13, 13, "piccropr"}, {13, 14, "wbmbitspixel"}, {13, 15, "wbmplanes"}, {13, 16, "wbmwidthbytes"},
    {13, 17, "bin"}, {13, 18, "pngblip"},
    {14, 0, "width"}, {14, 1, "height"},
    {15, 0, "flddirty"}, {15, 1, "fldedit"}, {15, 2, "fldlock"}, {15, 3, "fldpriv"},
    {16, 0, "tcf"}, {16, 1, "tcl"},
    {17, 0, "posx"}, {17, 1, "posxc"}, {17, 2, "posxi"}, {17, 3, "posxl"}, {17, 4, "posxo"}, {17, 5, "posxr"},
    {17, 6, "posy"}, {17, 7, "posyil"}, {17, 8, "posyt"}, {17, 9, "posyc"}, {17, 10, "posyb"}, {17, 11, "absw"},
    {17, 12, "dxfrtext"}, {17, 13, "pvmrg"}, {17, 14, "pvpg"}, {17, 15, "phmrg"}, {17, 16, "phpg"},
    {17, 17, "phcol"},
};
// clang-format on

static_assert(std::size(kControlWords) == 285);

// Sums the bytes as unsigned values. Words of up to 23 characters sum to at most 23 * 255 = 5865,
// which fits inside the 23 * 256 slots of the index. For example, "fs" is 102 + 115 = 217.
constexpr int HashOf(std::string_view word)
{
    int sum = 0;
    for (char c : word)
        sum += static_cast<unsigned char>(c);
    return sum;
}

// The table's hash is the sum of a word's character codes. Entries are chained per hash in table
// order, so the first match is the one a linear scan filtered by the hash would find.
class ControlWordIndex {
  public:
    // Builds the chains from the last entry to the first, pushing each entry onto the head of its
    // hash's chain. Walking a chain therefore meets entries in table order, and the earlier of two
    // equal words wins.
    ControlWordIndex()
    {
        first_.fill(-1);
        next_.fill(-1);
        for (int i = static_cast<int>(std::size(kControlWords)) - 1; i >= 0; --i) {
            const int hash = HashOf(kControlWords[i].word);
            next_[i] = first_[hash];
            first_[hash] = i;
        }
    }

    // Words longer than 23 characters are rejected before hashing, because their sum could index
    // past first_. The result points into the static table, or is null for an unknown word.
    const ControlWord* Find(std::string_view word) const
    {
        if (word.size() > 23)
            return nullptr;
        const int hash = HashOf(word);
        for (int i = first_[hash]; i >= 0; i = next_[i])
            if (kControlWords[i].word == word)
                return &kControlWords[i];
        return nullptr;
    }

  private:
    // Holds the head entry for each hash, with -1 for none; next_ links each entry to the
    // following one with the same hash, -1 ending the chain.
    std::array<int, 23 * 256> first_{};
    std::array<int, std::size(kControlWords)> next_{};
};

// Built once at static initialisation from the constexpr table; Index() hands out this single
// instance.
const ControlWordIndex kIndex;

const ControlWordIndex& Index()
{
    return kIndex;
}

// The hex-digit rule of the escape: a lower-cased character above 64 counts as its code minus 87,
// any other as its code minus 48. No validity test.
constexpr int EscapeDigit(unsigned char c)
{
    // Bytes of 128 and above are read as '?', which is 63 and yields 15. Examples: 'a' gives 97 -
    // 87 = 10, 'F' lowercases to 102 and gives 15, and '7' gives 55 - 48 = 7.
    if (c >= 128)
        c = '?';
    if (c >= 'A' && c <= 'Z')
        c = static_cast<unsigned char>(c + 32);
    return c > 64 ? c - 87 : c - 48;
}

// The deepest chain of destination readers started from inside one another. Beyond it,
// DispatchToken passes the destination word to the class handler instead.
constexpr int kMaxReaderNesting = 32;

// A real style holds a few dozen words; the cap keeps a hostile style sheet's memory near its size.
constexpr std::size_t kMaxStyleElements = 1024;

}  // namespace

// Starts with no error callback. ResetReader then installs the default readers and rewinds the
// lexer.
TRTFParser::TRTFParser(std::string_view input) : lexer_(input)
{
    OnReadError = nullptr;
    ResetReader();
}

// Returns the parser to its built state. Every class handler and destination reader is dropped and
// the five default readers are reinstalled, so readers a caller set are lost. The font, colour and
// style lists are emptied and reading restarts at offset 0.
void TRTFParser::ResetReader()
{
    for (Handler& handler : classHandlers_)
        handler = nullptr;
    for (Handler& reader : destinationReaders_)
        reader = nullptr;
    InstallDefaultReaders();
    readHook_ = nullptr;
    slowPathOnly_ = false;
    fonts_.clear();
    colors_.clear();
    styles_.clear();
    tokenClass = -1;
    pushedBack_.tokenClass = -1;
    run_ = runEnd_ = nullptr;
    overflowed_ = false;
    lexer_.Seek(0);
}

void TRTFParser::InstallDefaultReaders()
{
    // The lambdas capture this, so each acts on the parser that installed it.
    destinationReaders_[rtfFontTbl] = [this] { ReadFontTable(); };
    destinationReaders_[rtfColorTbl] = [this] { ReadColorTable(); };
    destinationReaders_[rtfStyleSheet] = [this] { ReadStyleSheet(); };
    destinationReaders_[rtfInfo] = [this] { ReadInfoGroup(); };
    destinationReaders_[rtfPict] = [this] { ReadPicture(); };
}

// An out-of-range class is ignored without an error; an empty handler clears the slot.
void TRTFParser::SetTokenHandler(std::int32_t tokenClassToSet, Handler handler)
{
    if (tokenClassToSet >= 0 && tokenClassToSet < rtfMaxClass)
        classHandlers_[tokenClassToSet] = std::move(handler);
}

// Returns null both for an out-of-range class and for a slot that holds no handler. A non-null
// result points into the parser's own array, so a later SetTokenHandler for that class changes
// what it sees.
const TRTFParser::Handler* TRTFParser::TokenHandler(std::int32_t tokenClassToGet) const
{
    if (tokenClassToGet < 0 || tokenClassToGet >= rtfMaxClass || !classHandlers_[tokenClassToGet])
        return nullptr;
    return &classHandlers_[tokenClassToGet];
}

// Follows the same rules as SetTokenHandler, applied to destinations.
void TRTFParser::SetDestinationReader(std::int32_t destination, Handler reader)
{
    if (destination >= 0 && destination < rtfMaxDestination)
        destinationReaders_[destination] = std::move(reader);
}

const TRTFParser::Handler* TRTFParser::DestinationReader(std::int32_t destination) const
{
    if (destination < 0 || destination >= rtfMaxDestination || !destinationReaders_[destination])
        return nullptr;
    return &destinationReaders_[destination];
}

// Rewinds without clearing the font, colour and style lists or the handlers, then pulls tokens
// until EOF and dispatches each one. slowPathOnly_ follows whether a read hook is installed.
void TRTFParser::ReadDocument()
{
    lexer_.Seek(0);
    run_ = runEnd_ = nullptr;
    pushedBack_.tokenClass = -1;
    slowPathOnly_ = static_cast<bool>(readHook_);
    while (NextToken() != rtfEOF)
        DispatchToken();
}

// Reads raw tokens and calls the read hook on each one. Bare CR and LF text characters are
// dropped, so a line break in the file never becomes text, but the hook still sees the dropped
// ones.
std::int32_t TRTFParser::NextTokenSlowly()
{
    for (;;) {
        ReadRawToken();
        if (readHook_)
            readHook_();
        if (tokenClass != rtfText || (tokenMajor != '\r' && tokenMajor != '\n'))
            return tokenClass;
    }
}

// Turns one byte into a one-character token held in textBuffer_. A tab becomes a control token of
// minor 13 rather than text; every other byte becomes text with tokenMajor set to the byte.
void TRTFParser::SetCharacter(unsigned char c)
{
    textBuffer_[0] = static_cast<char>(c);
    tokenText_ = std::string_view(textBuffer_.data(), 1);
    textLength = 1;
    if (c == '\t') {
        tokenClass = rtfControl;
        tokenMajor = rtfSpecialChar;
        tokenMinor = 13;
    } else {
        tokenClass = rtfText;
        tokenMajor = c;
    }
}

void TRTFParser::SetText(std::string_view text)
{
    // textLength keeps the full length, capped to the int32 range, while the text kept is cut to
    // kMaxTokenText bytes.
    textLength = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 0x7FFFFFFF));
    text = text.substr(0, kMaxTokenText);
    bool ascii = true;
    for (char c : text)
        ascii &= static_cast<unsigned char>(c) < 128;
    // ASCII text outside the buffer stays a view with no copy. Anything holding a byte of 128 or
    // above is copied into textBuffer_ with each such byte turned into '?', so text set here is
    // 7-bit.
    if (ascii && text.data() != textBuffer_.data()) {
        tokenText_ = text;
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        textBuffer_[i] = c >= 128 ? '?' : static_cast<char>(c);
    }
    tokenText_ = std::string_view(textBuffer_.data(), text.size());
}

void TRTFParser::ReadRawToken()
{
    // A pushed-back token is replayed first, with its class, numbers and text restored. Setting
    // its class back to -1 empties the slot.
    if (pushedBack_.tokenClass >= 0) {
        tokenClass = pushedBack_.tokenClass;
        tokenMajor = pushedBack_.major;
        tokenMinor = pushedBack_.minor;
        tokenParam = pushedBack_.param;
        // Through the buffer: the saved text changes with the next UngetToken.
        const std::size_t length = std::min(pushedBack_.text.size(), kMaxTokenText);
        std::copy_n(pushedBack_.text.data(), length, textBuffer_.data());
        tokenText_ = std::string_view(textBuffer_.data(), length);
        textLength = static_cast<std::int32_t>(length);
        pushedBack_.tokenClass = -1;
        // slowPathOnly_ goes back to whether a read hook is installed, undoing the true that
        // UngetToken set.
        slowPathOnly_ = static_cast<bool>(readHook_);
        return;
    }
    // Both are reset before any new token is read. Only a control word with a number sets
    // tokenParam again, and fromBackslash 0 marks a token that did not come from a backslash.
    tokenParam = rtfNoParam;
    fromBackslash = 0;
    // Characters left from an earlier text run are handed out one per call before the lexer is
    // asked again; bytes of 128 and above become '?'.
    if (run_ != runEnd_) {
        const unsigned char c = *run_++;
        SetCharacter(c >= 128 ? '?' : c);
        return;
    }
    tokenClass = rtfUnknown;
    // After a parameter overflow, every later read reports EOF without touching the lexer.
    if (overflowed_) {
        tokenClass = rtfEOF;
        tokenText_ = {};
        textLength = 0;
        return;
    }
    const rtf::Token token = lexer_.Next();
    switch (token.kind) {
    case rtf::TokenKind::End:
        tokenClass = rtfEOF;
        tokenText_ = {};
        textLength = 0;
        return;
    case rtf::TokenKind::GroupBegin:
    case rtf::TokenKind::GroupEnd:
        tokenClass = rtfGroup;
        tokenMajor = token.kind == rtf::TokenKind::GroupBegin ? rtfBeginGroup : rtfEndGroup;
        SetText(token.text);
        return;
    // A text run is kept as run_ to runEnd_. Its first byte is returned now and the rest by later
    // calls; for example, text "ab" gives 'a' here and 'b' on the next read.
    case rtf::TokenKind::Text: {
        run_ = reinterpret_cast<const unsigned char*>(token.text.data());
        runEnd_ = run_ + token.text.size();
        const unsigned char c = *run_++;
        SetCharacter(c >= 128 ? '?' : c);
        return;
    }
    case rtf::TokenKind::ControlWord:
        ReadControlWord(token);
        return;
    case rtf::TokenKind::ControlSymbol:
        ReadControlSymbol(token);
        return;
    case rtf::TokenKind::HexByte:
        ReadHexByte(token);
        return;
    }
}

// An unknown word becomes class rtfUnknown, and tokenMajor and tokenMinor then keep their previous
// values.
void TRTFParser::LookUp(std::string_view word)
{
    if (const ControlWord* entry = Index().Find(word)) {
        tokenClass = rtfControl;
        tokenMajor = entry->major;
        tokenMinor = entry->minor;
    } else {
        tokenClass = rtfUnknown;
    }
}

void TRTFParser::ReadControlWord(const rtf::Token& token)
{
    // The token's text is everything read but a blank delimiter; all of it is ASCII.
    std::string_view source = lexer_.Input().substr(token.begin, lexer_.Position() - token.begin);
    if (source.ends_with(' '))
        source.remove_suffix(1);
    // TokenText is the input span of the whole word with its parameter, for instance "\fs24" taken
    // from "\fs24 ", while the lookup uses only the word text from the token.
    tokenText_ = source.substr(0, kMaxTokenText);
    textLength = static_cast<std::int32_t>(std::min<std::size_t>(source.size(), 0x7FFFFFFF));
    LookUp(token.text);
    // fromBackslash 3 marks a token read from a backslash, even an unrecognised one.
    // ReadStyleSheet relies on this to keep unknown words inside a style's control part.
    fromBackslash = 3;
    // Without a parameter, tokenParam stays rtfNoParam as ReadRawToken set it.
    if (token.hasParameter)
        tokenParam = token.parameter;
    // The error is raised before the class turns into EOF, so OnReadError still receives the
    // word's text; overflowed_ then ends every later read.
    if (token.overflow) {
        // A number beyond 32 bits ends the reading.
        overflowed_ = true;
        Error("Parameter out of range: " + std::string(TokenText()));
        tokenClass = rtfEOF;
        tokenParam = rtfNoParam;
    }
}

void TRTFParser::ReadControlSymbol(const rtf::Token& token)
{
    // The token text is the backslash plus the symbol that follows it.
    const std::string_view source = lexer_.Input().substr(token.begin, 1 + token.text.size());
    SetText(source);
    if (token.text.empty())
        return;  // a backslash at the very end stays unrecognised
    const auto c = static_cast<unsigned char>(token.text[0]);
    switch (c) {
    // These five symbols are literal characters. For example, "\{" becomes the text '{' with
    // tokenMajor set to its code, and it is not marked as coming from a backslash.
    case ':':
    case '{':
    case '}':
    case ';':
    case '\\':
        tokenClass = rtfText;
        tokenMajor = c;
        return;
    default:
        break;
    }
    // Other symbols are looked up as one-character words, such as "~" or "*". A line break after a
    // backslash matches the "\n" and "\r" entries, which share par's numbers.
    const char symbol = c >= 128 ? '?' : static_cast<char>(c);
    LookUp(std::string_view(&symbol, 1));
    fromBackslash = 3;
}

void TRTFParser::ReadHexByte(const rtf::Token& token)
{
    // The token text is the backslash, the quote and the digits.
    SetText(lexer_.Input().substr(token.begin, 2 + token.text.size()));
    if (token.text.size() < 2)
        return;  // cut off by the end of the input: unrecognised
    // The byte is formed from the two digits; for example, "\'4f" gives 4 * 16 + 15 = 79. The
    // result is text and is not marked as coming from a backslash.
    tokenClass = rtfText;
    tokenMajor = EscapeDigit(static_cast<unsigned char>(token.text[0])) * 16 +
                 EscapeDigit(static_cast<unsigned char>(token.text[1]));
}

// Only one token can be held, so a second call before the next read overwrites the first. The text
// is copied into a string because tokenText_ may point into textBuffer_, which the next read
// overwrites.
void TRTFParser::UngetToken()
{
    pushedBack_.tokenClass = tokenClass;
    pushedBack_.major = tokenMajor;
    pushedBack_.minor = tokenMinor;
    pushedBack_.param = tokenParam;
    pushedBack_.text.assign(TokenText());
    // slowPathOnly_ stays true until ReadRawToken replays the held token.
    slowPathOnly_ = true;
}

void TRTFParser::DispatchToken()
{
    // A class outside the handler array is reported and dropped. This includes -1, the class set
    // before any read.
    if (tokenClass < 0 || tokenClass >= rtfMaxClass) {
        Error("No such class : " + std::string(TokenText()));
        return;
    }
    // A destination word that has a reader goes to that reader instead of the class handler, as
    // long as fewer than 32 readers are running. Past that limit, the word falls through to the
    // class handler.
    if (tokenClass == rtfControl && tokenMajor == rtfDestination && tokenMinor >= 0 && tokenMinor < rtfMaxDestination &&
        destinationReaders_[tokenMinor] && readerNesting_ < kMaxReaderNesting) {
        // A copy, so a reader may replace itself while it runs.
        const Handler reader = destinationReaders_[tokenMinor];
        // Readers reset depth_ to 0 for their own counting, so the outer reader's depth is
        // restored afterwards.
        const int savedDepth = depth_;
        ++readerNesting_;
        reader();
        --readerNesting_;
        depth_ = savedDepth;
        return;
    }
    if (const Handler& handler = classHandlers_[tokenClass])
        handler();
}

// Starts at level 1 because the caller's group is already open. It stops on the "}" that closes
// that group, leaving the brace as the current token, or at EOF.
void TRTFParser::SkipCurrentGroup()
{
    int level = 1;
    while (NextToken() != rtfEOF) {
        if (tokenClass == rtfGroup) {
            if (tokenMajor == rtfBeginGroup)
                ++level;
            else if (--level < 1)
                return;
        }
    }
}

// A number of -1 asks for the last entry read. Searching from the back makes a later entry with
// the same number win over an earlier one.
const TRTFParser::Font* TRTFParser::FindFont(std::int32_t number) const
{
    if (number == -1)
        return fonts_.empty() ? nullptr : &fonts_.back();
    for (auto it = fonts_.rbegin(); it != fonts_.rend(); ++it)
        if (it->number == number)
            return &*it;
    return nullptr;
}

// Follows the same rules as FindFont, applied to the colour list.
const TRTFParser::Color* TRTFParser::FindColor(std::int32_t number) const
{
    if (number == -1)
        return colors_.empty() ? nullptr : &colors_.back();
    for (auto it = colors_.rbegin(); it != colors_.rend(); ++it)
        if (it->number == number)
            return &*it;
    return nullptr;
}

// Follows the same rules as FindFont, applied to the style list.
const TRTFParser::Style* TRTFParser::FindStyle(std::int32_t number) const
{
    if (number == -1)
        return styles_.empty() ? nullptr : &styles_.back();
    for (auto it = styles_.rbegin(); it != styles_.rend(); ++it)
        if (it->number == number)
            return &*it;
    return nullptr;
}

// An error goes to OnReadError when one is set and is otherwise dropped; reading continues after
// every error.
void TRTFParser::Error(const std::string& message)
{
    if (OnReadError)
        OnReadError(message);
}

// ---- destination readers ----

void TRTFParser::NextInDestination()
{
    // Reads the next token and keeps depth_ in step: "{" adds one and "}" takes one away. Starting
    // from 0 after the destination word, the destination's own "}" brings depth_ to -1.
    NextToken();
    if (tokenClass == rtfGroup)
        depth_ += tokenMajor == rtfBeginGroup ? 1 : -1;
}

// The current token has just opened a group: read to its end.
void TRTFParser::SkipNestedGroup()
{
    // The "{" has already raised depth_, so reading down to one less stops on its matching "}".
    // Example: depth_ 0 becomes 1 at the "{", and reading stops when its "}" returns depth_ to 0.
    SkipToDepth(depth_ - 1);
}

// Reads until the depth has come back to the given one (or the destination or input has ended).
void TRTFParser::SkipToDepth(int depth)
{
    while (depth_ > depth && !DestinationEnded())
        NextInDestination();
}

// Every reader ends by handing on the "}" that closed its destination.
void TRTFParser::FinishDestination()
{
    // At EOF nothing is left to hand on. Otherwise reading continues to depth -1, the
    // destination's closing "}", which is then dispatched so the enclosing group handlers see it.
    if (tokenClass != rtfEOF) {
        if (depth_ >= 0)
            SkipToDepth(-1);
        if (tokenClass != rtfEOF)
            DispatchToken();
    }
}

void TRTFParser::ReadFontTable()
{
    // depth_ counts the groups inside the font table, and the first token decides the table's
    // layout.
    depth_ = 0;
    NextInDestination();
    if (DestinationEnded()) {
        FinishDestination();
        return;
    }
    bool braces = false;
    // A font-number word (minor 9) first means entries without braces, each ended by ";". A "{"
    // first means every entry sits in its own group. Anything else abandons the table.
    if (CheckCMM(rtfControl, rtfCharAttr, 9)) {
        braces = false;
    } else if (CheckCM(rtfGroup, rtfBeginGroup)) {
        braces = true;
    } else {
        Error("FTErr - Cannot determine format");
        FinishDestination();
        return;
    }
    // After an error the entry is skipped: to its closing brace, or to its ";" without braces.
    auto skipEntry = [&] {
        if (braces) {
            SkipToDepth(0);
        } else {
            while (!DestinationEnded() && !(depth_ == 0 && CheckCM(rtfText, ';')))
                NextInDestination();
        }
    };
    while (!DestinationEnded()) {
        bool ok = true;
        if (braces) {
            if (!CheckCM(rtfGroup, rtfBeginGroup)) {
                Error("FTErr - missing {");
                break;
            }
            NextInDestination();
        }
        // An entry is added before it is checked, so a malformed entry still leaves a Font in the
        // list with whatever fields were filled.
        fonts_.push_back(Font{});
        Font& font = fonts_.back();
        if (!CheckCMM(rtfControl, rtfCharAttr, 9)) {
            Error("FTErr - missing font number");
            ok = false;
        } else {
            // The font number is the word's parameter; the family comes from the next word's
            // minor.
            font.number = tokenParam;
            NextInDestination();
            if (!CheckCM(rtfControl, rtfFontFamily)) {
                Error("FTErr - missing font family ");
                ok = false;
            }
        }
        if (ok) {
            font.family = tokenMinor;
            NextInDestination();
            // Other control words, unknown words and nested groups before the name are passed
            // over.
            while (tokenClass == rtfControl || tokenClass == rtfUnknown || CheckCM(rtfGroup, rtfBeginGroup)) {
                if (tokenClass == rtfGroup)
                    SkipNestedGroup();
                if (DestinationEnded())
                    break;
                NextInDestination();
            }
            // Name characters are gathered up to ";" and capped at kMaxTokenText.
            while (tokenClass == rtfText && tokenMajor != ';') {
                if (font.name.size() < kMaxTokenText)
                    font.name += static_cast<char>(tokenMajor);
                NextInDestination();
            }
            // EOF inside an entry ends the table without an error.
            if (tokenClass == rtfEOF)
                break;
            if (font.name.empty())
                Error("FTErr - missing font name");
            if (CheckCM(rtfGroup, rtfBeginGroup)) {
                // An alternate name after the name.
                SkipNestedGroup();
                NextInDestination();
            }
            // With braces, the ";" is optional but the entry's "}" is required.
            if (braces) {
                if (CheckCM(rtfText, ';'))
                    NextInDestination();
                if (!CheckCM(rtfGroup, rtfEndGroup)) {
                    Error("FTErr - missing }");
                    ok = false;
                }
            }
        }
        if (!ok)
            skipEntry();
        if (DestinationEnded())
            break;
        // Steps past the entry's last token, ";" or "}", to the start of the next entry.
        NextInDestination();
    }
    FinishDestination();
}

void TRTFParser::ReadColorTable()
{
    depth_ = 0;
    NextInDestination();
    // Entries are numbered from 0 in order, and each entry's components start at -1. Example:
    // ";\red255\green0\blue0;" gives colour 0 with all components -1 and colour 1 as 255, 0, 0.
    std::int32_t number = 0;
    while (!DestinationEnded()) {
        colors_.push_back(Color{number++, -1, -1, -1});
        Color& color = colors_.back();
        // Words outside the table (such as Word's \ctint) are passed over.
        while (CheckCM(rtfControl, rtfColorName) || tokenClass == rtfUnknown) {
            // Minor 0 sets red, 1 sets green and any other minor sets blue.
            if (tokenClass == rtfControl) {
                if (tokenMinor == 0)
                    color.red = tokenParam;
                else if (tokenMinor == 1)
                    color.green = tokenParam;
                else
                    color.blue = tokenParam;
            }
            NextInDestination();
        }
        // A malformed entry is reported and skipped to its ";" at depth 0. The colour stays in the
        // list with whatever was read.
        if (!CheckCM(rtfText, ';')) {
            Error("CTErr - malformed entry");
            while (!DestinationEnded() && !(depth_ == 0 && CheckCM(rtfText, ';')))
                NextInDestination();
        }
        if (DestinationEnded())
            break;
        NextInDestination();
    }
    FinishDestination();
}

void TRTFParser::ReadStyleSheet()
{
    depth_ = 0;
    NextInDestination();
    while (!DestinationEnded()) {
        // As with fonts, a style is added before it is checked. A token that is not "{" is
        // reported and passed over, leaving an empty style behind.
        styles_.push_back(Style{});
        Style& style = styles_.back();
        if (!CheckCM(rtfGroup, rtfBeginGroup)) {
            Error("SSErr - missing {");
            NextInDestination();
            continue;
        }
        NextInDestination();
        // The control part runs while tokens are control words, anything read from a backslash
        // (unknown words included), or groups. It ends at a "}" or at the first plain text.
        while (tokenClass == rtfControl || fromBackslash == 3 || tokenClass == rtfGroup) {
            if (tokenClass == rtfGroup) {
                if (tokenMajor == rtfEndGroup)
                    break;
                SkipNestedGroup();
            } else if (tokenClass == rtfUnknown) {
                // passed over
            } else if (CheckMM(rtfParAttr, 1)) {
                // \s sets the number and the two style words set the links. Any other word is kept
                // as an element, up to kMaxStyleElements.
                style.number = tokenParam;
            } else if (CheckMM(rtfStyleAttr, 0)) {
                style.basedOn = tokenParam;
            } else if (CheckMM(rtfStyleAttr, 1)) {
                style.next = tokenParam;
            } else if (style.elements.size() < kMaxStyleElements) {
                style.elements.push_back(
                    StyleElement{tokenClass, tokenMajor, tokenMinor, tokenParam, std::string(TokenText())});
            }
            if (DestinationEnded())
                break;
            NextInDestination();
        }
        // A style without a next-style word is its own next style.
        if (style.next == -1)
            style.next = style.number;
        // No text after the control part means no name, so the rest of the style group is skipped.
        if (tokenClass != rtfText) {
            Error("SSErr - missing style name");
            SkipToDepth(0);
        } else {
            while (tokenClass == rtfText && tokenMajor != ';') {
                if (style.name.size() < kMaxTokenText)
                    style.name += static_cast<char>(tokenMajor);
                NextInDestination();
            }
            if (CheckCM(rtfText, ';'))
                NextInDestination();
            // A style named exactly "Normal" with no number gets number 0.
            if (style.number == -1) {
                if (style.name == "Normal")
                    style.number = 0;
                else
                    Error("SSErr - missing style number");
            }
            if (!CheckCM(rtfGroup, rtfEndGroup)) {
                Error("SSErr - missing }");
                // SkipToDepth(0) reads to this style's "}" so the loop continues with the next
                // entry.
                SkipToDepth(0);
            }
        }
        if (DestinationEnded())
            break;
        NextInDestination();
    }
    FinishDestination();
}

void TRTFParser::ReadInfoGroup()
{
    // The info group's contents are read and dropped. The "}" that closes the group is left
    // current and is then dispatched, like every reader's closing brace.
    SkipCurrentGroup();
    if (tokenClass != rtfEOF)
        DispatchToken();
}

// OnBeginPicture and OnEndPicture bracket the picture. Every token inside, except the skipped
// optional groups, goes through DispatchToken, so the class handlers see the picture's words and
// data.
void TRTFParser::ReadPicture()
{
    if (OnBeginPicture)
        OnBeginPicture();
    depth_ = 0;
    for (;;) {
        NextInDestination();
        if (DestinationEnded())
            break;
        if (CheckCMM(rtfControl, rtfSpecialChar, 23)) {
            // An optional group inside the picture: skipped, its "}" handed on so groups stay paired.
            const int open = depth_;
            SkipToDepth(open - 1);
            if (DestinationEnded())
                break;
            DispatchToken();
            continue;
        }
        DispatchToken();
    }
    if (OnEndPicture)
        OnEndPicture();
    // The loop leaves the picture's closing "}" as the current token, and it is dispatched after
    // OnEndPicture.
    if (tokenClass != rtfEOF)
        DispatchToken();
}

}  // namespace penmoor
