/*
 * Exercises properties that hold other properties, and repeated properties told apart by an index.
 * The tests build small trees below a topic and check that a call on the outer group reaches the
 * values inside it: emptiness, clean-up around writing, the dirty bitsets and verification. In a
 * dirty bitset, bit 0 stands for a change since the last baseline, and each AddBaseline moves the
 * bits up by one. BeforeWrite and AfterWrite are called as a pair, as the phase of the group
 * changes between them.
 */
#include "CktDataModelGroupProperty.h"
#include "CktDataModelMultiProperty.h"
#include "CktDataModelVerificationException.h"
#include "CktXmlAttribute.h"
#include "DataModelTestSupport.h"
#include "PropertyTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// A map that is the document, holding one topic.
class CktDataModelGroupPropertyTest : public DataModelTest {
protected:
    // The topic is added to the map before ObjectEntered is called on it. The log is cleared last,
    // so that a test can expect it to be empty.
    void SetUp() override
    {
        DataModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = Make<CktTestTopic>(u"Topic");
        m_pMap->AddChildObject(m_pTopic);
        m_pTopic->ObjectEntered();
        m_pHost->Clear();
    }

    static CktXmlName IndexName() { return CktXmlName(CString(ThoughtLoomCoreNamespaceUri), CString(IndexAttributeName)); }

    // The names of the element's children, in order.
    static std::vector<std::string> ChildNames(CktXmlElement* element)
    {
        std::vector<std::string> names;
        // GetNextChild returns the child at pos and moves pos on, so the loop has no step of its
        // own. Children that are not elements, such as text, are passed over before the cast to an
        // element.
        for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr;) {
            CktXmlNode* node = element->GetNextChild(pos);
            if (node->IsElement())
                names.push_back(Label(static_cast<CktXmlElement*>(node)));
        }
        return names;
    }

    CktTestMap* m_pMap = nullptr;
    CktTestTopic* m_pTopic = nullptr;
};

// Emptiness is asked down through nested groups: one width set two levels below makes the outer
// group non-empty.
TEST_F(CktDataModelGroupPropertyTest, GroupIsEmptyWhenItsPropertiesAreWhateverElseItHolds)
{
    auto* group = MakeChild<CktTestGroupProperty>(m_pTopic, u"Group");
    EXPECT_TRUE(group->IsEmpty());
    auto* value = MakeChild<CktTestValueProperty>(group, u"Value");
    auto* inner = MakeChild<CktTestGroupProperty>(group, u"Inner");
    auto* innerValue = MakeChild<CktTestValueProperty>(inner, u"InnerValue");
    // An object is no property and is not looked at.
    auto* stranger = Make<CktTestTopic>(u"Stranger");
    group->AddElement(stranger);
    ASSERT_EQ(stranger->GetParentElement(), group);
    EXPECT_TRUE(group->IsEmpty());

    innerValue->m_width.SetValue(1.0f);
    EXPECT_FALSE(group->IsEmpty());
    // Back to null, so that the label set next on the direct child is the one thing that can make
    // the group non-empty.
    innerValue->m_width.SetNull();
    value->m_label.SetValue(CString(u"x"));
    EXPECT_FALSE(group->IsEmpty());
}

