/*
 * Runs the rtf subcommand on fixture files. tokens prints every token in the order it is
 * dispatched, then the font, colour and style tables with the newest entry first. text, html and
 * words each take one or more files and convert or count them in turn. RunRtf puts "rtf" in front
 * of the given arguments, so the tests list only the subcommand and its files.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using penmoor::test::CliRun;

CliRun RunRtf(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "rtf");
    return penmoor::test::RunCli(std::move(arguments));
}

// This relies on PENMOOR_TEST_DATA being a string literal, which is joined to the path at compile
// time.
const std::string kSample = PENMOOR_TEST_DATA "/rtf/cli/sample.rtf";

TEST(CliRtf, TokensAsDispatchedThenTheTablesNewestFirst)
{
    const CliRun run = RunRtf({"tokens", kSample});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "group begin\ncontrol 0 -1 1\ncontrol 2 0 none\ncontrol 1 -1 0\n"
                       "group begin\ngroup end\ngroup begin\ngroup end\ngroup begin\ngroup end\n"
                       "control 11 0 none\ncontrol 11 5 none\ngroup begin\ncontrol 12 1 none\n"
                       "text 67\ntext 97\ntext 102\ntext 233\ngroup end\ntext 32\ntext 38\ntext 32\ntext 99\n"
                       "text 111\ncontrol 6 13 none\ntext 120\ncontrol 6 11 none\ngroup end\neof\n"
                       "font 1 2 Arial\nfont 0 1 Times\ncolour 1 255 0 0\ncolour 0 -1 -1 -1\n"
                       "style 1 0 1 Head\nstyle 0 222 -1 Normal\n");
}

TEST(CliRtf, TokensReportErrorsWhereTheyOccur)
{
    // The error shows up in the token stream at the point where it happened, and parsing then goes
    // on to the end.
    const CliRun run = RunRtf({"tokens", PENMOOR_TEST_DATA "/rtf/cli/missing-style-number.rtf"});
    EXPECT_EQ(run.out, "group begin\nerror SSErr - missing style number\ngroup end\ntext 120\neof\n"
                       "style -1 222 -1 Body\n");
}

TEST(CliRtf, TextHtmlAndWords)
{
    // Each file's text ends with CR LF, and the tab is kept. In html the same tab becomes five
    // &nbsp; and the ampersand is escaped.
    EXPECT_EQ(RunRtf({"text", kSample, kSample}).out, "Caf\xC3\xA9 & co\tx\r\nCaf\xC3\xA9 & co\tx\r\n");
    EXPECT_EQ(RunRtf({"html", kSample}).out, "<P class=\"Para\" style=\"text-align:center\"><b>Caf\xC3\xA9 &amp; "
                                             "co&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;x</b></P>\n");
    // words prints one "count path" line per file and then their total.
    EXPECT_EQ(RunRtf({"words", kSample, kSample}).out, "4 " + kSample + "\n4 " + kSample + "\ntotal 8\n");
}

TEST(CliRtf, MistakesAreReported)
{
    // A missing or unknown subcommand is a usage error (2); a file that cannot be read is a
    // failure (1).
    EXPECT_EQ(RunRtf({}).exitCode, 2);
    EXPECT_EQ(RunRtf({"bogus", "x"}).exitCode, 2);
    EXPECT_EQ(RunRtf({"words", "/nonexistent/file.rtf"}).exitCode, 1);
}

}  // namespace
