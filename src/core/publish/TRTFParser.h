#pragma once
// A callback-driven RTF reader: it turns the bytes into tokens classified by a token class and a
// major and minor number from a fixed table of control words, reads the font table, colour table
// and style sheet into lists of its own, skips the information group, brackets pictures with two
// events and hands every other token to the handler installed for its class. It keeps nothing of
// the document but the three tables. Its only user is the RTF-to-HTML converter.
//
//   TRTFParser reader(bytes);
//   reader.SetTokenHandler(TRTFParser::rtfText, [&] { use(reader.tokenMajor); });
//   reader.ReadDocument();

#include "core/rtf/RtfLexer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace penmoor {

class TRTFParser {
  public:
    // Token classes.
    static constexpr std::int32_t rtfUnknown = 0;
    static constexpr std::int32_t rtfGroup = 1;
    static constexpr std::int32_t rtfText = 2;
    static constexpr std::int32_t rtfControl = 3;
    static constexpr std::int32_t rtfEOF = 4;
    static constexpr std::int32_t rtfMaxClass = 5;

    // Majors of group tokens.
    static constexpr std::int32_t rtfBeginGroup = 0;
    static constexpr std::int32_t rtfEndGroup = 1;

    // Majors of control tokens: the groups of the control-word table.
    static constexpr std::int32_t rtfVersion = 0;
    static constexpr std::int32_t rtfDefFont = 1;
    static constexpr std::int32_t rtfCharSet = 2;
    static constexpr std::int32_t rtfDestination = 3;
    static constexpr std::int32_t rtfFontFamily = 4;
    static constexpr std::int32_t rtfColorName = 5;
    static constexpr std::int32_t rtfSpecialChar = 6;
    static constexpr std::int32_t rtfStyleAttr = 7;
    static constexpr std::int32_t rtfDocAttr = 8;
    static constexpr std::int32_t rtfSectAttr = 9;
    static constexpr std::int32_t rtfTblAttr = 10;
    static constexpr std::int32_t rtfParAttr = 11;
    static constexpr std::int32_t rtfCharAttr = 12;
    static constexpr std::int32_t rtfPictAttr = 13;
    static constexpr std::int32_t rtfNeXTGrAttr = 14;
    static constexpr std::int32_t rtfFieldAttr = 15;
    static constexpr std::int32_t rtfTOCAttr = 16;
    static constexpr std::int32_t rtfPosAttr = 17;

    // Destinations (minor numbers of major rtfDestination) that have default readers.
    static constexpr std::int32_t rtfPict = 0;
    static constexpr std::int32_t rtfInfo = 14;
    static constexpr std::int32_t rtfStyleSheet = 15;
    static constexpr std::int32_t rtfFontTbl = 16;
    static constexpr std::int32_t rtfColorTbl = 17;
    static constexpr std::int32_t rtfMaxDestination = 38;

    static constexpr std::int32_t rtfNoParam = -1000000;
    static constexpr std::size_t kMaxTokenText = 255;

    struct Font {
        std::string name;
        std::int32_t number = 0;
        std::int32_t family = 0;
    };

    struct Color {
        std::int32_t number = 0;
        std::int32_t red = -1;
        std::int32_t green = -1;
        std::int32_t blue = -1;
    };

    struct StyleElement {
        std::int32_t tokenClass = 0;
        std::int32_t major = 0;
        std::int32_t minor = 0;
        std::int32_t param = rtfNoParam;
        std::string text;
    };

    struct Style {
        std::string name;
        std::int32_t number = -1;
        std::int32_t basedOn = 222;
        std::int32_t next = -1;
        bool expanding = false;
        std::vector<StyleElement> elements;
    };

    using Handler = std::function<void()>;
    using ErrorHandler = std::function<void(const std::string& message)>;

    // Reads from the bytes, which must outlive the reader.
    explicit TRTFParser(std::string_view input);

    // Clears the handlers, readers and hook, installs the default destination readers, frees the
    // tables and goes back to the start of the input.
    void ResetReader();

    void SetTokenHandler(std::int32_t tokenClass, Handler handler);
    const Handler* TokenHandler(std::int32_t tokenClass) const;
    void SetDestinationReader(std::int32_t destination, Handler reader);
    const Handler* DestinationReader(std::int32_t destination) const;
    void SetReadHook(Handler hook)
    {
        readHook_ = std::move(hook);
        slowPathOnly_ = readHook_ || pushedBack_.tokenClass >= 0;
    }
    const Handler& ReadHook() const { return readHook_; }

    Handler OnBeginPicture;
    Handler OnEndPicture;
    ErrorHandler OnReadError;

    // Reads the whole input from its start, dispatching every token but the end of file.
    void ReadDocument();
    // Reads the next token (carriage returns and line feeds of the RTF text are dropped) and
    // returns its class.
    std::int32_t NextToken()
    {
        // Plain characters of a text run are most of a document: they take the short way.
        if (run_ != runEnd_ && !slowPathOnly_) {
            const unsigned char c = *run_;
            if (c >= 0x20 && c < 0x80) {
                ++run_;
                tokenClass = rtfText;
                tokenMajor = c;
                tokenParam = rtfNoParam;
                fromBackslash = 0;
                textLength = 1;
                tokenText_ = std::string_view(reinterpret_cast<const char*>(run_ - 1), 1);
                return rtfText;
            }
        }
        return NextTokenSlowly();
    }
    void DispatchToken();
    // Reads tokens until the group that is open now has ended, or the input ends.
    void SkipCurrentGroup();
    // Makes the current token the next one NextToken gives.
    void UngetToken();

