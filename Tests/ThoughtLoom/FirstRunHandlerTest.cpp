/*
 * Exercises the unpacking of first-run archives, first as a direct call and then as the whole
 * start-up flow. The direct tests build a zip on disk, hand it to ExpandArchiveInto and compare
 * the returned counts with what is really in the destination folder. The flow tests start
 * background tasks and then run their completions through CktWorker; it is during that run that
 * the task count falls to zero and the stored flag is cleared. The flow tests work on the
 * application's own options and library folder, so the fixture resets both before each test.
 */
#include "ApplicationTestSupport.h"

#include "CFile.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktZipArchive.h"
#include "CktZipFile.h"
#include "FirstRunHandler.h"

#include <Foundation/CktWorker.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ThoughtLoomTest {
namespace FirstRunTest {

// Returns the whole file byte for byte. A file that cannot be opened gives an empty string, so a
// missing file shows up as a failed comparison and not as an exception.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream input(path, std::ios::binary);
    std::stringstream text;
    text << input.rdbuf();
    return text.str();
}

// One archive member to be written. The name goes into the archive exactly as given, which lets a
// test store paths that climb out of the destination; a mode of 0 leaves the external attributes
// at 0.
struct Entry {
    const char* name;
    const char* content;  // null for a folder entry
    uint32_t mode;        // the Unix mode in the high half of the external attributes
};

// Collects the entries in an archive object and saves it to the path at the end. The ASSERT_TRUE
// inside leaves only this helper when the file cannot be opened, so the calling test would go on
// without an archive.
void WriteArchive(const std::string& path, const std::vector<Entry>& entries)
{
    CktZipArchive archive(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
    for (const Entry& entry : entries) {
        if (entry.content == nullptr) {
            archive.AddFolder(CString(entry.name), CString(), 0, entry.mode << 16)->Close();
            continue;
        }
        // The shift puts the mode in the upper 16 bits: 0100644 is 0x81A4, so the attributes
        // become 0x81A40000.
        CktZipFile* file = archive.AddFile(CString(entry.name), CString(), 0, entry.mode << 16, 0, nullptr);
        // The length comes from a std::string, so the terminating null is not stored and content
        // would end at an embedded null.
        file->Write(entry.content, static_cast<unsigned>(std::string(entry.content).size()));
        file->Close();
    }
    CFile file;
    ASSERT_TRUE(file.Open(CString(path.c_str()).GetUTF16Ptr(), CFile::modeCreate | 1));
    archive.Save(&file);
    file.Close();
}

TEST(FirstRunHandlerTest, EntriesAreWrittenOnlyInsideTheDestination)
{
    const std::filesystem::path folder = MakeTestFolder("crafted");
    // The destination sits one level below the test folder, so "../escape.txt" would land in the
    // test folder itself, where the checks below look for it.
    const std::filesystem::path destination = folder / "library";
    const std::filesystem::path outside = folder / "outside";
    std::filesystem::create_directories(destination);
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "victim.txt") << "untouched";
    // Links planted in the destination beforehand: one to a folder, one to a file outside.
    std::filesystem::create_directory_symlink(outside, destination / "planted");
    std::filesystem::create_symlink(outside / "victim.txt", destination / "leaf.txt");

    const std::string archive = (folder / "crafted.zip").string();
    // Four entries are to be written: the Templates folder, the plan, the style and leaf.txt. The
    // other seven climb upwards, are absolute, contain a "./" or a backslash, are a symbolic link
    // themselves (0120777), or pass through the planted folder link.
    WriteArchive(archive, {
                              {"Templates/", nullptr, 040755},
                              {"Templates/Plan.tlat", "plan", 0100644},
                              {"Styles/Deep/Style.tlas", "style", 0},
                              {"../escape.txt", "escaped", 0},
                              {"Templates/../../escape2.txt", "escaped", 0},
                              {"/tmp/absolute.txt", "absolute", 0},
                              {"./dot.txt", "dot", 0},
                              {"back\\slash.txt", "slash", 0},
                              {"link", "../outside/victim.txt", 0120777},
                              {"planted/victim.txt", "through a link", 0},
                              {"leaf.txt", "replaces the link", 0},
                          });
    const FirstRunHandler::ExpandResult result = FirstRunHandler::ExpandArchiveInto(CString(archive.c_str()),
                                                                                    CString(destination.c_str()));
    EXPECT_TRUE(result.readable);
    // The folder entry counts as written too, so 4 and 7 account for all eleven entries.
    EXPECT_EQ(4u, result.written);
    EXPECT_EQ(7u, result.refused);
    EXPECT_EQ("plan", ReadText(destination / "Templates/Plan.tlat"));
    EXPECT_EQ("style", ReadText(destination / "Styles/Deep/Style.tlas"));
    EXPECT_EQ("untouched", ReadText(outside / "victim.txt"));
    // Together with the untouched victim this shows that the link itself was replaced and nothing
    // was written to its target.
    EXPECT_FALSE(std::filesystem::is_symlink(destination / "leaf.txt"));
    EXPECT_EQ("replaces the link", ReadText(destination / "leaf.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(destination / "planted"));
    for (const char* name : {"escape.txt", "escape2.txt", "link", "dot.txt", "back\\slash.txt"}) {
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
        // symlink_status does not follow links, so an unpacked "link" would be found whether or
        // not its target exists.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(destination / name))) << name;
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/absolute.txt"));
    // No temporary file is left behind.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(destination))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".unpacking")) << entry.path();
}

// One archive begins with a zip signature but has no valid content, the other does not exist. Both
// must be reported as unreadable, and the destination folder, checked after both, must not even
// have been created.
TEST(FirstRunHandlerTest, UnreadableArchivesWriteNothing)
{
    const std::filesystem::path folder = MakeTestFolder("damaged");
    std::ofstream(folder / "damaged.zip") << "PK\x03\x04 not really an archive";
    const CString destination((folder / "library").c_str());
    for (const char* name : {"damaged.zip", "missing.zip"}) {
        const auto result = FirstRunHandler::ExpandArchiveInto(CString((folder / name).c_str()), destination);
        EXPECT_FALSE(result.readable) << name;
        EXPECT_EQ(0u, result.written) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "library"));
}

// The application's options: the library of the test home.
class FirstRunFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The options belong to the application and outlive each test, so a flag or folder left by
        // one test would change what the next start does. An empty library and a cleared flag
        // stand for a first start.
        m_pOptions = CktApplication::GetOptions();
        m_templates = Utf8(m_pOptions->GetTemplatesDirectory());
        std::filesystem::remove_all(Utf8(m_pOptions->GetLibraryDirectory()));
        std::filesystem::create_directories(Utf8(m_pOptions->GetLibraryDirectory()));
        m_pOptions->SetInstallUserDataInProgress(false);
    }
    // Completions still pending when a test ends early are run here, so they do not change the
    // flag or the count during the next test.
    void TearDown() override { CktWorker::RunPendingCompletions(30.0); }

    CktApplicationOptions* m_pOptions = nullptr;
    std::string m_templates;
};

