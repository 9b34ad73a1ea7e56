// Reading RTF into a RichDocument. The lexer classifies bytes; this reader gives control words
// their meaning through one constant table and keeps a state per group (formatting, \uc count,
// destination), as RTF scopes them.

#include "core/rtf/CodePage.h"
#include "core/rtf/DocumentEnd.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/rtf/RtfLexer.h"
#include "core/rtf/UnicodeEscapes.h"
#include "core/text/UpperCase.h"
#include "core/text/Windows1252.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace penmoor {
namespace {

using rtf::Token;
using rtf::TokenKind;

// Where the text of a group goes.
enum class Destination : std::uint8_t {
    // Text goes into the document: the state of the root and of groups such as \field and
    // \fldrslt.
    Body,
    // Everything in the group is ignored; nested groups inherit Skip, which SetDestination never
    // changes.
    Skip,
    // Words and text define fonts; a ';' ends each entry.
    FontTable,
    // Each ';' in the text commits one colour entry.
    ColorTable,
    // Hex digits become the picture's data.
    Picture,
    ListLabel,  // \pntext, \listtext: the label of a list paragraph, not its text
    Numbering,  // \pn: old-style paragraph numbering
    // \list groups and the formats of their \listlevel groups are recorded.
    ListTable,
    // \listoverride pairs of list id and \ls number are recorded.
    ListOverrideTable,
    UnicodeAlternative,  // \upr: the ANSI half is skipped, its \ud group is read
    // Text collects in footnote_ and goes into the host paragraph, in square brackets, when the
    // group closes.
    Footnote,
};

enum class Action : std::uint8_t {
    // destinations
    Dest,
    // character formatting
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Hidden,
    Deleted,
    Caps,
    Font,
    FontSize,
    Color,
    Background,
    // paragraph formatting
    Pard,
    Align,
    FirstIndent,
    LeftIndent,
    RightIndent,
    ListOverride,
    ListLevel,
    // text
    Par,
    Cell,
    Section,
    Line,
    Tab,
    Char,
    Unicode,
    UnicodeSkip,
    Bin,
    // document
    CodePage,
    CharSet,
    DefaultFont,
    FontCharSet,
    FontCodePage,
    // colour table
    Red,
    Green,
    Blue,
    // pictures
    PictureType,
    PictureWidth,
    PictureHeight,
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
    // lists
    NumberingBullet,
    NumberingNumbered,
    NumberFormat,
    ListId,
    ListDefinition,
    ListLevelDefinition,
    ListOverrideDefinition,
};

struct Keyword {
    Action action;
    int value = 0;  // a destination, an alignment, a character or a picture type, by action
};

// Built once, on the first call; the keys are views of string literals, so they stay valid. Words
// are looked up by their letters alone, since the parameter comes separately in the token.
const std::unordered_map<std::string_view, Keyword>& Keywords()
{
    using A = Action;
    auto dest = [](Destination d) { return Keyword{A::Dest, static_cast<int>(d)}; };
    static const std::unordered_map<std::string_view, Keyword> table = [&] {
        std::unordered_map<std::string_view, Keyword> t{
            {"fonttbl", dest(Destination::FontTable)},
            {"colortbl", dest(Destination::ColorTable)},
            {"pict", dest(Destination::Picture)},
            {"pntext", dest(Destination::ListLabel)},
            {"listtext", dest(Destination::ListLabel)},
            {"pn", dest(Destination::Numbering)},
            {"listtable", dest(Destination::ListTable)},
            {"listoverridetable", dest(Destination::ListOverrideTable)},
            {"upr", dest(Destination::UnicodeAlternative)},
            {"ud", dest(Destination::Body)},
            {"footnote", dest(Destination::Footnote)},
            // groups whose text belongs to the document
            {"field", dest(Destination::Body)},
            {"fldrslt", dest(Destination::Body)},
            {"shppict", dest(Destination::Body)},
            {"result", dest(Destination::Body)},
            // groups that hold no text of the document
            {"stylesheet", dest(Destination::Skip)},
            {"info", dest(Destination::Skip)},
            {"fldinst", dest(Destination::Skip)},
            {"nonshppict", dest(Destination::Skip)},
            // a shape's text box holds text of the document; its properties do not
            {"shp", dest(Destination::Body)},
            {"shpinst", dest(Destination::Body)},
            {"shptxt", dest(Destination::Body)},
            {"sp", dest(Destination::Skip)},
            {"shprslt", dest(Destination::Skip)},
            {"nesttableprops", dest(Destination::Body)},
            {"nonesttables", dest(Destination::Skip)},
            {"header", dest(Destination::Skip)},
            {"headerl", dest(Destination::Skip)},
            {"headerr", dest(Destination::Skip)},
            {"headerf", dest(Destination::Skip)},
            {"footer", dest(Destination::Skip)},
            {"footerl", dest(Destination::Skip)},
            {"footerr", dest(Destination::Skip)},
            {"footerf", dest(Destination::Skip)},
            {"ftnsep", dest(Destination::Skip)},
            {"ftnsepc", dest(Destination::Skip)},
            {"ftncn", dest(Destination::Skip)},
            {"aftnsep", dest(Destination::Skip)},
            {"aftnsepc", dest(Destination::Skip)},
            {"aftncn", dest(Destination::Skip)},
            {"annotation", dest(Destination::Skip)},
            {"atnid", dest(Destination::Skip)},
            {"atnauthor", dest(Destination::Skip)},
            {"xe", dest(Destination::Skip)},
            {"tc", dest(Destination::Skip)},
            {"tcn", dest(Destination::Skip)},
            {"txe", dest(Destination::Skip)},
            {"rxe", dest(Destination::Skip)},
            {"bxe", dest(Destination::Skip)},
            {"ixe", dest(Destination::Skip)},
            {"bkmkstart", dest(Destination::Skip)},
            {"bkmkend", dest(Destination::Skip)},
            {"object", dest(Destination::Body)},
            {"objdata", dest(Destination::Skip)},
            {"objclass", dest(Destination::Skip)},
            {"template", dest(Destination::Skip)},
            {"comment", dest(Destination::Skip)},
            {"doccomm", dest(Destination::Skip)},
            {"title", dest(Destination::Skip)},
            {"subject", dest(Destination::Skip)},
            {"author", dest(Destination::Skip)},
            {"operator", dest(Destination::Skip)},
            {"keywords", dest(Destination::Skip)},
            {"company", dest(Destination::Skip)},
            {"revtbl", dest(Destination::Skip)},
            {"filetbl", dest(Destination::Skip)},
            {"rsidtbl", dest(Destination::Skip)},
            {"pgdsctbl", dest(Destination::Skip)},
            {"xmlnstbl", dest(Destination::Skip)},
            {"themedata", dest(Destination::Skip)},
            {"colorschememapping", dest(Destination::Skip)},
            {"latentstyles", dest(Destination::Skip)},
            {"datastore", dest(Destination::Skip)},
            {"generator", dest(Destination::Skip)},
            {"NeXTGraphic", dest(Destination::Skip)},
            {"do", dest(Destination::Skip)},
            // character formatting
            {"plain", {A::Plain}},
            {"b", {A::Bold}},
            {"i", {A::Italic}},
            {"ul", {A::Underline}},
            {"uld", {A::Underline}},
            {"uldb", {A::Underline}},
            {"ulw", {A::Underline}},
            {"uldash", {A::Underline}},
            {"uldashd", {A::Underline}},
            {"uldashdd", {A::Underline}},
            {"ulth", {A::Underline}},
            {"ulwave", {A::Underline}},
            {"ulnone", {A::UnderlineNone}},
            {"v", {A::Hidden}},
            {"deleted", {A::Deleted}},
            {"caps", {A::Caps}},
            {"f", {A::Font}},
            {"fs", {A::FontSize}},
            {"cf", {A::Color}},
            {"cb", {A::Background}},
            {"chcbpat", {A::Background}},
            {"highlight", {A::Background}},
            // paragraph formatting
            {"pard", {A::Pard}},
            {"ql", {A::Align, static_cast<int>(Alignment::Left)}},
            {"qr", {A::Align, static_cast<int>(Alignment::Right)}},
            {"qc", {A::Align, static_cast<int>(Alignment::Center)}},
            {"qj", {A::Align, static_cast<int>(Alignment::Justify)}},
            {"fi", {A::FirstIndent}},
            {"li", {A::LeftIndent}},
            {"lin", {A::LeftIndent}},
            {"ri", {A::RightIndent}},
            {"rin", {A::RightIndent}},
            {"ls", {A::ListOverride}},
            {"ilvl", {A::ListLevel}},
            // text
            {"par", {A::Par}},
            {"cell", {A::Cell}},
            {"nestcell", {A::Cell}},
            {"sect", {A::Section}},
            {"line", {A::Line}},
            {"tab", {A::Tab}},
            {"emdash", {A::Char, 0x2014}},
            {"endash", {A::Char, 0x2013}},
            {"emspace", {A::Char, 0x2003}},
            {"enspace", {A::Char, 0x2002}},
            {"qmspace", {A::Char, 0x2005}},
            {"bullet", {A::Char, 0x2022}},
            {"lquote", {A::Char, 0x2018}},
            {"rquote", {A::Char, 0x2019}},
            {"ldblquote", {A::Char, 0x201C}},
            {"rdblquote", {A::Char, 0x201D}},
            {"zwj", {A::Char, 0x200D}},
            {"zwnj", {A::Char, 0x200C}},
            {"u", {A::Unicode}},
            {"uc", {A::UnicodeSkip}},
            {"bin", {A::Bin}},
            // document
            {"ansicpg", {A::CodePage}},
            {"ansi", {A::CharSet, 1252}},
            {"mac", {A::CharSet, 10000}},
            {"pc", {A::CharSet, 437}},
            {"pca", {A::CharSet, 850}},
            {"deff", {A::DefaultFont}},
            {"fcharset", {A::FontCharSet}},
            {"cpg", {A::FontCodePage}},
            // colour table
            {"red", {A::Red}},
            {"green", {A::Green}},
            {"blue", {A::Blue}},
            // pictures
            {"pngblip", {A::PictureType, 0}},
            {"jpegblip", {A::PictureType, 1}},
            {"emfblip", {A::PictureType, 2}},
            {"wmetafile", {A::PictureType, 3}},
            {"dibitmap", {A::PictureType, 4}},
            {"wbitmap", {A::PictureType, 5}},
            {"macpict", {A::PictureType, 6}},
            {"picw", {A::PictureWidth}},
            {"pich", {A::PictureHeight}},
            {"picwgoal", {A::PictureGoalWidth}},
            {"pichgoal", {A::PictureGoalHeight}},
            {"picscalex", {A::PictureScaleX}},
            {"picscaley", {A::PictureScaleY}},
            // lists
            {"pnlvlblt", {A::NumberingBullet}},
            {"pnlvlbody", {A::NumberingNumbered}},
            {"pnlvlcont", {A::NumberingNumbered}},
            {"pnlvl", {A::NumberingNumbered}},
            {"levelnfc", {A::NumberFormat}},
            {"levelnfcn", {A::NumberFormat}},
            {"listid", {A::ListId}},
            {"list", {A::ListDefinition}},
            {"listlevel", {A::ListLevelDefinition}},
            {"listoverride", {A::ListOverrideDefinition}},
        };
        return t;
    }();
    return table;
}

// Indexed by a PictureType keyword's value: \pngblip is 0, giving "png", and \macpict is 6, giving
// "pict".
constexpr std::string_view kPictureTypes[] = {"png", "jpeg", "emf", "wmf", "dib", "bmp", "pict"};

// Groups nested deeper than this share the state of the deepest one, so a hostile file of a
// million "{" costs no more memory than its own size.
constexpr std::size_t kMaxGroupStates = 512;

// Real documents define a handful of lists; the cap keeps the look-up per paragraph cheap.
constexpr std::size_t kMaxLists = 64;

struct CharState {
    int font = -1;  // font number; -1 until \f or \deff
    // Half-points, as \fs gives them: 24 is 12 points.
    int size = 24;
    // An index into the colour table; 0 and any index without an entry give no colour in ColorAt.
    int color = 0;
    int background = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;  // \v, and \deleted (a tracked deletion): not shown, not counted
    bool deleted = false;
    bool caps = false;
};

struct ParaState {
    Alignment alignment = Alignment::Left;
    int firstIndent = 0;
    int leftIndent = 0;
    int rightIndent = 0;
    // The \ls number; 0 means none, and ListKindOf only resolves values above 0.
    int listOverride = 0;
    int listLevel = 0;
    // Set from a \pn group when it closes.
    ListKind numbering = ListKind::None;
};

struct GroupState {
    CharState chars;
    ParaState para;
    int unicodeSkip = 1;
    Destination destination = Destination::Body;
    bool starred = false;       // a \* opened this group and no word has followed yet
    bool fresh = true;          // nothing has been read in this group yet
    bool ownsPicture = false;   // this group is the one the \pict word opened
    bool ownsFootnote = false;  // this group is the one the \footnote word opened
    // Inherited by nested groups, unlike ownsFootnote, so their text and paragraph ends stay in
    // the note.
    bool inFootnote = false;
    std::size_t pictureBegin = 0;  // offset of the \pict word that made this group a picture
};

struct FontEntry {
    int number = 0;
    int codePage = 0;  // 0: the document's
    std::string name;
};

struct ListDefinition {
    int id = 0;
    std::vector<int> formats;  // \levelnfc of each level
};

// Turns one RTF input into a RichDocument; Read is for one call, since it moves document_ out.
class RtfDocumentReader {
  public:
    // end_ sees the same input, to judge whether a closing brace really ends the document.
    explicit RtfDocumentReader(std::string_view rtf) : lexer_(rtf), end_(rtf) { stack_.reserve(64); }

