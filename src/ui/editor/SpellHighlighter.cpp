/*
 * Underlines misspelt words in each paragraph as Qt lays it out. highlightBlock hands the
 * paragraph's text to MisspeltRanges. MisspeltRanges asks the checker for misspellings over the
 * text's UTF-8 bytes and maps each reported byte span back to the UTF-16 positions that setFormat
 * takes.
 */
#include "ui/editor/SpellHighlighter.h"

#include <QTextCharFormat>

namespace penmoor::ui {

namespace {

// UTF-8 bytes of the code unit at i (a surrogate pair counts 2 + 2).
int Utf8Bytes(const QString& text, qsizetype i)
{
    const char16_t unit = text.at(i).unicode();
    if (unit < 0x80)
        return 1;
    if (unit < 0x800)
        return 2;
    // Each half of a surrogate pair counts 2, so a whole pair sums to 4, the UTF-8 length of a
    // character beyond the Basic Multilingual Plane; "é" (0xE9) falls in the 2-byte case.
    if (QChar::isSurrogate(unit))
        return 2;
    return 3;
}

}  // namespace

SpellHighlighter::SpellHighlighter(spelling::SpellChecker& checker, QObject* parent)
    : QSyntaxHighlighter(parent), checker_(checker)
{
}

std::vector<std::pair<int, int>> SpellHighlighter::MisspeltRanges(spelling::SpellChecker& checker, const QString& text)
{
    std::vector<std::pair<int, int>> ranges;
    const QByteArray utf8 = text.toUtf8();
    const auto wrong = checker.Misspellings(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    // Walk the text once, turning byte offsets into code-unit offsets.
    std::size_t byte = 0;
    qsizetype unit = 0;
    // byte and unit only move forward, so the spans must come in rising order. A target inside a
    // multi-byte character rounds up to the next unit. Example: for "né x", target byte 4 adds n
    // (1), é (2) and space (1) and returns unit 3, where "x" starts.
    const auto advanceTo = [&](std::size_t target) {
        while (byte < target && unit < text.size())
            byte += static_cast<std::size_t>(Utf8Bytes(text, unit++));
        return static_cast<int>(unit);
    };
    for (const spelling::WordSpan& span : wrong) {
        const int start = advanceTo(span.offset);
        const int end = advanceTo(span.offset + span.length);
        ranges.emplace_back(start, end - start);
    }
    return ranges;
}

void SpellHighlighter::highlightBlock(const QString& text)
{
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    underline.setUnderlineColor(Qt::red);
    for (const auto& [start, length] : MisspeltRanges(checker_, text))
        setFormat(start, length, underline);
}

}  // namespace penmoor::ui
