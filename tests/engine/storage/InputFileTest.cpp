/*
 * Runs InputFile::Read with a limit of 64 bytes against good files, a missing path, a folder, a
 * FIFO, a device and an oversized file. Each case checks the status and the exact error text, and
 * a refused read must leave the caller's buffer alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "TestTemp.h"
#include "engine/storage/InputFile.h"

namespace fs = std::filesystem;
using engine::InputFile;

namespace {

TEST(InputFileTest, RefusesWhatIsNotASmallRegularFileWithoutReadingIt) {
    const fs::path dir = TestTempPath("inputfile");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The explicit length of 12 is 7 bytes of JSON, one NUL and 4 bytes of tail; without it the
    // string would end at the NUL.
    std::ofstream(dir / "small.json", std::ios::binary) << std::string("{\"a\":1}\0tail", 12);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);  // nobody writes it: a read would hang
    {
        std::ofstream(dir / "huge.json");
        fs::resize_file(dir / "huge.json", 3ull << 30);  // sparse: 3 GB on paper, nothing on disk
    }
    // Exactly 64 bytes is still accepted; the 65-byte file further down is the first size refused.
    std::ofstream(dir / "limit.json", std::ios::binary) << std::string(64, 'x');

    struct Case {
        fs::path path;
        InputFile::Status status;
        const char* error;
    };
    const Case cases[] = {
        {dir / "small.json", InputFile::Status::Ok, ""},
        {dir / "limit.json", InputFile::Status::Ok, ""},
        {dir / "absent.json", InputFile::Status::Missing, "does not exist"},
        {dir, InputFile::Status::Directory, "is a directory"},
        {dir / "fifo", InputFile::Status::NotRegular, "is not a regular file"},
        {"/dev/zero", InputFile::Status::NotRegular, "is not a regular file"},
        {dir / "huge.json", InputFile::Status::TooLarge, "is larger than 64 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // The marker text shows whether a failed read wrote to the output.
        std::string text = "untouched", error;
        EXPECT_EQ(InputFile::Read(c.path, 64, text, error), c.status);
        EXPECT_EQ(error, c.error);
        if (c.status != InputFile::Status::Ok) {
            EXPECT_EQ(text, "untouched");
        }
    }
    std::string text, error;
    ASSERT_EQ(InputFile::Read(dir / "small.json", 64, text, error), InputFile::Status::Ok);
    EXPECT_EQ(text, std::string("{\"a\":1}\0tail", 12)) << "every byte, NULs included";
    std::ofstream(dir / "over.json", std::ios::binary) << std::string(65, 'x');
    EXPECT_EQ(InputFile::Read(dir / "over.json", 64, text, error), InputFile::Status::TooLarge);
    fs::remove_all(dir);
}

}  // namespace
