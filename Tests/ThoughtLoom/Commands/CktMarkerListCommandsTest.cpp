// Marker lists: a legend saved as a marker-set file, read back and assigned to another map,
// copied between two documents, and the files that are refused.
#include "CommandTestFixture.h"

#include "CString.h"
#include "CktAssignMapMarkersCommand.h"
#include "CktCopyMarkersCommand.h"
#include "CktDocument.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetCollection.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktSaveMarkersTemplateCommand.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktTaskResourceMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTopic.h"
#include "CktUndoCommand.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace ThoughtLoomTest {

// Works with two documents, the inherited m_document and a second one in m_other, so that each
// test can tell the map a command changes from the map it reads. FillLegend gives a document a
// known legend and LegendText turns a legend into a string, so two maps are compared by value and
// not by pointer.
class MarkerListCommandsTest : public CommandTestFixture {
protected:
    // The base runs first here and last in TearDown, so the second document lives wholly within
    // the base fixture's set-up state.
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        m_folder = MakeTestFolder("markerlists");
        m_other.reset(MakeMapDocument());
    }
    void TearDown() override
    {
        // Released by hand, because as a member it would otherwise outlive the base TearDown and
        // go only with the fixture object.
        m_other.reset();
        CommandTestFixture::TearDown();
    }
    // A legend with a priority, a resource, an exclusive icon group and a text-label group.
    static void FillLegend(CktDocument* document)
    {
        CktMarkersSetGroupProperty* legend = document->GetMap()->GetMarkersSetGroupProperty();
        legend->AddTaskPriorityMarker(CString(u"Urgent"), static_cast<EktTaskPriority>(1));
        legend->AddTaskResourceMarker(CString(u"Ann"));
        // The resource group's own name is set too, since LegendText starts with it and a copy
        // that lost it would show.
        legend->GetTaskResourceMarkersNameProperty()->m_name.SetValue(CString(u"People"));
        CktIconMarkersSet* flags = legend->AddIconMarkersSet(CString(u"Flags"));
        // Shows up in LegendText as "(x)" after the group's name, so the comparison covers the
        // option as well as the name.
        flags->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(true);
        flags->AddStockIconMarker(CString(u"red"), static_cast<EktIconType>(10));
        legend->AddTextLabelMarkersSet(CString(u"Phase"))->AddTextLabelMarker(CString(u"Plan"));
    }
    // The legend as text: what the two maps are compared by.
    static std::string LegendText(CktDocument* document)
    {
        CktMarkersSetGroupProperty* legend = document->GetMap()->GetMarkersSetGroupProperty();
        std::string text = Utf8(legend->GetTaskResourceMarkersNameProperty()->m_name.GetValue()) + ":";
        // GetNext returns the entry at p and moves p on, which is why the loop has no step of its
        // own. Calling it twice in one pass would skip an entry.
        for (POSITION p = legend->GetTaskResourceMarkers()->GetHeadPosition(); p != nullptr;)
            text += Utf8(legend->GetTaskResourceMarkers()->GetNext(p)->GetNameProperty()->m_name.GetValue()) + ",";
        for (POSITION p = legend->GetTaskPriorityMarkers()->GetHeadPosition(); p != nullptr;)
            text += Utf8(legend->GetTaskPriorityMarkers()->GetNext(p)->GetNameProperty()->m_name.GetValue()) + ",";
        for (POSITION p = legend->GetIconMarkersSets()->GetHeadPosition(); p != nullptr;) {
            CktIconMarkersSet* set = legend->GetIconMarkersSets()->GetNext(p);
            text += Utf8(set->GetNameProperty()->m_name.GetValue())
                    + (set->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.GetValue() ? "(x)" : "") + ",";
        }
        return text;
    }
    // Binary mode keeps the bytes exactly as given. The stream is a temporary that closes at the
    // end of its statement, so the file is complete on disk before the path is returned.
    std::string WriteFile(const char* name, const std::string& bytes)
    {
        const std::string path = m_folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string m_folder;
    std::unique_ptr<CktDocument> m_other;
};

