/*
 * Runs the file helper on real files in a folder that ScopedTestHome supplies to each test, and
 * checks the outcome with std::filesystem and POSIX calls rather than with the helper itself.
 * Splitting and joining paths works on text alone, while the other path calls depend on what is on
 * disk. Within a test the steps build on files left by earlier steps, so their order matters. The
 * working folder and the permission bits are state outside the objects: tests that change the
 * folder put it back before they end.
 */
#include "CAtlList.h"
#include "CFile.h"
#include "CFileStatus.h"
#include "CString.h"
#include "CTime.h"
#include "SECFileSystem.h"
#include "ScopedTestHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace file_system_test {

CString S(const std::string& text)
{
    return CString(text.c_str());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// line can read the bytes. Existing content is replaced. The parent folder must exist already,
// because a failed open is not reported here.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Takes write permission away from everybody. A folder becomes 0444 | 0111 = 0555, since without
// the execute bits its entries could not be reached. On POSIX, unlinking depends on the folder's
// permissions and not on the file's, so a refusal to delete a locked file has to come from the
// helper.
void Lock(const std::string& path)
{
    chmod(path.c_str(), 0444 | (std::filesystem::is_directory(path) ? 0111 : 0));
}

class SECFileSystemTest : public ::testing::Test {
protected:
    std::string P(const std::string& relative) const { return m_home.Path(relative); }

    ScopedTestHome m_home;
    SECFileSystem m_fs;
};

TEST_F(SECFileSystemTest, PathParts)
{
    struct Case {
        const char* path;
        const char* fileName;
        const char* folder;           // keepVolume true
        const char* folderNoVolume;   // keepVolume false
        const char* extension;
        const char* baseName;
    };
    // Slash, backslash and colon all end the folder part, and the extension starts after the last
    // dot of the file name. So "x.tar.gz" splits into "x.tar" and "gz", "/a.b/c" has no extension
    // because its dot belongs to the folder, and ".profile" is all extension with an empty base
    // name. Dropping the volume removes the text through the colon.
    const Case cases[] = {
        {"/a/b/c.txt", "c.txt", "/a/b/", "/a/b/", "txt", "c"},
        {"/a/b/", "", "/a/b/", "/a/b/", "", ""},
        {"name", "name", "", "", "", "name"},
        {"C:\\dir\\x.txt", "x.txt", "C:\\dir\\", "\\dir\\", "txt", "x"},
        {"Disk:folder/x", "x", "Disk:folder/", "folder/", "", "x"},
        {"/a.b/c", "c", "/a.b/", "/a.b/", "", "c"},
        {"x.tar.gz", "x.tar.gz", "", "", "gz", "x.tar"},
        {"x.", "x.", "", "", "", "x"},
        {"/home/.profile", ".profile", "/home/", "/home/", "profile", ""},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CString path = S(c.path);
        EXPECT_EQ(m_fs.GetFileName(path).GetUTF8(), c.fileName);
        EXPECT_EQ(m_fs.GetPath(path, true).GetUTF8(), c.folder);
        EXPECT_EQ(m_fs.GetPath(path, false).GetUTF8(), c.folderNoVolume);
        EXPECT_EQ(m_fs.GetExtension(path).GetUTF8(), c.extension);
        EXPECT_EQ(m_fs.GetBaseFileName(path).GetUTF8(), c.baseName);
    }
}

TEST_F(SECFileSystemTest, AppendWildcard)
{
    // A separator is added when missing and not doubled when present; a trailing one on the
    // appended part is dropped, so "/a" and "sub/" give "/a/sub".
    const char* cases[][3] = {
        {"/a/b", "*.txt", "/a/b/*.txt"},
        {"/a/b/", "*.txt", "/a/b/*.txt"},
        {"/", "x", "/x"},
        {"/a", "sub/", "/a/sub"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_fs.AppendWildcard(S(c[0]), S(c[1])).GetUTF8(), c[2]) << c[0] << " + " << c[1];
}

TEST_F(SECFileSystemTest, GetFullPathNameResolvesLinksDotsAndMissingParts)
{
    std::filesystem::create_directories(P("real/sub"));
    std::filesystem::create_directory_symlink(P("real"), P("link"));
    struct Case {
        std::string path;
        std::string expected;
    };
    // Links are resolved in the part that exists and the rest is handled as text: in
    // "link/missing/../other/./y" the link becomes "real", ".." cancels "missing" and "."
    // vanishes. Expected values are compared as strings, so the test home's own path must not run
    // through a link.
    const Case cases[] = {
        {P("link/sub"), P("real/sub")},
        {P("real/./sub/../sub/"), P("real/sub")},
        {P("link/missing/x.txt"), P("real/missing/x.txt")},
        {P("link/missing/../other/./y"), P("real/other/y")},
        {P("nothing/../real"), P("real")},
        {"/", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_fs.GetFullPathName(S(c.path)).GetUTF8(), c.expected) << c.path;
    EXPECT_TRUE(m_fs.GetFullPathName(CString()).IsEmpty());

    // Relative paths count from the working folder.
    std::string previous = std::filesystem::current_path().string();
    // Entered through the link, yet the answers below must lie under "real".
    std::filesystem::current_path(P("link"));
    EXPECT_EQ(m_fs.GetFullPathName(CString(_T("sub"))).GetUTF8(), P("real/sub"));
    EXPECT_EQ(m_fs.GetFullPathName(CString(_T("new/../file"))).GetUTF8(), P("real/file"));
    // The working folder belongs to the whole process; left changed, it would carry over into
    // later tests.
    std::filesystem::current_path(previous);
}

TEST_F(SECFileSystemTest, ExistenceAndStatus)
{
    WriteFile(P("file.txt"), "12345");
    std::filesystem::create_directory(P("folder"));
    EXPECT_TRUE(m_fs.FileExists(S(P("file.txt"))));
    // FileExists answers true for folders as well, so DirectoryExists is needed to tell the two
    // apart.
    EXPECT_TRUE(m_fs.FileExists(S(P("folder"))));
    EXPECT_FALSE(m_fs.FileExists(S(P("missing"))));
    EXPECT_FALSE(m_fs.DirectoryExists(S(P("file.txt"))));
    EXPECT_TRUE(m_fs.DirectoryExists(S(P("folder"))));
    EXPECT_FALSE(m_fs.DirectoryExists(S(P("missing"))));

    unsigned long long size = 0;
    EXPECT_TRUE(m_fs.GetFileSize(S(P("file.txt")), size));
    EXPECT_EQ(size, 5u);
    unsigned char attributes = 0;
    EXPECT_TRUE(m_fs.GetFileAttribute(S(P("folder")), attributes));
    EXPECT_TRUE(attributes & CFileStatus::directory);
    Lock(P("file.txt"));
    EXPECT_TRUE(m_fs.GetFileAttribute(S(P("file.txt")), attributes));
    // Masked to two flags, so that other attribute bits may be set without failing the test.
    // Clearing the write bits is what shows up as readOnly.
    EXPECT_EQ(attributes & (CFileStatus::directory | CFileStatus::readOnly), CFileStatus::readOnly);

    CTime modified;
    EXPECT_TRUE(m_fs.GetFileModifyTime(S(P("file.txt")), modified));
    struct stat info;
    ASSERT_EQ(stat(P("file.txt").c_str(), &info), 0);
    EXPECT_NEAR(modified.GetTime(), static_cast<double>(info.st_mtime), 1.0);

    // Outputs stay as they were when the status cannot be read.
    size = 77;
    attributes = 0x5A;
    CTime untouched(1000);
    EXPECT_FALSE(m_fs.GetFileSize(S(P("missing")), size));
    EXPECT_FALSE(m_fs.GetFileAttribute(S(P("missing")), attributes));
    EXPECT_FALSE(m_fs.GetFileCreateTime(S(P("missing")), untouched));
    EXPECT_FALSE(m_fs.GetFileAccessTime(S(P("missing")), untouched));
    EXPECT_EQ(size, 77u);
    EXPECT_EQ(attributes, 0x5A);
    EXPECT_EQ(untouched.GetTime(), 1000);
}

TEST_F(SECFileSystemTest, SizeOfAThreeGigabyteFileIsSignExtended)
{
    int fd = open(P("big").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    const off_t threeGB = 3LL * 1024 * 1024 * 1024;
    // ftruncate sets the length without writing data, so the file takes little space where sparse
    // files are supported. The descriptor is closed before the test may skip.
    bool sized = ftruncate(fd, threeGB) == 0;
    close(fd);
    if (!sized)
        GTEST_SKIP() << "no sparse file of 3 GB here";
    unsigned long long size = 0;
    EXPECT_TRUE(m_fs.GetFileSize(S(P("big")), size));
    // 3 GB is 3221225472, or 0xC0000000, which does not fit a signed 32-bit number. Read as one it
    // is -1073741824, and widening it fills the upper half with ones, so callers see a huge
    // unsigned size for files from 2 GB up to 4 GB.
    EXPECT_EQ(static_cast<long long>(size), static_cast<long long>(static_cast<int32_t>(static_cast<uint32_t>(threeGB))));
    EXPECT_LT(static_cast<long long>(size), 0);
}

TEST_F(SECFileSystemTest, DeleteFileAnswersWhetherTheFileIsGone)
{
    WriteFile(P("file.txt"), "x");
    std::filesystem::create_directory(P("folder"));
    EXPECT_TRUE(m_fs.DeleteFile(S(P("file.txt"))));
    EXPECT_FALSE(std::filesystem::exists(P("file.txt")));
    // A missing file counts as success because the question is whether the path is gone; a folder
    // is refused and kept.
    EXPECT_TRUE(m_fs.DeleteFile(S(P("missing"))));
    EXPECT_FALSE(m_fs.DeleteFile(S(P("folder"))));
    EXPECT_TRUE(std::filesystem::exists(P("folder")));
}

TEST_F(SECFileSystemTest, DeleteDirectoryWithALockedFile)
{
    std::filesystem::create_directories(P("tree/sub"));
    WriteFile(P("tree/locked.txt"), "x");
    WriteFile(P("tree/sub/inner.txt"), "y");
    Lock(P("tree/locked.txt"));
    Lock(P("tree/sub"));

    // With false as the second argument a locked entry stops the deletion, and the files in the
    // tree must still be there afterwards.
    EXPECT_FALSE(m_fs.DeleteDirectory(S(P("tree")), false));
    EXPECT_TRUE(std::filesystem::exists(P("tree/locked.txt")));
    EXPECT_TRUE(std::filesystem::exists(P("tree/sub/inner.txt")));

    // With true the locks are overcome. An ordinary user cannot unlink inner.txt while its folder
    // is 0555, so write permission has to be given back to the folder first. A trailing slash is
    // accepted.
    EXPECT_TRUE(m_fs.DeleteDirectory(S(P("tree/")), true));
    EXPECT_FALSE(std::filesystem::exists(P("tree")));

    std::filesystem::create_directory(P("empty"));
    EXPECT_TRUE(m_fs.DeleteDirectory(S(P("empty")), false));
    EXPECT_FALSE(std::filesystem::exists(P("empty")));
    WriteFile(P("file"), "z");
    // Unlike DeleteFile, a missing path is a failure here, and so is a path that names a file.
    EXPECT_FALSE(m_fs.DeleteDirectory(S(P("file")), true));
    EXPECT_FALSE(m_fs.DeleteDirectory(S(P("missing")), true));
    EXPECT_TRUE(std::filesystem::exists(P("file")));
}

TEST_F(SECFileSystemTest, RecursiveDeletionNeverFollowsALinkOutOfTheTree)
{
    std::filesystem::create_directories(P("outside/deep"));
    WriteFile(P("outside/keep.txt"), "keep");
    WriteFile(P("outside/deep/keep2.txt"), "keep");
    std::filesystem::create_directories(P("tree/sub"));
    // A walk that tests entries with a call that follows links would take this one for a folder
    // and empty "outside". The link itself has to be unlinked instead.
    std::filesystem::create_directory_symlink(P("outside"), P("tree/sub/folderLink"));
    std::filesystem::create_symlink(P("outside/keep.txt"), P("tree/fileLink"));
    std::filesystem::create_directory_symlink(P("outside"), P("treeLink"));

    // A path that is itself a link is not deleted, nor is what it points to.
    EXPECT_FALSE(m_fs.DeleteDirectory(S(P("treeLink")), true));
    // With a trailing slash the system resolves the link to its target, so the slash must be dealt
    // with before testing for a link.
    EXPECT_FALSE(m_fs.DeleteDirectory(S(P("treeLink/")), true));
    EXPECT_TRUE(std::filesystem::is_symlink(P("treeLink")));

    EXPECT_TRUE(m_fs.DeleteDirectory(S(P("tree")), true));
    EXPECT_FALSE(std::filesystem::exists(P("tree")));
    EXPECT_TRUE(std::filesystem::exists(P("outside/keep.txt")));
    EXPECT_TRUE(std::filesystem::exists(P("outside/deep/keep2.txt")));
}

TEST_F(SECFileSystemTest, MakeDirectoryAndMakePath)
{
    EXPECT_TRUE(m_fs.MakePath(S(P("a/b/c"))));
    EXPECT_TRUE(std::filesystem::is_directory(P("a/b/c")));
    // A path that exists in full answers false; one whose parents exist but whose last part is new
    // answers true.
    EXPECT_FALSE(m_fs.MakePath(S(P("a/b/c"))));
    EXPECT_TRUE(m_fs.MakePath(S(P("a/b/d/"))));
    EXPECT_TRUE(std::filesystem::is_directory(P("a/b/d")));

    EXPECT_TRUE(m_fs.MakeDirectory(S(P("one"))));
    EXPECT_FALSE(m_fs.MakeDirectory(S(P("one"))));
    // MakeDirectory creates a single level, so a missing parent is a failure; MakePath fills in
    // the parents.
    EXPECT_FALSE(m_fs.MakeDirectory(S(P("missing/two"))));
    WriteFile(P("file"), "x");
    EXPECT_FALSE(m_fs.MakeDirectory(S(P("file"))));
    EXPECT_FALSE(m_fs.MakePath(S(P("file/sub"))));
    // The limit for one name is 255 characters: 256 fails and 255 passes.
    EXPECT_FALSE(m_fs.MakeDirectory(S(P(std::string(256, 'n')))));
    EXPECT_TRUE(m_fs.MakeDirectory(S(P(std::string(255, 'n')))));
    EXPECT_FALSE(m_fs.MakeDirectory(CString()));

    std::string previous = std::filesystem::current_path().string();
    std::filesystem::current_path(m_home.Root());
    EXPECT_TRUE(m_fs.MakePath(CString(_T("rel/x/y"))));
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_directory(P("rel/x/y")));
}

TEST_F(SECFileSystemTest, CompareFiles)
{
    std::string bytes(10000, 'q');
    WriteFile(P("a"), bytes);
    WriteFile(P("same"), bytes);
    // The difference sits in the last byte, so a comparison that stops early or drops the final
    // partial block would call the files equal.
    bytes.back() = 'r';
    WriteFile(P("lastByte"), bytes);
    WriteFile(P("shorter"), bytes.substr(1));
    WriteFile(P("empty1"), "");
    WriteFile(P("empty2"), "");
    std::filesystem::create_directory(P("folder"));

    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"a", "a", true},         {"a", "same", true},      {"a", "lastByte", false},
        {"a", "shorter", false},  {"empty1", "empty2", true}, {"a", "missing", false},
        {"missing", "a", false},  {"folder", "folder", false},
    };
    // 10000 is no multiple of 7 or 4096: two blocks of 4096 leave 1808 bytes, and the differing
    // byte is among them. A block of 1 << 20 takes the file in one read. Size 0 must give the same
    // answers, although reading 0 bytes at a time would never reach the end.
    for (unsigned long block : {1ul, 7ul, 4096ul, 1ul << 20, 0ul}) {
        for (const Case& c : cases)
            EXPECT_EQ(m_fs.CompareFiles(S(P(c.a)), S(P(c.b)), block), c.equal) << c.a << " " << c.b << " " << block;
    }
}

TEST_F(SECFileSystemTest, SortExchangesStringsInPlace)
{
    CAtlList<CString> list;
    for (const char16_t* text : {u"pear", u"Apple", u"banana", u"apple", u"Cherry"})
        list.AddTail(CString(text));
    // Recorded before sorting and compared at the end, to show that the nodes stay put while their
    // strings move. A POSITION held by a caller stays usable but may refer to another string
    // afterwards.
    std::vector<POSITION> positions;
    for (POSITION p = list.GetHeadPosition(); p; list.GetNext(p))
        positions.push_back(p);

    auto texts = [&list] {
        std::vector<std::string> out;
        for (POSITION p = list.GetHeadPosition(); p;)
            out.push_back(list.GetNext(p).GetUTF8());
        return out;
    };
    ASSERT_TRUE(m_fs.Sort(&list, false));
    std::vector<std::string> sorted = texts();
    EXPECT_EQ(sorted[2], "banana");
    EXPECT_EQ(sorted[3], "Cherry");
    EXPECT_EQ(sorted[4], "pear");
    // "Apple" and "apple" tie when case is ignored, so either may come first.
    EXPECT_EQ(CString(sorted[0].c_str()).CompareNoCase(CString(_T("apple"))), 0);

    ASSERT_TRUE(m_fs.Sort(&list, true));
    sorted = texts();
    // Neighbours are compared with CString's own operator, so the test does not fix where capitals
    // sort.
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_FALSE(CString(sorted[i - 1].c_str()) > CString(sorted[i].c_str())) << i;
    std::vector<POSITION> after;
    for (POSITION p = list.GetHeadPosition(); p; list.GetNext(p))
        after.push_back(p);
    EXPECT_EQ(after, positions);
    EXPECT_FALSE(m_fs.Sort(nullptr, true));
}

TEST_F(SECFileSystemTest, CloseFile)
{
    WriteFile(P("f"), "x");
    CFile file;
    ASSERT_TRUE(file.Open(S(P("f")).GetUTF16Ptr(), CFile::modeRead));
    EXPECT_TRUE(m_fs.CloseFile(&file));
    // The caller's object is the one closed, which shows in its reference number going back to 0.
    EXPECT_EQ(file.m_forkRefNum, 0);
    EXPECT_FALSE(m_fs.CloseFile(nullptr));
}

}  // namespace file_system_test
