/*
 * Opens two forks in a new temporary folder, writes one byte through each, then closes and reopens
 * one to see which numbers are still accepted and which file each one reaches.
 */
#include <Carbon/Files.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Forks open at once keep their own numbers and files; a closed number is refused and not
// handed out again at once.
TEST(CarbonForkTest, OpenForksKeepTheirNumbersUntilClosed)
{
    // Has to be a writable array, as mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/tlforks-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string paths[] = {std::string(folder) + "/a", std::string(folder) + "/b"};
    FSIORefNum forks[2] = {};
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(FSOpenForkAtPath(paths[i].c_str(), fsRdWrPerm, kFSOpenForkCreate, &forks[i]), noErr);
    EXPECT_NE(forks[0], forks[1]);
    for (int i = 0; i < 2; ++i) {
        const char byte = static_cast<char>('a' + i);
        size_t written = 0;
        EXPECT_EQ(FSWriteFork(forks[i], 1, &byte, &written), noErr);
        EXPECT_EQ(written, 1u);
    }
    EXPECT_EQ(FSCloseFork(forks[0]), noErr);
    char byte = 0;
    size_t read = 0;
    EXPECT_EQ(FSReadFork(forks[0], 1, &byte, &read), rfNumErr);
    EXPECT_EQ(FSCloseFork(forks[0]), rfNumErr);
    EXPECT_EQ(FSCloseFork(0), rfNumErr);
    EXPECT_EQ(FSCloseFork(-3), rfNumErr);

    FSIORefNum again = 0;
    ASSERT_EQ(FSOpenForkAtPath(paths[0].c_str(), fsRdPerm, 0, &again), noErr);
    // If the number were reused at once, a stale copy of it would silently reach the newly opened
    // file.
    EXPECT_NE(again, forks[0]);
    EXPECT_NE(again, forks[1]);
    EXPECT_EQ(FSReadFork(again, 1, &byte, &read), noErr);
    EXPECT_EQ(byte, 'a');
    int64_t size = 0;
    // One byte shows that the write through the other fork did not land here.
    EXPECT_EQ(FSGetForkSize(forks[1], &size), noErr);
    EXPECT_EQ(size, 1);
    EXPECT_EQ(FSCloseFork(again), noErr);
    EXPECT_EQ(FSCloseFork(forks[1]), noErr);
    for (const std::string& path : paths)
        unlink(path.c_str());
    // Only an empty folder can be removed, so the files are unlinked first.
    rmdir(folder);
}

}  // namespace