    RichDocument Read()
    {
        // The root state takes text that comes before or outside the first group.
        stack_.push_back(GroupState{});
        // Until the first "{", a "}" cannot end the document.
        bool started = false;
        for (;;) {
            const Token token = lexer_.Next();
            switch (token.kind) {
            case TokenKind::End:
                Finish();
                return std::move(document_);
            case TokenKind::GroupBegin:
                started = true;
                PushGroup();
                break;
            case TokenKind::GroupEnd:
                // The document ends when a "}" finds nothing to close or brings the stack back to
                // the root, but only after a "{" was seen and when end_ judges that the input does
                // not go on; otherwise reading continues, so unbalanced braces are tolerated.
                if ((!PopGroup() || (stack_.size() == 1 && excessDepth_ == 0)) && started &&
                    !end_.ContinuesAfter(lexer_.Position())) {
                    // The outermost group has closed: whatever follows is not part of the document.
                    Finish();
                    return std::move(document_);
                }
                break;
            case TokenKind::ControlWord:
                ControlWord(token);
                // After any token the group is no longer fresh, so only a "\*" as its first token
                // marks it starred.
                Top().fresh = false;
                break;
            case TokenKind::ControlSymbol:
                ControlSymbol(token.text);
                Top().fresh = false;
                break;
            case TokenKind::HexByte:
                HexByte(token.text);
                Top().fresh = false;
                break;
            case TokenKind::Text:
                Text(token.text);
                Top().fresh = false;
                break;
            }
        }
    }

