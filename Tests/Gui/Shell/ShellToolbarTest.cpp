// The toolbar built from a description, its validating and pop-up items and the pop-up button's
// drawing; the tree of outline nodes with its tree control; the command-id tables.
#include "CString.h"
#include "CTreeCtrl.h"
#include "DimmingPopUpButton.h"
#include "InterfaceUtilities.h"
#include "OktOutlineView.h"
#include "OktTreeNode.h"
#include "OktTreeNodeData.h"
#include "PopUpButtonToolbarItem.h"
#include "ResizingToolbar.h"
#include "ShellTestSupport.h"
#include "ToolbarWindowController.h"
#include "ValidatingToolbarItem.h"

#include <AppKit/TlActionTarget.h>
#include <AppKit/TlPropertyList.h>
#include <AppKit/TlToolbar.h>
#include <AppKit/TlToolbarCustomizationPalette.h>
#include <AppKit/TlToolbarItem.h>
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

namespace ShellToolbarTests {

// Each output starts at a value chosen beforehand, so a converter that ignores an id shows up as
// that value coming back unchanged.
TEST(InterfaceUtilitiesTest, CommandIdsBecomeModelValuesAndOthersLeaveTheOutputAlone)
{
    // The ids form two runs, 33161 to 33167 and 4247 to 4250. The last row, 33168, lies one past
    // the first run and expects Waves only because the loop below starts the shape at Waves.
    const std::pair<uint32_t, EktBoundaryShape> shapes[] = {
        {33161, kBoundaryShapeLines},           {33162, kBoundaryShapeZigzag},
        {33163, kBoundaryShapeScallops},        {33164, kBoundaryShapeWaves},
        {33165, kBoundaryShapeCurvedLine},      {33166, kBoundaryShapeCurvedRectangle},
        {33167, kBoundaryShapeRectangle},       {4247, kBoundaryShapeSummaryShearedElbow},
        {4248, kBoundaryShapeSummaryElbow},     {4249, kBoundaryShapeSummaryArc},
        {4250, kBoundaryShapeSummaryCurve},     {33168, kBoundaryShapeWaves},
    };
    for (const auto& [id, expected] : shapes) {
        EktBoundaryShape shape = kBoundaryShapeWaves;
        CommandIdToBoundaryShape(id, shape);
        EXPECT_EQ(expected, shape) << id;
    }
    // 3907 is one past the last alignment id, so its expected Right is the starting value of the
    // loop, not a conversion.
    const std::pair<uint32_t, EktTextAlignment> alignments[] = {
        {3904, kTextAlignmentLeft}, {3905, kTextAlignmentCenter}, {3906, kTextAlignmentRight}, {3907, kTextAlignmentRight}};
    for (const auto& [id, expected] : alignments) {
        EktTextAlignment alignment = kTextAlignmentRight;
        CommandIdToTextAlignment(id, alignment);
        EXPECT_EQ(expected, alignment) << id;
    }
    // 35400 lies one below the first id and expects the starting value, AllUpperCase, to survive.
    const std::pair<uint32_t, EktTextCapitalization> capitalizations[] = {
        {35401, kTextCapitalizationNone},          {35402, kTextCapitalizationAllLowerCase},
        {35403, kTextCapitalizationAllUpperCase},  {35404, kTextCapitalizationSentenceStyle},
        {35405, kTextCapitalizationBookTitleStyle}, {35400, kTextCapitalizationAllUpperCase}};
    for (const auto& [id, expected] : capitalizations) {
        EktTextCapitalization capitalization = kTextCapitalizationAllUpperCase;
        CommandIdToTextCapitalization(id, capitalization);
        EXPECT_EQ(expected, capitalization) << id;
    }
    // The nine ids from 4262 do not map in plain ascending order: 4262 gives 3 and 4268 gives 9,
    // then 4269 gives 2 and 4270 gives 1.
    const uint32_t growth[] = {3, 4, 5, 6, 7, 8, 9, 2, 1};
    for (uint32_t i = 0; i < 9; ++i) {
        uint32_t value = 0;
        CommandIdToCombinedGrowth(4262 + i, value);
        EXPECT_EQ(growth[i], value) << i;
    }
    uint32_t unchanged = 42;
    // 4271 is the first id after the run, so the 42 set beforehand has to stay.
    CommandIdToCombinedGrowth(4271, unchanged);
    EXPECT_EQ(42u, unchanged);

    // These four converters also report by their return value whether the id was theirs, unlike
    // the ones above, whose result is not looked at here.
    struct Range {
        bool (*convert)(uint32_t, int32_t&);
        uint32_t first;
        int32_t firstValue;
    };
    // The priority ranges start at value 1 and the percentage ranges at 0. The ranges are ten ids
    // apart but nine ids long, so one unused id separates neighbours.
    const Range ranges[] = {{&CommandIdToTaskPriority, 33751, 1},
                            {&CommandIdToTaskPercentage, 33761, 0},
                            {&MoreCommandIdToTaskPriority, 33771, 1},
                            {&MoreCommandIdToTaskPercentage, 33781, 0}};
    for (const Range& range : ranges) {
        // -7 lies outside the values 0 to 9 that the ranges give, so it marks an output that was
        // not written.
        int32_t value = -7;
        EXPECT_TRUE(range.convert(range.first, value));
        EXPECT_EQ(range.firstValue, value);
        // The ninth id is the last valid one: 33751 + 8 = 33759 gives priority 9, and 33761 + 8 =
        // 33769 gives percentage value 8.
        EXPECT_TRUE(range.convert(range.first + 8, value));
        EXPECT_EQ(range.firstValue + 8, value);
        // The successful calls have overwritten the marker, so it is set again before the two
        // refusals. 33760 is tried twice, as one past the first range and as one before the
        // second.
        value = -7;
        EXPECT_FALSE(range.convert(range.first + 9, value)) << range.first;
        EXPECT_FALSE(range.convert(range.first - 1, value)) << range.first;
        EXPECT_EQ(-7, value);
    }
    // Without the pen view a handle is 2.4 mm square.
    EXPECT_FLOAT_EQ(2.4f, GetHandleSize().width);
    EXPECT_FLOAT_EQ(2.4f, GetHandleSize().height);
}

// Node data ordered and described by a name. Comparing casts the other side without a check, so a
// tree that gets sorted must hold NamedData throughout.
class NamedData : public OktTreeNodeData {
public:
    explicit NamedData(std::string name) : m_name(std::move(name)) {}
    // The result is -1 or 1 and never 0; equal names give 1. The names within one parent must
    // therefore differ for the order to be well defined.
    int Compare(const OktTreeNodeData& other) const override
    {
        return m_name.compare(static_cast<const NamedData&>(other).m_name) < 0 ? -1 : 1;
    }
    std::string Description() const override { return m_name; }
    std::string m_name;
};

OktTreeNode::Pointer Node(const char* name)
{
    return OktTreeNode::TreeNodeWithData(std::make_shared<NamedData>(name));
}

// Follows the data pointer unchecked, so the node must carry data and that data must be NamedData.
std::string Name(const OktTreeNode::Pointer& node)
{
    return static_cast<NamedData&>(*node->GetNodeData()).m_name;
}

// Stands in for the outline view: it keeps one expanded item at a time and logs the calls, so a
// test can tell whether the tree control reached the view at all.
class RecordingOutline : public OktOutlineView {
public:
    bool IsItemExpanded(OktTreeNode* item) override { return item == m_expanded; }
    // Expanding a second item replaces the first, as there is a single m_expanded.
    void ExpandItem(OktTreeNode* item) override { m_log.push_back("expand"), m_expanded = item; }
    // Collapsing clears the expanded item whichever item is passed in.
    void CollapseItem(OktTreeNode*) override { m_log.push_back("collapse"), m_expanded = nullptr; }
    CktFloatPoint GetDocumentVisibleOrigin() override { return m_origin; }
    // The point is stored as given, without clipping to a document size, and comes back as the
    // visible origin.
    void ScrollPoint(const CktFloatPoint& point) override { m_origin = point; }
    std::vector<std::string> m_log;
    OktTreeNode* m_expanded = nullptr;
    CktFloatPoint m_origin;
};

// Supplies what the tree control asks its subclass for: the outline, the root and the item data.
// m_root owns the tree, while GetRootItem hands out a plain pointer that is null until a root is
// set.
class OutlineTree : public CTreeCtrl {
public:
    OktOutlineView* GetOutlineView() override { return &m_outline; }
    OktTreeNode* GetRootItem() override { return m_root.get(); }
    CObject* GetItemData(OktTreeNode*) override { return nullptr; }
    RecordingOutline m_outline;
    OktTreeNode::Pointer m_root;
};

TEST(OktTreeNodeTest, ChildrenParentsAndTheMinimumCover)
{
    OktTreeNode::Pointer root = Node("root");
    OktTreeNode::Pointer a = Node("a");
    OktTreeNode::Pointer b = Node("b");
    OktTreeNode::Pointer c = Node("c");
    // Appending c and a, then inserting b at index 1, leaves c, b, a. That is out of name order,
    // so the sort further down has to move nodes.
    root->AppendChildren({c, a});
    root->InsertChild(b, 1);
    OktTreeNode::Pointer a1 = Node("a1");
    OktTreeNode::Pointer a2 = Node("a2");
    // The second level is out of order as well, which shows whether the sort goes below the root's
    // own children.
    a->AppendChildren({a2, a1});
    EXPECT_EQ(root.get(), a1->Root());
    EXPECT_EQ(a.get(), a1->GetNodeParent());
    EXPECT_TRUE(a1->IsDescendantOfNode(root.get()));
    // The relation runs one way: a1 descends from a, not the reverse.
    EXPECT_FALSE(a->IsDescendantOfNode(a1.get()));

    // A parent and two of its children: the parent alone; two siblings without their parent:
    // both.
    auto cover = OktTreeNode::MinimumNodeCoverFromNodesInArray({a1, a, a2});
    ASSERT_EQ(1u, cover.size());
    EXPECT_EQ(a, cover[0]);
    cover = OktTreeNode::MinimumNodeCoverFromNodesInArray({a1, a2});
    ASSERT_EQ(2u, cover.size());
    EXPECT_EQ(a1, cover[0]);
    EXPECT_EQ(a2, cover[1]);
    // a1 is a grandchild of root, so covering has to look at all ancestors and not just the direct
    // parent.
    cover = OktTreeNode::MinimumNodeCoverFromNodesInArray({root, a1, c});
    ASSERT_EQ(1u, cover.size());
    EXPECT_EQ(root, cover[0]);

    // Sorting turns c, b, a into a, b, c and, one level down, a2, a1 into a1, a2.
    root->RecursiveSortChildren();
    EXPECT_EQ("a", Name(root->FirstChild()));
    EXPECT_EQ("c", Name(root->LastChild()));
    EXPECT_EQ("a1", Name(a->FirstChild()));

    // Removing a node that is not a child changes nothing.
    root->RemoveChild(a1);
    // a1 is a grandchild of root, not a child, so root keeps its three children and a1 keeps its
    // parent.
    EXPECT_EQ(3u, root->NumberOfChildren());
    EXPECT_EQ(a.get(), a1->GetNodeParent());
    // The local pointer keeps a1 alive after it leaves the tree, so its cleared parent can still
    // be read.
    a1->RemoveFromParent();
    EXPECT_EQ(1u, a->NumberOfChildren());
    EXPECT_EQ(nullptr, a1->GetNodeParent());
    EXPECT_EQ(OktTreeNode::kNotFound, a->IndexOfChildIdenticalTo(*a1));
    // A node describes its data.
    EXPECT_EQ("{root}", root->Description());
    EXPECT_EQ("{a1}", a1->Description());
    // A node without data is allowed and describes itself with a placeholder instead of following
    // the null pointer.
    EXPECT_EQ("{(null)}", OktTreeNode::TreeNodeWithData(nullptr)->Description());
}

// The tree control answers from the nodes for siblings and children, and goes through the outline
// view for expansion.
TEST(CTreeCtrlTest, SiblingsChildrenExpansionAndScrolling)
{
    OutlineTree tree;
    tree.m_root = Node("root");
    OktTreeNode::Pointer a = Node("a");
    OktTreeNode::Pointer b = Node("b");
    tree.m_root->AppendChildren({a, b});
    EXPECT_EQ(a.get(), tree.GetChildItem(tree.GetRootItem()));
    EXPECT_EQ(b.get(), tree.GetNextSiblingItem(a.get()));
    EXPECT_EQ(nullptr, tree.GetNextSiblingItem(b.get()));
    // The root has no parent to look for siblings in, so the answer is null, as it is for the last
    // child.
    EXPECT_EQ(nullptr, tree.GetNextSiblingItem(tree.GetRootItem()));
    EXPECT_EQ(nullptr, tree.GetChildItem(b.get()));

    // Code 2 is neither expand nor collapse as far as the outline is concerned: the log stays
    // empty.
    tree.Expand(a.get(), 2);
    EXPECT_TRUE(tree.m_outline.m_log.empty());
    tree.Expand(a.get(), CTreeCtrl::kExpand);
    EXPECT_TRUE(tree.IsExpanded(a.get()));
    tree.Expand(a.get(), CTreeCtrl::kCollapse);
    EXPECT_FALSE(tree.IsExpanded(a.get()));
    // The log holds exactly one entry for each of the two valid codes, which also confirms that
    // the earlier call with 2 left nothing behind.
    EXPECT_EQ((std::vector<std::string>{"expand", "collapse"}), tree.m_outline.m_log);

    tree.SetScrollPosition({3.0f, 40.0f});
    EXPECT_FLOAT_EQ(40.0f, tree.GetScrollPosition().y);
    // Check marks are not kept: setting one is accepted, yet reading it back gives false.
    tree.SetCheck(a.get(), true);
    EXPECT_FALSE(tree.GetCheck(a.get()));
    EXPECT_EQ(nullptr, tree.GetSelectedItem());
}

// A valid list is read value by value, then several malformed ones must each give a none value for
// the whole list instead of a partial result.
TEST(TlPropertyListTest, ReadsNestedValuesAndRefusesBrokenLists)
{
    const TlPropertyList list = TlPropertyList::Parse(
        "<?xml version=\"1.0\"?><!DOCTYPE plist SYSTEM \"none\"><plist version=\"1.0\"><dict>"
        "<key>name</key><string>a &amp; b</string><key>n</key><integer>-12</integer><key>r</key><real>1.5</real>"
        "<key>yes</key><true/><key>list</key><array><string>x</string><dict><key>k</key><string>v</string></dict></array>"
        "</dict></plist>");
    ASSERT_TRUE(list.IsDictionary());
    // Keys come back in document order, not sorted, which matters to code that walks a description
    // from top to bottom.
    EXPECT_EQ((std::vector<std::string>{"name", "n", "r", "yes", "list"}), list.GetKeys());
    // The entity is decoded while parsing, so callers see a plain ampersand.
    EXPECT_EQ("a & b", list.GetStringFor("name"));
    EXPECT_EQ(-12, list.Get("n").GetInteger());
    EXPECT_DOUBLE_EQ(1.5, list.Get("r").GetReal());
    EXPECT_TRUE(list.Get("yes").GetBoolean());
    ASSERT_EQ(2u, list.Get("list").GetItems().size());
    EXPECT_EQ("v", list.Get("list").GetItems()[1].GetStringFor("k"));
    // Asking for a missing key is allowed and gives a none value, so callers can chain lookups and
    // test the end.
    EXPECT_TRUE(list.Get("missing").IsNone());

    // In turn: no text at all, a value without a key, an integer that is not a number, two values
    // at the top, and an entity that is not known.
    for (const char* broken : {"", "<plist><dict><string>no key</string></dict></plist>",
                               "<plist><dict><key>a</key><integer>x</integer></dict></plist>",
                               "<plist><string>one</string><string>two</string></plist>",
                               "<plist><dict><key>a</key><string>&unknown;</string></dict></plist>"})
        EXPECT_TRUE(TlPropertyList::Parse(broken).IsNone()) << broken;
    // One hundred nested arrays are well formed but still refused, so nesting depth is bounded
    // below that.
    std::string deep = "<plist>";
    for (int i = 0; i < 100; ++i)
        deep += "<array>";
    for (int i = 0; i < 100; ++i)
        deep += "</array>";
    EXPECT_TRUE(TlPropertyList::Parse(deep + "</plist>").IsNone());
}

// A window controller over a description given in the test, with outlets of its own.
class DescribedController : public ToolbarWindowController {
public:
    // The outlets must exist before the toolbar is set up, because building the items asks
    // ValueForKey for them by name.
    DescribedController()
    {
        m_view = gtk_button_new_with_label("view");
        // A new widget has a floating reference. Sinking it makes the controller an owner, so the
        // view survives when a toolbar item holding it is removed.
        g_object_ref_sink(m_view);
        gtk_widget_set_size_request(m_view, 70, 30);
        m_popUp = std::make_unique<DimmingPopUpButton>(TlSize{40.0, 30.0}, true);
        // Entry 0 is the pull-down's title and not a choice. The real choices start at index 1, so
        // index 2 is Waves with tag 3.
        m_popUp->GetMenu().emplace_back("", "", 0);
        m_popUp->GetMenu().emplace_back("Lines", "addBoundaryShape:", 0);
        m_popUp->GetMenu().emplace_back("Waves", "addBoundaryShape:", 3);
    }
    // Gives back the reference taken in the constructor.
    ~DescribedController() override { g_object_unref(m_view); }
    // The value travels in a std::any, which can be read back only as the exact type stored: a
    // GtkWidget pointer for the view, a DimmingPopUpButton pointer for the pop-up. An unknown key
    // gives an empty value.
    std::any ValueForKey(const std::string& key) override
    {
        if (key == "viewOutlet")
            return m_view;
        if (key == "popUpOutlet")
            return m_popUp.get();
        // While the target is null the key counts as unknown, which is how a target that does not
        // exist yet is imitated.
        if (key == "lateTarget" && m_lateTarget != nullptr)
            return m_lateTarget;
        return {};
    }
    // One flag answers for whatever item asks, so changing m_enabled affects the Picture and the
    // PopUp item alike.
    bool ValidateToolbarItem(TlToolbarItem*) override
    {
        ++m_validations;
        return m_enabled;
    }
    // Action and tag are joined without a separator: "zoomIn:" with tag 7 is logged as "zoomIn:7".
    bool PerformAction(const std::string& action, int tag) override
    {
        m_performed.push_back(action + std::to_string(tag));
        return true;
    }

