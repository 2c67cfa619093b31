// The markers tree built from a document: its rows and their order, the used values that the
// legend lacks, the names of the fixed lists, the capability tests of each kind of row, and the
// tree operations.
#include "CommandTestFixture.h"

#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktColorProperty.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktStaticTaskCategoryMarkerGroup.h"
#include "CktStockIconMarker.h"
#include "CktTaskProperty.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "OktMarkerCell.h"
#include "OktMarkerData.h"
#include "OktMarkerGroupRecords.h"

#include <string>

namespace MarkersTreeDataTests {

using ThoughtLoomTest::CommandTestFixture;

namespace {

// The cast is unchecked, so the node must come from a tree that OktMarkerData built. The pointer
// is borrowed from the node's data and is not for the caller to delete.
OktMarkerData* DataOf(OktTreeNode* node)
{
    return static_cast<OktMarkerData*>(node->GetNodeData().get());
}

// "Group(leaf,leaf) Group()": the rows of the tree below the root.
std::string Rows(OktTreeNode* root)
{
    std::string text;
    // Two levels are walked, the root's children and their children; anything deeper would not
    // show in the text. The blank between groups hangs on text being empty, so the first group
    // gets none, and a group without leaves still prints, as "Flags()".
    for (const auto& group : root->Children()) {
        text += (text.empty() ? "" : " ") + DataOf(group.get())->GetName().GetUTF8() + "(";
        bool first = true;
        for (const auto& leaf : group->Children()) {
            text += (first ? "" : ",") + DataOf(leaf.get())->GetName().GetUTF8();
            first = false;
        }
        text += ")";
    }
    return text;
}

// Finds the first group of that name. With a negative leaf the group's own node is the answer,
// otherwise the child at that index, counted from 0: Row(root, "Task Resources", 1) is the "Bob"
// row when "Ann" is the legend's one resource. An unknown group gives null, which the table test
// checks before it uses the node. The index is not checked here against the number of children.
OktTreeNode* Row(OktTreeNode* root, const char* group, int leaf = -1)
{
    for (const auto& node : root->Children())
        if (DataOf(node.get())->GetName().GetUTF8() == group)
            return leaf < 0 ? node.get() : node->ChildAtIndex(static_cast<size_t>(leaf)).get();
    return nullptr;
}

}  // namespace

// Runs each test with dynamic map markers switched on. The option belongs to the application and
// not to the document, so its value is saved before it is changed and put back afterwards;
// otherwise a test would leave its setting to the tests that follow.
class OktMarkerDataTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        m_dynamic = CktApplication::GetOptions()->GetShowDynamicMapMarkers();
        CktApplication::GetOptions()->SetFlag(kOptionFlagShowDynamicMapMarkers, true);
    }
    void TearDown() override
    {
        // Restored from the value saved in SetUp, so a test may switch the option itself, as the
        // one without dynamic markers does, and need not put it back.
        CktApplication::GetOptions()->SetFlag(kOptionFlagShowDynamicMapMarkers, m_dynamic);
        CommandTestFixture::TearDown();
    }
    CktMarkersSetGroupProperty* Legend() { return m_document->GetMap()->GetMarkersSetGroupProperty(); }

    // A legend with a marker of every kind, and topics that use some values it lacks.
    void MakeLegendAndTopics()
    {
        // The topics are chosen against the legend. Priority 1 is listed and priority 3 is not;
        // "Bob" is missing beside "Ann", the green fill beside "Sky", icon 9 beside icons 4 and 7,
        // and the label "Loose" beside "Done". No topic sets a completion or a text colour, so
        // those two groups keep to their legend markers.
        CktMarkersSetGroupProperty* legend = Legend();
        legend->AddTaskPriorityMarker(CString(u"Urgent"), static_cast<EktTaskPriority>(1));
        legend->AddTaskPercentageMarker(CString(u"Half"), 50);
        legend->AddTaskResourceMarker(CString(u"Ann"));
        m_labels = legend->AddTextLabelMarkersSet(CString(u"Status"));
        m_labels->AddTextLabelMarker(CString(u"Done"));
        m_icons = legend->AddIconMarkersSet(CString(u"Flags"));
        m_icons->AddStockIconMarker(CString(u"Red flag"), static_cast<EktIconType>(4));
        legend->AddStockIconMarker(CString(u"Star"), static_cast<EktIconType>(7));
        legend->AddFillColorMarker(CString(u"Sky"), 0xFF80C0FF);
        legend->AddTextColorMarker(CString(u"Ink"), 0xFF000080);
        CktTopic* one = Add(m_central, u"One");
        CktTopic* two = Add(m_central, u"Two");
        one->GetTaskProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(1));  // listed: no dynamic leaf
        two->GetTaskProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(3));
        two->GetTaskProperty()->m_resources.SetValue(CString(u"Bob"));
        two->GetColorProperty()->m_fillColor.SetValue(0xFF00FF00);
        two->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(9), false, 0);
        two->GetTextLabelsProperty()->AddTextLabel(CString(u"Loose"), false, 0);
    }

    // Holds the objects that stand for the fixed groups: the rows' GetMarker answers pointers to
    // them, as for TaskPriorityMarkerGroup. As a member it outlives the trees that the tests keep
    // in local variables.
    OktMarkerGroupRecords m_records;
    // Both sets belong to the legend and are borrowed here. They stay null until
    // MakeLegendAndTopics has run, so a test that uses them must call it first.
    CktTextLabelMarkersSet* m_labels = nullptr;
    CktIconMarkersSet* m_icons = nullptr;
    bool m_dynamic = true;
};

