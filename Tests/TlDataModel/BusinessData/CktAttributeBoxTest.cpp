// Attribute boxes: look-ups by URI, the lists of a group, removing, swapping, copying and
// emptying, and one change for every bracket of edits, however they nest.
#include "AttributeBoxTestSupport.h"
#include "CktAttribute.h"
#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktAttributeGroup.h"
#include "CktAttributeValue.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktMap.h"
#include "CktTopic.h"
#include "CktXmlElement.h"
#include "FileFormatTestSupport.h"
#include "MapModel/MapModelTestSupport.h"

#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// Gives each test a document map with one new subtopic and the attribute box on it, and counts
// changes from zero. The pointers are plain ones into the map. Undo and redo replace the box's
// tree, so after them the root has to be fetched from the box again.
class AttributeBoxTest : public UtcMapModelTest {
protected:
    void SetUp() override
    {
        UtcMapModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = Central(m_pMap)->AddSubTopic(nullptr);
        m_pBox = m_pTopic->GetBusinessDataGroupProperty()->GetAttributeBoxBusinessDataProperty();
        m_pRoot = m_pBox->GetAttributeGroup();
        // Building the map has left changes behind. They are dropped before emitting is switched
        // on, so that a count in a test covers only the test's own edits.
        m_pMapHost->ClearDeltas();
        m_pMapHost->SetEmittingDeltas(true);
    }

    static std::vector<std::string> AttributeUris(const CktAttributeGroup* group)
    {
        std::vector<std::string> uris;
        // GetAttributeNext moves the position on as it returns the property, so the loop has no
        // step of its own. An empty group gives a null head and an empty list.
        for (POSITION position = group->GetAttributesHeadPosition(); position != nullptr;)
            uris.push_back(Utf8Of(group->GetAttributeNext(position)->m_customPropertyUri.GetValue()));
        return uris;
    }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pTopic = nullptr;
    CktAttributeBoxBusinessDataProperty* m_pBox = nullptr;
    CktAttributeGroup* m_pRoot = nullptr;
};

// The same URI is used for properties and for a group, to show that each kind of look-up ignores
// the other.
TEST_F(AttributeBoxTest, LookUpsSearchTheGroupsOwnListFirstThenEachSubGroupDepthFirst)
{
    // root: property u (first), group A → A1 → property u, group B → property u and group u.
    CktAttributeGroup* a = m_pRoot->AddSubAttributeGroup(CString(u"urn:a"));
    CktAttributeGroup* a1 = a->AddSubAttributeGroup(CString(u"urn:a1"));
    CktAttribute* deep = a1->AddNewAttribute(CString(u"urn:u"));
    CktAttributeGroup* b = m_pRoot->AddSubAttributeGroup(CString(u"urn:b"));
    CktAttribute* shallow = b->AddNewAttribute(CString(u"urn:u"));
    CktAttributeGroup* groupU = b->AddSubAttributeGroup(CString(u"urn:u"));

    // Group A is searched to its bottom before group B is looked at, so the property two levels
    // down in A1 wins over the one directly in B.
    EXPECT_EQ(deep, m_pRoot->FindAttributeByUri(CString(u"urn:u"), true));
    EXPECT_EQ(nullptr, m_pRoot->FindAttributeByUri(CString(u"urn:u"), false));
    EXPECT_EQ(shallow, b->FindAttributeByUri(CString(u"urn:u"), false));
    EXPECT_EQ(a1, m_pRoot->FindSubAttributeGroupByUri(CString(u"urn:a1"), true));
    EXPECT_EQ(nullptr, m_pRoot->FindSubAttributeGroupByUri(CString(u"urn:a1"), false));
    // Finds the group although properties with the same URI come earlier in the tree.
    EXPECT_EQ(groupU, m_pRoot->FindSubAttributeGroupByUri(CString(u"urn:u"), true));
    EXPECT_EQ(nullptr, m_pRoot->FindAttributeByUri(CString(u"urn:none"), true));

    // Added last, yet found first: a group's own list goes before its sub-groups, whatever the
    // order of adding.
    CktAttribute* own = m_pRoot->AddNewAttribute(CString(u"urn:u"));
    EXPECT_EQ(own, m_pRoot->FindAttributeByUri(CString(u"urn:u"), true));
    EXPECT_EQ(own, m_pRoot->FindAttributeByUri(CString(u"urn:u"), false));
    EXPECT_NE(nullptr, m_pRoot->FindAttribute(CString(u"urn:u")));
    // Both calls return a position in the group's own list, not the property itself.
    EXPECT_EQ(m_pRoot->FindAttribute(CString(u"urn:u")), m_pRoot->FindAttributePositionByUri(CString(u"urn:u")));
    EXPECT_EQ(nullptr, m_pRoot->FindAttributeGroup(CString(u"urn:a1")));
    // Counts only the direct sub-groups, A and B. A1 and the group inside B are left out.
    EXPECT_EQ(2u, m_pRoot->GetAttributeGroupCount());
}