    GtkWidget* m_view;
    std::unique_ptr<DimmingPopUpButton> m_popUp;
    // Not owned; the test that sets it provides the object.
    TlActionTarget* m_lateTarget = nullptr;
    bool m_enabled = true;
    int m_validations = 0;
    std::vector<std::string> m_performed;
};

// A target outside the controller. It keeps the last action and drops the tag.
class LateTarget : public TlActionTarget {
public:
    bool PerformAction(const std::string& action, int) override
    {
        m_last = action;
        return true;
    }
    std::string m_last;
};

// Lists seven default items, of which five can be built: "Missing Picture" names a picture that is
// not found, and "Unknown" has no entry. Item contents, delegates and targets are names that the
// controller resolves through ValueForKey, with "self" meaning the controller.
TlPropertyList ToolbarDescription()
{
    return TlPropertyList::Parse(R"(<plist><dict>
      <key>toolbarIdentifier</key><string>TestToolbar</string>
      <key>toolbarClass</key><string>ResizingToolbar</string>
      <key>allowedItemIdentifiers</key><array><string>Picture</string><string>NSToolbarPrintItemIdentifier</string></array>
      <key>defaultItemIdentifiers</key><array>
        <string>View</string><string>NSToolbarFlexibleSpaceItemIdentifier</string><string>Picture</string>
        <string>PopUp</string><string>Missing Picture</string><string>Late</string><string>Unknown</string></array>
      <key>View</key><dict><key>label</key><string>IDS_NO_SUCH_LABEL_KEY</string>
        <key>settingSelector</key><string>setView:</string><key>itemContent</key><string>viewOutlet</string></dict>
      <key>Picture</key><dict><key>customClass</key><string>ValidatingToolbarItem</string>
        <key>customClassAttributes</key><dict><key>delegate</key><string>self</string></dict>
        <key>label</key><string>IDS_TOOLBAR_ZOOM_IN</string><key>tag</key><integer>7</integer>
        <key>itemContent</key><string>Bookmark</string><key>target</key><string>self</string>
        <key>action</key><string>zoomIn:</string></dict>
      <key>PopUp</key><dict><key>customClass</key><string>PopUpButtonToolbarItem</string>
        <key>customClassAttributes</key><dict><key>popupButton</key><string>popUpOutlet</string>
          <key>delegate</key><string>self</string><key>fontSize</key><real>11</real>
          <key>images</key><dict><key>addBoundaryShape:</key><dict><key>3</key><string>Bookmark</string></dict></dict></dict>
        <key>label</key><string>IDS_TOOLBAR_ADD_BOUNDARY</string>
        <key>settingSelector</key><string>setView:</string><key>itemContent</key><string>popUpOutlet-view</string>
        <key>minWidth</key><integer>120</integer><key>maxWidth</key><integer>150</integer></dict>
      <key>Missing Picture</key><dict><key>itemContent</key><string>NoSuchPictureAnywhere</string></dict>
      <key>Late</key><dict><key>itemContent</key><string>Bookmark</string><key>target</key><string>lateTarget</string>
        <key>action</key><string>late:</string></dict>
    </dict></plist>)");
}

// The pop-up's view is its widget.
class PopUpController : public DescribedController {
public:
    // The description needs the pop-up in two forms: "popUpOutlet" is the button object for the
    // item's attributes, and "popUpOutlet-view" is the widget shown as its content. The base class
    // does not know the second key, so the override answers it and passes on the rest.
    std::any ValueForKey(const std::string& key) override
    {
        if (key == "popUpOutlet-view")
            return m_popUp->GetWidget();
        return DescribedController::ValueForKey(key);
    }
};

// Walks through the built toolbar item by item and compares it with the entries of the
// description.
TEST(ToolbarWindowControllerTest, BuildsTheToolbarItemsTheDescriptionGives)
{
    PopUpController controller;
    controller.SetupToolbarFromDescription(ToolbarDescription());
    TlToolbar* toolbar = controller.GetToolbar();
    ASSERT_NE(nullptr, toolbar);
    // The class name in the description decides which toolbar type is created; the cast gives null
    // if it was ignored.
    EXPECT_NE(nullptr, dynamic_cast<ResizingToolbar*>(toolbar));
    EXPECT_EQ("TestToolbar", toolbar->GetIdentifier());
    EXPECT_TRUE(toolbar->AllowsUserCustomization());
    EXPECT_EQ((std::vector<std::string>{"Picture", TlToolbar::kPrintItemIdentifier}), controller.GetAllowedItems());

    // Items without a view or picture are left out; so is an identifier without an entry.
    std::vector<std::string> identifiers;
    // The flexible space needs no entry in the description, being a standard identifier, so it
    // appears among the items.
    for (const auto& item : toolbar->GetItems())
        identifiers.push_back(item->GetIdentifier());
    EXPECT_EQ((std::vector<std::string>{"View", TlToolbar::kFlexibleSpaceItemIdentifier, "Picture", "PopUp", "Late"}),
              identifiers);

    // A view without width limits keeps its own size; a label key without text shows the key.
    TlToolbarItem* view = toolbar->FindItem("View");
    // The size request of 70 x 30 becomes both minimum and maximum, which fixes the item at that
    // size.
    EXPECT_EQ((TlSize{70.0, 30.0}), view->GetMinSize());
    EXPECT_EQ((TlSize{70.0, 30.0}), view->GetMaxSize());
    EXPECT_EQ("IDS_NO_SUCH_LABEL_KEY", view->GetLabel());

    // A custom class with "self" as its delegate; the label from the string table; the tag.
    auto* picture = dynamic_cast<ValidatingToolbarItem*>(toolbar->FindItem("Picture"));
    ASSERT_NE(nullptr, picture);
    // The delegate is held under another type, so it is cast to the controller's base class before
    // the two addresses are compared.
    EXPECT_EQ(&controller, dynamic_cast<ToolbarWindowController*>(picture->GetDelegate()));
    EXPECT_EQ("Zoom In", picture->GetLabel());
    EXPECT_EQ(7, picture->GetTag());
    EXPECT_NE(nullptr, picture->GetImage());
    // The description names "self" as target, so activating the item ends in the controller's
    // PerformAction and its log.
    EXPECT_TRUE(picture->Activate(picture->GetTag()));
    EXPECT_EQ((std::vector<std::string>{"zoomIn:7"}), controller.m_performed);

    auto* popUp = dynamic_cast<PopUpButtonToolbarItem*>(toolbar->FindItem("PopUp"));
    ASSERT_NE(nullptr, popUp);
    EXPECT_EQ(controller.m_popUp.get(), popUp->GetPopupButton());
    // The description limits the width only, 120 to 150. The height of 30 comes from the button's
    // own size.
    EXPECT_EQ((TlSize{120.0, 30.0}), popUp->GetMinSize());
    EXPECT_EQ((TlSize{150.0, 30.0}), popUp->GetMaxSize());
    // Items without attributes give null here, so the pointer is checked before it is dereferenced
    // on the next line.
    ASSERT_NE(nullptr, controller.CustomClassAttributesForItem(popUp));
    popUp->ApplyCustomProperties(*controller.CustomClassAttributesForItem(popUp));
    const std::vector<TlPopUpMenuItem>& menu = controller.m_popUp->GetMenu();
    // Pictures are looked up by action and then by tag. Both choices share the action, but only
    // tag 3 has a picture, so Lines stays without one.
    EXPECT_EQ(nullptr, menu[1].image);
    EXPECT_NE(nullptr, menu[2].image);
    // The title entry at index 0 is skipped when the font size of 11 is applied.
    EXPECT_DOUBLE_EQ(0.0, menu[0].fontSize);
    EXPECT_DOUBLE_EQ(11.0, menu[2].fontSize);

    // A target that is not there yet is found again later.
    EXPECT_TRUE(controller.HasMissedTargets());
    TlToolbarItem* late = toolbar->FindItem("Late");
    EXPECT_EQ(nullptr, late->GetTarget());
    LateTarget target;
    controller.m_lateTarget = &target;
    // Asks for the owing targets again. ValueForKey now finds the object, so nothing remains
    // missed and the item can be activated.
    controller.RedoTargets();
    EXPECT_FALSE(controller.HasMissedTargets());
    EXPECT_TRUE(late->Activate(0));
    EXPECT_EQ("late:", target.m_last);
}

// Without a description the queries must still be answerable, with null or an empty list, even
// when the toolbar passed in is null.
TEST(ToolbarWindowControllerTest, WithoutItsDescriptionTheWindowHasNoToolbar)
{
    DescribedController controller;
    controller.WindowDidLoad();
    EXPECT_EQ(nullptr, controller.GetToolbar());
    ValidatingToolbarItem item("Any");
    EXPECT_EQ(nullptr, controller.CustomClassAttributesForItem(&item));
    EXPECT_TRUE(controller.ToolbarDefaultItemIdentifiers(nullptr).empty());
}

// Follows one pop-up item through a size change, a change of validation state and its menu form,
// in that order on the same toolbar.
TEST(PopUpButtonToolbarItemTest, SizeModesValidationAndMenuForm)
{
    PopUpController controller;
    controller.SetupToolbarFromDescription(ToolbarDescription());
    TlToolbar* toolbar = controller.GetToolbar();
    auto* popUp = dynamic_cast<PopUpButtonToolbarItem*>(toolbar->FindItem("PopUp"));
    ASSERT_NE(nullptr, popUp);
    // Clears the sizes remembered from setup, so that the 120 x 32 set next is what small mode
    // shrinks and regular mode gives back.
    popUp->SetOriginalMinSize({});
    popUp->SetOriginalMaxSize({});
    popUp->SetMinSize({120.0, 32.0});
    popUp->SetMaxSize({120.0, 32.0});
    // Small mode shrinks the item and its button; regular mode gives the first sizes back.
    toolbar->SetSizeMode(TlToolbar::kSizeModeSmall);
    // The item goes from 120 x 32 to 96 x 24 and the button from 40 x 30 to 30 x 21, so the two do
    // not shrink by the same amounts.
    EXPECT_EQ((TlSize{96.0, 24.0}), popUp->GetMinSize());
    EXPECT_EQ((TlSize{96.0, 24.0}), popUp->GetMaxSize());
    EXPECT_EQ((TlSize{30.0, 21.0}), controller.m_popUp->GetFrameSize());
    toolbar->SetSizeMode(TlToolbar::kSizeModeRegular);
    EXPECT_EQ((TlSize{120.0, 32.0}), popUp->GetMinSize());
    EXPECT_EQ((TlSize{40.0, 30.0}), controller.m_popUp->GetFrameSize());
    EXPECT_EQ(TlToolbar::kSizeModeRegular, controller.m_popUp->GetSizeMode());

    // A change of state makes the toolbar insert and remove a separator at the front once;
    // the same answer again changes nothing.
    const size_t count = toolbar->GetItems().size();
    // The counts below are relative to this one, since setup has already changed the toolbar.
    // Disabling adds 2, one insertion and one removal, the repeat adds nothing, and enabling
    // brings the total to 4.
    const unsigned changes = toolbar->GetChangeCount();
    controller.m_enabled = false;
    popUp->Validate();
    EXPECT_FALSE(popUp->IsEnabled());
    EXPECT_TRUE(controller.m_popUp->ShouldDrawDisabled());
    EXPECT_EQ(changes + 2, toolbar->GetChangeCount());
    // The separator is gone again, so the number of items is what it was although the change count
    // rose.
    EXPECT_EQ(count, toolbar->GetItems().size());
    popUp->Validate();
    EXPECT_EQ(changes + 2, toolbar->GetChangeCount());
    controller.m_enabled = true;
    popUp->Validate();
    EXPECT_TRUE(popUp->IsEnabled());
    EXPECT_FALSE(controller.m_popUp->ShouldDrawDisabled());
    EXPECT_EQ(changes + 4, toolbar->GetChangeCount());

    // The menu form lists the choices without the pull-down's title item.
    const TlPopUpMenuItem* form = popUp->GetMenuFormRepresentation();
    ASSERT_NE(nullptr, form);
    // The title is the item's label from the string table, not the first menu entry, which is
    // empty.
    EXPECT_EQ("Boundary", form->title);
    // Three menu entries less the title leave two, so submenu index 1 is menu index 2, Waves with
    // tag 3.
    ASSERT_EQ(2u, form->submenu.size());
    EXPECT_EQ("Lines", form->submenu[0].title);
    EXPECT_EQ(3, form->submenu[1].tag);
    // Choosing from the pop-up sends the item's action with its tag.
    controller.m_popUp->SetTarget(&controller);
    // ChooseItem counts from the title entry, so 2 is Waves.
    EXPECT_TRUE(controller.m_popUp->ChooseItem(2));
    EXPECT_EQ("addBoundaryShape:3", controller.m_performed.back());
}

// Counts the property changes of a widget and of every widget inside it.
struct NotifyCounter {
    int count = 0;
    // Attaches to the widgets that exist at the moment of the call; widgets added to a container
    // later are not counted.
    void Watch(GtkWidget* widget)
    {
        // The plus sign turns the lambda into a plain function pointer, which the GLib callback
        // cast needs. The handler gets the address of count as its data.
        g_signal_connect(widget, "notify", G_CALLBACK(+[](GObject*, GParamSpec*, gpointer data) { ++*static_cast<int*>(data); }),
                         &count);
        // gtk_container_forall also visits a container's internal children, so changes inside
        // compound widgets such as tool buttons are seen as well.
        if (GTK_IS_CONTAINER(widget))
            gtk_container_forall(GTK_CONTAINER(widget), [](GtkWidget* child, gpointer data) { static_cast<NotifyCounter*>(data)->Watch(child); }, this);
    }
};

TEST(PopUpButtonToolbarItemTest, ValidatingWithTheSameAnswerLeavesTheWidgetsAlone)
{
    PopUpController controller;
    controller.SetupToolbarFromDescription(ToolbarDescription());
    TlToolbar* toolbar = controller.GetToolbar();
    TlToolbarItem* picture = toolbar->FindItem("Picture");
    TlToolbarItem* popUp = toolbar->FindItem("PopUp");
    ASSERT_NE(nullptr, picture);
    ASSERT_NE(nullptr, popUp);
    // A first validation lets labels and states reach their final values before counting starts;
    // otherwise that first change would be counted.
    toolbar->ValidateVisibleItems();
    NotifyCounter counter;
    counter.Watch(GTK_WIDGET(picture->GetWidget()));
    counter.Watch(GTK_WIDGET(popUp->GetWidget()));
    // The validation after every key sets the same labels, tool tips and states again.
    toolbar->ValidateVisibleItems();
    toolbar->ValidateVisibleItems();
    // Setting a property to the value it already has can still emit a notification, so a count of
    // zero requires that unchanged values are not set again.
    EXPECT_EQ(0, counter.count);
    EXPECT_FALSE(controller.m_popUp->ShouldDrawDisabled());
    controller.m_enabled = false;
    popUp->Validate();
    // A real change must be counted. This also shows that the handlers were attached and the zero
    // above meant something.
    EXPECT_LT(0, counter.count);
    EXPECT_TRUE(controller.m_popUp->ShouldDrawDisabled());
    EXPECT_EQ("Boundary", popUp->GetLabel());
}

// What the preferences keep for a toolbar: its items, then its size mode as the last entry
// ("-" for none); empty when nothing is kept.
std::vector<std::string> StoredToolbar(const std::string& identifier)
{
    // Reads the preferences directly instead of asking a toolbar, so it shows what was actually
    // stored.
    std::vector<std::string> stored;
    const CString itemsKey(ToolbarWindowController::ItemsPreferenceKey(identifier).c_str());
    // A Copy function hands ownership to the caller, so the array and the size mode are both
    // released below.
    CFPropertyListRef items = CFPreferencesCopyAppValue(itemsKey.GetNativeString(), kCFPreferencesCurrentApplication);
    // Without stored items the function returns before looking at the size mode, so a mode stored
    // alone is not reported.
    if (items == nullptr)
        return stored;
    // The array's elements are borrowed and must not be released. Their text is copied out as
    // UTF-8 before the array goes.
    for (CFIndex i = 0; i < CFArrayGetCount(static_cast<CFArrayRef>(items)); ++i)
        stored.push_back(CString(static_cast<CFStringRef>(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(items), i))).GetUTF8());
    CFRelease(items);
    const CString modeKey(ToolbarWindowController::SizeModePreferenceKey(identifier).c_str());
    CFPropertyListRef mode = CFPreferencesCopyAppValue(modeKey.GetNativeString(), kCFPreferencesCurrentApplication);
    int32_t value = 0;
    // The null check comes first, because CFNumberGetValue needs a real number. A missing mode and
    // one that does not fit 32 bits both end as "-".
    if (mode != nullptr && CFNumberGetValue(static_cast<CFNumberRef>(mode), kCFNumberSInt32Type, &value))
        stored.push_back(std::to_string(value));
    else
        stored.push_back("-");
    // CFRelease must not be given null, unlike free.
    if (mode != nullptr)
        CFRelease(mode);
    return stored;
}

