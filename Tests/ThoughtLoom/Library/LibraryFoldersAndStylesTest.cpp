// The library's folders and template packages in the test home, the folder watcher, and the
// commands that give a map another style.
#include "ApplicationTestSupport.h"
#include "../Commands/CommandTestFixture.h"
#include "StorageTestSupport.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktBackgroundFillProperty.h"
#include "CktBackgroundImageDataProperty.h"
#include "CktCommandProcessor.h"
#include "CktDeltaCommand.h"
#include "CktAssignStyleCommand.h"
#include "CktCopyStyleCommand.h"
#include "CktDeleteStyleCommand.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentStorage.h"
#include "CktDocumentThumbnailRenderer.h"
#include "CktGraphicsImage.h"
#include "CktImageAdditions.h"
#include "CktLibraryFolders.h"
#include "CktMapLayoutCommand.h"
#include "CktMapViewController.h"
#include "CktMap.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktStyleAutoDocument.h"
#include "CktStyleLevelCommand.h"
#include "CktTemplatePackage.h"
#include "CktTemplatePackageList.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktPreviewImageDataProperty.h"
#include "CktPreviewOptionsProperty.h"
#include "CMemFile.h"
#include "PixelDifference.h"
#include "OktKqueue.h"
#include "OktLibraryControllers.h"
#include "TestImages.h"
#include "Foundation/TlFolderMonitor.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>