TEST_F(AttributeBoxTest, LookUpsReachTheBottomOfATreeAsDeepAsADocumentMayBe)
{
    CktAttributeBoxBusinessDataProperty* box = CktAttributeBoxBusinessDataProperty::New(m_pMapContext);
    Track(box);
    CktAttributeGroup* group = box->GetAttributeGroup();
    // Each step goes one level down, as the call returns the new sub-group. All levels share one
    // URI, which is allowed.
    for (int level = 0; level < 1900; ++level)
        group = group->AddSubAttributeGroup(CString(u"urn:level"));
    CktAttribute* bottom = group->AddNewAttribute(CString(u"urn:bottom"));
    EXPECT_EQ(bottom, box->GetAttributeGroup()->FindAttributeByUri(CString(u"urn:bottom"), true));
    // A URI that doesn't exist makes the search visit all 1900 levels and come back up.
    EXPECT_EQ(nullptr, box->GetAttributeGroup()->FindSubAttributeGroupByUri(CString(u"urn:none"), true));
}

// Two properties with one URI may stand side by side. Removing by URI takes one at a time, the
// first.
TEST_F(AttributeBoxTest, RemovingActsOnTheFirstOfTheGroupsOwnListAndLeavesItAloneWithoutOne)
{
    CktAttribute* first = m_pRoot->AddNewAttribute(CString(u"urn:dup"));
    m_pRoot->AddNewAttribute(CString(u"urn:other"));
    CktAttribute* second = m_pRoot->AddNewAttribute(CString(u"urn:dup"));
    first->SetAttributeName(CString(u"first"));
    CktAttributeGroup* sub = m_pRoot->AddSubAttributeGroup(CString(u"urn:sub"));
    sub->AddNewAttribute(CString(u"urn:deep"));
    sub->AddSubAttributeGroup(CString(u"urn:deepgroup"));
    EXPECT_EQ(first, m_pRoot->FindAttributeByUri(CString(u"urn:dup"), false));

    m_pMapHost->ClearDeltas();
    const std::string before = XmlText(m_pMap);
    // Only this group's own lists count; a URI of a sub-group's list changes nothing.
    m_pRoot->RemoveAttribute(CString(u"urn:deep"));
    m_pRoot->RemoveSubAttributeGroup(CString(u"urn:deepgroup"));
    m_pRoot->RemoveAttribute(CString(u"urn:missing"));
    EXPECT_EQ(before, XmlText(m_pMap));
    // A removal that finds nothing must not leave an empty step in the undo history.
    EXPECT_EQ(0u, m_pMapHost->GetRollbackCount());

    m_pRoot->RemoveAttribute(CString(u"urn:dup"));
    // "urn:other" now comes first, which shows that the earlier of the two duplicates has gone.
    EXPECT_EQ((std::vector<std::string>{"urn:other", "urn:dup"}), AttributeUris(m_pRoot));
    EXPECT_EQ(second, m_pRoot->FindAttributeByUri(CString(u"urn:dup"), false));
    EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());

    m_pRoot->RemoveSubAttributeGroup(CString(u"urn:sub"));
    EXPECT_EQ(0u, m_pRoot->GetAttributeGroupCount());
    m_pRoot->RemoveAllAttributes();
    EXPECT_EQ(0u, m_pRoot->GetAttributeCount());
    EXPECT_EQ(nullptr, m_pRoot->GetAttributesHeadPosition());
}

TEST_F(AttributeBoxTest, PropertiesComeBeforeGroupsAndInsertingPutsOneWhereAsked)
{
    // The group is added before the properties on purpose: the written text must still have the
    // properties first.
    m_pRoot->AddSubAttributeGroup(CString(u"urn:g"));
    m_pRoot->AddNewAttribute(CString(u"urn:b"));
    POSITION head = m_pRoot->GetAttributesHeadPosition();
    // The new property goes before the given position, so "urn:a" lands ahead of "urn:b".
    m_pRoot->InsertNewAttribute(head, CString(u"urn:a"));
    POSITION none = nullptr;
    // A null position means the end of the list.
    m_pRoot->InsertNewAttribute(none, CString(u"urn:c"));
    EXPECT_EQ((std::vector<std::string>{"urn:a", "urn:b", "urn:c"}), AttributeUris(m_pRoot));
    const std::string text = XmlText(m_pMap);
    EXPECT_LT(text.find("CustomPropertyUri=\"urn:c\""), text.find("CustomPropertyGroupUri=\"urn:g\"")) << text;

    // The two positions keep their places and trade their properties.
    POSITION first = m_pRoot->GetAttributesHeadPosition();
    POSITION third = first;
    // Two steps from the head lead to the third property, "urn:c".
    m_pRoot->GetAttributeNext(third);
    m_pRoot->GetAttributeNext(third);
    ExpectUndoAndRedo(m_pMap, [&] {
        m_pRoot->SwapAttribute(first, third);
        // The head position is the same as before, so positions held by a caller stay usable after
        // a swap. Only the properties behind them have changed places.
        EXPECT_EQ(first, m_pRoot->GetAttributesHeadPosition());
    });
    // Undo and redo give the box a copy of its tree.
    m_pRoot = m_pBox->GetAttributeGroup();
    EXPECT_EQ((std::vector<std::string>{"urn:c", "urn:b", "urn:a"}), AttributeUris(m_pRoot));
}