// A negative index clears the selection; otherwise the row at that index is selected, as a click
// would do.
void SelectRow(GtkWidget* list, int index)
{
    if (index < 0)
        gtk_list_box_unselect_all(GTK_LIST_BOX(list));
    else
        gtk_list_box_select_row(GTK_LIST_BOX(list), gtk_list_box_get_row_at_index(GTK_LIST_BOX(list), index));
}

TEST(ToolbarCustomizationTest, ThePaletteArrangesTheToolbarAndTheArrangementIsKeptUnderItsIdentifier)
{
    // Preferences outlive a single test, so an arrangement stored earlier would replace the
    // defaults that the next lines record.
    ShellTest::ForgetToolbarArrangement("TestToolbar");
    PopUpController controller;
    controller.SetupToolbarFromDescription(ToolbarDescription());
    TlToolbar* toolbar = controller.GetToolbar();
    const std::vector<std::string> defaults = toolbar->GetItemIdentifiers();
    ASSERT_TRUE(toolbar->RunCustomizationPalette());
    TlToolbarCustomizationPalette* palette = toolbar->GetCustomizationPalette();
    ASSERT_NE(nullptr, palette);
    // The allowed items, each as the toolbar makes it.
    EXPECT_EQ((std::vector<std::string>{"Picture", TlToolbar::kPrintItemIdentifier}), palette->GetAvailableIdentifiers());

    // An item already shown is not added twice; another goes after the selected toolbar item.
    SelectRow(palette->GetAvailableList(), 0);
    EXPECT_FALSE(gtk_widget_get_sensitive(palette->GetAddButton()));
    SelectRow(palette->GetAvailableList(), 1);
    // Row 0 of the current list is View. The print item is therefore inserted at index 1, right
    // after it.
    SelectRow(palette->GetCurrentList(), 0);
    ASSERT_TRUE(gtk_widget_get_sensitive(palette->GetAddButton()));
    gtk_button_clicked(GTK_BUTTON(palette->GetAddButton()));
    std::vector<std::string> expected = defaults;
    expected.insert(expected.begin() + 1, TlToolbar::kPrintItemIdentifier);
    EXPECT_EQ(expected, toolbar->GetItemIdentifiers());
    // StoredToolbar puts the size mode last, so the mode is pushed for the comparison and popped
    // afterwards, leaving expected as a plain list of identifiers.
    expected.push_back("0");
    EXPECT_EQ(expected, StoredToolbar("TestToolbar"));
    expected.pop_back();
    // The print item is still selected in the available list but is now shown, so it cannot be
    // added again.
    EXPECT_FALSE(gtk_widget_get_sensitive(palette->GetAddButton()));

    // The added item stays selected: moved down, then the first item removed.
    gtk_button_clicked(GTK_BUTTON(palette->GetDownButton()));
    // The print item moves from index 1 to 2, giving View, flexible space, print, Picture, PopUp,
    // Late.
    std::swap(expected[1], expected[2]);
    EXPECT_EQ(expected, toolbar->GetItemIdentifiers());
    SelectRow(palette->GetCurrentList(), 0);
    // The first item has nowhere to go, so the up button is off.
    EXPECT_FALSE(gtk_widget_get_sensitive(palette->GetUpButton()));
    gtk_button_clicked(GTK_BUTTON(palette->GetRemoveButton()));
    expected.erase(expected.begin());
    EXPECT_EQ(expected, toolbar->GetItemIdentifiers());
    EXPECT_EQ(nullptr, toolbar->FindItem("View"));

    // The small size reaches the pop-up item and is kept.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(palette->GetSmallSizeButton()), TRUE);
    EXPECT_EQ(TlToolbar::kSizeModeSmall, toolbar->GetSizeMode());
    // The PopUp item is 30 high as described, and small mode brings it to 24.
    EXPECT_EQ(24.0, toolbar->FindItem("PopUp")->GetMinSize().height);
    EXPECT_EQ(TlToolbar::kSizeModeSmall, controller.m_popUp->GetSizeMode());
    expected.push_back("2");
    EXPECT_EQ(expected, StoredToolbar("TestToolbar"));
    expected.pop_back();

    // Another window of the same toolbar opens as arranged, and follows later changes.
    PopUpController second;
    second.SetupToolbarFromDescription(ToolbarDescription());
    EXPECT_EQ(expected, second.GetToolbar()->GetItemIdentifiers());
    EXPECT_EQ(TlToolbar::kSizeModeSmall, second.GetToolbar()->GetSizeMode());
    // The click goes to the first window's palette, yet both toolbars must change, since they
    // share an identifier.
    gtk_button_clicked(GTK_BUTTON(palette->GetDefaultSetButton()));
    EXPECT_EQ(defaults, toolbar->GetItemIdentifiers());
    EXPECT_EQ(defaults, second.GetToolbar()->GetItemIdentifiers());
    // The view removed before is shown again, whole.
    ASSERT_NE(nullptr, toolbar->FindItem("View"));
    // The same widget comes back, which works because the controller kept a reference while no
    // item held it.
    EXPECT_EQ(controller.m_view, toolbar->FindItem("View")->GetView());
    // The pointer alone proves little, as a destroyed widget stays allocated while referenced.
    // Destroying a button removes its label, so a child still present shows that the view was not
    // destroyed.
    EXPECT_NE(nullptr, gtk_bin_get_child(GTK_BIN(controller.m_view))) << "the view was destroyed with its item";

    gtk_button_clicked(GTK_BUTTON(palette->GetDoneButton()));
    // Pending events are run before checking that the palette is gone.
    ShellTest::Settle();
    EXPECT_EQ(nullptr, toolbar->GetCustomizationPalette());
    // Leaves no arrangement behind for tests that use the same identifier.
    ShellTest::ForgetToolbarArrangement("TestToolbar");
}

