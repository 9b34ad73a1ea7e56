/*
 * Checks how a scene's stored document is read. LoadSceneDocument decides between RTF, plain text
 * and damaged RTF from the content alone and parses it. ReadStoredSceneDocument returns the raw
 * bytes. Any read of a damaged document, word counting included, first writes a .damaged copy
 * beside it and reports that path, while the document itself is never changed.
 */
#include "core/editor/SceneDocument.h"
#include "core/editor/WordCount.h"
#include "core/storage/IoError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Neither the bold group nor the document is closed, which makes the RTF damaged.
constexpr std::string_view kDamaged = "{\\rtf1\\ansi First paragraph.\\par Second {\\b bold";

struct FormatCase {
    const char* name;
    const char* fileName;
    std::string_view bytes;
    SceneDocumentFormat format;
    const char* text;
};

class SceneDocumentFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SceneDocumentFormatTest, FormatFollowsTheContent)
{
    TempFolder folder;
    const auto file = folder / GetParam().fileName;
    WriteFile(file, GetParam().bytes);
    const std::optional<SceneDocument> scene = LoadSceneDocument(file);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->format, GetParam().format);
    EXPECT_EQ(scene->document.PlainText(), GetParam().text);
    // A backup path is given only for damaged RTF.
    EXPECT_EQ(scene->backup.empty(), GetParam().format != SceneDocumentFormat::DamagedRtf);
}

// Unlike DocumentConverter, a .txt name still loads as RTF, and a line end and a blank after the
// byte-order mark are allowed before the header.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneDocumentFormatTest,
    ::testing::Values(FormatCase{"Rtf", "RTF000006.rtf", "{\\rtf1 {\\b One} caf\\'e9\\par Two\\par}",
                                 SceneDocumentFormat::Rtf, "One caf\xC3\xA9\r\nTwo"},
                      FormatCase{"RtfWhateverTheName", "scene.txt", "{\\rtf1 One\\par}", SceneDocumentFormat::Rtf,
                                 "One"},
                      FormatCase{"PlainTextWindows1252", "RTF000006.rtf", "caf\xE9\r\nline",
                                 SceneDocumentFormat::PlainText, "caf\xC3\xA9\r\nline"},
                      FormatCase{"LeadingBlankAndByteOrderMark", "RTF000006.rtf", "\xEF\xBB\xBF\n {\\rtf1 x}",
                                 SceneDocumentFormat::Rtf, "x"},
                      FormatCase{"Empty", "RTF000006.rtf", "", SceneDocumentFormat::PlainText, ""},
                      FormatCase{"Damaged", "RTF000006.rtf", kDamaged, SceneDocumentFormat::DamagedRtf,
                                 "First paragraph.\r\nSecond bold"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SceneDocumentTest, DamagedDocumentIsKeptAsItWas)
{
    TempFolder folder;
    const auto file = folder / "RTF000007.rtf";
    WriteFile(file, kDamaged);
    const std::optional<StoredSceneDocument> stored = ReadStoredSceneDocument(file);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->bytes, kDamaged);
    EXPECT_EQ(stored->backup, folder / "RTF000007.rtf.damaged");
    EXPECT_EQ(ReadFile(stored->backup), kDamaged);

    // Every reader keeps it: the counts too, and a copy of older damage is replaced.
    WriteFile(stored->backup, "older damage");
    // The four words are First, paragraph, Second and bold, and the count writes the backup again
    // as well.
    EXPECT_EQ(CountDocumentWords(file), 4u);
    EXPECT_EQ(ReadFile(stored->backup), kDamaged);
    EXPECT_EQ(ReadFile(file), kDamaged) << "reading never changes the document";
}

TEST(SceneDocumentTest, MissingAndUnreadableDocuments)
{
    TempFolder folder;
    // A missing scene gives no document, while counting its words throws.
    EXPECT_FALSE(LoadSceneDocument(folder / "RTF000008.rtf"));
    EXPECT_THROW(CountDocumentWords(folder / "RTF000008.rtf"), IoError);
    std::filesystem::create_directory(folder / "RTF000009.rtf");
    // A folder under the document's name cannot be read, so loading it throws.
    EXPECT_THROW(LoadSceneDocument(folder / "RTF000009.rtf"), IoError);
}

}  // namespace
}  // namespace penmoor
