/*
 * Checks saving through a temporary file that lies beside its target and takes its place on
 * Commit, using real files in a fresh folder for each test. Save runs the whole sequence of open,
 * write, fsync and commit, while Plant and Age lay out leftovers of earlier saves with chosen
 * times. Names then lists the folder, so a test compares everything left there and not just the
 * target. The tests cover which leftovers a save clears away, a save killed midway, very long
 * names, and the permission bits of the written file.
 */
#include "TlSafeSave.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

class TlSafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char folder[] = "/tmp/tlsafesave-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        m_target = m_folder + "/map.tlmap";
    }
    void TearDown() override { std::system(("rm -rf '" + m_folder + "'").c_str()); }

    // Lists hidden entries as well, since the temporaries begin with a dot; only the folder's own
    // "." and ".." are left out. A folder that can't be opened gives an empty set.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        if (DIR* dir = opendir(m_folder.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    names.insert(entry->d_name);
            }
            closedir(dir);
        }
        return names;
    }

    // A file of the folder, its time set seconds from now (negative: earlier).
    void Plant(const std::string& name, int seconds)
    {
        const std::string path = m_folder + "/" + name;
        // O_EXCL makes a name planted twice fail here instead of quietly reusing the first file.
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(file, 0) << name;
        ASSERT_EQ(write(file, "half", 4), 4);
        close(file);
        Age(name, seconds);
    }

    void Age(const std::string& name, int seconds)
    {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        now.tv_sec += seconds;
        // utimensat takes the access time first and the modification time second; both get the
        // same value.
        const struct timespec times[2] = {now, now};
        // Without AT_SYMLINK_NOFOLLOW, ageing a symbolic link would change the time of the file it
        // points to and leave the link itself looking new.
        ASSERT_EQ(utimensat(AT_FDCWD, (m_folder + "/" + name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
    }

    // The steps run left to right and stop at the first failure, so Commit is reached only after
    // the text is written and flushed. An empty text counts as a failed save, because write must
    // return more than 0.
    bool Save(const char* text)
    {
        TlSafeSaveTemporary temporary(m_target);
        return temporary.IsOpen() && write(temporary.GetDescriptor(), text, std::strlen(text)) > 0 &&
               fsync(temporary.GetDescriptor()) == 0 && temporary.Commit();
    }

    std::string m_folder;
    std::string m_target;
};

TEST_F(TlSafeSaveTest, ASaveRemovesOnlyTheIdleEarlierTemporariesOfItsTarget)
{
    Plant(".map.tlmap.tmp-Ab3dE9", -60);     // a killed save: removed
    Plant(".map.tlmap.tmp-zzzzzz", -1);      // removed
    Plant(".map.tlmap.tmp-busy01", -60);     // a save that still runs: locked
    Plant(".map.tlmap.tmp-later1", 60);      // begun after this save
    Plant(".other.tlmap.tmp-Ab3dE9", -60);   // another target
    Plant(".map.tlmap.tmp-Ab3dE", -60);      // not a temporary's name
    Plant(".map.tlmap.tmp-Ab3dE90", -60);
    Plant(".map.tlmap.tmp-Ab3-E9", -60);
    Plant("elsewhere", -60);
    // The link and the folder below have names of the right form and are old enough to be removed,
    // so only their not being regular files can keep them.
    ASSERT_EQ(symlink((m_folder + "/elsewhere").c_str(), (m_folder + "/.map.tlmap.tmp-link01").c_str()), 0);
    Age(".map.tlmap.tmp-link01", -60);
    ASSERT_EQ(mkdir((m_folder + "/.map.tlmap.tmp-fold01").c_str(), 0700), 0);
    Age(".map.tlmap.tmp-fold01", -60);
    const int busy = open((m_folder + "/.map.tlmap.tmp-busy01").c_str(), O_RDWR);
    ASSERT_GE(busy, 0);
    struct flock lock;
    // Zeroing sets l_start and l_len to 0, which locks from the start to the end of the file
    // however long it grows, and l_pid to 0, which the F_OFD commands require.
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // An open file description lock belongs to this descriptor's open file, not to the process, so
    // it conflicts with a second open even in the same process. An ordinary F_SETLK lock would not
    // hold off the Save called below.
    ASSERT_EQ(fcntl(busy, F_OFD_SETLK, &lock), 0);

    ASSERT_TRUE(Save("whole"));
    EXPECT_EQ(Names(), (std::set<std::string>{"map.tlmap", ".map.tlmap.tmp-busy01", ".map.tlmap.tmp-later1",
                                              ".other.tlmap.tmp-Ab3dE9", ".map.tlmap.tmp-Ab3dE",
                                              ".map.tlmap.tmp-Ab3dE90", ".map.tlmap.tmp-Ab3-E9", "elsewhere",
                                              ".map.tlmap.tmp-link01", ".map.tlmap.tmp-fold01"}));
    // Closing the descriptor drops the lock, so it stays open until the folder has been compared.
    close(busy);
}

TEST_F(TlSafeSaveTest, AKilledSaveLeavesItsTemporaryUntilTheNextSave)
{
    ASSERT_TRUE(Save("first"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TlSafeSaveTemporary temporary(m_target);
        // SIGKILL can't be caught, so the child ends with no destructor run and its temporary
        // stays on disk.
        if (temporary.IsOpen() && write(temporary.GetDescriptor(), "half a document", 15) == 15)
            kill(getpid(), SIGKILL);
        // Reached only if the temporary could not be opened or written. _exit keeps the child from
        // running the test program's exit handlers, and the parent sees a normal exit, which fails
        // WIFSIGNALED.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::set<std::string> names = Names();
    // The target from the first save and the one leftover; with the target erased, the first name
    // is the leftover.
    ASSERT_EQ(names.size(), 2u);
    names.erase("map.tlmap");
    const std::string leftover = *names.begin();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(leftover.rfind(".map.tlmap.tmp-", 0), 0u) << leftover;
    // The killed save ran before the next one (file times can be coarser than the gap here).
    Age(leftover, -2);

    // A save that fails leaves it; the next successful one removes it.
    { TlSafeSaveTemporary abandoned(m_target); }
    // The abandoned temporary removed itself when its scope ended, so the count is still the
    // target and the killed save's leftover.
    EXPECT_EQ(Names().size(), 2u);
    ASSERT_TRUE(Save("second"));
    EXPECT_EQ(Names(), std::set<std::string>{"map.tlmap"});
}

TEST_F(TlSafeSaveTest, TemporariesOfLongNamesStillFitAFolderEntry)
{
    // With the usual form, a dot, the name, ".tmp-" and six characters, this would take 1 + 250 +
    // 5 + 6 = 262 bytes, over the 255 a folder entry may have; the prefix must therefore be
    // shortened.
    const std::string name(250, 'n');
    m_target = m_folder + "/" + name;
    TlSafeSaveTemporary temporary(m_target);
    ASSERT_TRUE(temporary.IsOpen());
    const std::string made = temporary.GetPath().substr(m_folder.size() + 1);
    EXPECT_LE(made.size(), 255u);
    EXPECT_EQ(made.rfind(TlSafeSaveTemporary::TemporaryPrefix(name), 0), 0u);
    EXPECT_TRUE(temporary.Commit());
    EXPECT_EQ(Names(), std::set<std::string>{name});
    // A path ending in a slash names no file, so no temporary is opened.
    EXPECT_FALSE(TlSafeSaveTemporary(m_folder + "/").IsOpen());
}

// Files written to be shared take the replaced file's mode, or the umask's for a new one; other
// safe saves stay readable by their owner only.
TEST_F(TlSafeSaveTest, ASharedWriteTakesTheModeOfWhatItReplaces)
{
    struct Case {
        TlSafeSaveMode mode;
        mode_t umaskBits;
        int existing;  // mode of a file already at the target, or -1 for none
        mode_t expected;
    };
    // A new file gets 0666 without the umask bits: 022 gives 0644, 077 gives 0600 and 002 gives
    // 0664. An existing mode is kept whatever the umask, as 0644 under 077 shows, and kOwnerOnly
    // gives 0600 in either case.
    const Case cases[] = {
        {TlSafeSaveMode::kLikeTarget, 022, -1, 0644},   {TlSafeSaveMode::kLikeTarget, 077, -1, 0600},
        {TlSafeSaveMode::kLikeTarget, 002, -1, 0664},   {TlSafeSaveMode::kLikeTarget, 022, 0640, 0640},
        {TlSafeSaveMode::kLikeTarget, 077, 0644, 0644}, {TlSafeSaveMode::kOwnerOnly, 022, -1, 0600},
        {TlSafeSaveMode::kOwnerOnly, 022, 0644, 0600},
    };
    const mode_t saved = umask(022);
    for (const Case& c : cases) {
        // Each case leaves a file at the target, which would otherwise count as the existing one
        // of the next.
        unlink(m_target.c_str());
        if (c.existing >= 0) {
            const int file = open(m_target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            ASSERT_GE(file, 0);
            // The umask cuts down the mode given to open but not the one given to fchmod, so the
            // planted mode is exact.
            ASSERT_EQ(fchmod(file, static_cast<mode_t>(c.existing)), 0);
            close(file);
        }
        umask(c.umaskBits);
        int error = 0;
        EXPECT_TRUE(TlSafeSaveWrite(m_target, "pdf", 3, error, c.mode));
        // The umask belongs to the whole process, so the case's value is in force only around the
        // write under test.
        umask(022);
        struct stat written;
        ASSERT_EQ(stat(m_target.c_str(), &written), 0);
        // The mask drops the file type bits from st_mode and keeps the permission, set-id and
        // sticky bits.
        EXPECT_EQ(written.st_mode & 07777, c.expected) << "umask " << std::oct << c.umaskBits << ", existing " << c.existing;
        EXPECT_EQ(written.st_size, 3);
    }
    umask(saved);
}

}  // namespace