// The customize item opens the palette unless its target takes the action; a toolbar that does
// not allow customization has none.
TEST(ToolbarCustomizationTest, TheCustomizeItemOpensThePaletteAndThePrintItemPrints)
{
    ShellTest::ForgetToolbarArrangement("TestToolbar");
    // Refuses every action, so the customize item has to fall back on opening the palette itself.
    // Printing goes through PrintDocument, which counts its calls and reports success.
    class Declining : public PopUpController {
    public:
        bool PerformAction(const std::string&, int) override { return false; }
        bool PrintDocument() override { return ++m_prints > 0; }
        int m_prints = 0;
    } controller;
    controller.SetupToolbarFromDescription(ToolbarDescription());
    TlToolbar* toolbar = controller.GetToolbar();
    // Both insertions use index 0, so the print item ends up in front of the customize item.
    toolbar->InsertItemWithItemIdentifier(TlToolbar::kCustomizeToolbarItemIdentifier, 0);
    toolbar->InsertItemWithItemIdentifier(TlToolbar::kPrintItemIdentifier, 0);
    EXPECT_TRUE(toolbar->FindItem(TlToolbar::kCustomizeToolbarItemIdentifier)->Activate(0));
    EXPECT_NE(nullptr, toolbar->GetCustomizationPalette());
    // Closed here so that the null palette at the end can only come from the refusal to open one.
    toolbar->CloseCustomizationPalette();
    EXPECT_TRUE(toolbar->FindItem(TlToolbar::kPrintItemIdentifier)->Activate(0));
    EXPECT_EQ(1, controller.m_prints);
    // The item stays in the toolbar after customization is turned off, but activating it reports
    // failure and opens nothing.
    toolbar->SetAllowsUserCustomization(false);
    EXPECT_FALSE(toolbar->FindItem(TlToolbar::kCustomizeToolbarItemIdentifier)->Activate(0));
    EXPECT_EQ(nullptr, toolbar->GetCustomizationPalette());
}