// Writing removes children that would add nothing to the output. "Required" stays although it is
// empty and "Kept" stays because its flag is set, while the empty "Optional" and "Unlisted" are
// dropped.
TEST_F(CktDataModelGroupPropertyTest, WritingDropsEmptyOptionalChildrenAndKeepsRequiredAndFilledOnes)
{
    auto* group = MakeChild<CktTestRequiringGroupProperty>(m_pTopic, u"Group");
    // The required child comes with the group.
    ASSERT_EQ(ChildNames(group), (std::vector<std::string>{"Required"}));
    MakeChild<CktTestValueProperty>(group, u"Optional");
    MakeChild<CktTestValueProperty>(group, u"Unlisted");
    auto* kept = MakeChild<CktTestValueProperty>(group, u"Kept");
    kept->m_flag.SetValue(true);
    ASSERT_EQ(ChildNames(group), (std::vector<std::string>{"Required", "Optional", "Unlisted", "Kept"}));

    // The group stays in the writing phase until AfterWrite puts it back to ordinary. The children
    // are compared once the pair is complete.
    static_cast<CktXmlNodeInternal*>(group)->BeforeWrite(nullptr);
    EXPECT_EQ(group->GetPhase(), CktDataModelProperty::kPhaseWriting);
    static_cast<CktXmlNodeInternal*>(group)->AfterWrite(nullptr);

    EXPECT_EQ(ChildNames(group), (std::vector<std::string>{"Required", "Kept"}));
    EXPECT_EQ(group->GetPhase(), CktDataModelProperty::kPhaseOrdinary);
}

// A group has no bitset to change, so these calls have to be passed on through the inner group to
// the value. The value's bitset goes from 1 to 2 with a baseline and to 0 with the reset.
TEST_F(CktDataModelGroupPropertyTest, DirtyOperationsReachEveryValueThroughNestedGroups)
{
    auto* outer = MakeChild<CktTestGroupProperty>(m_pTopic, u"Outer");
    auto* inner = MakeChild<CktTestGroupProperty>(outer, u"Inner");
    auto* value = MakeChild<CktTestValueProperty>(inner, u"Value");
    value->m_width.SetValue(1.0f);
    // Two changes within one baseline set the same bit, so the bitset is 1 and does not count
    // them.
    value->m_width.SetValue(2.0f);
    ASSERT_EQ(value->GetDirtyBitset(), CktBitset(1));
    // A group keeps no "Dirty" of its own.
    EXPECT_FALSE(outer->IsDirtyPresent());

    static_cast<CktDataModelPropertyInternal*>(outer)->AddBaseline();
    EXPECT_EQ(value->GetDirtyBitset(), CktBitset(2));
    EXPECT_FALSE(outer->IsDirtyPresent());

    outer->ResetDirtyAndGenBitsets();
    EXPECT_EQ(value->GetDirtyBitset(), CktBitset(0));
    value->m_width.SetValue(3.0f);
    // Renewing turns the 1 from the change just made into 0 but keeps the "Dirty" entry present on
    // the value, so presence and a non-zero bitset are two different things.
    static_cast<CktDataModelPropertyInternal*>(outer)->RenewDirty();
    EXPECT_EQ(value->GetDirtyBitset(), CktBitset(0));
    EXPECT_TRUE(value->IsDirtyPresent());
}

// Copies dirty state between two groups of like structure. Partners are matched by name together
// with array index, since both items are called "Item" and the name alone would not tell them
// apart.
TEST_F(CktDataModelGroupPropertyTest, DirtyIsTakenFromTheChildOfTheSameNameAndArrayIndex)
{
    // Two groups of two repeated "Item" values each.
    auto makeGroup = [&](const char16_t* name, std::vector<CktTestMultiProperty*>& items) {
        auto* group = MakeChild<CktTestGroupProperty>(m_pTopic, name);
        for (uint32_t index : {0u, 1u}) {
            auto* item = MakeChild<CktTestMultiProperty>(group, u"Item");
            item->SetArrayIndex(index);
            items.push_back(item);
        }
        return group;
    };
    std::vector<CktTestMultiProperty*> sourceItems;
    std::vector<CktTestMultiProperty*> targetItems;
    CktTestGroupProperty* source = makeGroup(u"Source", sourceItems);
    CktTestGroupProperty* target = makeGroup(u"Target", targetItems);
    // Source item 0 changed two baselines ago, item 1 since the last one.
    sourceItems[0]->m_width.SetValue(1.0f);
    static_cast<CktDataModelPropertyInternal*>(source)->AddBaseline();
    static_cast<CktDataModelPropertyInternal*>(source)->AddBaseline();
    sourceItems[1]->m_width.SetValue(2.0f);
    ASSERT_EQ(sourceItems[0]->GetDirtyBitset(), CktBitset(4));
    ASSERT_EQ(sourceItems[1]->GetDirtyBitset(), CktBitset(1));
    // A target value whose name the source lacks, changed one baseline ago.
    auto* alone = MakeChild<CktTestValueProperty>(target, u"Alone");
    alone->m_flag.SetValue(true);
    static_cast<CktDataModelPropertyInternal*>(target)->AddBaseline();
    ASSERT_EQ(alone->GetDirtyBitset(), CktBitset(2));

    static_cast<CktDataModelPropertyInternal*>(target)->InitializeDirtyFromProperty(source);

    // Each item takes its partner's bitset and is then marked dirty (bit 0).
    EXPECT_EQ(targetItems[0]->GetDirtyBitset(), CktBitset(5));
    EXPECT_EQ(targetItems[1]->GetDirtyBitset(), CktBitset(1));
    EXPECT_EQ(alone->GetDirtyBitset(), CktBitset(2));
}