// Goes the whole way round: save the legend of m_document to a file, assign that file to m_other,
// compare, then undo in m_other.
TEST_F(MarkerListCommandsTest, ALegendSavedAsAMarkerListIsAssignedWholeToAnotherMap)
{
    FillLegend(m_document.get());
    // Counted after FillLegend, so that only a step recorded by the save itself could make a
    // difference.
    const size_t undoBefore = UndoCount();
    CktSaveMarkersTemplateCommand save(m_document.get(), CString(m_folder.c_str()), CString(u"My Markers"));
    ASSERT_TRUE(save.CanExecute());
    Run(&save);
    ASSERT_TRUE(save.IsSaved());
    EXPECT_EQ(undoBefore, UndoCount());  // the map records nothing
    const std::string path = Utf8(save.GetPath());
    EXPECT_EQ(m_folder + "/My Markers.tlms", path);
    EXPECT_TRUE(std::filesystem::exists(path));

    // The other map had a legend of its own: it is replaced as a whole; its topics keep their values.
    CktMarkersSetGroupProperty* former = m_other->GetMap()->GetMarkersSetGroupProperty();
    // "Gone" is not in the saved list. If the assignment merged the legends instead of replacing
    // one, the name would stay and the two LegendText strings would differ.
    former->AddTaskResourceMarker(CString(u"Gone"));
    CktTopic* topic = CentralTopic(m_other.get());
    topic->GetTaskProperty()->m_resources.SetValue(CString(u"Gone"));
    // Taken after the legend and the topic were given "Gone", so the undo has to return to exactly
    // this state and not to an empty map.
    const std::string otherBefore = Snapshot(m_other.get());
    CktAssignMapMarkersCommand assign(m_other.get(), CString(path.c_str()));
    ASSERT_TRUE(assign.CanExecute());
    // False before the command runs, so the true that follows comes from the run and is not a
    // starting value.
    EXPECT_FALSE(assign.IsSucceeded());
    CktCommand::ProcessInDocument(&assign);
    EXPECT_TRUE(assign.IsSucceeded());
    EXPECT_EQ(LegendText(m_document.get()), LegendText(m_other.get()));
    EXPECT_EQ("Gone", Utf8(CentralTopic(m_other.get())->GetTaskProperty()->m_resources.GetValue()));
    // One undo step on the map that changed brings its own legend back.
    CktUndoCommand undo(m_other.get());
    ASSERT_TRUE(undo.CanExecute());
    CktCommand::ProcessInDocument(&undo);
    EXPECT_EQ(otherBefore, Snapshot(m_other.get()));
}

// The target is the first argument of the command and the source the second. Snapshots of both
// sides prove the direction: the source must stay equal and the target must differ.
TEST_F(MarkerListCommandsTest, CopyingALegendBetweenDocumentsChangesOnlyTheTarget)
{
    FillLegend(m_document.get());
    const std::string sourceBefore = Snapshot(m_document.get());
    const std::string targetBefore = Snapshot(m_other.get());
    CktCopyMarkersCommand copy(m_other.get(), m_document.get());
    CktCommand::ProcessInDocument(&copy);
    EXPECT_TRUE(copy.IsCopied());
    EXPECT_EQ(LegendText(m_document.get()), LegendText(m_other.get()));
    EXPECT_EQ(sourceBefore, Snapshot(m_document.get()));
    EXPECT_NE(targetBefore, Snapshot(m_other.get()));
}

// The roles are swapped against the test above: the fixture's own document is now the target.
// "Former" makes the two legends differ beforehand, so the check in the lambda can hold only once
// the command has run.
TEST_F(MarkerListCommandsTest, ALegendCopiedIntoAMapInAViewIsUndone)
{
    FillLegend(m_other.get());
    m_document->GetMap()->GetMarkersSetGroupProperty()->AddTaskResourceMarker(CString(u"Former"));
    CktCopyMarkersCommand copy(m_document.get(), m_other.get());
    RunAndCheckUndo(&copy, [&] { EXPECT_EQ(LegendText(m_other.get()), LegendText(m_document.get())); });
}