// The test toolbar, built afresh, shown in a 900 x 80 window at (x, y); the toolbar is taken out
// before the window goes.
class ToolbarInWindow {
public:
    // Builds the toolbar with its default items. The controller must outlive this object, because
    // the widget put in the window belongs to the controller's toolbar.
    ToolbarInWindow(PopUpController& controller, int x, int y)
    {
        ShellTest::ForgetToolbarArrangement("TestToolbar");
        controller.SetupToolbarFromDescription(ToolbarDescription());
        m_toolbar = controller.GetToolbar()->GetWidget();
        m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_container_add(GTK_CONTAINER(m_window), m_toolbar);
        gtk_window_move(GTK_WINDOW(m_window), x, y);
        gtk_window_resize(GTK_WINDOW(m_window), 900, 80);
        gtk_widget_show_all(m_window);
        // Lets the window appear and its layout run; sizes and positions read before that would
        // not be final.
        ShellTest::Settle();
    }
    ~ToolbarInWindow()
    {
        // Destroying a window destroys the widgets inside it, so the toolbar's widget has to be
        // taken out first.
        gtk_container_remove(GTK_CONTAINER(m_window), m_toolbar);
        gtk_widget_destroy(m_window);
    }
    // A copy would remove the toolbar and destroy the window a second time.
    ToolbarInWindow(const ToolbarInWindow&) = delete;
    ToolbarInWindow& operator=(const ToolbarInWindow&) = delete;
    GtkWidget* Window() const { return m_window; }

private:
    GtkWidget* m_toolbar = nullptr;
    GtkWidget* m_window = nullptr;
};