TEST_F(OktMarkerDataTest, TheTreeListsTheGroupsInOrderWithTheLegendsMarkersThenTheUsedValuesItLacks)
{
    MakeLegendAndTopics();
    OktTreeNode::Pointer root = OktMarkerData::MarkerSetFromDocument(m_document.get(), &m_records);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(m_document.get(), DataOf(root.get())->GetMarker());
    EXPECT_EQ("root", DataOf(root.get())->GetName().GetUTF8());
    // In each group the legend's markers come first and the used values follow: "Urgent" from the
    // legend, then "Icon" for priority 3. Priority 1 is used as well but adds no second row. Icons
    // and labels that the legend lacks do not join "Flags" or "Status"; they get the two groups at
    // the end.
    EXPECT_EQ("Task Priorities(Urgent,Icon) Task Completion(Half) Task Resources(Ann,Bob) Status(Done) Flags(Red flag) "
              "Single Icons(Star) Fill Colors(Sky,Fill Color) Text Colors(Ink) Used Icons(Marker) Used Text Labels(Loose)",
              Rows(root.get()));
    // A fixed group's row points at the object in the records, while the row of a marker set
    // points at the legend's own set. Code that acts on a row's marker depends on this identity,
    // not on an equal name.
    EXPECT_EQ(m_records.TaskPriorityMarkerGroup(), DataOf(Row(root.get(), "Task Priorities"))->GetMarker());
    EXPECT_EQ(m_labels, DataOf(Row(root.get(), "Status"))->GetMarker());
    EXPECT_EQ(m_records.DynamicIconMarkerGroup(), DataOf(Row(root.get(), "Used Icons"))->GetMarker());
    // Every row has its picture; the swatches are 16 by 16.
    for (const auto& group : root->Children()) {
        EXPECT_NE(nullptr, DataOf(group.get())->GetCktImage()) << DataOf(group.get())->GetName().GetUTF8();
        EXPECT_TRUE(DataOf(group.get())->IsGroup());
        for (const auto& leaf : group->Children()) {
            EXPECT_NE(nullptr, DataOf(leaf.get())->GetCktImage()) << DataOf(leaf.get())->GetName().GetUTF8();
            EXPECT_TRUE(DataOf(leaf.get())->IsLeaf());
        }
    }
    const CktFloatSize swatch = DataOf(Row(root.get(), "Fill Colors", 0))->GetCktImage()->GetPixelSize();
    EXPECT_EQ(16.0f, swatch.width);
    EXPECT_EQ(16.0f, swatch.height);
}

TEST_F(OktMarkerDataTest, WithoutTheOptionNoUsedValueIsListedAndStoredListNamesReplaceTheDefaults)
{
    MakeLegendAndTopics();
    // The switch has to come before the tree is built, since the tree is compared as it was at
    // that moment.
    CktApplication::GetOptions()->SetFlag(kOptionFlagShowDynamicMapMarkers, false);
    Legend()->GetTaskPriorityMarkersNameProperty()->m_name.SetValue(CString(u"Urgency"));
    Legend()->GetFillColorMarkersNameProperty();  // stored, but empty: the default name stays
    OktTreeNode::Pointer root = OktMarkerData::MarkerSetFromDocument(m_document.get(), &m_records);
    ASSERT_NE(nullptr, root);
    // "Icon", "Bob" and "Fill Color" are gone, and so are the two groups of used values, which
    // have no legend markers to keep them.
    EXPECT_EQ("Urgency(Urgent) Task Completion(Half) Task Resources(Ann) Status(Done) Flags(Red flag) Single Icons(Star) "
              "Fill Colors(Sky) Text Colors(Ink)",
              Rows(root.get()));
}