  private:
    GroupState& Top() { return stack_.back(); }

    void PushGroup()
    {
        escapes_.EndFallback();
        // Past kMaxGroupStates only the depth is counted; PopGroup closes these groups first
        // through excessDepth_.
        if (stack_.size() >= kMaxGroupStates) {
            ++excessDepth_;
            return;
        }
        // The flags that describe how this one group was opened start cleared.
        GroupState state = stack_.back();
        state.starred = false;
        state.fresh = true;
        state.ownsPicture = false;
        state.ownsFootnote = false;
        stack_.push_back(state);
    }

    // False when there was no group to close.
    bool PopGroup()
    {
        escapes_.EndFallback();
        // The groups beyond the cap are the innermost, so they close first and pop no state.
        if (excessDepth_ > 0) {
            --excessDepth_;
            return true;
        }
        // The root state is never popped.
        if (stack_.size() <= 1)
            return false;
        const GroupState closing = stack_.back();
        stack_.pop_back();
        // Only the group whose own word opened the picture or footnote finishes it; nested groups
        // that inherited the destination do not.
        switch (closing.destination) {
        case Destination::Picture:
            if (closing.ownsPicture)
                EndPicture(closing.pictureBegin);
            break;
        case Destination::Numbering:
            // Closing the \pn group hands its bullet-or-number choice to the paragraph state of
            // the group around it; groups nested inside \pn do not.
            if (!stack_.empty() && Top().destination != Destination::Numbering)
                Top().para.numbering = numberingPending_;
            break;
        case Destination::Footnote:
            if (closing.ownsFootnote)
                EndFootnote();
            break;
        default:
            break;
        }
        // The last font of a table may end without ';'; it is committed when the table closes.
        if (closing.destination == Destination::FontTable && fontPending_)
            CommitFont();
        // The parent's formatting is in force again, so the cached format must be rebuilt.
        formatDirty_ = true;
        return true;
    }

    void SetDestination(Destination destination)
    {
        GroupState& top = Top();
        if (top.destination == Destination::Skip)
            return;
        // Destinations open only where text goes: a table, field or picture inside a picture or a
        // table is part of that group's data, not of the document.
        const bool inText = top.destination == Destination::Body || top.destination == Destination::Footnote ||
                            top.destination == Destination::UnicodeAlternative;
        if (!inText) {
            top.destination = Destination::Skip;
            return;
        }
        // A field result or similar group inside a footnote keeps collecting into the note.
        if (destination == Destination::Body && top.destination == Destination::Footnote)
            return;
        // A footnote anywhere but directly in body text, a note inside a note included, is skipped
        // with its text.
        if (destination == Destination::Footnote && (top.inFootnote || top.destination != Destination::Body)) {
            top.destination = Destination::Skip;
            return;
        }
        top.destination = destination;
        switch (destination) {
        case Destination::Picture:
            top.ownsPicture = true;
            // A new picture starts with empty data and no half byte.
            picture_ = Picture{};
            pictureNibble_ = -1;
            break;
        case Destination::ListLabel:
            // The label belongs to the paragraph being read; EndParagraph clears it.
            hasLabel_ = true;
            label_.clear();
            break;
        case Destination::Numbering:
            // Numbering defaults to a bullet until a \pnlvl word says otherwise.
            numberingPending_ = ListKind::Bullet;
            break;
        case Destination::Footnote:
            top.ownsFootnote = true;
            top.inFootnote = true;
            // A new note starts empty even if an earlier one was cut off.
            footnote_ = Paragraph{};
            break;
        default:
            break;
        }
    }