TEST_F(MarkerListCommandsTest, FilesThatHoldNoMarkerListAreRefusedAndTheLegendStays)
{
    FillLegend(m_document.get());
    const std::string before = LegendText(m_document.get());
    // Each row fails in its own way: no bytes, a ZIP signature with nonsense behind it, plain
    // text, XML with an unrelated root, another extension, and no file at all.
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"empty.tlms", ""},
        {"damaged.tlms", std::string("PK\x03\x04garbage", 12)},
        {"text.tlms", "not an archive at all"},
        {"raw.xtlms", "<?xml version=\"1.0\"?><Nothing/>"},
        {"wrong.txt", "hello"},
        {"missing.tlms", ""},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // The missing file is not written. Its path also leads through a subfolder that the test
        // does not create, and its bytes in the table go unused.
        const std::string path = std::string(file.name) == "missing.tlms" ? m_folder + "/none/missing.tlms" : WriteFile(file.name, file.bytes);
        CktAssignMapMarkersCommand assign(m_document.get(), CString(path.c_str()));
        CktCommand::ProcessInDocument(&assign);
        EXPECT_FALSE(assign.IsSucceeded());
        // Compared on every pass, so a file that damaged the legend is reported under its own name
        // by the trace.
        EXPECT_EQ(before, LegendText(m_document.get()));
    }
    // An empty path must end like a bad file, with the command processed but not succeeded.
    CktAssignMapMarkersCommand empty(m_document.get(), CString());
    CktCommand::ProcessInDocument(&empty);
    EXPECT_FALSE(empty.IsSucceeded());
}

TEST_F(MarkerListCommandsTest, FileNamesFromTheMapStayInsideTheFolderAndAnExistingListIsKept)
{
    const struct {
        const char16_t* name;
        const char* safe;
    } names[] = {
        {u"../../etc/passwd", "....etcpasswd"},
        {u"..", ""},
        {u".", ""},
        {u"a/b:c", "abc"},
        {u"line\nbreak\ttab", "linebreaktab"},
        {u"  Plain  ", "Plain"},
    };
    // Slashes, colons and control characters are dropped and outer blanks trimmed, so
    // "../../etc/passwd" loses its three slashes and becomes one plain name. "." and ".." come
    // back empty, because as names they would mean a folder.
    for (const auto& c : names)
        EXPECT_EQ(c.safe, Utf8(CktSaveMarkersTemplateCommand::MakeSafeFileName(CString(c.name)))) << Utf8(CString(c.name));

    // A name that comes back empty is replaced by "Markers", so the path still names a file inside
    // the folder.
    CktSaveMarkersTemplateCommand dots(m_document.get(), CString(m_folder.c_str()), CString(u".."));
    EXPECT_EQ(m_folder + "/Markers.tlms", Utf8(dots.GetPath()));

    // The file name has to match what the command builds from "Kept", or there would be no clash
    // to test.
    const std::string existing = WriteFile("Kept.tlms", "keep me");
    CktSaveMarkersTemplateCommand save(m_document.get(), CString(m_folder.c_str()), CString(u"Kept"));
    Run(&save);
    EXPECT_FALSE(save.IsSaved());
    std::ifstream kept(existing);
    // Reads the file from start to end; the empty braces are the end-of-stream iterator. The old
    // bytes must be there in full, not just a file of that name.
    EXPECT_EQ("keep me", std::string(std::istreambuf_iterator<char>(kept), {}));
    CktSaveMarkersTemplateCommand replace(m_document.get(), CString(m_folder.c_str()), CString(u"Kept"));
    // Has to be set before the run. Without it this command would end like the one above, with
    // nothing saved.
    replace.SetOverwriteAllowed(true);
    Run(&replace);
    EXPECT_TRUE(replace.IsSaved());
}

}  // namespace ThoughtLoomTest
