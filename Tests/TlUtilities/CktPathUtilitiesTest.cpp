/*
 * Checks path handling in two groups. The first works on text alone: joining, slashes, quotes,
 * extensions, illegal characters and relative paths, mostly as tables of input and expected
 * result. The second uses the fixture's own home folder and creates real files, folders and a link
 * there, because those functions ask the file system. Some tests change that tree step by step, so
 * the order of their lines matters.
 */
#include "CFileStatus.h"
#include "CString.h"
#include "CktPathUtilities.h"
#include "ScopedTestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace path_utilities_test {

CString S(const std::string& text)
{
    return CString(text.c_str());
}

// Creates an empty file, or empties an existing one. The folder must already exist: a stream that
// fails to open reports nothing here.
void Touch(const std::string& path)
{
    std::ofstream(path, std::ios::binary) << "";
}

using PU = CktPathUtilities;

TEST(CktPathUtilitiesText, JoiningAndTrailingSlashes)
{
    // A slash is added only where the left part is not empty and does not end in one. An empty
    // right part still gets it: "a" and "" give "a/".
    const char* append[][3] = {{"", "x", "x"}, {"/a/", "x", "/a/x"}, {"/a", "x", "/a/x"}, {"a", "", "a/"}};
    for (const auto& c : append)
        EXPECT_EQ(PU::AppendToPath(S(c[0]), S(c[1])).GetUTF8(), c[2]) << c[0] << " + " << c[1];

    // Text of nothing but white space gives an empty folder, not "/". The target starts as "old"
    // to show that it is replaced even then.
    const char* assign[][2] = {{"   ", ""}, {"", ""}, {"\t\n", ""}, {"/a", "/a/"}, {"/a/", "/a/"}};
    for (const auto& c : assign) {
        CString target(_T("old"));
        PU::AssignDirString(S(c[0]), target);
        EXPECT_EQ(target.GetUTF8(), c[1]) << "[" << c[0] << "]";
    }

    struct Normalized {
        const char* path;
        int treatment;
        const char* expected;
    };
    // Backslashes become slashes under each treatment. Then 0 removes one trailing slash, so
    // "a/b//" keeps the other, 1 adds a missing one except to empty text, and 2 leaves the end as
    // it is. A value outside the enumeration, such as 7, changes the end no more than 2 does.
    const Normalized normalized[] = {
        {"a\\b\\", 0, "a/b"}, {"a\\b\\", 1, "a/b/"}, {"a\\b\\", 2, "a/b/"}, {"a\\b", 1, "a/b/"},
        {"a/b//", 0, "a/b/"}, {"a/b", 0, "a/b"},     {"", 1, ""},           {"x\\y", 7, "x/y"},
    };
    for (const Normalized& c : normalized) {
        EXPECT_EQ(PU::NormalizedPath(S(c.path), static_cast<PU::TrailingCharTreatment>(c.treatment)).GetUTF8(),
                  c.expected)
            << c.path << " " << c.treatment;
    }

    // Empty text gains no slash, since that would turn "no path" into the root. Stripping the root
    // leaves empty text, so a root path does not survive StripTrailingSlash.
    const char* slash[][3] = {{"", "", ""}, {"/a", "/a/", "/a"}, {"/a/", "/a/", "/a"}, {"/", "/", ""}};
    for (const auto& c : slash) {
        CString assured = S(c[0]);
        CString stripped = S(c[0]);
        PU::AssureTrailingSlash(&assured);
        PU::StripTrailingSlash(&stripped);
        EXPECT_EQ(assured.GetUTF8(), c[1]) << c[0];
        EXPECT_EQ(stripped.GetUTF8(), c[2]) << c[0];
    }
    EXPECT_TRUE(PU::IsAbsoluteFilename(CString(_T("/x"))));
    EXPECT_FALSE(PU::IsAbsoluteFilename(CString(_T("x/y"))));
    EXPECT_FALSE(PU::IsAbsoluteFilename(CString()));
}