    void ControlWord(const Token& token)
    {
        if (token.text == "bin") {
            // Binary data is skipped or kept whatever the destination; it must never be read as RTF.
            const std::uint64_t count = token.hasParameter && token.parameter > 0 ? token.parameter : 0;
            // A missing, zero or negative count takes no bytes.
            const std::string_view bytes = lexer_.TakeBytes(count);
            if (Top().destination == Destination::Picture)
                picture_.data += bytes;
            return;
        }
        // A group beyond the deepest kept state shares its parent's state, which nothing could
        // restore when it closes: its control words change nothing (its text is still read).
        if (excessDepth_ > 0)
            return;
        const auto& keywords = Keywords();
        const auto found = keywords.find(token.text);
        GroupState& top = Top();
        const bool starred = top.starred;
        top.starred = false;
        if (found == keywords.end()) {
            if (starred)
                top.destination = Destination::Skip;
            else
                CountSkippedCharacter();
            return;
        }
        const Keyword keyword = found->second;
        // A destination word applies whether or not "\*" preceded it; the starred flag has already
        // been consumed above.
        if (keyword.action == Action::Dest) {
            SetDestination(static_cast<Destination>(keyword.value));
            // Records where the \pict word began, for EndPicture to copy the group's RTF.
            if (Top().ownsPicture && Top().destination == Destination::Picture)
                Top().pictureBegin = token.begin;
            return;
        }
        // A known word that is not a destination right after "\*" makes the group one to skip.
        if (starred) {
            top.destination = Destination::Skip;
            return;
        }
        if (top.destination == Destination::Skip)
            return;
        if (keyword.action != Action::Unicode && CountSkippedCharacter())
            return;
        Apply(keyword, token);
    }

    // Inside the fallback of a \uN, the next characters are skipped. True when this one was.
    bool CountSkippedCharacter() { return escapes_.SkipFallbackCharacter(); }

    static int ParamOr(const Token& token, int fallback) { return token.hasParameter ? token.parameter : fallback; }