// In a toolbar with room to spare, a view item with a maximum width takes it; one without
// limits keeps its view's width; with less room the item keeps its minimum.
TEST(ToolbarCustomizationTest, AViewItemGrowsUpToItsMaximumWidth)
{
    PopUpController controller;
    const ToolbarInWindow shown(controller, 0, 0);
    // Resizes the same window and returns the laid-out widths of the pop-up and the plain view, in
    // that order.
    const auto widthsAt = [&](int windowWidth) {
        gtk_window_resize(GTK_WINDOW(shown.Window()), windowWidth, 80);
        gtk_widget_show_all(shown.Window());
        ShellTest::Settle();
        return std::make_pair(gtk_widget_get_allocated_width(controller.m_popUp->GetWidget()),
                              gtk_widget_get_allocated_width(controller.m_view));
    };
    // With 900 to share, the pop-up item reaches its maximum of 150 while the view stays at 70.
    EXPECT_EQ(std::make_pair(150, 70), widthsAt(900));
    // At 100 the two minimum widths, 120 + 70 = 190, no longer fit, but the pop-up still keeps its
    // 120.
    EXPECT_EQ(std::make_pair(120, 70), widthsAt(100));
}

// The opacity of the button's pixels: the picture's middle and the arrow.
struct DrawnButton {
    // Channel values from 0 to 255. Green is premultiplied by alpha, as Cairo stores it, so a
    // dimmed picture lowers both.
    int pictureAlpha;
    int pictureGreen;
    int arrowAlpha;
};