namespace ThoughtLoomTest {

namespace LibraryTestSupport {

// The path ends with a slash, and the tests rely on it when they append a folder name directly, as
// in root + "Map Parts/".
std::string LibraryDir()
{
    return CktApplication::GetOptions()->GetLibraryDirectory().GetUTF8();
}

// The group belongs to the document. Commands here may replace the whole sheet, so the tests fetch
// it again after a command instead of keeping an earlier pointer.
CktStyleGroupProperty* StyleOf(CktDocument* document)
{
    return document->GetMap()->GetStyleGroupProperty();
}

// Reads the one setting that the style tests use as their mark: sources grow to the left, so a
// left growth in the map shows that a style has arrived.
EktStructureGrowthDirection Growth(CktDocument* document)
{
    return StyleOf(document)->GetStructureProperty()->m_structureGrowthDirection.GetValue();
}

// Runs the main loop until the check holds or five seconds have gone.
bool RunUntil(const std::function<bool()>& check)
{
    return TlFolderMonitor::RunUntil(check, 5.0);
}

}  // namespace LibraryTestSupport

// Kinds 1 to 9 have a folder each. Kind 0 has no folder name but still a display name, and 10,
// just past the end, has neither.
TEST(LibraryFoldersTest, KindsNamesAndDisplayNames)
{
    const struct {
        uint32_t kind;
        const char* folder;
        bool display;
    } cases[] = {{0, "", true},  {1, "Images", true}, {2, "Background Images", true}, {3, "Icons", true},
                 {4, "Shapes", true}, {5, "Map Parts", true}, {6, "Templates", true}, {7, "Styles", true},
                 {8, "Map Marker Lists", true}, {9, "Web", true}, {10, "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.folder, Utf8(CktLibraryFolders::GetFolderName(static_cast<int32_t>(c.kind))));
        const std::string display = Utf8(CktTemplatePackage::GetFolderDisplayName(c.kind));
        EXPECT_EQ(c.display, !display.empty());
        // A name still containing "IDS_" would be the key of a string rather than its text.
        EXPECT_EQ(std::string::npos, display.find("IDS_"));
    }
    EXPECT_EQ("Library", Utf8(CktTemplatePackage::GetLibraryName()));
}

// Case is ignored, and the dot is needed, so the bare name "tlap" matches nothing. "XML" counts
// both as a style and as a marker list, so for that extension the name alone does not settle what
// the file holds.
TEST(LibraryFoldersTest, ExtensionTests)
{
    const struct {
        const char16_t* name;
        bool map, style, markers;
    } cases[] = {{u"a.tlap", true, false, false},  {u"a.XTLAP", true, false, false}, {u"a.tlat", true, false, false},
                 {u"a.tlmp", true, false, false},  {u"a.tlas", false, true, false},  {u"a.xtlas", false, true, false},
                 {u"a.XML", false, true, true},    {u"a.tlms", false, false, true},  {u"a.txt", false, false, false},
                 {u"tlap", false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(CString(c.name)));
        EXPECT_EQ(c.map, CktTemplatePackage::HasMapDocumentExtension(CString(c.name)));
        EXPECT_EQ(c.style, CktTemplatePackage::HasStyleDocumentExtension(CString(c.name)));
        EXPECT_EQ(c.markers, CktTemplatePackage::HasMarkersDocumentExtension(CString(c.name)));
    }
}

TEST(LibraryFoldersTest, LoadGivesTheLibraryPackageAndItsFoldersLieInIt)
{
    // Constructing the list is enough to fill it; no separate load call is made.
    CktTemplatePackageList list;
    ASSERT_EQ(1u, list.GetCount());
    CktTemplatePackage* library = list.GetAt(0);
    EXPECT_TRUE(library->IsLibrary());
    EXPECT_EQ(0u, library->GetType());
    EXPECT_EQ("Library", Utf8(library->GetName()));
    const std::string root = LibraryTestSupport::LibraryDir();
    EXPECT_EQ(root, Utf8(library->GetPath(false)));
    // Number 5 is the kind of "Map Parts", as in the table of the first test. After this call the
    // folder must also exist on disk.
    EXPECT_EQ(root + "Map Parts/", Utf8(library->GetResourceFolder(5, true)));
    EXPECT_TRUE(std::filesystem::is_directory(root + "Map Parts"));

    // A folder below a kind's folder has the same kind, and a missing slash at the end makes no
    // difference. "Shapes" and "Web" have kind numbers of their own but are not found by path,
    // although they lie in the library.
    const struct {
        std::string folder;
        bool found;
        uint32_t kind;
    } cases[] = {{root + "Images/", true, 1},       {root + "Images/Animals", true, 1}, {root + "Templates/", true, 6},
                 {root + "Styles/x", true, 7},      {root + "Map Parts/", true, 5},    {root + "Icons/", true, 3},
                 {root + "Images", true, 1},       {root + "Shapes/", false, 0},      {root + "Web/", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // Each folder is created first, so that a miss cannot be put down to a folder that is not
        // there.
        std::filesystem::create_directories(c.folder);
        EktLibraryFolderKind kind = 0;
        const bool found = list.FindPackageForPath(CString(c.folder.c_str()), kind);
        // A path outside every package may still lie in a favourites folder; none here.
        EXPECT_EQ(c.found, found);
        // The kind means something only after a hit, so it is not compared for the paths that are
        // not found.
        if (c.found) {
            EXPECT_EQ(c.kind, kind);
        }
    }
}

TEST(LibraryFoldersTest, PackagesAndFavouritesKeepTheirPathsApart)
{
    const CString libraryKey = CktTemplatePackage::GetBaseKey(CString(u"Template\\Packages\\LIBRARY"));
    {
        // Stores a path that must not win: the package read back below as the library has to
        // ignore it.
        CktTemplatePackage stored(CString(u"LIBRARY"), CString(u"/nowhere/at/all"), 4, false);
        stored.Save();
    }
    // A stored key named Library in any case is the library: its path is the library folder.
    CktTemplatePackage library(libraryKey, true);
    // The name and the type come from the stored values, unlike the path: the capitals and the 4
    // survive, while "/nowhere/at/all" does not.
    EXPECT_EQ("LIBRARY", Utf8(library.GetName()));
    EXPECT_EQ(LibraryTestSupport::LibraryDir(), Utf8(library.GetPath(false)));
    EXPECT_EQ(4u, library.GetType());

    // The stored type 12 comes back as 0, whereas the 4 above came back unchanged, so a stored
    // type is not taken over blindly. The path gains a slash at its end.
    CktTemplatePackage other(CString(u"Mine"), CString(u"/tmp/mine"), 12, false);
    other.Save();
    CktTemplatePackage readBack(other.GetRegistryKey(), false);
    EXPECT_EQ("/tmp/mine/", Utf8(readBack.GetPath(false)));
    EXPECT_EQ(0u, readBack.GetType());

    // Each favourites folder has a key of its own, and none of them reads a package's path.
    const std::string images = Utf8(CktTemplatePackage::GetFavoritesDirectory(1, true));
    const std::string parts = Utf8(CktTemplatePackage::GetFavoritesDirectory(5, true));
    EXPECT_EQ(LibraryTestSupport::LibraryDir() + "Favorites/", images);
    EXPECT_EQ(LibraryTestSupport::LibraryDir() + "Map Parts Favorites/", parts);
    EXPECT_TRUE(std::filesystem::is_directory(parts));
    // Asking with false gives the same path as asking with true.
    EXPECT_EQ(images, Utf8(CktTemplatePackage::GetFavoritesDirectory(1, false)));
    // Read again after the favourites folders were fetched, to show that the package's stored path
    // was not overwritten by theirs.
    EXPECT_EQ("/tmp/mine/", Utf8(CktTemplatePackage(other.GetRegistryKey(), false).GetPath(false)));

    CktTemplatePackageList list;
    EktLibraryFolderKind kind = 0;
    // This folder lies in "Map Parts Favorites/", not in "Map Parts/", so the hit has to come from
    // the favourites folder of kind 5 and not from the library package.
    std::filesystem::create_directories(parts + "Sub");
    EXPECT_TRUE(list.FindPackageForPath(CString((parts + "Sub").c_str()), kind));
    EXPECT_EQ(5u, kind);
}

// The fixture is the watcher's delegate itself. Each event adds one entry to both vectors, so the
// sources tell which watcher sent what. The pointers are kept for comparison only and own nothing.
class LibraryWatcherTest : public ::testing::Test, public OktKqueueDelegate {
protected:
    void OnKqueueEvent(OktKqueue* kqueue, uint32_t flags, const CString& path) override
    {
        m_events.emplace_back(flags, Utf8(path));
        m_sources.push_back(kqueue);
    }
    std::vector<OktKqueue*> m_sources;
    std::vector<std::pair<uint32_t, std::string>> m_events;
};

TEST_F(LibraryWatcherTest, SeesFilesAddedAndRemovedInAFolder)
{
    // A watcher needs a path and a delegate; without either, Create returns null instead of an
    // object that could never report.
    EXPECT_EQ(nullptr, OktKqueue::Create(CString(), this));
    EXPECT_EQ(nullptr, OktKqueue::Create(CString(u"/tmp"), nullptr));
    const std::string folder = MakeTestFolder("watched");
    std::unique_ptr<OktKqueue> kqueue = OktKqueue::Create(CString(folder.c_str()), this);
    ASSERT_NE(nullptr, kqueue);
    // A path that does not exist is not taken up, so the count stays at the one folder given to
    // Create.
    kqueue->AddPath(CString((folder + "/missing").c_str()));
    EXPECT_EQ(1u, kqueue->GetCountOfWatchedPaths());

    std::ofstream(folder + "/new.png") << "x";
    // Events arrive while the main loop runs, so the test has to keep it turning until the first
    // one is there.
    ASSERT_TRUE(LibraryTestSupport::RunUntil([&] { return !m_events.empty(); }));
    // Only this bit is tested, since an event may carry others too. The path reported is the
    // watched folder, not the file that was added.
    EXPECT_NE(0u, m_events.front().first & 0x2);
    EXPECT_EQ(folder, m_events.front().second);

    // Forgets the events of the new file, so that the next wait can end only with a later one.
    m_events.clear();
    std::filesystem::remove(folder + "/new.png");
    ASSERT_TRUE(LibraryTestSupport::RunUntil([&] { return !m_events.empty(); }));
    EXPECT_NE(0u, m_events.front().first & 0x2);

    // Two entries for one path; removing takes the first; a path never added changes nothing.
    kqueue->AddPath(CString(folder.c_str()));
    kqueue->RemovePath(CString(u"/not/watched"));
    // The same path counts twice, and the attempt to remove an unknown path has taken nothing
    // away.
    EXPECT_EQ(2u, kqueue->GetCountOfWatchedPaths());
    kqueue->RemovePath(CString(folder.c_str()));
    EXPECT_EQ(1u, kqueue->GetCountOfWatchedPaths());
    // Removes the last entry, after which the first watcher follows nothing and must stay silent
    // about the files written below.
    kqueue->RemovePath(CString(folder.c_str()));
    m_events.clear();
    std::ofstream(folder + "/late.png") << "x";
    // A change the watcher no longer follows: the folder's own event is the one waited for.
    std::unique_ptr<OktKqueue> witness = OktKqueue::Create(CString(folder.c_str()), this);
    std::ofstream(folder + "/later.png") << "x";
    m_sources.clear();
    ASSERT_TRUE(LibraryTestSupport::RunUntil([&] { return !m_events.empty(); }));
    // The wait above has made sure that at least one event came, so this loop cannot pass by being
    // empty.
    for (OktKqueue* source : m_sources)
        EXPECT_EQ(witness.get(), source);
}

// WriteStyle makes a style file from a document of its own, and Assign gives that file to the map
// under test. Problems met on the way are collected in m_reports, which grows until it is cleared.
class StyleAssignmentTest : public CommandTestFixture {
protected:
    // A style file written from a map whose structure grows to the left, with root sub-topic
    // groups at levels 0 to 2.
    std::string WriteStyle(const char* name)
    {
        // A separate document, so that preparing a style file never touches the map the test
        // compares.
        std::unique_ptr<CktDocument> source(MakeMapDocument());
        CktStyleGroupProperty* style = LibraryTestSupport::StyleOf(source.get());
        style->GetStructureProperty()->m_structureGrowthDirection.SetValue(kStructureGrowthDirectionLeft);
        for (uint32_t level = 0; level <= 2; ++level)
            style->CreateOrGetDefaultsGroupProperty(kStyleDefaultsRootSubTopic, level);
        const std::string path = m_folder + "/" + name;
        bool ok = false;
        // Calls for archive and raw styles differ only in the file name, so its extension decides
        // which form is written.
        source->GetStorage()->Store(CString(path.c_str()), ok, &m_reports);
        // An ASSERT cannot be used here because it returns without a value, and this function
        // returns a string.
        EXPECT_TRUE(ok) << path;
        return path;
    }
    bool Assign(const std::string& path)
    {
        CktAssignStyleCommand command(m_document.get(), CString(path.c_str()));
        // The report host has to be set before the run, or the problems met while reading the file
        // would not reach m_reports.
        command.SetReportHost(&m_reports);
        Run(&command);
        // Success is asked of the command itself: a file that gives no style leaves the map alone,
        // and this is how the test learns of it.
        return command.IsSucceeded();
    }
    std::string m_folder = MakeTestFolder("styles");
    CktRecordingStorageHost m_reports;
};

TEST_F(StyleAssignmentTest, ArchiveAndRawStylesApply)
{
    Add(m_central, u"Main");
    for (const char* name : {"Left.tlas", "Left.xtlas"}) {
        SCOPED_TRACE(name);
        const std::string path = WriteStyle(name);
        // Turns the growth back before each pass. After the first style the map already grows to
        // the left, and the second would pass without doing anything.
        LibraryTestSupport::StyleOf(m_document.get())->GetStructureProperty()->m_structureGrowthDirection.SetValue(
            kStructureGrowthDirectionRight);
        EXPECT_TRUE(Assign(path));
        EXPECT_EQ(kStructureGrowthDirectionLeft, LibraryTestSupport::Growth(m_document.get()));
        // Level 2 is the deepest one WriteStyle creates, so finding it shows that the groups came
        // across and not just the growth direction.
        EXPECT_NE(nullptr, LibraryTestSupport::StyleOf(m_document.get())->GetDefaultsGroupProperty(kStyleDefaultsRootSubTopic, 2));
        EXPECT_TRUE(m_reports.Reports().empty());
    }
}

TEST_F(StyleAssignmentTest, FilesWithoutAStyleFailAndChangeNothing)
{
    const std::string map = m_folder + "/Plan.tlap";
    {
        std::unique_ptr<CktDocument> source(MakeMapDocument());
        bool ok = false;
        source->GetStorage()->Store(CString(map.c_str()), ok, &m_reports);
        ASSERT_TRUE(ok);
    }
    // A map archive renamed as a style archive: its root is a map.
    std::filesystem::copy_file(map, m_folder + "/Plan.tlas");
    // The same archive under the name of a raw file fails at another stage: the table below
    // expects a "storage" report for it and an "xml" report for the ".tlas" copy.
    std::filesystem::copy_file(map, m_folder + "/Plan.xml");
    std::ofstream(m_folder + "/Broken.xtlas") << "<not xml";
    const std::string before = Xml();
    const size_t undo = UndoCount();
    // The second field is the beginning of the one expected report. Null means that the file is
    // refused without any, as for a missing file or one with a map's extension.
    const struct {
        std::string path;
        const char* report;
    } cases[] = {{m_folder + "/Plan.tlas", "xml"},
                 {m_folder + "/Plan.xml", "storage"},
                 {m_folder + "/Broken.xtlas", "xml"},
                 {m_folder + "/Missing.tlas", nullptr},
                 {map, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Reports pile up from row to row, and the check below counts exactly one.
        m_reports.Clear();
        EXPECT_FALSE(Assign(c.path));
        const std::vector<std::string> reports = m_reports.Reports();
        if (c.report == nullptr) {
            EXPECT_TRUE(reports.empty());
        } else {
            ASSERT_EQ(1u, reports.size());
            // Position 0 means that the report starts with the expected word; finding it further
            // on is not enough.
            EXPECT_EQ(0u, reports[0].find(c.report)) << reports[0];
        }
        EXPECT_EQ("", Difference(before, Xml()));
    }
    // Compared once after all the rows: none of the failed assignments may leave an undo step
    // behind.
    EXPECT_EQ(undo, UndoCount());
}

TEST_F(StyleAssignmentTest, CopyAndLevelCommands)
{
    std::unique_ptr<CktDocument> source(MakeMapDocument());
    CktStyleGroupProperty* style = LibraryTestSupport::StyleOf(source.get());
    style->GetStructureProperty()->m_structureGrowthDirection.SetValue(kStructureGrowthDirectionLeft);
    // Five levels, 0 to 4, so that there is something to cut off once the copy is made.
    for (uint32_t level = 0; level <= 4; ++level)
        style->CreateOrGetDefaultsGroupProperty(kStyleDefaultsRootSubTopic, level);
    Add(m_central, u"Main");

    CktCopyStyleCommand copy(m_document.get(), source.get());
    Run(&copy);
    EXPECT_EQ(kStructureGrowthDirectionLeft, LibraryTestSupport::Growth(m_document.get()));
    // The copied groups reach level 4, so that is the deepest. The argument 9 gives 0 instead of
    // failing.
    EXPECT_EQ(4u, CktStyleLevelCommand::GetDeepestLevel(m_document.get(), 1));
    EXPECT_EQ(0u, CktStyleLevelCommand::GetDeepestLevel(m_document.get(), 9));
    // The copy leaves the source alone.
    EXPECT_EQ(4u, CktStyleLevelCommand::GetDeepestLevel(source.get(), 1));

    CktStyleLevelCommand level(m_document.get(), 1);
    // A new command starts at the deepest level in use, so running it without SetLevel would ask
    // for no change.
    EXPECT_EQ(4u, level.GetLevel());
    level.SetLevel(1);
    Run(&level);
    // Fetched only after the copy has given the map its new sheet.
    CktStyleGroupProperty* target = LibraryTestSupport::StyleOf(m_document.get());
    EXPECT_NE(nullptr, target->GetDefaultsGroupProperty(kStyleDefaultsRootSubTopic, 1));
    // Lowering from 4 to 1 removes the groups above the new level and keeps level 1 itself.
    for (uint32_t gone : {2u, 3u, 4u})
        EXPECT_EQ(nullptr, target->GetDefaultsGroupProperty(kStyleDefaultsRootSubTopic, gone));
    EXPECT_EQ(1u, CktStyleLevelCommand::GetDeepestLevel(m_document.get(), 1));

    const std::string before = Xml();
    // Level 4 was removed above, so there is nothing to delete, and the run must leave the map
    // exactly as it was.
    CktDeleteStyleCommand missing(m_document.get(), kStyleDefaultsRootSubTopic, 4);
    Run(&missing);
    EXPECT_EQ("", Difference(before, Xml()));
}

// Each command's undo gives back the map as it was and redo the map as the command left it, the
// sheet replaced whole or a group of it removed, with the topics the growth change moved.
TEST_F(StyleAssignmentTest, UndoAndRedoRestoreTheMap)
{
    Add(m_central, u"Main");
    Add(m_central, u"Other");
    std::unique_ptr<CktDocument> source(MakeMapDocument());
    CktStyleGroupProperty* sourceStyle = LibraryTestSupport::StyleOf(source.get());
    sourceStyle->GetStructureProperty()->m_structureGrowthDirection.SetValue(kStructureGrowthDirectionLeft);
    for (uint32_t level = 0; level <= 4; ++level)
        sourceStyle->CreateOrGetDefaultsGroupProperty(kStyleDefaultsRootSubTopic, level);
    const std::string archive = WriteStyle("Left.tlas");
    const std::string raw = WriteStyle("Left.xtlas");
    // Sets the growth directly and not through a command, so that a style growing to the left
    // makes a visible change.
    auto growRight = [this] {
        LibraryTestSupport::StyleOf(m_document.get())->GetStructureProperty()->m_structureGrowthDirection.SetValue(
            kStructureGrowthDirectionRight);
    };
    // Puts back the groups that the last two cases remove. Groups already present are simply
    // returned, so it can be run again and again.
    auto allLevels = [this] {
        for (uint32_t level = 0; level <= 4; ++level)
            LibraryTestSupport::StyleOf(m_document.get())->CreateOrGetDefaultsGroupProperty(kStyleDefaultsRootSubTopic, level);
    };
    CktDocument* document = m_document.get();
    // The command is made by a function and not stored ready-made, so that it is built only after
    // prepare has put the map into the state it is to work on.
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<std::unique_ptr<CktCommand>()> make;
    } cases[] = {
        {"assign archive", growRight,
         [&] { return std::make_unique<CktAssignStyleCommand>(document, CString(archive.c_str())); }},
        {"assign raw", growRight, [&] { return std::make_unique<CktAssignStyleCommand>(document, CString(raw.c_str())); }},
        {"copy", growRight, [&] { return std::make_unique<CktCopyStyleCommand>(document, source.get()); }},
        {"lower level", allLevels,
         [&] {
             // With levels 0 to 4 prepared, this removes 2, 3 and 4 in a single command, and one
             // undo has to bring all three back.
             auto command = std::make_unique<CktStyleLevelCommand>(document, 1);
             command->SetLevel(1);
             return command;
         }},
        {"delete group", allLevels,
         [&] { return std::make_unique<CktDeleteStyleCommand>(document, kStyleDefaultsRootSubTopic, 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Taken after prepare, so that its direct changes are part of the state to which undo must
        // return.
        const std::string before = Xml();
        std::unique_ptr<CktCommand> command = c.make();
        // Only the assign command reads a file and takes a report host; for the other commands the
        // cast gives null and the step is skipped.
        if (auto* assign = dynamic_cast<CktAssignStyleCommand*>(command.get()))
            assign->SetReportHost(&m_reports);
        // Demands a visible difference, since a command that did nothing would pass any comparison
        // of undo and redo.
        RunAndCheckUndo(command.get(), [&] { EXPECT_NE("", Difference(before, Xml())); });
        // The redone step is undone again.
        Undo();
        // The cases share one map, so each has to leave it as prepared before the next one starts.
        EXPECT_EQ("", Difference(before, Xml()));
        EXPECT_TRUE(m_reports.Reports().empty());
    }
}

TEST_F(StyleAssignmentTest, MapPartsTakeNoStyle)
{
    m_document->GetStorage()->SetDocumentType(kDocumentTypeMapPartArchive);
    // The path need not exist, because the command is only asked whether it may run.
    CktAssignStyleCommand command(m_document.get(), CString(u"/x.tlas"));
    EXPECT_FALSE(command.CanExecute());
    m_document->GetStorage()->SetDocumentType(kDocumentTypeMapArchive);
    // The same command object changes its answer with the document's type, so the type is looked
    // up at each question and not fixed when the command is made.
    EXPECT_TRUE(command.CanExecute());
}

TEST(StylePreviewDocumentTest, SampleMapHasEveryKindOfTopicAndGroup)
{
    CktStyleAutoDocument sample;
    CktDocument* document = sample.GetDocument();
    ASSERT_NE(nullptr, document);
    CktTopic* central = document->GetCentralTopic();
    ASSERT_NE(nullptr, central);
    // The expected bound stands first in these macros, so this asks for three main topics or more.
    EXPECT_LE(3u, central->GetSubTopicsToRead()->GetCount());
    EXPECT_FALSE(central->GetFloatingTopicsToRead()->IsEmpty());
    bool orgChart = false, callout = false;
    // GetNext returns the topic at the position and moves the position on, so the loop header has
    // no step of its own. One topic of each kind anywhere among the main topics is enough.
    for (POSITION pos = central->GetSubTopicsToRead()->GetHeadPosition(); pos != nullptr;) {
        CktTopic* main = central->GetSubTopicsToRead()->GetNext(pos);
        orgChart = orgChart || main->IsOrgChartTopic();
        callout = callout || !main->GetFloatingTopicsToRead()->IsEmpty();
    }
    EXPECT_TRUE(orgChart);
    EXPECT_TRUE(callout);
    EXPECT_EQ(4u, CktStyleLevelCommand::GetDeepestLevel(document, 1)) << "the sample's own style";
    CktStyleGroupProperty* style = LibraryTestSupport::StyleOf(document);
    // The sub-topic kinds are kept by level, so their first group is looked up at level 0.
    for (EktStyleDefaults kind : {kStyleDefaultsRootSubTopic, kStyleDefaultsOrgChartSubTopic, kStyleDefaultsCalloutSubTopic,
                                  kStyleDefaultsLabelSubTopic})
        EXPECT_NE(nullptr, style->GetDefaultsGroupProperty(kind, 0)) << kind;
    // These kinds do not depend on a level and are looked up with the constant for none; a level
    // number would ask for a different group.
    for (EktStyleDefaults kind : {kStyleDefaultsOrgChartTopic, kStyleDefaultsCalloutTopic, kStyleDefaultsLabelTopic})
        EXPECT_NE(nullptr, style->GetDefaultsGroupProperty(kind, NoStyleDefaultsLevel)) << kind;
}

// Pictures are asked for at 480 x 360, which is 4:3. Render makes one for a given document type,
// Pixels decodes it, and Ink measures how much of it the drawn map takes up.
class ThumbnailRendererTest : public CommandTestFixture {
protected:
    std::unique_ptr<CktGraphicsImage> Render(EktDocumentType type, bool keepAspect)
    {
        std::unique_ptr<CktDocumentThumbnailRenderer> renderer(CktDocumentThumbnailRenderer::Create(m_document.get(), type));
        // The caller owns the picture, and null is a normal result: the marker set types get none.
        return std::unique_ptr<CktGraphicsImage>(renderer->Render(480, 360, keepAspect));
    }
    static TestSupport::TestBitmap Pixels(CktGraphicsImage* image)
    {
        CMemFile file;
        if (image == nullptr)
            return {};
        image->WriteAs(&file, CString(u"public.png"));
        // The length has to be read before Detach, which takes the buffer away from the file.
        const auto length = static_cast<size_t>(file.GetLength());
        unsigned char* bytes = file.Detach();
        std::vector<uint8_t> data(bytes, bytes + length);
        // After Detach the buffer belongs to the caller, and it came from the C allocator, so it
        // is released with free once its bytes have been copied.
        free(bytes);
        return TestSupport::DecodePicture(data);
    }
    // Width and height of the part of the picture that is neither white nor clear.
    static std::pair<int, int> Ink(const TestSupport::TestBitmap& bitmap)
    {
        // The limits start crossed over so that the first inked pixel sets all four. On a blank
        // picture 480 pixels wide they stay that way, -1 - 480 + 1 is negative, and the result is
        // cut to 0.
        int left = bitmap.width, right = -1, top = bitmap.height, bottom = -1;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const uint8_t* p = bitmap.At(x, y);
                // Leaves some room on both sides: nearly clear and nearly white pixels do not
                // count, so faint edges do not widen the result.
                if (p[3] < 16 || (p[0] > 250 && p[1] > 250 && p[2] > 250))
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // Both limits are inclusive, hence the 1: ink from column 10 to column 19 is 10 wide.
        return {std::max(0, right - left + 1), std::max(0, bottom - top + 1)};
    }
    // Switches the option directly on the document, without a command. Storing and
    // UpdateDocumentPreview both depend on it.
    void IncludePreview(bool include)
    {
        m_document->GetDocumentGroupProperty()->GetPreviewOptionsProperty()->m_includeDocumentPreview.SetValue(include);
    }
    std::string m_folder = MakeTestFolder("previews");
    CktRecordingStorageHost m_reports;
};

// Wider than 4:3 the picture keeps the full width, taller it keeps the full height.
TEST_F(ThumbnailRendererTest, PictureKeepsTheMapsProportions)
{
    CktTopic* main = Add(m_central, u"Main");
    // New topics change the map's extent, so the layout is marked as outdated before the picture
    // is made.
    m_controller->SetLayoutNeeded();
    std::unique_ptr<CktGraphicsImage> wide = Render(kDocumentTypeMapArchive, true);
    ASSERT_NE(nullptr, wide);
    EXPECT_EQ(480.0f, wide->GetPixelSize().width);
    EXPECT_GT(360.0f, wide->GetPixelSize().height);
    // Twenty sub-topics under one main topic make the map taller than 4:3, so now the height is
    // the side that is filled.
    for (int i = 0; i < 20; ++i)
        Add(main, u"Sub");
    m_controller->SetLayoutNeeded();
    std::unique_ptr<CktGraphicsImage> tall = Render(kDocumentTypeMapArchive, true);
    ASSERT_NE(nullptr, tall);
    EXPECT_EQ(360.0f, tall->GetPixelSize().height);
    EXPECT_GT(480.0f, tall->GetPixelSize().width);
    // Without the aspect kept the picture has the size asked for.
    std::unique_ptr<CktGraphicsImage> whole = Render(kDocumentTypeMapArchive, false);
    ASSERT_NE(nullptr, whole);
    EXPECT_EQ(480.0f, whole->GetPixelSize().width);
    EXPECT_EQ(360.0f, whole->GetPixelSize().height);
}

// A small map is enlarged at most four times, except a template that has topics, which fills
// the picture; a marker set gets no picture.
TEST_F(ThumbnailRendererTest, ZoomLimitsByTypeBeingWritten)
{
    CktFloatRect empty;
    m_controller->GetMapImageBounds(empty);
    // The order of the rows matters: topics are added and never taken away, so the rows without
    // one have to come first.
    const struct {
        const char* name;
        bool withTopic;
        EktDocumentType type;
        bool limited;
    } cases[] = {{"map", false, kDocumentTypeMapArchive, true},
                 {"empty template", false, kDocumentTypeMapTemplateArchive, true},
                 {"template with a topic", true, kDocumentTypeMapTemplateRaw, false},
                 {"map with a topic", true, kDocumentTypeMapRaw, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Adds the topic for the third row only; the fourth finds it there and uses it again.
        if (c.withTopic && m_central->GetSubTopicsToRead()->IsEmpty()) {
            Add(m_central, u"M");
            m_controller->SetLayoutNeeded();
        }
        CktFloatRect map;
        // The bounds are read from the finished layout, since the limits below are multiples of
        // the map's width.
        m_controller->Layout();
        m_controller->GetMapImageBounds(map);
        // Without the aspect kept the picture has its full size, and the ink inside it shows how
        // far the map was enlarged.
        std::unique_ptr<CktGraphicsImage> image = Render(c.type, false);
        ASSERT_NE(nullptr, image);
        const TestSupport::TestBitmap bitmap = Pixels(image.get());
        ASSERT_EQ(480, bitmap.width);
        const auto [width, height] = Ink(bitmap);
        // An empty picture would satisfy every upper limit below, so it is ruled out first.
        ASSERT_LT(0, width) << map.width << " x " << map.height;
        if (c.limited) {
            // The 2 allows for rounding at the edges. For a map 60 wide, the limited rows may ink
            // up to 242 pixels, while the row without a limit must ink more than 288.
            EXPECT_GE(map.width * 4.0f + 2.0f, static_cast<float>(width));
            EXPECT_GT(300, width);
        } else {
            EXPECT_LT(map.width * 4.0f * 1.2f, static_cast<float>(width)) << width << " x " << height;
        }
    }
    for (EktDocumentType markers : {kDocumentTypeMarkersSetArchive, kDocumentTypeMarkersSetRaw})
        EXPECT_EQ(nullptr, Render(markers, true));
}

// The picture goes into the file only with the option set, and a marker set loses an old one.
TEST_F(ThumbnailRendererTest, StoringWritesThePreviewWhenAsked)
{
    Add(m_central, u"Main");
    const std::string with = m_folder + "/With.tlap";
    const std::string without = m_folder + "/Without.tlap";
    bool ok = false;
    IncludePreview(true);
    m_document->GetStorage()->Store(CString(with.c_str()), ok, &m_reports);
    ASSERT_TRUE(ok);
    // Read back from the file and not from the document, so this shows what was really written.
    std::unique_ptr<CktGraphicsImage> stored(CktImageAdditions::ImageFromDocumentPreview(CString(with.c_str())));
    ASSERT_NE(nullptr, stored);
    EXPECT_EQ(480.0f, stored->GetPixelSize().width);
    EXPECT_GE(360.0f, stored->GetPixelSize().height);
    // The same document has just been stored with a picture, so the second file also shows that
    // the earlier picture is not carried along once the option is off.
    IncludePreview(false);
    m_document->GetStorage()->Store(CString(without.c_str()), ok, &m_reports);
    ASSERT_TRUE(ok);
    EXPECT_EQ(nullptr, CktImageAdditions::ImageFromDocumentPreview(CString(without.c_str())));

    IncludePreview(true);
    CktPreviewImageDataProperty* preview = m_document->GetDocumentGroupProperty()->GetPreviewImageDataProperty();
    CktDocumentThumbnailRenderer::UpdateDocumentPreview(m_document.get(), kDocumentTypeMapArchive);
    EXPECT_FALSE(preview->IsDataNull());
    // The option is still on here, so it is the marker set type alone that empties the property.
    CktDocumentThumbnailRenderer::UpdateDocumentPreview(m_document.get(), kDocumentTypeMarkersSetArchive);
    EXPECT_TRUE(preview->IsDataNull());
}

// Drawing a map part's preview uses a view of its own, which leaves no trace in the map.
TEST_F(ThumbnailRendererTest, MapPartPreviewChangesNothingInTheMap)
{
    CktTopic* main = Add(m_central, u"Main");
    Add(main, u"Sub");
    IncludePreview(true);
    // Everything that the temporary view might disturb is noted before storing: content, undo
    // steps, edited state and number of views.
    const std::string before = Xml();
    const size_t undo = UndoCount();
    const bool edited = m_host.IsEdited();
    const uint32_t views = m_document->GetViewsArraySize();
    // The extension ".tlmp" is what makes this a map part, since the document's own type is not
    // changed.
    const std::string path = m_folder + "/Part.tlmp";
    bool ok = false;
    m_document->GetStorage()->Store(CString(path.c_str()), ok, &m_reports);
    ASSERT_TRUE(ok);
    EXPECT_NE(nullptr, std::unique_ptr<CktGraphicsImage>(CktImageAdditions::ImageFromDocumentPreview(CString(path.c_str()))));
    // Only the picture itself is new.
    m_document->GetDocumentGroupProperty()->GetPreviewImageDataProperty()->Empty();
    // The picture was taken out just above because storing puts it into the document on purpose;
    // any other difference would come from the drawing.
    EXPECT_EQ("", Difference(before, Xml()));
    EXPECT_EQ(undo, UndoCount());
    EXPECT_EQ(edited, m_host.IsEdited());
    // The array of views may have grown, but a slot added on the way must be empty again, so that
    // no pointer to the temporary view remains.
    for (uint32_t index = views; index < m_document->GetViewsArraySize(); ++index)
        EXPECT_EQ(nullptr, m_document->GetView(index));
    EXPECT_EQ(m_controller.get(), m_document->GetActiveView());
}

// A style is drawn on the sample map showing one level more than it defines: a style of one
// level shows a smaller map than one of four.
TEST_F(ThumbnailRendererTest, StyleIsDrawnOnTheSampleMap)
{
    CktStyleGroupProperty* style = LibraryTestSupport::StyleOf(m_document.get());
    // Gives the map's own style levels 0 to 4, for the deep picture.
    for (uint32_t level = 0; level <= 4; ++level)
        style->CreateOrGetDefaultsGroupProperty(kStyleDefaultsRootSubTopic, level);
    const std::string before = Xml();
    // The type asked for decides what is drawn: with a style type it is the sample map in this
    // document's style, not the document's own topics.
    std::unique_ptr<CktGraphicsImage> deep = Render(kDocumentTypeStyleArchive, true);
    ASSERT_NE(nullptr, deep);
    CktStyleLevelCommand lower(m_document.get(), 1);
    // Leaves only level 0, so the sample now shows fewer levels than in the first picture.
    lower.SetLevel(0);
    Run(&lower);
    std::unique_ptr<CktGraphicsImage> shallow = Render(kDocumentTypeStyleRaw, true);
    ASSERT_NE(nullptr, shallow);
    // Each picture is scaled to fit the same 480 x 360, so the size of the sample cannot be read
    // from it directly. The proportions still change when levels disappear, and they are compared
    // instead.
    const float deepRatio = deep->GetPixelSize().width / deep->GetPixelSize().height;
    const float shallowRatio = shallow->GetPixelSize().width / shallow->GetPixelSize().height;
    EXPECT_NE(deepRatio, shallowRatio);
    // Drawing the sample must not take over the document's active view.
    EXPECT_EQ(m_controller.get(), m_document->GetActiveView());
}

// The backgrounds tab's Clear Background button: the active map loses its background picture
// in one undoable step and keeps its fill; without an active map, or on a map part, nothing
// happens.
class ClearBackgroundTest : public CommandTestFixture {
protected:
    void SetUp() override { SetUpDocument(nullptr); }
    void TearDown() override
    {
        // The application must let go of the document before the base class takes it down, or it
        // would be left with a dangling active document.
        CktApplication::GetApplication()->ClearActiveDocument(m_document.get());
        CommandTestFixture::TearDown();
    }
    CktStyleGroupProperty* Style() { return m_document->GetMap()->GetStyleGroupProperty(); }
    // A 6 x 4 picture with or without a blue fill, as one step of their own.
    void GiveBackground(bool fill)
    {
        // One colour for each of the 6 x 4 = 24 pixels; the vector's length has to match the size.
        const std::vector<uint8_t> png = TestSupport::MakePng(6, 4, std::vector<uint32_t>(24, 0x123456FF), 72.0);
        // The picture stays owned here and is freed when the helper returns, after the command has
        // run.
        std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
        ASSERT_NE(nullptr, picture);
        CktMapLayoutCommand layout(m_document.get());
        // Opaque white turns the fill off.
        layout.SetBackgroundColor(fill ? 0xFF336699 : 0xFFFFFFFF);
        layout.SetPicture(picture.get());
        // Set so that the transparency has a value, which the clearing must remove together with
        // the picture.
        layout.SetTransparency(30);
        ASSERT_TRUE(Run(&layout));
        // Makes sure that there is a picture to clear; otherwise the tests could pass on a map
        // that never had one.
        ASSERT_FALSE(Style()->GetBackgroundImageDataProperty()->IsDataNull());
    }
};

TEST_F(ClearBackgroundTest, TheButtonRemovesThePictureKeepsTheFillAndUndoesInOneStep)
{
    for (bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "with a fill" : "without a fill");
        GiveBackground(fill);
        // ClearBackground takes no argument, so the active document is how it finds the map.
        CktApplication::GetApplication()->SetActiveDocument(m_document.get());
        const std::string before = Xml();
        const size_t steps = UndoCount();
        OktLibraryBackgroundsController::ClearBackground();
        // Exactly one more step: the picture and its transparency go together, and a single undo
        // brings both back.
        EXPECT_EQ(steps + 1, UndoCount());
        EXPECT_EQ("Map Background", Utf8(m_document->GetCommandProcessor()->GetUndoRecord()->GetName()));
        EXPECT_TRUE(Style()->GetBackgroundImageDataProperty()->IsDataNull());
        EXPECT_TRUE(Style()->GetBackgroundImageDataProperty()->m_transparency.IsNull());
        CktBackgroundFillProperty* colour = Style()->GetBackgroundFillProperty();
        // A fill that is not set is read as 0, so the pass without a fill accepts either no value
        // or a value of 0. With a fill the colour must be the one GiveBackground set.
        EXPECT_EQ(fill ? 0xFF336699u : 0u, colour->m_fillColor.IsNull() ? 0u : colour->m_fillColor.GetValue());
        // Taken before the undo, as the state that redo has to reach again.
        const std::string cleared = Xml();
        Undo();
        EXPECT_EQ("", Difference(before, Xml()));
        Redo();
        EXPECT_EQ("", Difference(cleared, Xml()));
        // Leaves the clearing undone, so that the next pass does not start from a cleared map.
        Undo();
    }
}

TEST_F(ClearBackgroundTest, NothingHappensWithoutAnActiveMapOrOnAMapPart)
{
    // The map needs a background for this test, as only then would a clearing that wrongly goes
    // ahead show up in the content.
    GiveBackground(true);
    const std::string before = Xml();
    const size_t steps = UndoCount();
    CktApplication::GetApplication()->ClearActiveDocument(m_document.get());
    // Checks the condition itself: with a document still active, the call below would test
    // something else.
    ASSERT_EQ(nullptr, CktApplication::GetApplication()->GetActiveDocument());
    OktLibraryBackgroundsController::ClearBackground();
    CktApplication::GetApplication()->SetActiveDocument(m_document.get());
    // Now there is an active document again, and its type is the only reason left for doing
    // nothing.
    m_document->GetStorage()->SetDocumentType(kDocumentTypeMapPartArchive);
    OktLibraryBackgroundsController::ClearBackground();
    // The type is put back before the comparison, because the text to compare with was taken while
    // the map was an archive.
    m_document->GetStorage()->SetDocumentType(kDocumentTypeMapArchive);
    // One check serves both attempts, since any step added by either would raise the count.
    EXPECT_EQ(steps, UndoCount());
    EXPECT_EQ("", Difference(before, Xml()));
}

}  // namespace ThoughtLoomTest