    void Apply(const Keyword& keyword, const Token& token)
    {
        GroupState& top = Top();
        CharState& chars = top.chars;
        ParaState& para = top.para;
        // A word without a parameter reads as 0 here; the toggles use ParamOr(token, 1) instead,
        // so \b is on and \b0 off.
        const int param = ParamOr(token, 0);
        switch (keyword.action) {
        case Action::Plain:
            // \plain resets the character formatting to the defaults, with the document's default
            // font.
            chars = CharState{};
            chars.font = defaultFont_;
            formatDirty_ = true;
            break;
        case Action::Bold:
            chars.bold = ParamOr(token, 1) != 0;
            formatDirty_ = true;
            break;
        case Action::Italic:
            chars.italic = ParamOr(token, 1) != 0;
            formatDirty_ = true;
            break;
        case Action::Underline:
            chars.underline = ParamOr(token, 1) != 0;
            formatDirty_ = true;
            break;
        case Action::UnderlineNone:
            chars.underline = false;
            formatDirty_ = true;
            break;
        // Hidden, deleted and capital text change which characters reach the document, not the
        // CharFormat, so the cached format stays valid.
        case Action::Hidden:
            chars.hidden = ParamOr(token, 1) != 0;
            break;
        case Action::Deleted:
            chars.deleted = ParamOr(token, 1) != 0;
            break;
        case Action::Caps:
            chars.caps = ParamOr(token, 1) != 0;
            break;
        case Action::Font:
            // In the font table \f starts a new entry, first committing the previous one if no ';'
            // ended it.
            if (top.destination == Destination::FontTable) {
                if (fontPending_)
                    CommitFont();
                fontPending_ = true;
                font_ = FontEntry{param, 0, {}};
            } else {
                chars.font = param;
                formatDirty_ = true;
            }
            break;
        case Action::FontSize:
            // A size outside 1 to 3276 half-points is ignored and the group keeps its size: \fs0
            // and \fs5000 change nothing.
            if (param > 0 && param <= 3276)
                chars.size = param;
            formatDirty_ = true;
            break;
        case Action::Color:
            chars.color = param;
            formatDirty_ = true;
            break;
        case Action::Background:
            chars.background = param;
            formatDirty_ = true;
            break;
        case Action::Pard:
            para = ParaState{};
            break;
        case Action::Align:
            para.alignment = static_cast<Alignment>(keyword.value);
            break;
        case Action::FirstIndent:
            para.firstIndent = param;
            break;
        case Action::LeftIndent:
            para.leftIndent = param;
            break;
        case Action::RightIndent:
            para.rightIndent = param;
            break;
        case Action::ListOverride:
            // In the override table \ls numbers the latest \listoverride; elsewhere it puts the
            // paragraph in a list.
            if (top.destination == Destination::ListOverrideTable) {
                if (!overrides_.empty())
                    overrides_.back().second = param;
            } else {
                para.listOverride = param;
            }
            break;
        case Action::ListLevel:
            para.listLevel = param;
            break;
        case Action::Par:
            EndParagraph(false);
            break;
        case Action::Cell:
            EndParagraph(false);
            break;
        case Action::Section:
            // A section break passes true, so it ends a paragraph only when that paragraph has
            // runs.
            EndParagraph(true);
            break;
        case Action::Line:
            AddCodePoint('\n');
            break;
        case Action::Tab:
            AddCodePoint('\t');
            break;
        case Action::Char:
            AddCodePoint(static_cast<char32_t>(keyword.value));
            break;
        case Action::Unicode:
            Unicode(param);
            break;
        case Action::UnicodeSkip:
            top.unicodeSkip = rtf::UnicodeEscapes::ClampFallback(param);
            break;
        case Action::Bin:
            break;
        case Action::CodePage:
            if (top.destination == Destination::Body)  // not a word inside a picture's data
                codePage_ = param;
            break;
        case Action::CharSet:
            // \ansi and the other character-set words set the code page only while none is set, so
            // \ansicpg wins whichever of the two comes first.
            if (codePage_ == 0 && top.destination == Destination::Body)
                codePage_ = keyword.value;
            break;
        case Action::DefaultFont:
            // Only the body's \deff counts.
            if (top.destination != Destination::Body)
                break;
            defaultFont_ = param;
            // A group that has had no \f yet takes the default font at once.
            if (chars.font < 0)
                chars.font = param;
            break;
        case Action::FontCodePage:
            // \cpg and \fcharset only describe the font being defined in the table.
            if (top.destination == Destination::FontTable && fontPending_)
                font_.codePage = param;
            break;
        case Action::FontCharSet:
            if (top.destination == Destination::FontTable && fontPending_)
                font_.codePage = rtf::CodePageOfCharSet(param);
            break;
        case Action::Red:
        case Action::Green:
        case Action::Blue:
            if (top.destination == Destination::ColorTable) {
                colorPending_ = true;
                // Components are clamped to 0–255: \red300 stores 255, \red-4 stores 0.
                const auto value = static_cast<std::uint8_t>(std::clamp(param, 0, 255));
                if (keyword.action == Action::Red)
                    colorEntry_.red = value;
                else if (keyword.action == Action::Green)
                    colorEntry_.green = value;
                else
                    colorEntry_.blue = value;
            }
            break;
        case Action::PictureType:
            // A blip word outside a picture group is ignored.
            if (top.destination == Destination::Picture)
                picture_.type = kPictureTypes[keyword.value];
            break;
        case Action::PictureWidth:
            picture_.width = param;
            break;
        case Action::PictureHeight:
            picture_.height = param;
            break;
        case Action::PictureGoalWidth:
            picture_.goalWidth = param;
            break;
        case Action::PictureGoalHeight:
            picture_.goalHeight = param;
            break;
        case Action::PictureScaleX:
            picture_.scaleX = param;
            break;
        case Action::PictureScaleY:
            picture_.scaleY = param;
            break;
        case Action::NumberingBullet:
            if (top.destination == Destination::Numbering)
                numberingPending_ = ListKind::Bullet;
            break;
        case Action::NumberingNumbered:
            if (top.destination == Destination::Numbering)
                numberingPending_ = ListKind::Numbered;
            break;
        case Action::NumberFormat:
            // \levelnfc sets the format of the latest level of the latest list.
            if (top.destination == Destination::ListTable && !lists_.empty() && !lists_.back().formats.empty())
                lists_.back().formats.back() = param;
            break;
        case Action::ListId:
            if (top.destination == Destination::ListTable && !lists_.empty())
                lists_.back().id = param;
            else if (top.destination == Destination::ListOverrideTable && !overrides_.empty())
                overrides_.back().first = param;
            break;
        case Action::ListDefinition:
            // At most kMaxLists lists are kept, and below at most nine levels per list; further
            // definitions are dropped.
            if (top.destination == Destination::ListTable && lists_.size() < kMaxLists)
                lists_.emplace_back();
            break;
        case Action::ListLevelDefinition:
            if (top.destination == Destination::ListTable && !lists_.empty() && lists_.back().formats.size() < 9)
                lists_.back().formats.push_back(0);
            break;
        case Action::ListOverrideDefinition:
            // Overrides are capped at kMaxLists too.
            if (top.destination == Destination::ListOverrideTable && overrides_.size() < kMaxLists)
                overrides_.emplace_back(0, 0);
            break;
        case Action::Dest:
            break;
        }
    }

    void ControlSymbol(std::string_view symbol)
    {
        GroupState& top = Top();
        if (symbol == "*") {
            // Only where it opens a group does "\*" mark the group as one to skip if unknown.
            top.starred = top.fresh;
            top.fresh = false;
            return;
        }
        // Any other symbol ends the chance for "\*" to mark the group.
        top.starred = false;
        if (top.destination == Destination::Skip || symbol.empty())
            return;
        if (CountSkippedCharacter())
            return;
        switch (symbol[0]) {
        case '\\':
        case '{':
        case '}':
            AddCodePoint(static_cast<unsigned char>(symbol[0]));
            break;
        case '~':
            AddCodePoint(0x00A0);
            break;
        case '_':
            AddCodePoint(0x2011);
            break;
        // A backslash before a line end ends the paragraph.
        case '\n':
        case '\r':
            EndParagraph(false);
            break;
        case '\t':
            AddCodePoint('\t');
            break;
        default:
            break;  // \- (optional hyphen), \| and unknown symbols carry no text
        }
    }

    void HexByte(std::string_view digits)
    {
        GroupState& top = Top();
        top.starred = false;
        if (top.destination == Destination::Skip || CountSkippedCharacter())
            return;
        // A malformed pair adds nothing.
        if (digits.size() != 2)
            return;
        const int high = rtf::HexDigitValue(digits[0]);
        const int low = rtf::HexDigitValue(digits[1]);
        if (high < 0 || low < 0)
            return;
        const auto byte = static_cast<unsigned char>(high * 16 + low);
        if (top.destination == Destination::Picture) {
            return;  // pictures hold raw hex digits, not escapes
        }
        PutByte(byte);
    }

    // Caches the last lookup: fonts_ is searched only when the current font number changes, and
    // CommitFont clears the cache whenever the table changes.
    int CurrentCodePage()
    {
        // Asked for at every run of text, and nearly always for the font asked for before.
        const int font = stack_.back().chars.font;
        if (font != codePageFont_) {
            const auto found = fonts_.find(font);
            fontCodePage_ = found != fonts_.end() ? found->second.codePage : 0;
            codePageFont_ = font;
        }
        // A font with no code page of its own, or not in the table, falls back to the document's:
        // with \ansicpg1251, a font defined without \cpg or \fcharset yields 1251.
        return fontCodePage_ != 0 ? fontCodePage_ : codePage_;
    }