// A missing index attribute reads as 0, and SetArrayIndex creates the attribute. The index places
// the property among its siblings and is not content: setting it logs nothing and leaves the
// property empty, while setting the width does not.
TEST_F(CktDataModelGroupPropertyTest, MultiPropertyIndexIsItsArrayIndexAndNoContent)
{
    auto* multi = MakeChild<CktTestMultiProperty>(m_pTopic, u"Multi");
    EXPECT_EQ(multi->GetArrayIndex(), 0u);
    EXPECT_EQ(multi->GetAttribute(IndexName()), nullptr);

    multi->SetArrayIndex(3);
    EXPECT_EQ(multi->GetArrayIndex(), 3u);
    CktXmlAttribute* index = multi->GetAttribute(IndexName());
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(Utf8(CString(index->WriteValue(nullptr))), "3");
    // Setting the index is no change of the property.
    EXPECT_TRUE(m_pHost->GetLog().empty());
    EXPECT_TRUE(multi->IsEmpty());
    EXPECT_TRUE(multi->IsCoreAttributeName(IndexName()));
    EXPECT_FALSE(multi->IsCoreAttributeName(Name(u"Width")));

    multi->m_width.SetValue(1.0f);
    EXPECT_FALSE(multi->IsEmpty());
    EXPECT_EQ(multi->GetArrayIndex(), 3u);
}

// Verification goes from the group through the holder to the topic below. It passes while the
// topic has its object id and throws once the id is gone.
TEST_F(CktDataModelGroupPropertyTest, GroupsPassVerificationToTheObjectsBelowThem)
{
    auto* group = MakeChild<CktTestGroupProperty>(m_pTopic, u"Group");
    auto* holder = MakeChild<CktTestOneTopicProperty>(group, u"OneTopic");
    auto* inner = Make<CktTestTopic>(u"Inner");
    holder->AttachDataModelObject(inner);
    EXPECT_NO_THROW(group->Verify(kDataModelVerificationClipWrite));

    // Removing the attribute takes the id away from the object. The assertion after it makes sure
    // that the id is really missing before the second Verify.
    if (CktXmlAttribute* id = inner->GetAttribute(CktXmlName(CString(ThoughtLoomCoreNamespaceUri), CString(OidAttributeName))))
        id->Delete();
    ASSERT_FALSE(inner->HasObjectId());
    // The exception is caught by hand because the test has to look at the object it carries: the
    // topic at fault, not the group on which Verify was called. ADD_FAILURE reports the case where
    // nothing is thrown.
    try {
        group->Verify(kDataModelVerificationClipWrite);
        ADD_FAILURE() << "no exception";
    } catch (const CktDataModelVerificationException& exception) {
        EXPECT_EQ(exception.GetObject(), inner);
    }
}

}  // namespace
}  // namespace TlDataModelTest