    // The table entry with that number (the newest of that number), or null; -1 gives the newest
    // entry.
    const Font* FindFont(std::int32_t number) const;
    const Color* FindColor(std::int32_t number) const;
    const Style* FindStyle(std::int32_t number) const;

    // The tables in the order they were read; the newest entry is the last.
    const std::vector<Font>& Fonts() const { return fonts_; }
    const std::vector<Color>& Colors() const { return colors_; }
    const std::vector<Style>& Styles() const { return styles_; }

    bool CheckCM(std::int32_t tokenClassToCheck, std::int32_t major) const
    {
        return tokenClass == tokenClassToCheck && tokenMajor == major;
    }
    bool CheckCMM(std::int32_t tokenClassToCheck, std::int32_t major, std::int32_t minor) const
    {
        return tokenClass == tokenClassToCheck && tokenMajor == major && tokenMinor == minor;
    }
    bool CheckMM(std::int32_t major, std::int32_t minor) const { return tokenMajor == major && tokenMinor == minor; }

    std::string_view TokenText() const { return tokenText_; }

    // The input byte a one-character text token was read from: a byte of 128 or above reaches
    // the handlers as "?", and a reader that knows the document's code page may want it back.
    unsigned char InputByte() const { return run_ ? run_[-1] : 0; }

    // Takes the bytes that follow the current text token in its run for as long as the table
    // holds true for them, as if each had been read as a one-character text token and handled
    // alike: a reader that only appends such characters takes them in one step. Only bytes of
    // 32 to 127 are taken, and none while tokens go one by one (a read hook, a token put back).
    std::string_view TakeTextWhile(const std::array<bool, 256>& take)
    {
        if (slowPathOnly_)
            return {};
        const unsigned char* start = run_;
        const unsigned char* at = run_;
        while (at != runEnd_ && *at >= 0x20 && *at < 0x80 && take[*at])
            ++at;
        run_ = at;
        return std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(at - start));
    }

    // Offset in the input of the next byte to be read.
    std::size_t InputPosition() const { return lexer_.Position() - static_cast<std::size_t>(runEnd_ - run_); }

    // Takes the n bytes of \binN data that follow the current control word, so that they are not
    // read as RTF; fewer at the end of the input.
    std::string_view TakeBinaryData(std::uint64_t n)
    {
        if (pushedBack_.tokenClass >= 0 || run_ != runEnd_)
            return {};
        return lexer_.TakeBytes(n);
    }

    // True once a control word's parameter did not fit 32 bits; the reading then ended.
    bool Overflowed() const { return overflowed_; }

    // The current token. (Class and major are kept apart in memory: written one by one and read
    // together they would stall the processor on every dispatch.)
    std::int32_t tokenClass = -1;
    std::int32_t tokenParam = rtfNoParam;
    std::int32_t tokenMajor = 0;
    std::int32_t tokenMinor = 0;
    std::int32_t textLength = 0;
    std::int32_t fromBackslash = 0;

  private:
    struct SavedToken {
        std::int32_t tokenClass = -1;
        std::int32_t major = 0;
        std::int32_t minor = 0;
        std::int32_t param = rtfNoParam;
        std::string text;
    };

    std::int32_t NextTokenSlowly();
    void ReadRawToken();
    void SetCharacter(unsigned char c);
    void SetText(std::string_view text);
    void LookUp(std::string_view word);
    void ReadControlWord(const rtf::Token& token);
    void ReadControlSymbol(const rtf::Token& token);
    void ReadHexByte(const rtf::Token& token);
    void Error(const std::string& message);
    void InstallDefaultReaders();

    // Destination readers: depth_ counts groups opened inside the destination's group.
    void NextInDestination();
    bool DestinationEnded() const { return depth_ < 0 || tokenClass == rtfEOF; }
    void SkipNestedGroup();
    void SkipToDepth(int depth);
    void FinishDestination();
    void ReadFontTable();
    void ReadColorTable();
    void ReadStyleSheet();
    void ReadInfoGroup();
    void ReadPicture();

    rtf::Lexer lexer_;
    const unsigned char* run_ = nullptr;
    const unsigned char* runEnd_ = nullptr;
    // The token's text: a view of the input where it is all ASCII, else of textBuffer_.
    std::string_view tokenText_;
    std::array<char, kMaxTokenText + 1> textBuffer_{};
    SavedToken pushedBack_;
    bool overflowed_ = false;

    std::array<Handler, rtfMaxClass> classHandlers_;
    std::array<Handler, rtfMaxDestination> destinationReaders_;
    Handler readHook_;
    bool slowPathOnly_ = false;  // a read hook or a pushed-back token: every token the long way
    int depth_ = 0;
    int readerNesting_ = 0;

    std::vector<Font> fonts_;
    std::vector<Color> colors_;
    std::vector<Style> styles_;
};

}  // namespace penmoor
