/*
 * Exercises the file helpers in a fresh temporary folder: atomic and scratch writes, the kept
 * reason for a failed write, range reads, case-insensitive lookup and masks, and path splitting.
 * The failure reason outlives a single call, so the test that reads it clears it first.
 */
#include "platform/file_io.h"

#include "fixtures/temp_prog_dir.h"

#include <gtest/gtest.h>

TEST(FileIo, AtomicWriteReplacesOnlyWhenComplete)
{
    TempProgDir dir;
    std::string path = dir.Write("a.txt", "old");
    ASSERT_TRUE(WriteFileAtomic(path, std::string("new content")));
    auto bytes = ReadWholeFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "new content");
    // A folder that does not exist: the write fails and nothing is created.
    EXPECT_FALSE(WriteFileAtomic(dir / "missing/b.txt", std::string("x")));
    // Only a.txt is left: the failed write leaves no temporary file behind.
    EXPECT_EQ(ListFiles(dir.Path(), "*").size(), 1u);
}

TEST(FileIo, ScratchWriteWritesWholeOrReportsFailure)
{
    TempProgDir dir;
    ASSERT_TRUE(WriteScratchFile(dir / "s.tmp", Bytes{1, 2, 3}));
    EXPECT_EQ(ReadWholeFile(dir / "s.tmp"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(WriteScratchFile(dir / "missing/s.tmp", Bytes{1}));
}

TEST(FileIo, AFailedWriteKeepsTheSystemsReasonUntilForgotten)
{
    TempProgDir dir;
    // Clearing first keeps an earlier test's failure from passing for this one.
    ForgetWriteFailure();
    EXPECT_FALSE(WriteFileAtomic(dir / "missing/b.txt", std::string("x")));
    EXPECT_EQ(WriteFailureReason(), "No such file or directory");
    // The device that is always full: the bytes fail when they leave for it.
    if (OutputFile full("/dev/full", OutputFile::Mode::Append); full.IsOpen()) {
        EXPECT_TRUE(full.Write("abc", 3));
        // Write only buffers the three bytes and succeeds; the device's refusal shows when Flush
        // sends them.
        EXPECT_FALSE(full.Flush(false));
        EXPECT_EQ(WriteFailureReason(), "No space left on device");
    }
    ForgetWriteFailure();
    EXPECT_EQ(WriteFailureReason(), "");
    ASSERT_TRUE(WriteScratchFile(dir / "s.tmp", Bytes{1}));
    // A successful write does not set a reason.
    EXPECT_EQ(WriteFailureReason(), "");
}

TEST(FileIo, RangeReadRefusesShortRead)
{
    TempProgDir dir;
    std::string path = dir.Write("r.bin", "0123456789");
    auto part = ReadFileRange(path, 8, 2);
    ASSERT_TRUE(part);
    EXPECT_EQ((*part)[0], '8');
    // Bytes 8 to 10 would run one past the ten-byte file, so the read is refused, not shortened.
    EXPECT_FALSE(ReadFileRange(path, 8, 3));
    EXPECT_FALSE(ReadFileRange(path, 100, 1));
}

TEST(FileIo, NamesMatchCaseInsensitively)
{
    TempProgDir dir;
    dir.Write("DATAINFO._TN", "x");
    dir.Write("Survey.ORV", "x");
    auto found = FindFileNoCase(dir.Path(), "datainfo._tn");
    ASSERT_TRUE(found);
    EXPECT_EQ(ExtractFileName(*found), "DATAINFO._TN");
    EXPECT_EQ(ListFiles(dir.Path(), "*.orv"), std::vector<std::string>{"Survey.ORV"});
    // Each ? stands for exactly one character, so three digits miss four question marks.
    EXPECT_TRUE(MatchesMask("vm_0102._tn", "vm_????._tn"));
    EXPECT_FALSE(MatchesMask("vm_012._tn", "vm_????._tn"));
}

TEST(FileIo, PathParts)
{
    EXPECT_EQ(ExtractFilePath("/a/b/c.orv"), "/a/b/");
    EXPECT_EQ(ExtractFileName("/a/b/c.orv"), "c.orv");
    // The dot in the folder name b.d gives no extension.
    EXPECT_EQ(ExtractFileExt("/a/b.d/c"), "");
    EXPECT_EQ(ChangeFileExt("/a/b/c.orv", ".vme"), "/a/b/c.vme");
    EXPECT_EQ(WithTrailingSlash("/a"), "/a/");
}