TEST_F(OktMarkerDataTest, AnEmptyLegendStillShowsTheFixedGroupsAndBuildingAddsNothingToTheMap)
{
    // The map's XML is taken before and after the build. If building the tree stored so much as an
    // empty name property in the map, the two would differ, and merely showing the panel would
    // change the document.
    const std::string before = Xml();
    OktTreeNode::Pointer root = OktMarkerData::MarkerSetFromDocument(m_document.get(), &m_records);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ("Task Priorities() Task Completion() Task Resources() Single Icons() Fill Colors() Text Colors()", Rows(root.get()));
    EXPECT_EQ("", Difference(before, Xml()));
    // The two missing arguments differ in effect: without a document there is no tree at all,
    // while without the records there is a root with no groups below it.
    EXPECT_EQ(nullptr, OktMarkerData::MarkerSetFromDocument(nullptr, &m_records));
    OktTreeNode::Pointer bare = OktMarkerData::MarkerSetFromDocument(m_document.get());
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(0u, bare->NumberOfChildren());
}

TEST_F(OktMarkerDataTest, EachKindOfRowAnswersWhatThePanelMayDoWithIt)
{
    MakeLegendAndTopics();
    // A read-only set that holds a marker, to show that the lock covers the set's row and its leaf
    // alike: both lines for "Locked" in the table are all dots, where "Flags" has "R.DE.." and its
    // leaf "RMD...".
    CktIconMarkersSet* locked = Legend()->AddIconMarkersSet(CString(u"Locked"));
    locked->AddStockIconMarker(CString(u"Fixed"), static_cast<EktIconType>(5));
    locked->GetIconMarkersSetOptionsProperty()->m_readOnly.SetValue(true);
    m_labels->GetTextLabelMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(true);
    OktTreeNode::Pointer root = OktMarkerData::MarkerSetFromDocument(m_document.get(), &m_records);
    ASSERT_NE(nullptr, root);
    // Leaf -1 means the group's own row. Each place in the string stands for one question, with a
    // dot for no: "R.DESX" for "Status" says that the set can be renamed and deleted, its
    // exclusivity changed and its markers sorted, and that it is exclusive now. Leaf 1 of "Task
    // Priorities" is the used value "Icon", which can be renamed but neither modified nor deleted,
    // unlike the legend's "Urgent" at leaf 0.
    const struct {
        const char* group;
        int leaf;
        const char* abilities;  // rename, modify, delete, exclusivity, sort, exclusive
    } rows[] = {
        {"Task Priorities", -1, "R....X"}, {"Task Priorities", 0, "RMD..."}, {"Task Priorities", 1, "R....."},
        {"Task Completion", -1, "R....X"}, {"Task Resources", -1, "R...S."}, {"Task Resources", 1, "R....."},
        {"Status", -1, "R.DESX"},         {"Status", 0, "R.D..."},          {"Flags", -1, "R.DE.."},
        {"Flags", 0, "RMD..."},            {"Locked", -1, "......"},         {"Locked", 0, "......"},
        {"Single Icons", -1, "R....."},    {"Fill Colors", -1, "R....X"},    {"Fill Colors", 1, "R....."},
        {"Text Colors", -1, "R....X"},     {"Used Icons", -1, "......"},     {"Used Icons", 0, "R....."},
        {"Used Text Labels", -1, "......"}, {"Used Text Labels", 0, "R....."},
    };
    for (const auto& row : rows) {
        OktTreeNode* node = Row(root.get(), row.group, row.leaf);
        ASSERT_NE(nullptr, node) << row.group << " " << row.leaf;
        const OktMarkerData* data = DataOf(node);
        // The six answers are written in the order of the table's columns, so a failure shows the
        // whole pattern of the row at once.
        std::string abilities;
        abilities += data->CanRename() ? 'R' : '.';
        abilities += data->CanModify() ? 'M' : '.';
        abilities += data->CanDelete() ? 'D' : '.';
        abilities += data->CanChangeExclusivity() ? 'E' : '.';
        abilities += data->CanSort() ? 'S' : '.';
        abilities += data->IsExclusive() ? 'X' : '.';
        EXPECT_EQ(row.abilities, abilities) << row.group << " " << row.leaf;
    }
    // Data with no marker behind it must answer no to all six questions.
    const OktMarkerData nothing(nullptr, CString(), nullptr, true);
    EXPECT_FALSE(nothing.CanRename() || nothing.CanModify() || nothing.CanDelete() || nothing.CanChangeExclusivity()
                 || nothing.CanSort() || nothing.IsExclusive());
}

