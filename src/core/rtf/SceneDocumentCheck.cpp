#include "core/rtf/SceneDocumentCheck.h"

#include "core/rtf/RtfLexer.h"

namespace penmoor {

bool IsDamagedRtf(std::string_view rtf) noexcept
{
    rtf::Lexer lexer(rtf);
    long depth = 0;
    bool closed = false;
    for (rtf::Token token = lexer.Next(); token.kind != rtf::TokenKind::End; token = lexer.Next()) {
        if (closed) {
            // After the document: only blanks, line ends and the NULs some writers pad with.
            if (token.kind != rtf::TokenKind::Text ||
                token.text.find_first_not_of(std::string_view(" \t\r\n\0", 5)) != std::string_view::npos)
                return true;
            continue;
        }
        switch (token.kind) {
        case rtf::TokenKind::GroupBegin:
            ++depth;
            break;
        case rtf::TokenKind::GroupEnd:
            if (--depth == 0)
                closed = true;
            break;
        case rtf::TokenKind::ControlWord:
            if (token.text == "bin" && token.hasParameter && token.parameter > 0)
                lexer.TakeBytes(static_cast<std::uint64_t>(token.parameter));
            break;
        default:
            break;
        }
    }
    return !closed;
}

}  // namespace penmoor