TEST(CktPathUtilitiesText, QuotesAndSpaces)
{
    CString path(_T("/a b"));
    PU::QuotePath(path);
    EXPECT_EQ(path.GetUTF8(), "\"/a b\"");
    EXPECT_TRUE(PU::UnquotePath(path));
    EXPECT_EQ(path.GetUTF8(), "/a b");
    // Quotes are removed only as a pair: a lone quote character must not count as both the opening
    // and the closing one. The result tells whether anything was removed.
    for (const char* unchanged : {"\"", "\"a", "a\"", "", "abc"}) {
        CString text = S(unchanged);
        EXPECT_FALSE(PU::UnquotePath(text)) << unchanged;
        EXPECT_EQ(text.GetUTF8(), unchanged);
    }
    CString quotes(_T("\"\""));
    EXPECT_TRUE(PU::UnquotePath(quotes));
    EXPECT_TRUE(quotes.IsEmpty());

    // Only spaces are stripped, and a tab stops the stripping: the leading tab stays after the two
    // spaces before it are gone, and so does the trailing one.
    CString spaced(_T("  \ta b \t  "));
    PU::StripLeadingSpace(&spaced);
    EXPECT_EQ(spaced.GetUTF8(), "\ta b \t  ");
    PU::StripTrailingSpace(&spaced);
    EXPECT_EQ(spaced.GetUTF8(), "\ta b \t");
    CString blank(_T("   "));
    PU::StripTrailingSpace(&blank);
    EXPECT_TRUE(blank.IsEmpty());
}

TEST(CktPathUtilitiesText, Extensions)
{
    struct Has {
        const char* path;
        const char* extension;
        bool has;
    };
    // Case is ignored and the dot may be left out of the extension asked for, but the file name
    // must have it: "Maptlm" does not match. A name shorter than the extension gives false, and an
    // empty extension matches.
    const Has has[] = {{"Map.TLM", ".tlm", true}, {"Map.tlm", "tlm", true}, {"Maptlm", ".tlm", false},
                       {"lm", ".tlm", false},     {"x", "", true}};
    for (const Has& c : has)
        EXPECT_EQ(PU::HasExtension(S(c.path), S(c.extension)), c.has) << c.path << " " << c.extension;

    // The text from the last dot of the last component is replaced, so "x.tar.gz" loses only
    // ".gz". A leading dot counts too: ".profile" is all extension and becomes ".x".
    const char* replace[][3] = {
        {"/a/b.txt", ".x", "/a/b.x"},
        {"/a/b", ".x", "/a/b.x"},
        {"/a.b/c", ".x", "/a.b/c.x"},  // the folder's '.' is no extension
        {"x.tar.gz", ".zip", "x.tar.zip"},
        {"/a/.profile", ".x", "/a/.x"},
        {"/a/b.txt", "", "/a/b"},
    };
    for (const auto& c : replace)
        EXPECT_EQ(PU::ReplaceExtension(S(c[0]), S(c[1])).GetUTF8(), c[2]) << c[0];
}

TEST(CktPathUtilitiesText, NamesAndInvalidCharacters)
{
    struct Name {
        const char* name;
        bool validCharacters;
        bool validFolder;
    };
    // The empty name separates the two checks: it holds no invalid character, yet it cannot name a
    // folder.
    const Name names[] = {{"plan", true, true}, {"a/b", false, false}, {"a:b", false, false}, {"", true, false}};
    for (const Name& c : names) {
        EXPECT_EQ(PU::DoesFilenameUseOnlyValidCharacters(S(c.name)), c.validCharacters) << c.name;
        EXPECT_EQ(PU::IsValidFolderName(S(c.name)), c.validFolder) << c.name;
    }
    CString name(_T("a/b:c/d"));
    PU::RemoveInvalidCharsFromFilename(name);
    EXPECT_EQ(name.GetUTF8(), "a.b.c.d");
    CString folder(_T("x:y"));
    PU::RemoveInvalidCharsFromFolderName(folder);
    EXPECT_EQ(folder.GetUTF8(), "x.y");
    CString lines(_T("one\ntwo"));
    PU::RemoveInvalidCharsFromFilename(lines);
    // Only the absence of the line break is fixed here, not what takes its place.
    EXPECT_EQ(lines.Find(CString(_T("\n"))), -1);
    CString chars(_T("a*b?c*"));
    PU::RemoveCharsFromFilename(chars, CString(_T("*?")));
    EXPECT_EQ(chars.GetUTF8(), "a.b.c.");
    EXPECT_EQ(PU::GetLowercaseLongPath(CString(_T("/A/Bc"))).GetUTF8(), "/a/bc");
    // A limit of 3 does not shorten the path; callers get it back whole.
    EXPECT_EQ(PU::ShortenFilename(CString(_T("/long/path")), 3).GetUTF8(), "/long/path");
}