TEST_F(OktMarkerDataTest, NodesAreFoundByTheirObjectAndLeaflessGroupsCanBeRemoved)
{
    MakeLegendAndTopics();
    OktTreeNode::Pointer root = OktMarkerData::MarkerSetFromDocument(m_document.get(), &m_records);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(root.get(), OktMarkerData::TreeNodeForMarker(m_document.get(), root.get()));
    EXPECT_EQ(Row(root.get(), "Status"), OktMarkerData::TreeNodeForMarker(m_labels, root.get()));
    EXPECT_EQ(Row(root.get(), "Status", 0), OktMarkerData::TreeNodeForMarker(DataOf(Row(root.get(), "Status", 0))->GetMarker(), root.get()));
    // This group object was made here and is in no row, so the search has to run through the whole
    // tree and end with null.
    const CktStaticTaskCategoryMarkerGroup categories;
    EXPECT_EQ(nullptr, OktMarkerData::TreeNodeForMarker(&categories, root.get()));

    // "Flags" has one leaf, so taking it away leaves the group empty, and RemoveLeaflessGroups
    // then drops that group and leaves the order of the others as it was.
    Row(root.get(), "Flags", 0)->RemoveFromParent();
    OktMarkerData::RemoveLeaflessGroups(root.get());
    EXPECT_EQ("Task Priorities(Urgent,Icon) Task Completion(Half) Task Resources(Ann,Bob) Status(Done) Single Icons(Star) Fill Colors(Sky,Fill Color) "
              "Text Colors(Ink) Used Icons(Marker) Used Text Labels(Loose)",
              Rows(root.get()));
    EXPECT_NE(std::string::npos, DataOf(root.get())->Description().find(" group root"));
}

TEST(OktMarkerCellTest, PicturesFitTheRowWithoutGrowingAndTheRowIsPartedAroundThem)
{
    // The third case traced: 400 by 50 is first narrowed to 200 wide, which makes it 25 high, and
    // then lowered to 18, which makes it 200 * 18 / 25 = 144 wide. An empty picture stays 0 by 0
    // and must not lead to a division by its size.
    const struct {
        OktCellSize size, bounds, fitted;
    } fits[] = {
        {{32, 32}, {200, 18}, {18, 18}},   // lowered to the row
        {{16, 16}, {200, 18}, {16, 16}},   // never enlarged
        {{400, 50}, {200, 18}, {144, 18}}, // narrowed to the frame, then lowered
        {{0, 0}, {200, 18}, {0, 0}},
    };
    for (const auto& fit : fits) {
        const OktCellSize fitted = OktMarkerCell::FitSize(fit.size, fit.bounds);
        EXPECT_EQ(fit.fitted.width, fitted.width) << fit.size.width << "x" << fit.size.height;
        EXPECT_EQ(fit.fitted.height, fitted.height) << fit.size.width << "x" << fit.size.height;
    }
    const OktCellRect frame{10, 4, 200, 18};
    // In a frame from 10 to 210 the picture starts 5 in, at 15, and ends at 31; the text starts 6
    // later, at 37. The arrow, 9 wide, ends 1 before the right edge and so starts at 200. The text
    // stops 5 before it, at 195, which gives the width 158.
    const struct {
        OktMarkerCell::EktPart part;
        double x, width;
    } parts[] = {{OktMarkerCell::kPicture, 15, 16}, {OktMarkerCell::kText, 37, 158}, {OktMarkerCell::kArrow, 200, 9}};
    for (const auto& part : parts) {
        const OktCellRect rect = OktMarkerCell::PartOfFrame(frame, part.part, {16, 16}, {9, 9});
        EXPECT_EQ(part.x, rect.x) << part.part;
        EXPECT_EQ(part.width, rect.width) << part.part;
        EXPECT_EQ(4, rect.y);
        EXPECT_EQ(18, rect.height);
    }
    // Editing takes the text part of 100-point pictures: squares as wide as the row is high.
    const OktCellRect editing = OktMarkerCell::EditingRectForFrame({0, 0, 200, 18});
    // The picture is fitted to 18 by 18, so the text starts at 5 + 18 + 6 = 29. The arrow is taken
    // as 18 wide too and starts at 181; the text ends 5 before it, at 176, hence 147.
    EXPECT_EQ(29, editing.x);
    EXPECT_EQ(147, editing.width);
    // The arrow's rectangle is where the arrow picture is drawn, 1 point before the right edge.
    const OktCellSize arrow = OktMarkerCell::PopUpImageSize();
    ASSERT_GT(arrow.width, 0);
    const OktCellRect popUp = OktMarkerCell::PopUpRectForFrame({0, 0, 200, 18});
    EXPECT_EQ(200 - arrow.width - 1, popUp.x);
    EXPECT_EQ(arrow.width, popUp.width);
    // The left edge belongs to the rectangle and the right edge does not.
    EXPECT_TRUE(popUp.Contains(popUp.x, 9));
    EXPECT_FALSE(popUp.Contains(popUp.x + popUp.width, 9));
}

}  // namespace MarkersTreeDataTests