// Draws into an image in memory, so no window or screen is needed and the pixels can be read
// exactly.
DrawnButton DrawButton(DimmingPopUpButton& button)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
    cairo_t* cr = cairo_create(surface);
    button.DrawRect(cr, 40, 30);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The stride is in bytes, so the row offset is added before the cast; x then counts whole
    // 32-bit pixels.
    const auto pixel = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(data + y * stride)[x]; };
    const uint32_t middle = pixel(14, 15);
    // Samples x = 35, y = 25, close to the lower right corner, where the 5 x 4 arrow is drawn.
    const uint32_t arrow = pixel(40 - 2 - 3, 30 - 2 - 3);
    // ARGB32 keeps alpha in the top byte and green in bits 8 to 15 of a native 32-bit value, so
    // the shifts do not depend on byte order.
    DrawnButton drawn{static_cast<int>(middle >> 24), static_cast<int>((middle >> 8) & 0xFF), static_cast<int>(arrow >> 24)};
    // The pixel memory belongs to the surface, so the values are copied out before it is
    // destroyed.
    cairo_surface_destroy(surface);
    return drawn;
}

TEST(DimmingPopUpButtonTest, DisabledDrawsAtFortyPercentAndPressedIsDarker)
{
    DimmingPopUpButton button({40.0, 30.0}, false);
    GdkPixbuf* green = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 16, 16);
    // The fill value is RGBA: full green and fully opaque, so undimmed drawing must give 255 for
    // both green and alpha.
    gdk_pixbuf_fill(green, 0x00FF00FF);
    button.SetImage(green);
    // The test gives up its reference here, so the drawing below relies on what the button kept.
    g_object_unref(green);
    ASSERT_NE(nullptr, button.GetHighlightedImage());
    ASSERT_NE(nullptr, button.GetArrowImage());
    EXPECT_EQ(5, gdk_pixbuf_get_width(button.GetArrowImage()));
    EXPECT_EQ(4, gdk_pixbuf_get_height(button.GetArrowImage()));

    const DrawnButton normal = DrawButton(button);
    EXPECT_EQ(255, normal.pictureAlpha);
    EXPECT_EQ(255, normal.pictureGreen);
    EXPECT_EQ(255, normal.arrowAlpha);

    button.SetEnabled(false);
    const DrawnButton disabled = DrawButton(button);
    // Forty percent of 255 is 102; the tolerance of 2 allows for rounding while blending.
    EXPECT_NEAR(102, disabled.pictureAlpha, 2);
    EXPECT_NEAR(102, disabled.arrowAlpha, 2);
    button.SetEnabled(true);
    // The button is enabled again but told to look disabled, and the dimming must be the same.
    button.SetShouldDrawDisabled(true);
    EXPECT_NEAR(102, DrawButton(button).pictureAlpha, 2);
    button.SetShouldDrawDisabled(false);

    button.SetHighlighted(true);
    const DrawnButton pressed = DrawButton(button);
    EXPECT_EQ(255, pressed.pictureAlpha);
    // Pressing halves the green from 255 to about 127 while alpha stays 255: the picture gets
    // darker, not more transparent.
    EXPECT_NEAR(127, pressed.pictureGreen, 2);
    // Disabled and pressed: the plain picture, dimmed.
    button.SetEnabled(false);
    // The button is still highlighted. Dimming the plain picture gives 0.4 x 255 = 102; dimming
    // the darkened one would give about 51.
    EXPECT_NEAR(102, DrawButton(button).pictureGreen, 2);
}