TEST_F(FirstRunFlowTest, AFirstStartUnpacksTheLibraryAndClearsTheFlag)
{
    FirstRunHandler::DoFirstRunTasks();
    // Both archives are being unpacked; the flag is stored at once.
    EXPECT_EQ(2, FirstRunHandler::GetTaskCount());
    EXPECT_TRUE(m_pOptions->IsInstallUserDataInProgress());
    EXPECT_EQ(0, CktWorker::RunPendingCompletions(30.0));
    // The localizing task ran once, after both.
    EXPECT_TRUE(FirstRunHandler::IsLocalizationStarted());
    EXPECT_EQ(0, FirstRunHandler::GetTaskCount());
    EXPECT_FALSE(m_pOptions->IsInstallUserDataInProgress());
    const std::filesystem::path library = Utf8(m_pOptions->GetLibraryDirectory());
    for (const char* name : {"Templates", "Styles", "Map Parts", "Images", "Background Images"})
        EXPECT_TRUE(std::filesystem::is_directory(library / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(library / ".keep"));
    // The icon folder holds the stock icons the icon marker dialog offers.
    for (const char* name : {"flag-red.png", "check.png", "smiley-happy.png", "folder.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(library / "Icons" / name)) << name;

    // A start with the templates folder and no stored flag does nothing.
    FirstRunHandler::DoFirstRunTasks();
    // The first start has left a templates folder and a cleared flag, so the second call must
    // neither count nor queue a task.
    EXPECT_EQ(0, FirstRunHandler::GetTaskCount());
    EXPECT_EQ(0, CktWorker::GetPendingCount());
    EXPECT_FALSE(m_pOptions->IsInstallUserDataInProgress());
}

TEST_F(FirstRunFlowTest, ASetupCutShortRunsAgainAndEveryTaskClearsTheFlagWhateverItsResult)
{
    // The templates folder exists, as after a partial setup, so only the stored flag can make this
    // start unpack again.
    std::filesystem::create_directories(m_templates);
    m_pOptions->SetInstallUserDataInProgress(true);
    FirstRunHandler::DoFirstRunTasks();
    EXPECT_EQ(2, FirstRunHandler::GetTaskCount());
    EXPECT_EQ(0, CktWorker::RunPendingCompletions(30.0));
    EXPECT_FALSE(m_pOptions->IsInstallUserDataInProgress());

    // A missing archive completes like any other task.
    FirstRunHandler::ResetTaskCount();
    FirstRunHandler::ExpandArchive(CString(), CString(u"/nonexistent/library"));
    // The flag was false just above, so ExpandArchive itself sets it, without DoFirstRunTasks.
    EXPECT_TRUE(m_pOptions->IsInstallUserDataInProgress());
    EXPECT_EQ(0, CktWorker::RunPendingCompletions(30.0));
    EXPECT_FALSE(m_pOptions->IsInstallUserDataInProgress());
    EXPECT_FALSE(std::filesystem::exists("/nonexistent/library"));
}

}  // namespace FirstRunTest
}  // namespace ThoughtLoomTest
