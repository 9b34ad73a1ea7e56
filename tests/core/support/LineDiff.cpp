/*
 * Splits two texts into lines and finds their longest common subsequence of lines with a table
 * filled from the ends. It then walks that table from the starts and writes out only the lines
 * that are removed or added. Lines keep their newline, so a line that differs only by a trailing
 * CR or a missing final LF still counts as different, and Visible spells those characters out.
 * SameLines builds no diff at all when the texts are equal.
 */
#include "support/LineDiff.h"

#include <algorithm>
#include <vector>

namespace penmoor::test {
namespace {

// Each line keeps its LF, a last line without one is kept as it is, and empty text gives no lines:
// "a\nb" gives "a\n" and "b".
std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    return lines;
}

std::string Visible(std::string_view line)
{
    std::string shown;
    for (const char c : line) {
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else if (c == '\0')
            shown += "\\0";
        else
            shown += c;
    }
    return shown;
}

}  // namespace

std::string LineDiff(std::string_view expected, std::string_view actual)
{
    const std::vector<std::string> a = Lines(expected);
    const std::vector<std::string> b = Lines(actual);
    // Longest common subsequence of lines; the files compared are small.
    std::vector<std::vector<std::size_t>> common(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
    // common[i][j] is the length of the longest common subsequence of a[i..] and b[j..]; the extra
    // row and column stay 0 for the empty suffixes.
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
    std::string diff;
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i;
            ++j;
        } else if (j < b.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j])) {
            diff += "+" + std::to_string(j + 1) + ": " + Visible(b[j]) + "\n";
            ++j;
        } else {
            diff += "-" + std::to_string(i + 1) + ": " + Visible(a[i]) + "\n";
            ++i;
        }
    }
    return diff;
}

::testing::AssertionResult SameLines(std::string_view expected, std::string_view actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the texts differ (-expected +actual):\n" << LineDiff(expected, actual);
}

}  // namespace penmoor::test
