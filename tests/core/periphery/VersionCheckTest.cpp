#include "core/periphery/VersionCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace penmoor {
namespace {

TEST(VersionCheckTest, LocalVersionHasFourNumbers)
{
    // Short versions are padded with zeros to four numbers. Empty, non-numeric or five-part input
    // all fall back to 0.0.0.0.
    EXPECT_EQ(LocalVersionText("1.0.0"), "1.0.0.0");
    EXPECT_EQ(LocalVersionText("2.5"), "2.5.0.0");
    EXPECT_EQ(LocalVersionText("1.0.0.74"), "1.0.0.74");
    EXPECT_EQ(LocalVersionText(""), "0.0.0.0");
    EXPECT_EQ(LocalVersionText("1.x"), "0.0.0.0");
    EXPECT_EQ(LocalVersionText("1.2.3.4.5"), "0.0.0.0");
}

struct VerdictCase {
    const char* name;
    std::string body;
    VersionVerdict verdict;
    std::string siteVersion;
};

class VersionFileTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(VersionFileTest, JudgesTheFirstLine)
{
    const VersionFileVerdict result = JudgeVersionFile(GetParam().body, "1.0.0.74");
    EXPECT_EQ(result.verdict, GetParam().verdict);
    EXPECT_EQ(result.siteVersion, GetParam().siteVersion);
}

// An empty body counts as the local version. A first line that is not a version, even an empty
// one, gives NotAVersionFile and reports that line. Any difference, an older version included,
// counts as an update. Each row's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Answers, VersionFileTest,
    ::testing::Values(VerdictCase{"Same", "1.0.0.74\r\n", VersionVerdict::UpToDate, "1.0.0.74"},
                      VerdictCase{"Newer", "1.0.0.75\r\nwhat is new\r\n", VersionVerdict::UpdateAvailable, "1.0.0.75"},
                      VerdictCase{"OlderCountsToo", "1.0.0.73", VersionVerdict::UpdateAvailable, "1.0.0.73"},
                      VerdictCase{"LineFeedOnly", "1.0.0.74\nrest", VersionVerdict::UpToDate, "1.0.0.74"},
                      VerdictCase{"EmptyIsTheLocalVersion", "", VersionVerdict::UpToDate, "1.0.0.74"},
                      VerdictCase{"ErrorPage", "<html>Not Found</html>", VersionVerdict::NotAVersionFile,
                                  "<html>Not Found</html>"},
                      VerdictCase{"EmptyFirstLine", "\r\n1.0.0.75", VersionVerdict::NotAVersionFile, ""},
                      VerdictCase{"Binary", std::string("\x89PNG\0\x01", 6), VersionVerdict::NotAVersionFile,
                                  std::string("\x89PNG\0\x01", 6)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(VersionCheckTest, AHugeAnswerIsShownOnlyInPart)
{
    const std::string body = "1.0.0.75\r\n" + std::string(50'000'000, 'x');
    const VersionFileVerdict result = JudgeVersionFile(body, "1.0.0.74");
    EXPECT_EQ(result.verdict, VersionVerdict::UpdateAvailable);
    // The text kept for display is cut to kShownBytes, while the verdict still comes from the
    // first line.
    EXPECT_EQ(result.receivedText.size(), kShownBytes);

    const VersionFileVerdict oneLine = JudgeVersionFile(std::string(1'000'000, '1'), "1.0.0.74");
    // A single line of a million digits is not accepted as a version, and the site version
    // reported stays at most 65 bytes long.
    EXPECT_EQ(oneLine.verdict, VersionVerdict::NotAVersionFile);
    EXPECT_LE(oneLine.siteVersion.size(), 65u);
}

}  // namespace
}  // namespace penmoor