TEST(CktPathUtilitiesText, RelativePaths)
{
    // The base must match whole components, with or without its trailing slash. A path outside the
    // base comes back unchanged and absolute, so callers cannot assume a relative result.
    const char* absoluteToRelative[][3] = {
        {"/a/b/c", "/a/b", "c"},
        {"/a/b/c", "/a/b/", "c"},
        {"/a/b/c", "/x", "/a/b/c"},
        {"/a/bc/d", "/a/b", "/a/bc/d"},  // not inside /a/b
        {"/a/b", "/a/b", ""},
        {"/a/B/c", "/a/b", "/a/B/c"},  // case-sensitive
        {"/a/b/c", "/", "a/b/c"},
    };
    for (const auto& c : absoluteToRelative)
        EXPECT_EQ(PU::AbsoluteToRelativeFilename(S(c[0]), S(c[1])).GetUTF8(), c[2]) << c[0] << " from " << c[1];

    // Both paths are first reduced, so "/u/d/./m/../x" is "/u/d/x" and "/u/d/e/.." is "/u/d". Then
    // the shared leading components drop out and each one left in the base becomes "..": from
    // "/u/d/e" to "/u/x.txt" two are left, giving "../../x.txt". A target below the base starts
    // with "./", and equal paths give ".".
    const char* relative[][3] = {
        {"/u/d/m/x.txt", "/u/d", "./m/x.txt"},
        {"/u/x.txt", "/u/d/e", "../../x.txt"},
        {"/U/D/m/x.txt", "/u/d", "../../U/D/m/x.txt"},  // components compare with case
        {"/u/d", "/u/d", "."},
        {"/u/d/", "/u/d/", "."},
        {"/u", "/u/d/e", "../.."},
        {"/u/d/sub/", "/u", "./d/sub"},
        {"/u/dx/y", "/u/d", "../dx/y"},
        {"/u/d/./m/../x", "/u/d/e/..", "./x"},
        {"/x", "/", "./x"},
    };
    for (const auto& c : relative)
        EXPECT_EQ(PU::CalcRelativePathname(S(c[0]), S(c[1])).GetUTF8(), c[2]) << c[0] << " from " << c[1];
}

class CktPathUtilitiesTest : public ::testing::Test {
protected:
    // Turns a path relative to the test's home into a full one, so that the tests stay inside that
    // tree.
    std::string P(const std::string& relative) const { return m_home.Path(relative); }

    ScopedTestHome m_home;
};