    // A text byte, through the code page of the current font or of the document.
    void PutByte(unsigned char byte)
    {
        if (!decoder_.Waiting())  // the second byte of a pair is read in the first one's code page
            decoder_.Select(fonts_.empty() ? codePage_ : CurrentCodePage());
        decoder_.Put(byte, [this](char32_t c) { AddCodePoint(c); });
    }

    void Text(std::string_view run)
    {
        GroupState& top = Top();
        if (top.destination == Destination::Skip)
            return;
        if (top.starred) {
            // "\*" followed by text instead of a destination word: nothing to read in this group.
            top.destination = Destination::Skip;
            return;
        }
        switch (top.destination) {
        case Destination::Body:
        case Destination::Footnote:
            BodyText(run);
            break;
        case Destination::Picture:
            PictureDigits(run);
            break;
        case Destination::FontTable:
            FontTableText(run);
            break;
        case Destination::ColorTable:
            for (char c : run)
                if (c == ';')
                    CommitColor();
            break;
        case Destination::ListLabel:
            // Label bytes go through the decoder as body text does; line ends are dropped.
            for (char c : run)
                if (c != '\r' && c != '\n')
                    PutByte(static_cast<unsigned char>(c));
            break;
        default:
            break;
        }
    }

    void BodyText(std::string_view run)
    {
        // A symbol font's letters are its own signs.
        const bool symbolFont = !fonts_.empty() && CurrentCodePage() == rtf::kSymbolCodePage;
        std::size_t i = 0;
        while (i < run.size()) {
            if (escapes_.InFallback()) {
                const char c = run[i++];
                if (c != '\r' && c != '\n')
                    escapes_.SkipFallbackCharacter();
                continue;
            }
            if (decoder_.Waiting()) {
                // The second byte of a double-byte character may be any byte.
                const auto c = static_cast<unsigned char>(run[i++]);
                if (c != '\r' && c != '\n')
                    PutByte(c);
                continue;
            }
            // Every byte from 0x20, ASCII included, is decoded through the symbol font's code
            // page; a tab is kept and other controls dropped.
            if (symbolFont) {
                const auto c = static_cast<unsigned char>(run[i++]);
                if (c >= 0x20)
                    PutByte(c);
                else if (c == '\t')
                    AddCodePoint('\t');
                continue;
            }
            // The common case: a stretch of plain ASCII goes in as it stands.
            std::size_t end = i;
            while (end < run.size()) {
                const auto c = static_cast<unsigned char>(run[end]);
                if (c < 0x20 || c >= 0x80)
                    break;
                ++end;
            }
            // A stretch of ASCII goes in at once through AddUtf8, one append instead of one per
            // character.
            if (end > i) {
                AddUtf8(run.substr(i, end - i));
                i = end;
                continue;
            }
            // Not ASCII text: a tab is kept, bytes from 0x80 are decoded, and the rest are
            // dropped.
            const auto c = static_cast<unsigned char>(run[i++]);
            if (c == '\t')
                AddCodePoint('\t');
            else if (c >= 0x80)
                PutByte(c);
            // other control bytes (line ends included) carry no text in RTF
        }
    }

    // Two hex digits make one data byte; other characters, such as line ends between lines of
    // digits, are passed over. pictureNibble_ keeps a high digit across runs, so "8" ending one
    // run and "9" starting the next give 0x89.
    void PictureDigits(std::string_view run)
    {
        for (char c : run) {
            const int value = rtf::HexDigitValue(c);
            if (value < 0)
                continue;
            if (pictureNibble_ < 0) {
                pictureNibble_ = value;
            } else {
                picture_.data += static_cast<char>(pictureNibble_ * 16 + value);
                pictureNibble_ = -1;
            }
        }
    }

    void FontTableText(std::string_view run)
    {
        for (char c : run) {
            if (c != '\r' && c != '\n' && escapes_.SkipFallbackCharacter())
                continue;
            if (c == ';') {
                if (fontPending_)
                    CommitFont();
            } else if (fontPending_ && static_cast<unsigned char>(c) >= 0x20) {
                text::AppendUtf8(font_.name, text::CodePointOf(static_cast<unsigned char>(c)));
            }
        }
    }

    void CommitFont()
    {
        // Trailing spaces are trimmed: "Times New Roman ;" names "Times New Roman".
        fontPending_ = false;
        while (!font_.name.empty() && font_.name.back() == ' ')
            font_.name.pop_back();
        // At most 4096 distinct font numbers are kept, but a number already present may always be
        // redefined.
        if (fonts_.size() < 4096 || fonts_.count(font_.number))
            fonts_[font_.number] = font_;
        // The table changed, so CurrentCodePage must look its font up again.
        codePageFont_ = kNoFont;
    }

    // Each ';' adds one entry; an entry without \red, \green or \blue is stored as no colour.
    // Example: ";\red255\green0\blue0;" stores no colour at index 0 and red at index 1, so \cf1 is
    // red.
    void CommitColor()
    {
        // Entries past 65536 are dropped.
        if (colors_.size() < 65536)
            colors_.push_back(colorPending_ ? std::optional<RgbColor>(colorEntry_) : std::nullopt);
        colorPending_ = false;
        colorEntry_ = RgbColor{};
    }

    void Unicode(int value)
    {
        const GroupState& top = Top();
        // Only these destinations take characters; elsewhere, and in hidden or deleted text, the
        // escape is dropped but its fallback characters are still skipped.
        const bool takesText = top.destination == Destination::Body || top.destination == Destination::Footnote ||
                               top.destination == Destination::ListLabel || top.destination == Destination::FontTable;
        if (!takesText || top.chars.hidden || top.chars.deleted)
            escapes_.Ignore(top.unicodeSkip);
        else
            escapes_.Escape(value, top.unicodeSkip, [this](char32_t c) { PutCodePoint(c); });
    }