TEST(DimmingPopUpButtonTest, ItsMenuDropsBelowItsToolbarItem)
{
    PopUpController controller;
    // Asking for a position away from the screen's corner makes the window's own offset count in
    // the sums below.
    const ToolbarInWindow shown(controller, 30, 40);
    GtkWidget* window = shown.Window();
    GtkWidget* button = controller.m_popUp->GetWidget();
    // The menu is aligned with the surrounding tool item and not with the button inside it, so the
    // item is what gets measured.
    GtkWidget* item = gtk_widget_get_ancestor(button, GTK_TYPE_TOOL_ITEM);
    ASSERT_NE(nullptr, item);
    // The item stands well inside the window, where a menu placed twice its offset shows the fault.
    int itemX = 0, itemY = 0, windowX = 0, windowY = 0;
    gtk_widget_translate_coordinates(item, window, 0, 0, &itemX, &itemY);
    // Guards the check itself: with an offset above 100, a menu placed at twice the offset misses
    // by far more than the tolerance of 2.
    ASSERT_GT(itemX, 100);
    // Gives the window's position on the screen, which added to the item's offset in the window
    // gives the item's screen position.
    gdk_window_get_origin(gtk_widget_get_window(window), &windowX, &windowY);

    GdkEvent* press = gdk_event_new(GDK_BUTTON_PRESS);
    // Freeing the event also drops a reference on its window, so one is taken here for the event
    // to own.
    press->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(button)));
    press->button.button = 1;
    press->button.time = GDK_CURRENT_TIME;
    // A synthesised event has no device, so the seat's pointer is set for GTK code that asks the
    // event for one.
    gdk_event_set_device(press, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(button, press);
    gdk_event_free(press);
    ShellTest::Settle();
    GtkWidget* menu = ShellTest::ShownMenuOf(controller.m_popUp->GetWidget());
    ASSERT_NE(nullptr, menu);
    // A menu is shown in a pop-up window of its own, whose origin is the menu's position on the
    // screen.
    GtkWidget* popup = gtk_widget_get_toplevel(menu);
    ASSERT_TRUE(gtk_widget_get_visible(popup));
    int menuX = 0, menuY = 0;
    gdk_window_get_origin(gtk_widget_get_window(popup), &menuX, &menuY);
    EXPECT_NEAR(windowX + itemX, menuX, 2);
    // The menu's top edge must meet the item's bottom edge, hence the item's height in the sum.
    EXPECT_NEAR(windowY + itemY + gtk_widget_get_allocated_height(item), menuY, 2);
    // The menu is closed before the window goes away at the end of the test.
    gtk_menu_popdown(GTK_MENU(menu));
    ShellTest::Settle();
}

// A disabled pop-up item only looks disabled: a click opens its pop-up, whose choices are
// checked one by one. A picture item the delegate disables takes no clicks.
TEST(PopUpButtonToolbarItemTest, ADisabledItemStillOpensItsPopUp)
{
    PopUpController controller;
    const ToolbarInWindow shown(controller, 0, 0);
    TlToolbar* toolbar = controller.GetToolbar();
    // Without a target the choice made below would not reach the controller's log.
    controller.m_popUp->SetTarget(&controller);
    controller.m_enabled = false;
    toolbar->ValidateVisibleItems();
    ShellTest::Settle();
    EXPECT_FALSE(toolbar->FindItem("PopUp")->IsEnabled());
    EXPECT_TRUE(controller.m_popUp->ShouldDrawDisabled());
    // The picture item's widget is switched off for input, in contrast to the pop-up item, which
    // only draws dimmed.
    EXPECT_FALSE(gtk_widget_get_sensitive(GTK_WIDGET(toolbar->FindItem("Picture")->GetWidget())));

    ASSERT_TRUE(ShellTest::ClickWithPointer(controller.m_popUp->GetWidget()));
    ShellTest::Settle();
    GtkWidget* menu = ShellTest::ShownMenuOf(controller.m_popUp->GetWidget());
    ASSERT_NE(nullptr, menu) << "the disabled pop-up item did not open";
    GList* choices = gtk_container_get_children(GTK_CONTAINER(menu));
    const guint count = g_list_length(choices);
    // The title entry is not shown, so two children are expected and Waves is the second. With
    // another count the pointer stays null and the assertion below reports the number.
    GtkWidget* waves = count == 2 ? GTK_WIDGET(g_list_nth_data(choices, 1)) : nullptr;
    // Frees the list alone; the menu items still belong to the menu.
    g_list_free(choices);
    ASSERT_NE(nullptr, waves) << count << " choices";
    // The choice has its own state and stays available although the item around it is disabled.
    EXPECT_TRUE(gtk_widget_get_sensitive(waves));
    ShellTest::ClickWithPointer(waves);
    ShellTest::Settle();
    // Calling back on an empty vector is undefined, so the test stops here if the click sent no
    // action.
    ASSERT_FALSE(controller.m_performed.empty());
    EXPECT_EQ("addBoundaryShape:3", controller.m_performed.back());
}

}  // namespace ShellToolbarTests