TEST_F(CktPathUtilitiesTest, SubFoldersCompareWholeComponents)
{
    std::filesystem::create_directories(P("a/b/c"));
    std::filesystem::create_directories(P("a/bc"));
    Touch(P("a/b/file"));
    struct Case {
        const char* folder;
        const char* candidate;
        bool sub;
    };
    // A folder counts as its own subfolder. The candidate must be an existing folder: a file
    // inside the parent and a missing name both give false, and "a/bc" shares only letters with
    // "a/b".
    const Case cases[] = {
        {"a/b", "a/b/c", true},  {"a/b", "a/b", true},    {"a/b/", "a/b/c/", true}, {"a/b", "a/bc", false},
        {"a/b/c", "a/b", false}, {"a/b", "a/b/file", false}, {"a/b", "a/b/none", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PU::IsSubFolder(S(P(c.folder)), S(P(c.candidate))), c.sub) << c.folder << " " << c.candidate;
}

TEST_F(CktPathUtilitiesTest, ForwardedFileQueries)
{
    std::filesystem::create_directories(P("real/sub"));
    std::filesystem::create_directory_symlink(P("real"), P("link"));
    Touch(P("real/Doc.tlm"));
    // The link is followed before ".." is applied: "link/sub" is "real/sub", whose parent is
    // "real", so both names reach one file.
    EXPECT_TRUE(PU::AreFilenamesEqual(S(P("link/sub/../Doc.tlm")), S(P("real/Doc.tlm"))));
    // The two spellings have to exist as separate files, which needs a case-sensitive file system.
    Touch(P("real/doc.tlm"));
    EXPECT_FALSE(PU::AreFilenamesEqual(S(P("real/Doc.tlm")), S(P("real/doc.tlm"))));
    EXPECT_FALSE(PU::AreFilenamesEqual(S(P("real/Doc.tlm")), S(P("real/sub/Doc.tlm"))));
    // The relative name is joined to the base folder, and the result has its links resolved:
    // "link" comes back as "real".
    EXPECT_EQ(PU::RelativeToAbsoluteFilename(CString(_T("sub/../Doc.tlm")), S(P("link"))).GetUTF8(), P("real/Doc.tlm"));
    // An absolute name ignores the base folder but still has its link resolved.
    EXPECT_EQ(PU::RelativeToAbsoluteFilename(S(P("link/sub")), CString(_T("/elsewhere"))).GetUTF8(), P("real/sub"));
    // The folder part keeps its trailing slash, so a file name can be appended directly.
    EXPECT_EQ(PU::PathFromFilename(S(P("real/Doc.tlm"))).GetUTF8(), P("real/"));
    EXPECT_EQ(PU::FileWithExtensionFromFilename(CString(_T("/a/Doc.tlm"))).GetUTF8(), "Doc.tlm");
    EXPECT_EQ(PU::FileWithoutExtensionFromFilename(CString(_T("/a/Doc.tlm"))).GetUTF8(), "Doc");

    EXPECT_TRUE(PU::FileNotDirectoryExists(S(P("real/Doc.tlm"))));
    EXPECT_FALSE(PU::FileNotDirectoryExists(S(P("real/sub"))));
    EXPECT_FALSE(PU::FileNotDirectoryExists(S(P("real/none"))));

    EXPECT_FALSE(PU::IsFileReadOnly(S(P("real/Doc.tlm"))));
    // Mode 0444 takes the write permission from the owner as well.
    chmod(P("real/Doc.tlm").c_str(), 0444);
    EXPECT_TRUE(PU::IsFileReadOnly(S(P("real/Doc.tlm"))));
    // The call reports false and the mode stays as it was, so a caller must handle a file that
    // remains read-only.
    EXPECT_FALSE(PU::MakeFileReadWrite(S(P("real/Doc.tlm"))));
    EXPECT_TRUE(PU::IsFileReadOnly(S(P("real/Doc.tlm"))));
    // A missing file is not read-only; false therefore does not mean that the file exists.
    EXPECT_FALSE(PU::IsFileReadOnly(S(P("real/none"))));

    EXPECT_TRUE(PU::AssurePathExists(S(P("real/sub"))));
    // Backslashes separate folders here too, and all missing levels are created in one call. An
    // existing folder, as in the line above, counts as success.
    EXPECT_TRUE(PU::AssurePathExists(S(P("new\\deep\\folder\\"))));
    EXPECT_TRUE(std::filesystem::is_directory(P("new/deep/folder")));
    // A file in the middle of the path cannot hold a folder, so the call fails.
    EXPECT_FALSE(PU::AssurePathExists(S(P("real/Doc.tlm/sub"))));
}

TEST_F(CktPathUtilitiesTest, SpecialFoldersAreTheXdgFolders)
{
    const int docs = 0x646F6373, pictures = 0x70646F63, support = 0x61737570;
    // Not created when missing.
    EXPECT_TRUE(PU::GetSpecialFolderPath(docs).IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(P("home/Documents")));
    std::filesystem::create_directories(P("home/Documents"));
    EXPECT_EQ(PU::GetSpecialFolderPath(docs).GetUTF8(), P("home/Documents"));
    EXPECT_EQ(PU::GetSpecialFolderPath(support).GetUTF8(), P("data"));

    std::filesystem::create_directories(P("home/My Pictures"));
    std::filesystem::create_directories(P("elsewhere/Docs"));
    // The settings file takes precedence over the default folders, with $HOME expanded and
    // absolute paths taken as they are. The documents folder was already looked up above, so its
    // new answer also shows that results are not kept between calls.
    std::ofstream(P("config/user-dirs.dirs")) << "# written by xdg-user-dirs-update\n"
                                                 "XDG_PICTURES_DIR=\"$HOME/My Pictures\"\n"
                                                 "XDG_DOCUMENTS_DIR=\"" << P("elsewhere/Docs") << "\"\n";
    EXPECT_EQ(PU::GetSpecialFolderPath(pictures).GetUTF8(), P("home/My Pictures"));
    EXPECT_EQ(PU::GetSpecialFolderPath(docs).GetUTF8(), P("elsewhere/Docs"));

    // Without the variable, the data folder falls back to .local/share in the home, again only
    // once that folder exists.
    m_home.Set("XDG_DATA_HOME", std::nullopt);
    EXPECT_TRUE(PU::GetSpecialFolderPath(support).IsEmpty());
    std::filesystem::create_directories(P("home/.local/share"));
    EXPECT_EQ(PU::GetSpecialFolderPath(support).GetUTF8(), P("home/.local/share"));
    // An unknown folder code gives an empty path.
    EXPECT_TRUE(PU::GetSpecialFolderPath(0x78787878).IsEmpty());
}

TEST_F(CktPathUtilitiesTest, TemporaryFolderAndFiles)
{
    const char* tmpdir = std::getenv("TMPDIR");
    // The expected folder is worked out independently: TMPDIR counts only when it is an absolute
    // path, otherwise /tmp is used, and links are resolved. It has to be read before the test
    // changes TMPDIR below.
    std::string expected =
        std::filesystem::canonical(tmpdir && tmpdir[0] == '/' ? tmpdir : "/tmp").string();
    CString folder = PU::GetTempFolder();
    EXPECT_EQ(folder.GetUTF8(), expected);
    // Found once per process.
    m_home.Set("TMPDIR", P("other"));
    EXPECT_EQ(PU::GetTempFolder().GetUTF8(), expected);

    // The call creates the file as well as naming it, which reserves the name: the second call
    // with the same prefix has to find another.
    CString first = PU::GetTempFilename(CString(_T("tl-test-")));
    CString second = PU::GetTempFilename(CString(_T("tl-test-")));
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_NE(first, second);
    for (const CString& file : {first, second}) {
        std::string path = file.GetUTF8();
        EXPECT_EQ(path.rfind(expected + "/tl-test-", 0), 0u) << path;
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
        EXPECT_EQ(std::filesystem::file_size(path), 0u);
        // The files are left to the caller, so the test removes them.
        std::filesystem::remove(path);
    }
    // A prefix naming a missing folder cannot make a file.
    EXPECT_TRUE(PU::GetTempFilename(CString(_T("no-such-folder-tl/x"))).IsEmpty());
}

TEST_F(CktPathUtilitiesTest, UniqueNames)
{
    std::filesystem::create_directories(P("maps/Plan (2)"));
    Touch(P("maps/Plan.txt"));
    Touch(P("maps/Plan (2).txt"));
    Touch(P("maps/Notes"));
    CString maps = S(P("maps"));

    // Numbering starts at 2 and goes before the extension. "Plan.txt" and "Plan (2).txt" both
    // exist, so the first free name is "Plan (3).txt".
    EXPECT_EQ(PU::MakeNameUnique(maps, CString(_T("Plan.txt")), CString(_T("txt"))).GetUTF8(), "Plan (3).txt");
    // The extension is added when the name lacks it and not doubled when it is there, so both
    // spellings give the same result.
    EXPECT_EQ(PU::MakeNameUnique(maps, CString(_T("Plan")), CString(_T("txt"))).GetUTF8(), "Plan (3).txt");
    EXPECT_EQ(PU::MakeNameUnique(maps, CString(_T("Free")), CString(_T("txt"))).GetUTF8(), "Free.txt");
    EXPECT_EQ(PU::MakeNameUnique(maps, CString(_T("Plan (2)")), CString()).GetUTF8(), "Plan (2) (2)");  // a folder counts
    EXPECT_EQ(PU::MakeNameUnique(maps, CString(_T("a/b")), CString(_T("txt"))).GetUTF8(), "a.b.txt");
    // Without a folder or without a name there is nothing to make unique, and the result is empty.
    EXPECT_TRUE(PU::MakeNameUnique(CString(), CString(_T("Plan")), CString(_T("txt"))).IsEmpty());
    EXPECT_TRUE(PU::MakeNameUnique(maps, CString(), CString(_T("txt"))).IsEmpty());

    // Only folders count for folder names.
    EXPECT_EQ(PU::MakeFolderNameUnique(maps, CString(_T("Notes"))).GetUTF8(), "Notes");
    EXPECT_EQ(PU::MakeFolderNameUnique(maps, CString(_T("Plan"))).GetUTF8(), "Plan");
    // A number already in the name is not counted up; it belongs to the name, and a new one
    // follows it.
    EXPECT_EQ(PU::MakeFolderNameUnique(maps, CString(_T("Plan (2)"))).GetUTF8(), "Plan (2) (2)");
    EXPECT_EQ(PU::MakeFolderNameUnique(maps, CString(_T("x:y"))).GetUTF8(), "x.y");

    EXPECT_EQ(PU::GetUniqueFilename(S(P("maps/Free.txt"))).GetUTF8(), P("maps/Free.txt"));
    EXPECT_EQ(PU::GetUniqueFilename(S(P("maps/Plan.txt"))).GetUTF8(), P("maps/Plan (3).txt"));
    EXPECT_EQ(PU::GetUniqueFilename(S(P("maps/Notes"))).GetUTF8(), P("maps/Notes (2)"));
    // The trailing slash is dropped before the number is added; otherwise the number would name
    // something inside the folder.
    EXPECT_EQ(PU::GetUniqueFilename(S(P("maps/Plan (2)/"))).GetUTF8(), P("maps/Plan (2) (2)"));
}

}  // namespace path_utilities_test