    // Inside a footnote group text goes to the note being collected, otherwise to the current
    // paragraph.
    Paragraph& Target() { return Top().inFootnote ? footnote_ : current_; }

    // Rebuilt from the top group's state only after a formatting word or a group boundary marked
    // it dirty; every append in between reuses the cached format.
    const CharFormat& Format()
    {
        if (formatDirty_) {
            const CharState& chars = Top().chars;
            // "Arial" stands where the font is not in the table or has no name.
            format_.fontName = "Arial";
            // A group that never saw \f or \deff uses the default font.
            const int font = chars.font >= 0 ? chars.font : defaultFont_;
            if (const auto found = fonts_.find(font); found != fonts_.end() && !found->second.name.empty())
                format_.fontName = found->second.name;
            format_.sizeHalfPoints = chars.size;
            format_.color = ColorAt(chars.color);
            format_.background = ColorAt(chars.background);
            format_.bold = chars.bold;
            format_.italic = chars.italic;
            format_.underline = chars.underline;
            formatDirty_ = false;
        }
        return format_;
    }

    std::optional<RgbColor> ColorAt(int index) const
    {
        // Index 0, negative indices and indices past the table give no colour.
        if (index <= 0 || static_cast<std::size_t>(index) >= colors_.size())
            return std::nullopt;
        return colors_[index];
    }

    void AddUtf8(std::string_view utf8)
    {
        const Destination destination = Top().destination;
        // ASCII text only reaches the document in body and footnote groups.
        if (destination != Destination::Body && destination != Destination::Footnote)
            return;
        // A waiting surrogate half or lead byte is settled before the new text, keeping the order.
        Interrupt();
        const CharState& chars = Top().chars;
        if (chars.hidden || chars.deleted)
            return;
        // Capital text goes through PutCodePoint one character at a time, which upper-cases each.
        if (chars.caps) {
            for (char c : utf8)
                PutCodePoint(static_cast<unsigned char>(c));  // all ASCII
            return;
        }
        AppendText(Target(), utf8, Format());
    }

    void AddCodePoint(char32_t codePoint)
    {
        Interrupt();
        PutCodePoint(codePoint);
    }

    // A surrogate half or a lead byte still waiting is lone once other text comes.
    void Interrupt()
    {
        escapes_.Interrupt([this](char32_t c) { PutCodePoint(c); });
        decoder_.Interrupt([this](char32_t c) { PutCodePoint(c); });
    }

    void PutCodePoint(char32_t codePoint)
    {
        const Destination destination = Top().destination;
        // In a list label the characters build label_, which ListKindOf reads.
        if (destination == Destination::ListLabel) {
            text::AppendUtf8(label_, codePoint);
            return;
        }
        if (destination == Destination::FontTable) {
            // Characters that would end the name in a font table are left out of it.
            if (fontPending_ && codePoint >= 0x20 && codePoint != ';' && codePoint != '{' && codePoint != '}' &&
                codePoint != '\\')
                text::AppendUtf8(font_.name, codePoint);
            return;
        }
        // Pictures, tables and skipped groups add no characters.
        if (destination != Destination::Body && destination != Destination::Footnote)
            return;
        if (codePoint < 0x20 && codePoint != '\t' && codePoint != '\n')
            return;  // control characters carry no text (and the writer could not write them)
        const CharState& chars = Top().chars;
        if (chars.hidden || chars.deleted)
            return;
        if (chars.caps)
            codePoint = text::UpperCase(codePoint);
        // Each character becomes its own UTF-8 string, appended with the current format.
        std::string utf8;
        text::AppendUtf8(utf8, codePoint);
        AppendText(Target(), utf8, Format());
    }

    void EndPicture(std::size_t begin)
    {
        // The picture group is already popped, so Top is the group around it; a picture whose
        // surroundings take no text is dropped. Where the input was not cut off, a "{" is put back
        // before the \pict word and the copy runs to the current position, past the group's
        // closing brace.
        const GroupState& outer = Top();
        if (outer.destination != Destination::Body && outer.destination != Destination::Footnote)
            return;
        // A group cut off by the end of the input is not whole: the picture is written from its data.
        const std::size_t end = lexer_.Position();
        // The group as written back: what came before \pict in it (formatting, or text that has
        // already gone into the document) is not part of the picture.
        if (!finishing_)
            picture_.rtf = "{" + std::string(lexer_.Input().substr(begin, end - begin));
        TextRun run;
        // The picture run takes the format in force in the surrounding group.
        run.format = Format();
        run.picture = std::move(picture_);
        Target().runs.push_back(std::move(run));
        picture_ = Picture{};
    }

    void EndFootnote()
    {
        // A note of only blanks adds nothing.
        if (footnote_.Text().find_first_not_of(" \t\n") == std::string::npos)
            return;
        // The note's runs are moved out and footnote_ is reset before its text goes to the host.
        std::vector<TextRun> runs = std::move(footnote_.runs);
        footnote_ = Paragraph{};
        // Trim the blanks (no-break spaces too) that separate the note's number from its text.
        while (!runs.empty() && !runs.front().picture) {
            std::string& t = runs.front().text;
            std::size_t start = 0;
            while (start < t.size()) {
                if (t[start] == ' ' || t[start] == '\t' || t[start] == '\n')
                    ++start;
                else if (t.compare(start, 2, "\xC2\xA0") == 0)
                    start += 2;
                else
                    break;
            }
            t.erase(0, start);
            if (!t.empty())
                break;
            runs.erase(runs.begin());
        }
        // Trailing blanks are trimmed the same way, dropping runs that become empty; no-break
        // spaces at the end are kept.
        while (!runs.empty() && !runs.back().picture) {
            std::string& t = runs.back().text;
            const auto last = t.find_last_not_of(" \t\n");
            t.erase(last == std::string::npos ? 0 : last + 1);
            if (!t.empty())
                break;
            runs.pop_back();
        }
        // The brackets take the format of the group around the footnote; the note's runs keep
        // their own. Example: "see{\footnote  Ibid. }" adds " [Ibid.]" to the paragraph.
        const CharFormat format = Format();
        Paragraph& host = Target();
        AppendText(host, " [", format);
        for (TextRun& run : runs) {
            if (run.picture)
                host.runs.push_back(std::move(run));
            else
                AppendText(host, run.text, run.format);
        }
        AppendText(host, "]", format);
    }