TEST_F(AttributeBoxTest, ANameSetEmptyIsWrittenAndANameNeverSetIsNot)
{
    m_pRoot->AddNewAttribute(CString(u"urn:named"))->SetAttributeName(CString());
    m_pRoot->AddNewAttribute(CString(u"urn:unnamed"));
    const std::string text = SortedAttributes(XmlText(m_pMap));
    // Both sides are sorted, as the order of the two attributes in the file isn't fixed. The tag
    // with a single attribute further down needs no sorting.
    EXPECT_NE(std::string::npos, text.find(SortedAttributes("<ap:CustomProperty CustomPropertyName=\"\" CustomPropertyUri=\"urn:named\"/>")))
        << text;
    EXPECT_NE(std::string::npos, text.find("<ap:CustomProperty CustomPropertyUri=\"urn:unnamed\"/>")) << text;
}

TEST_F(AttributeBoxTest, EditsInsideABracketAreOneChangeAndNestedBracketsDoNotSplitIt)
{
    // Without a bracket each edit is a change of its own.
    CktAttribute* a = m_pRoot->AddNewAttribute(CString(u"urn:1"));
    m_pRoot->AddNewAttribute(CString(u"urn:2"));
    m_pRoot->AddNewAttribute(CString(u"urn:3"));
    a->GetAttributeValue()->SetText(CString(u"x"));
    a->GetAttributeValue()->SetNumber(2.0);
    // Three properties added and two values set make five changes.
    EXPECT_EQ(5u, m_pMapHost->GetRollbackCount());

    ExpectUndoAndRedo(m_pMap, [&] {
        // Brackets are counted: the inner closing only takes the depth from two to one, so "urn:6"
        // and the text "y" still belong to the same change. The box's own value, set within the
        // inner bracket, belongs to it as well.
        m_pBox->BeforeModified();
        m_pRoot->AddNewAttribute(CString(u"urn:4"));
        m_pBox->BeforeModified();
        m_pRoot->AddNewAttribute(CString(u"urn:5"))->SetAttributeName(CString(u"five"));
        m_pBox->m_shortForm.SetValue(true);
        m_pBox->AfterModified();
        m_pRoot->AddNewAttribute(CString(u"urn:6"));
        a->GetAttributeValue()->SetText(CString(u"y"));
        m_pBox->AfterModified();
        EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());
    });
    // A closing without an opening is ignored.
    m_pMapHost->ClearDeltas();
    // Emitting is switched on again here so that the count below starts from a known state.
    m_pMapHost->SetEmittingDeltas(true);
    m_pBox->AfterModified();
    // Goes through the box because undo and redo have replaced the tree that m_pRoot pointed to.
    // If the stray closing had upset the depth, this edit wouldn't count as exactly one change.
    m_pBox->GetAttributeGroup()->AddNewAttribute(CString(u"urn:7"));
    EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());
}

TEST_F(AttributeBoxTest, EmptyDropsTheTreeAndTheBoxValuesAsOneChange)
{
    FillTestAttributeBox(m_pBox);
    ExpectUndoAndRedo(m_pMap, [&] {
        m_pBox->Empty();
        EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());
    });
    // The checks from here on see the state after the redo, in which the box is empty again.
    EXPECT_FALSE(m_pBox->HasAttributeGroup());
    EXPECT_TRUE(m_pBox->m_customPropertyNameWidth.IsNull());
    EXPECT_TRUE(m_pBox->m_shortForm.IsNull());
    m_pTopic->GetBusinessDataGroupProperty()->GetBusinessDataProperty()->m_businessDataType.SetValue(kBusinessDataTypeCustomProperties);
    const std::string text = XmlText(m_pMap);
    EXPECT_EQ(std::string::npos, text.find("CustomPropertyNameWidth")) << text;
    EXPECT_EQ(std::string::npos, text.find("CustomPropertyGroup")) << text;
}

