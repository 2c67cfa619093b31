/*
 * Runs CFile against real files in a temporary folder: opening and its error reports, reading,
 * writing and seeking, who owns the fork, status and attributes, renaming and removing. Tests
 * usually prepare a file with plain system calls, act on it through CFile and then look at the
 * disk with system calls again, so CFile does not vouch for itself. A CFile must be closed or
 * destroyed before its descriptor is counted as released. The last test stands apart and checks
 * how errno values become Carbon result codes.
 */
#include "CFile.h"
#include "CFileException.h"
#include "CFileStatus.h"
#include "CString.h"
#include "CktObjectiveCUtilities.h"

#include <Carbon/Files.h>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

// Every test works in a fresh temporary folder.
class CFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "CFileTest-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // CFile reports canonical paths, so the folder is resolved too; with a link somewhere in
        // the temporary path the comparisons would otherwise fail. realpath allocates the result,
        // which is why it is freed below.
        char* real = realpath(pattern.c_str(), nullptr);
        ASSERT_NE(real, nullptr);
        m_folder = real;
        std::free(real);
    }

    void TearDown() override
    {
        // Give write permission back everywhere so that the folder can go.
        std::error_code ignored;
        for (auto& entry : std::filesystem::recursive_directory_iterator(m_folder, ignored))
            chmod(entry.path().c_str(), 0700);
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }
    CString StringOf(const std::string& name) const { return CString(PathOf(name).c_str()); }
    // Open takes a pointer to UTF-16 units. Calling c_str() on the returned temporary is fine
    // within one call, as the temporary lives until the end of the full expression; the pointer
    // must not be stored.
    std::u16string UnitsOf(const std::string& name) const
    {
        const CString path = StringOf(name);
        return std::u16string(path.GetUTF16Ptr(), static_cast<size_t>(path.GetLength()));
    }

    void MakeFile(const std::string& name, size_t size, char fill = 'a') const
    {
        std::string bytes(size, fill);
        int fd = open(PathOf(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
    }

    // Reads with system calls rather than CFile. A file that cannot be opened gives "<missing>",
    // which keeps it apart from an empty file.
    std::string Content(const std::string& name) const
    {
        std::string bytes;
        int fd = open(PathOf(name).c_str(), O_RDONLY);
        if (fd < 0)
            return "<missing>";
        char chunk[4096];
        ssize_t got;
        while ((got = read(fd, chunk, sizeof chunk)) > 0)
            bytes.append(chunk, static_cast<size_t>(got));
        close(fd);
        return bytes;
    }

    bool Exists(const std::string& name) const
    {
        struct stat info;
        // lstat looks at the name itself, so a link whose target is gone still counts as existing.
        return lstat(PathOf(name).c_str(), &info) == 0;
    }

    // The count includes the "." and ".." entries and the descriptor opendir uses, so only the
    // difference between two calls means anything.
    static int OpenDescriptors()
    {
        int count = 0;
        DIR* dir = opendir("/proc/self/fd");
        while (dir && readdir(dir))
            ++count;
        if (dir)
            closedir(dir);
        return count;
    }

    // Tries to set an attribute, since some file systems refuse user attributes. The probe is
    // removed again and leaves the file as it was.
    static bool XattrsWork(const std::string& path)
    {
        if (setxattr(path.c_str(), "user.thoughtloom.probe", "1", 1, 0) != 0)
            return false;
        removexattr(path.c_str(), "user.thoughtloom.probe");
        return true;
    }

    std::string m_folder;
};

// Returns the exception body throws, or null if it throws none. The caller takes over the object
// and must call Delete on it.
template <typename Body>
CFileException* CatchFileError(Body body)
{
    try {
        body();
    } catch (CFileException* e) {
        return e;
    }
    return nullptr;
}

TEST_F(CFileTest, MissingFileFailsWithoutCreateAndIsMadeEmptyWithIt)
{
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(UnitsOf("missing.txt").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, 2);
    EXPECT_EQ(error.m_osError, -43);
    // The error carries only the last part of the path, not the folder.
    EXPECT_EQ(error.m_fileName, u"missing.txt");
    EXPECT_EQ(file.m_forkRefNum, 0);
    EXPECT_FALSE(Exists("missing.txt"));

    ASSERT_TRUE(file.Open(UnitsOf("missing.txt").c_str(), CFile::modeCreate, nullptr));
    EXPECT_NE(file.m_forkRefNum, 0);
    // modeCreate by itself asks for no writing, so the new file is opened with read permission.
    EXPECT_EQ(file.m_permission, 1);
    EXPECT_TRUE(file.m_closeOnDelete);
    EXPECT_TRUE(file.m_ownsFork);
    EXPECT_TRUE(file.m_filePath.IsEmpty());
    // Opening records the place in m_fsRef and leaves m_filePath empty; GetStatus on an open file
    // relies on that reference.
    EXPECT_EQ(file.m_fsRef.path, PathOf("missing.txt"));
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_TRUE(Exists("missing.txt"));
}

TEST_F(CFileTest, CreateWithWriteEmptiesAndWithReadWriteKeeps)
{
    const struct {
        unsigned flags;
        std::string expected;
    } cases[] = {
        {CFile::modeCreate | CFile::modeWrite, std::string(10, 'z')},
        {CFile::modeCreate | CFile::modeReadWrite, std::string(10, 'z') + std::string(90, 'a')},
        {CFile::modeWrite, std::string(10, 'z') + std::string(90, 'a')},
        {CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeBinary, std::string(10, 'z')},
    };
    // Each round starts with 100 'a' and writes ten 'z'. If opening emptied the file only the ten
    // remain; otherwise they replace the first ten and 90 'a' follow. Only modeCreate with plain
    // modeWrite empties it.
    for (const auto& c : cases) {
        MakeFile("data.bin", 100);
        {
            CFile file;
            ASSERT_TRUE(file.Open(UnitsOf("data.bin").c_str(), c.flags, nullptr)) << c.flags;
            const std::string bytes(10, 'z');
            file.Write(bytes.data(), 10);
        }
        // The file has to be closed before its content is compared, hence the inner block above.
        EXPECT_EQ(Content("data.bin"), c.expected) << std::hex << c.flags;
    }
}

TEST_F(CFileTest, FlagsOutsideTheAcceptedSetFailWithoutAnError)
{
    MakeFile("data.bin", 4);
    // One bit outside the accepted set is enough to fail: 0x1000 is part of 0x9073, which opens
    // below, but joined with 0x4000 it is refused.
    for (unsigned flags : {0x2000u, 0x4u, 0x80u, 0x100u, 0x1000u | 0x4000u}) {
        CFile file;
        // The odd starting values make it visible that Open left the error object alone.
        CFileException error(77, 88, u"untouched");
        EXPECT_FALSE(file.Open(UnitsOf("data.bin").c_str(), flags, &error)) << flags;
        EXPECT_EQ(error.m_cause, 77);
        EXPECT_EQ(error.m_osError, 88);
        EXPECT_EQ(error.m_fileName, u"untouched");
    }
    CFile all;
    EXPECT_TRUE(all.Open(UnitsOf("data.bin").c_str(), 0x9073, nullptr));
}

TEST_F(CFileTest, UnresolvableFolderFailsWithoutAnError)
{
    CFile file;
    CFileException error(77, 88, nullptr);
    // modeCreate makes the file but not the folders leading to it, so a missing parent makes the
    // call fail and nothing appears on disk.
    EXPECT_FALSE(file.Open(UnitsOf("no/such/file.txt").c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, 77);
    EXPECT_EQ(error.m_osError, 88);
    EXPECT_FALSE(Exists("no"));
}

TEST_F(CFileTest, OpeningConstructorThrowsWhatOpenReported)
{
    CFileException* e = CatchFileError([&] { CFile file(UnitsOf("absent.txt").c_str(), CFile::modeRead); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_cause, 2);
    EXPECT_EQ(e->m_osError, -43);
    EXPECT_EQ(e->m_fileName, u"absent.txt");
    e->Delete();

    // Refused flags make Open fail without filling in an error, so the constructor throws one that
    // still has cause 0, result 0 and no name.
    e = CatchFileError([&] { CFile file(UnitsOf("absent.txt").c_str(), 0x2000); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_cause, 0);
    EXPECT_EQ(e->m_osError, 0);
    EXPECT_TRUE(e->m_fileName.IsEmpty());
    e->Delete();

    MakeFile("present.txt", 3);
    CFile opened(UnitsOf("present.txt").c_str(), CFile::modeRead);
    EXPECT_EQ(opened.GetLength(), 3u);
}

TEST_F(CFileTest, BadNamesAndNonFilesAreRefused)
{
    ASSERT_EQ(mkdir(PathOf("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0644), 0);
    FSRef folder;
    ASSERT_TRUE(CFile::PathToFSRef(CString(m_folder.c_str()), &folder));

    const std::u16string tooLong(256, u'x');  // a string over these units does not copy them
    // A high surrogate must be followed by a low one in well-formed UTF-16. This one is followed
    // by 'b', so the name is refused like the other bad ones.
    static const char16_t loneSurrogate[] = {u'a', char16_t(0xD800), u'b', 0};
    const struct {
        CString name;
        int cause;
        long osError;
    } cases[] = {
        {CString(u"a/b"), 3, -37},
        {CString(u".."), 3, -37},
        {CString(u""), 3, -37},
        {CString(tooLong.c_str()), 3, -37},
        {CString(loneSurrogate), 3, -37},
        {CString(u"folder"), 1, -1302},
        {CString(u"pipe"), 1, -1302},
    };
    // Creation is allowed in each case, so a refusal cannot be put down to the file merely being
    // absent. A folder and a pipe do exist but give -1302, as they are not regular files.
    for (const auto& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(folder, c.name, CFile::modeCreate | CFile::modeReadWrite, &error)) << c.name.GetUTF8();
        EXPECT_EQ(error.m_cause, c.cause) << c.name.GetUTF8();
        EXPECT_EQ(error.m_osError, c.osError) << c.name.GetUTF8();
    }
    EXPECT_FALSE(Exists("a"));

    // A name of 255 units is fine.
    CFile longName;
    // 255 units is the longest name accepted, one less than tooLong. The temporary string lives
    // until this whole expression ends, which covers the call.
    EXPECT_TRUE(longName.Open(folder, CString(std::u16string(255, u'y').c_str()), CFile::modeCreate, nullptr));
}

TEST_F(CFileTest, OpenInAFolderByReference)
{
    FSRef folder;
    ASSERT_TRUE(CFile::PathToFSRef(CString(m_folder.c_str()), &folder));
    {
        CFile file;
        ASSERT_TRUE(file.Open(folder, CString(u"r\u00e9sum\u00e9.txt"), CFile::modeCreate | CFile::modeWrite, nullptr));
        file.Write("hello", 5);
    }
    // The name given in UTF-16 appears on disk as UTF-8, where each accented letter takes two
    // bytes.
    EXPECT_EQ(Content("r\xc3\xa9sum\xc3\xa9.txt"), "hello");
}

TEST_F(CFileTest, ReadStopsAtTheEndAndSeekMovesFromEachOrigin)
{
    // Each byte holds its own offset, so the bytes read show where in the file they came from.
    std::string bytes;
    for (int i = 0; i < 100; ++i)
        bytes += static_cast<char>(i);
    MakeFile("data.bin", 0);
    {
        CFile writer(UnitsOf("data.bin").c_str(), CFile::modeWrite);
        writer.Write(bytes.data(), 100);
    }
    CFile file(UnitsOf("data.bin").c_str(), CFile::modeRead);
    char buffer[16] = {};
    // Five back from the end of 100 is 95. Asking for ten there yields the five that are left, the
    // next read yields none, and the position rests at 100.
    EXPECT_EQ(file.Seek(-5, CFile::end), 95u);
    EXPECT_EQ(file.Read(buffer, 10), 5u);
    EXPECT_EQ(std::string(buffer, 5), bytes.substr(95, 5));
    EXPECT_EQ(file.Read(buffer, 10), 0u);
    EXPECT_EQ(file.GetPosition(), 100u);

    EXPECT_EQ(file.Seek(10, CFile::begin), 10u);
    // From 10, four back is 6, so the next three bytes are those at offsets 6 to 8.
    EXPECT_EQ(file.Seek(-4, CFile::current), 6u);
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), bytes.substr(6, 3));
    EXPECT_EQ(file.Seek(20, 7), 20u);  // an unknown origin counts as the start
    file.SeekToBegin();
    EXPECT_EQ(file.GetPosition(), 0u);

    // A null buffer or a zero count reads nothing and must not move the position.
    EXPECT_EQ(file.Read(nullptr, 10), 0u);
    EXPECT_EQ(file.Read(buffer, 0), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);

    CFileException* e = CatchFileError([&] { file.Seek(-1, CFile::begin); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_cause, 9);
    EXPECT_EQ(e->m_osError, -40);
    EXPECT_TRUE(e->m_fileName.IsEmpty());
    e->Delete();
    // A seek that fails leaves the position where it was.
    EXPECT_EQ(file.GetPosition(), 0u);
}

TEST_F(CFileTest, WritingAReadOnlyForkThrows)
{
    MakeFile("data.bin", 10);
    CFile file(UnitsOf("data.bin").c_str(), CFile::modeRead);
    CFileException* e = CatchFileError([&] { file.Write("x", 1); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_osError, -61);
    // -61 has no specific cause, so it ends as the general cause 1, while m_osError still tells
    // what happened.
    EXPECT_EQ(e->m_cause, 1);
    e->Delete();
    EXPECT_EQ(Content("data.bin"), std::string(10, 'a'));
}

TEST_F(CFileTest, ClosedFileDoesNothing)
{
    CFile file;
    char buffer[4];
    // A file that was never opened answers with zeros and ignores writes instead of throwing.
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(file.Seek(10, CFile::begin), 0u);
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    EXPECT_NO_THROW(file.Write("abcd", 4));
    EXPECT_NO_THROW(file.Flush());
    file.Close();
    CFileStatus status;
    status.m_size = 5;
    // With no open fork GetStatus has only this member to take a path from. It still succeeds, and
    // the old size of 5 is cleared to 0.
    file.m_filePath = CString(u"/kept/path");
    EXPECT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.m_size, 0);
    EXPECT_EQ(status.m_fullPath, u"/kept/path");
}

TEST_F(CFileTest, DestructorAndCloseReleaseTheFork)
{
    MakeFile("data.bin", 10);
    const int before = OpenDescriptors();
    {
        CFile file(UnitsOf("data.bin").c_str(), CFile::modeReadWrite);
        EXPECT_EQ(OpenDescriptors(), before + 1);
        file.Flush();
    }
    EXPECT_EQ(OpenDescriptors(), before);

    CFile file(UnitsOf("data.bin").c_str(), CFile::modeRead);
    // The number must be saved first because Close sets the member to 0. Asking for the size
    // through the saved number then gives rfNumErr, which proves that the fork itself was closed
    // and not just forgotten.
    const FSIORefNum refNum = file.m_forkRefNum;
    file.Close();
    EXPECT_EQ(file.m_forkRefNum, 0);
    EXPECT_FALSE(file.m_ownsFork);
    EXPECT_FALSE(file.m_closeOnDelete);
    int64_t size = 0;
    EXPECT_EQ(FSGetForkSize(refNum, &size), rfNumErr);
    // Closing again must do nothing.
    file.Close();
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(CFileTest, DuplicateMovesTheForkToTheCopy)
{
    MakeFile("data.bin", 10, 'q');
    const int before = OpenDescriptors();
    auto original = std::make_unique<CFile>(UnitsOf("data.bin").c_str(), CFile::modeRead);
    // Both objects now hold the same fork number but only the copy owns it. Duplicate returns a
    // new object that the caller must delete, which the unique_ptr does here.
    std::unique_ptr<CFile> copy(original->Duplicate());
    const FSIORefNum refNum = copy->m_forkRefNum;
    EXPECT_EQ(refNum, original->m_forkRefNum);
    EXPECT_TRUE(copy->m_ownsFork);
    EXPECT_FALSE(original->m_ownsFork);

    original->Close();  // not the owner: nothing happens
    original.reset();
    char buffer[10];
    // Reading through the copy works only because neither closing nor destroying the original
    // closed the shared fork.
    EXPECT_EQ(copy->Read(buffer, 10), 10u);
    EXPECT_EQ(std::string(buffer, 10), std::string(10, 'q'));
    copy.reset();
    int64_t size = 0;
    EXPECT_EQ(FSGetForkSize(refNum, &size), rfNumErr);
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(CFileTest, LengthsAndPositionsAre64Bit)
{
    // The value is 5368709127, which does not fit in 32 bits, so a narrowed offset anywhere would
    // show up as a wrong position or length.
    const uint64_t far = (5ull << 30) + 7;  // 5 GiB and a little, sparse
    {
        CFile file(UnitsOf("big.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
        EXPECT_EQ(file.Seek(static_cast<long long>(far), CFile::begin), far);
        file.Write("x", 1);
        EXPECT_EQ(file.GetLength(), far + 1);
        EXPECT_EQ(file.GetPosition(), far + 1);
        EXPECT_EQ(file.Seek(-1, CFile::end), far);
        char byte = 0;
        EXPECT_EQ(file.Read(&byte, 1), 1u);
        EXPECT_EQ(byte, 'x');
    }
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(StringOf("big.bin"), status));
    // m_size has only 32 bits, so the length wraps: 5368709128 less 4294967296 is 1073741832.
    EXPECT_EQ(status.m_size, static_cast<int32_t>(static_cast<uint32_t>(far + 1)));
}

TEST_F(CFileTest, StatusOfFilesAndFolders)
{
    MakeFile("data.bin", 1234);
    ASSERT_EQ(mkdir(PathOf("folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink(PathOf("data.bin").c_str(), PathOf("link").c_str()), 0);
    // The first entry is the access time and the second the modification time. The fractions .25
    // and .75 are chosen to show rounding to the nearest second: the first falls to 1000000000 and
    // the second rises to 1200000001.
    struct timespec times[2] = {{1000000000, 250000000}, {1200000000, 750000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, PathOf("data.bin").c_str(), times, 0), 0);

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(StringOf("data.bin"), status));
    EXPECT_EQ(status.m_size, 1234);
    EXPECT_EQ(status.m_attributes, 0);
    EXPECT_EQ(status.m_fullPath, StringOf("data.bin"));
    // File dates come in whole seconds.
    EXPECT_EQ(status.m_accessTime.GetTime(), 1000000000.0);
    EXPECT_EQ(status.m_modificationTime.GetTime(), 1200000001.0);
    EXPECT_GT(status.m_creationTime.GetTime(), 0);

    // Through a link: the status of what it names, under the canonical path.
    ASSERT_TRUE(CFile::GetStatus(StringOf("link"), status));
    EXPECT_EQ(status.m_size, 1234);
    EXPECT_EQ(status.m_fullPath, StringOf("data.bin"));

    ASSERT_TRUE(CFile::GetStatus(StringOf("folder"), status));
    EXPECT_EQ(status.m_attributes, 0x10);
    EXPECT_EQ(status.m_size, 0);

    ASSERT_TRUE(CFile::GetStatus(StringOf("folder/../data.bin"), status));
    EXPECT_EQ(status.m_fullPath, StringOf("data.bin"));

    MakeFile(".dotted", 1);
    ASSERT_TRUE(CFile::GetStatus(StringOf(".dotted"), status));
    EXPECT_EQ(status.m_attributes, 0x02);

    // Leftover values are put in first, to show that a failed GetStatus clears the fields rather
    // than leaving old data behind.
    status.m_size = 99;
    status.m_attributes = 0xff;
    EXPECT_FALSE(CFile::GetStatus(StringOf("missing"), status));
    EXPECT_EQ(status.m_size, 0);
    EXPECT_EQ(status.m_attributes, 0);
    EXPECT_TRUE(status.m_fullPath.IsEmpty());
    EXPECT_EQ(status.m_modificationTime.GetTime(), 0);
    EXPECT_FALSE(CFile::GetStatus(CString(u""), status));
}

TEST_F(CFileTest, StatusOfAnOpenFileComesFromItsReference)
{
    MakeFile("data.bin", 0);
    CFile file(UnitsOf("data.bin").c_str(), CFile::modeWrite);
    file.Write("12345", 5);
    // On an open file this member is not consulted; the path comes from the reference made when
    // opening.
    file.m_filePath = CString(u"ignored");
    CFileStatus status;
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.m_size, 5);
    EXPECT_EQ(status.m_fullPath, StringOf("data.bin"));
}

TEST_F(CFileTest, LockedFileIsReadOnly)
{
    MakeFile("data.bin", 10);
    ASSERT_EQ(chmod(PathOf("data.bin").c_str(), 0444), 0);
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(StringOf("data.bin"), status));
    EXPECT_EQ(status.m_attributes, 0x01);
    EXPECT_TRUE(CktObjectiveCUtilities::IsFileReadOnly(StringOf("data.bin").GetNativeString()));
    // A file that does not exist counts as read-only too, so a true answer does not prove that the
    // file is there.
    EXPECT_TRUE(CktObjectiveCUtilities::IsFileReadOnly(StringOf("missing").GetNativeString()));

    // Not opened for writing, not even by the superuser, and never emptied.
    for (unsigned flags : {unsigned(CFile::modeWrite), CFile::modeReadWrite | 0u, CFile::modeCreate | CFile::modeWrite}) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(UnitsOf("data.bin").c_str(), flags, &error)) << flags;
        EXPECT_EQ(error.m_osError, -45);
        EXPECT_EQ(error.m_cause, 12);
    }
    // One of the attempts had modeCreate with modeWrite, which empties an ordinary file, so the
    // refusal must come before any emptying.
    EXPECT_EQ(Content("data.bin"), std::string(10, 'a'));
    CFile current;
    // This mode takes whatever access the file permits, so a locked file opens and can be read.
    ASSERT_TRUE(current.Open(UnitsOf("data.bin").c_str(), CFile::modeCurrentPermission, nullptr));
    char buffer[10];
    EXPECT_EQ(current.Read(buffer, 10), 10u);

    MakeFile("free.bin", 1);
    EXPECT_FALSE(CktObjectiveCUtilities::IsFileReadOnly(StringOf("free.bin").GetNativeString()));
}

TEST_F(CFileTest, SetStatusLocksAndUnlocks)
{
    MakeFile("data.bin", 10);
    CFileStatus status;
    // Locking takes the write bits away, turning 0644 into 0444. Unlocking below gives write
    // permission back to the owner alone, which makes 0644 again.
    status.m_attributes = CFileStatus::readOnly;
    ASSERT_TRUE(CFile::SetStatus(UnitsOf("data.bin").c_str(), status));
    struct stat info;
    ASSERT_EQ(stat(PathOf("data.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);

    status.m_attributes = 0;
    ASSERT_TRUE(CFile::SetStatus(UnitsOf("data.bin").c_str(), status));
    ASSERT_EQ(stat(PathOf("data.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    EXPECT_FALSE(CFile::SetStatus(UnitsOf("missing").c_str(), status));
    // A null path is reported as a failure and not followed.
    EXPECT_FALSE(CFile::SetStatus(nullptr, status));
}

TEST_F(CFileTest, SetStatusHidesAndTouchesTheFolder)
{
    MakeFile("data.bin", 10);
    // Hiding a file depends on extended attributes, so the test is skipped where the file system
    // refuses them.
    if (!XattrsWork(PathOf("data.bin")))
        GTEST_SKIP() << "no user extended attributes here";
    ASSERT_EQ(mkdir(PathOf("sub").c_str(), 0755), 0);
    MakeFile("sub/inner.txt", 1);
    auto folderTime = [&](const std::string& name) {
        struct stat info;
        stat(PathOf(name).c_str(), &info);
        return info.st_mtim;
    };
    auto setFolderTime = [&](const std::string& name, time_t seconds) {
        // UTIME_OMIT leaves the access time alone and sets only the modification time. A failed
        // ASSERT in here returns from the lambda, not from the test.
        struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, PathOf(name).c_str(), times, 0), 0);
    };
    const time_t now = time(nullptr);

    // Hiding a visible file: it reads back hidden and its folder's date moves to now.
    setFolderTime("sub", 1000000000);
    CFileStatus status;
    status.m_attributes = CFileStatus::hidden;
    ASSERT_TRUE(CFile::SetStatus(UnitsOf("sub/inner.txt").c_str(), status));
    ASSERT_TRUE(CFile::GetStatus(StringOf("sub/inner.txt"), status));
    EXPECT_EQ(status.m_attributes, CFileStatus::hidden);
    // The folder's time may come from a coarser clock than time() and lag a little, so one second
    // of slack is allowed.
    EXPECT_GE(folderTime("sub").tv_sec, now - 1);

    // No change: the folder is left alone.
    setFolderTime("sub", 1000000000);
    // GetStatus and SetStatus share this object, and each GetStatus overwrites it, so the wanted
    // attributes are set again before each change.
    status.m_attributes = CFileStatus::hidden;
    ASSERT_TRUE(CFile::SetStatus(UnitsOf("sub/inner.txt").c_str(), status));
    EXPECT_EQ(folderTime("sub").tv_sec, 1000000000);

    // A folder dated in the future still advances, by a second.
    const time_t future = now + 100000;
    setFolderTime("sub", future);
    status.m_attributes = 0;
    ASSERT_TRUE(CFile::SetStatus(UnitsOf("sub/inner.txt").c_str(), status));
    // Moving the date to now would take it backwards here, so the result is the old date plus one
    // second.
    EXPECT_EQ(folderTime("sub").tv_sec, future + 1);
    ASSERT_TRUE(CFile::GetStatus(StringOf("sub/inner.txt"), status));
    EXPECT_EQ(status.m_attributes, 0);

    // Hidden and locked together, and back.
    status.m_attributes = CFileStatus::hidden | CFileStatus::readOnly;
    ASSERT_TRUE(CFile::SetStatus(UnitsOf("data.bin").c_str(), status));
    ASSERT_TRUE(CFile::GetStatus(StringOf("data.bin"), status));
    EXPECT_EQ(status.m_attributes, CFileStatus::hidden | CFileStatus::readOnly);
    status.m_attributes = CFileStatus::readOnly;
    ASSERT_TRUE(CFile::SetStatus(UnitsOf("data.bin").c_str(), status));
    ASSERT_TRUE(CFile::GetStatus(StringOf("data.bin"), status));
    EXPECT_EQ(status.m_attributes, CFileStatus::readOnly);

    // A name starting with '.' stays hidden; nothing changed, so the folder is left alone.
    MakeFile("sub/.dotted", 1);
    setFolderTime("sub", 1000000000);
    status.m_attributes = 0;
    // Success does not mean that the file became visible: the call returns true, yet the leading
    // dot keeps it hidden.
    ASSERT_TRUE(CFile::SetStatus(UnitsOf("sub/.dotted").c_str(), status));
    ASSERT_TRUE(CFile::GetStatus(StringOf("sub/.dotted"), status));
    EXPECT_EQ(status.m_attributes, CFileStatus::hidden);
    EXPECT_EQ(folderTime("sub").tv_sec, 1000000000);
}

TEST_F(CFileTest, RenameRenamesAndMovesButNeverReplaces)
{
    MakeFile("a.txt", 1, 'a');
    ASSERT_EQ(mkdir(PathOf("other").c_str(), 0755), 0);

    CFile::Rename(StringOf("a.txt"), StringOf("b.txt"));
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_EQ(Content("b.txt"), "a");

    CFile::Rename(StringOf("b.txt"), StringOf("other/c.txt"));
    EXPECT_FALSE(Exists("b.txt"));
    EXPECT_EQ(Content("other/c.txt"), "a");

    MakeFile("d.txt", 1, 'd');
    // The target name is taken, so nothing moves and both files keep their content. Nothing is
    // returned or thrown, so a caller has to look at the disk to find out.
    CFile::Rename(StringOf("d.txt"), StringOf("other/c.txt"));
    EXPECT_EQ(Content("d.txt"), "d");
    EXPECT_EQ(Content("other/c.txt"), "a");

    CFile::Rename(StringOf("missing"), StringOf("e.txt"));
    EXPECT_FALSE(Exists("e.txt"));
}

TEST_F(CFileTest, RemoveDeletesAndIgnoresFailures)
{
    MakeFile("a.txt", 1);
    CFile::Remove(StringOf("a.txt"));
    EXPECT_FALSE(Exists("a.txt"));
    // The file is already gone; a failed removal is silent, as it is for an empty path.
    EXPECT_NO_THROW(CFile::Remove(StringOf("a.txt")));
    EXPECT_NO_THROW(CFile::Remove(CString(u"")));
}

TEST_F(CFileTest, PathToReferenceNeedsSomethingThere)
{
    MakeFile("a.txt", 1);
    FSRef ref;
    ASSERT_TRUE(CFile::PathToFSRef(StringOf("a.txt"), &ref));
    EXPECT_EQ(ref.path, PathOf("a.txt"));
    // The "/./" step is dropped, so two spellings of one path give the same reference path.
    ASSERT_TRUE(CFile::PathToFSRef(CString((m_folder + "/./a.txt").c_str()), &ref));
    EXPECT_EQ(ref.path, PathOf("a.txt"));
    EXPECT_FALSE(CFile::PathToFSRef(StringOf("b.txt"), &ref));
    EXPECT_FALSE(CFile::PathToFSRef(CString(u""), &ref));
    // A null target is refused even though the file exists.
    EXPECT_FALSE(CFile::PathToFSRef(StringOf("a.txt"), nullptr));
}

TEST(FilesTest, ErrnoValuesMapToResultCodes)
{
    const struct {
        int errnoValue;
        OSErr result;
    } cases[] = {{0, noErr},         {ENOENT, fnfErr},         {ENOSPC, dskFulErr},       {EDQUOT, dskFulErr},
                 {EMFILE, tmfoErr},  {ENFILE, tmfoErr},        {ENOMEM, memFullErr},      {EROFS, vLckdErr},
                 {EEXIST, dupFNErr}, {EACCES, afpAccessDenied}, {EPERM, permErr},          {EIO, ioErr},
                 {EINVAL, paramErr}, {ENAMETOOLONG, bdNamErr},  {EISDIR, notAFileErr},     {ENOTDIR, dirNFErr},
                 {EBADF, rfNumErr},  {EXDEV, badMovErr},        {EHOSTDOWN, ioErr}};
    // Different errno values may share a result: ENOSPC and EDQUOT both become dskFulErr, EMFILE
    // and ENFILE both become tmfoErr. EHOSTDOWN, which is no file error, becomes ioErr just as EIO
    // does.
    for (const auto& c : cases)
        EXPECT_EQ(FSErrnoToOSErr(c.errnoValue), c.result) << c.errnoValue;
}

}  // namespace