    // A \ls number resolves through the override table to a list and its level's format; failing
    // that comes \pn numbering, then the label text, and a \ls with no definition found is a
    // bullet.
    ListKind ListKindOf(const ParaState& para) const
    {
        if (para.listOverride > 0) {
            for (const auto& [listId, override] : overrides_) {
                if (override != para.listOverride)
                    continue;
                for (const ListDefinition& list : lists_) {
                    if (list.id != listId || list.formats.empty())
                        continue;
                    // The level is clamped into the list's levels: \ilvl7 on a list of three
                    // levels reads level 2.
                    const std::size_t level =
                        std::min<std::size_t>(std::max(para.listLevel, 0), list.formats.size() - 1);
                    const int format = list.formats[level];
                    if (format == 255)
                        return ListKind::None;
                    return format == 23 ? ListKind::Bullet : ListKind::Numbered;
                }
            }
        }
        if (para.numbering != ListKind::None)
            return para.numbering;
        if (hasLabel_)
            return LabelKind(label_);
        return para.listOverride > 0 ? ListKind::Bullet : ListKind::None;
    }

    // A label such as "1." or "iv)" numbers the paragraph; anything else is a bullet.
    static ListKind LabelKind(std::string_view label)
    {
        bool hasAlphaNumeric = false;
        for (char c : label)
            if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                hasAlphaNumeric = true;
        return hasAlphaNumeric ? ListKind::Numbered : ListKind::Bullet;
    }

    // A section break ends a paragraph only when it has text; other ends always do.
    void EndParagraph(bool onlyWhenStarted)
    {
        // A waiting half or lead byte goes into the paragraph before it ends.
        Interrupt();
        GroupState& top = Top();
        // Inside a footnote a paragraph end becomes a space, since the note is added inline.
        if (top.inFootnote) {
            AddCodePoint(' ');
            return;
        }
        // Paragraph ends in other destinations, such as a label or a table, are ignored.
        if (top.destination != Destination::Body)
            return;
        if (onlyWhenStarted && current_.runs.empty())
            return;
        const ParaState& para = top.para;
        // The paragraph takes the paragraph formatting in force at its end, not at its start.
        current_.alignment = para.alignment;
        current_.firstIndent = para.firstIndent;
        current_.leftIndent = para.leftIndent;
        current_.rightIndent = para.rightIndent;
        current_.list = ListKindOf(para);
        document_.paragraphs.push_back(std::move(current_));
        current_ = Paragraph{};
        // The label belonged to the paragraph just ended.
        hasLabel_ = false;
        label_.clear();
    }

    void Finish()
    {
        // A document cut off in a footnote or picture still keeps its paragraph text.
        finishing_ = true;
        // Closing every open group finishes pictures, footnotes, numbering and the last font as if
        // the braces had been written; finishing_ keeps a cut-off picture from copying its partial
        // RTF.
        while (stack_.size() > 1 || excessDepth_ > 0)
            PopGroup();
        // A last paragraph without \par still counts when it has runs.
        if (!current_.runs.empty())
            EndParagraph(false);
    }

    rtf::Lexer lexer_;
    // Judges whether input after a closing brace still continues the document.
    rtf::DocumentEnd end_;
    std::vector<GroupState> stack_;
    // Groups open beyond kMaxGroupStates, which share the deepest state.
    std::size_t excessDepth_ = 0;
    RichDocument document_;
    Paragraph current_;
    Paragraph footnote_;
    CharFormat format_;
    // Marks format_ stale; Format rebuilds it at the next text.
    bool formatDirty_ = true;

    // 0 until \ansicpg or a character-set word.
    int codePage_ = 0;
    int defaultFont_ = 0;
    std::unordered_map<int, FontEntry> fonts_;
    FontEntry font_;
    // The font whose code page was looked up last, and that code page (0: the document's).
    static constexpr int kNoFont = INT_MIN;
    // kNoFont makes the first CurrentCodePage call look its font up.
    int codePageFont_ = kNoFont;
    int fontCodePage_ = 0;
    bool fontPending_ = false;
    std::vector<std::optional<RgbColor>> colors_;
    RgbColor colorEntry_;
    bool colorPending_ = false;

    rtf::UnicodeEscapes escapes_;
    rtf::ByteDecoder decoder_;

    Picture picture_;
    // The high hex digit waiting for its pair, -1 when none.
    int pictureNibble_ = -1;
    // Set by Finish while it closes the groups left open.
    bool finishing_ = false;

    bool hasLabel_ = false;
    std::string label_;
    // The kind a \pn group chooses, handed to its parent when it closes.
    ListKind numberingPending_ = ListKind::None;
    std::vector<ListDefinition> lists_;
    std::vector<std::pair<int, int>> overrides_;  // list id, \ls number
};

}  // namespace

// The input is read from its "{\rtf" on; input that is not RTF is read whole anyway, giving
// whatever text it yields.
RichDocument ReadRtf(std::string_view rtf)
{
    if (const std::size_t start = RtfDocumentStart(rtf); start != std::string_view::npos)
        rtf.remove_prefix(start);
    return RtfDocumentReader(rtf).Read();
}

// A UTF-8 byte-order mark, then spaces, tabs, line ends and NUL bytes are passed over. Example:
// "\xEF\xBB\xBF\r\n{\rtf1" gives 5.
std::size_t RtfDocumentStart(std::string_view bytes) noexcept
{
    std::size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\r' ||
                                    bytes[start] == '\n' || bytes[start] == '\0'))
        ++start;
    return bytes.substr(start).starts_with("{\\rtf") ? start : std::string_view::npos;
}

bool LooksLikeRtf(std::string_view bytes) noexcept
{
    return RtfDocumentStart(bytes) != std::string_view::npos;
}

}  // namespace penmoor