// The copy is changed after copying and the source checked afterwards, which would reveal any part
// of the tree that the two still shared.
TEST_F(AttributeBoxTest, ACopiedBoxOwnsItsTreeAndACopiedPropertyItsValue)
{
    FillTestAttributeBox(m_pBox);
    CktTopic* other = Central(m_pMap)->AddSubTopic(nullptr);
    CktAttributeBoxBusinessDataProperty* copy = other->GetBusinessDataGroupProperty()->GetAttributeBoxBusinessDataProperty();
    copy->SetFrom(m_pBox);
    EXPECT_FLOAT_EQ(30.5F, copy->m_customPropertyNameWidth.GetValue());
    CktAttribute* price = copy->GetAttributeGroup()->FindAttributeByUri(CString(u"urn:prop:price"), true);
    ASSERT_NE(nullptr, price);
    EXPECT_NE(m_pRoot->FindAttributeByUri(CString(u"urn:prop:price"), true), price);
    price->GetAttributeValue()->SetNumber(1.0);
    copy->GetAttributeGroup()->RemoveAllSubAttributeGroups();
    CktAttributeGroup* sourceRoot = m_pBox->GetAttributeGroup();
    EXPECT_DOUBLE_EQ(1234.5, sourceRoot->FindAttributeByUri(CString(u"urn:prop:price"), true)->GetAttributeValue()->m_number.GetValue());
    // The source still has its one direct sub-group, "details", although the copy has lost all of
    // its own.
    EXPECT_EQ(1u, sourceRoot->GetAttributeGroupCount());

    // A property copy: presence follows the other's, the value is copied deep, nothing is reported.
    CktAttribute* target = m_pRoot->AddNewAttribute(CString(u"urn:target"));
    target->SetBasic(true);
    target->GetAttributeValue()->SetText(CString(u"old"));
    CktAttribute* code = sourceRoot->FindAttributeByUri(CString(u"urn:prop:code"), true);
    // Drops the changes made while preparing the target, so that the zero below speaks for SetFrom
    // alone.
    m_pMapHost->ClearDeltas();
    target->SetFrom(code);
    EXPECT_EQ(0u, m_pMapHost->GetRollbackCount());
    EXPECT_EQ("urn:prop:code", Utf8Of(target->m_customPropertyUri.GetValue()));
    EXPECT_TRUE(target->m_basic.GetValue());
    // The source has never set this value, so it is null in the target too, not false.
    EXPECT_TRUE(target->m_readOnly.IsNull());
    EXPECT_EQ("AB-12", Utf8Of(target->GetAttributeValue()->m_text.GetValue()));
    // Equal content in two separate objects: a later edit to one value leaves the other as it is.
    EXPECT_NE(code->GetAttributeValue(), target->GetAttributeValue());
    // A box without a tree empties the copy's.
    CktAttributeBoxBusinessDataProperty* bare = CktAttributeBoxBusinessDataProperty::New(m_pMapContext);
    Track(bare);
    // Copying from a box without values clears the copy's width as well as its tree. Nothing of
    // the earlier content remains.
    copy->SetFrom(bare);
    EXPECT_FALSE(copy->HasAttributeGroup());
    EXPECT_TRUE(copy->m_customPropertyNameWidth.IsNull());
}

// A global element can be the root of an XML text by itself, so the box is written and read here
// without a topic around it.
TEST_F(AttributeBoxTest, ABoxIsAGlobalElementAndReadsBackAsWritten)
{
    CktAttributeBoxBusinessDataProperty* made = CktAttributeBoxBusinessDataProperty::New(m_pMapContext);
    Track(made);
    EXPECT_EQ("CustomPropertiesBusinessData", Utf8Of(made->GetName().GetLocalName()));
    FillTestAttributeBox(made);
    const CString written = made->WriteToXmlString(false, nullptr);
    CktXmlElement* read = CktXmlElement::ReadFromXmlString(m_pMapContext, written, SchemaValidationFullChecking, nullptr);
    ASSERT_NE(nullptr, read);
    Track(read);
    // Reading must give an object of the box's own class, not just a general element with the
    // right name.
    ASSERT_TRUE(read->IsKindOf(&CktAttributeBoxBusinessDataProperty::classCktAttributeBoxBusinessDataProperty));
    EXPECT_EQ(Utf8Of(written), XmlText(read));

    FillTestAttributeBox(m_pBox);
    // Repeats the check for a box inside a map, with the whole document going through an archive.
    ExpectSameMapFromArchive(m_pMap);
}

}  // namespace
}  // namespace TlDataModelTest
