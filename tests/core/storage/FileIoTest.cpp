/*
 * Checks that ReadWholeFile reads only regular files, following symbolic links to their targets,
 * and refuses pipes, devices and folders with an IoError whose reason names the cause. It also
 * checks that the byte limit is inclusive and that a missing file yields no value.
 */
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace penmoor {
namespace {

using test::TempFolder;
using test::WriteFile;

TEST(FileIo, ReadsOnlyRegularFilesWithinTheLimitAndNeverWaitsOnAPipe)
{
    TempFolder folder;
    const auto pipe = folder / "RTF000006.rtf";
    // Opening a named pipe for reading blocks until a writer appears, and none exists here, so the
    // test would hang unless the file's type is checked before it is opened.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero");
    std::filesystem::create_symlink(pipe, folder / "link to the pipe");
    WriteFile(folder / "eleven", "eleven byte");
    std::filesystem::create_symlink(folder / "eleven", folder / "link to eleven");

    struct Case {
        const char* name;
        std::filesystem::path file;
        std::uint64_t limit;
        const char* reason;  // nothing: read whole
    };
    const Case cases[] = {
        {"named pipe", pipe, kDocumentReadLimit, "not a regular file"},
        {"link to a device", folder / "zero", kPictureReadLimit, "not a regular file"},
        {"link to a pipe", folder / "link to the pipe", kDocumentReadLimit, "not a regular file"},
        {"folder", folder.Path(), kDocumentReadLimit, "it is a folder"},
        {"over the limit", folder / "eleven", 10, "larger than"},
        {"at the limit", folder / "eleven", 11, nullptr},
        {"link to a regular file", folder / "link to eleven", 11, nullptr},
    };
    for (const Case& c : cases) {
        // A null reason marks a case that must read all of the file. The file holds exactly eleven
        // bytes, so a limit of 11 passes while the limit of 10 is refused.
        if (!c.reason) {
            EXPECT_EQ(ReadWholeFile(c.file, c.limit), "eleven byte") << c.name;
            continue;
        }
        try {
            ReadWholeFile(c.file, c.limit);
            ADD_FAILURE() << c.name << ": read";
        } catch (const IoError& error) {
            EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << c.name << ": " << error.what();
        }
    }
    EXPECT_EQ(ReadWholeFile(folder / "missing"), std::nullopt);
}

}  // namespace
}  // namespace penmoor
