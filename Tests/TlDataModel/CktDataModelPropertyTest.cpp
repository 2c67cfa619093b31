/*
 * Checks how data model properties keep a 64-bit dirty bitset and pass dirtiness up to the object
 * that contains them. Test elements come from the fixture's Make and MakeChild, or from
 * ReadProperty, which takes an element through the reading steps with a bitset given as text. A
 * test then marks a property and compares its bitset with that of the containing object. The other
 * tests follow the walk from a property up to its group and object, the serialization answers, and
 * what a plain property replies to the basic queries.
 */
#include "CktChangePropertyDelta.h"
#include "CktDataModelProperty.h"
#include "CktXmlAttribute.h"
#include "CktXmlContext.h"
#include "CktXmlSchemaTypeMap.h"
#include "DataModelTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <gtest/gtest.h>

namespace TlDataModelTest {
namespace {

// The attribute name is qualified by its namespace, so tests that look at the raw attribute have
// to build the full name.
CktXmlName DirtyName()
{
    return CktXmlName(CString(ThoughtLoomCoreNamespaceUri), CString(DirtyAttributeName));
}

class CktDataModelPropertyTest : public DataModelTest {
protected:
    // A property made as the reader makes it: created by its type, its attributes read from
    // text, then initialised.
    template <class T>
    T* ReadProperty(const char16_t* dirtyText)
    {
        CktXmlElement* element = CktXmlSchemaTypeMap::PreCreateElement(m_pContext, Name(u"Read"), T::GetThisSchemaTypeMap());
        // The calls nest: initialising surrounds reading, and the attribute is added between
        // BeforeRead and AfterRead so that it arrives as read content.
        element->BeforeInitialize();
        element->BeforeRead(m_pContext);
        element->AddAttribute(DirtyName(), dirtyText);
        auto* property = static_cast<T*>(element);
        // The phase is noted and the mark made before AfterRead. Once reading has ended the
        // property is in the ordinary phase, where a mark does change the bitset.
        m_phaseWhileReading = property->GetPhase();
        property->MarkDirty();
        element->AfterRead(m_pContext);
        element->AfterInitialize();
        Track(element);
        return property;
    }

    CktDataModelProperty::EktPhase m_phaseWhileReading = CktDataModelProperty::kPhaseFree;
};

TEST_F(CktDataModelPropertyTest, OnlyValuePropertiesKeepADirtyBitset)
{
    // The group is given the bitset 3 as text, yet neither reading nor a later mark leaves a dirty
    // attribute on it.
    auto* group = ReadProperty<CktTestGroupProperty>(u"0000000000000003");
    EXPECT_EQ(group->GetAttribute(DirtyName()), nullptr);
    EXPECT_EQ(group->GetDirtyBitset().GetValue(), 0u);
    group->MarkDirty();
    EXPECT_EQ(group->GetAttribute(DirtyName()), nullptr);

    // A value property read with a bitset keeps it; marking while reading changes nothing.
    auto* value = ReadProperty<CktTestValueProperty>(u"000000000000000A");
    EXPECT_EQ(m_phaseWhileReading, CktDataModelProperty::kPhaseReading);
    EXPECT_EQ(value->GetPhase(), CktDataModelProperty::kPhaseOrdinary);
    // 0xA has bit 0 clear, so a mark that took effect during reading would show up here as 0xB.
    EXPECT_EQ(value->GetDirtyBitset().GetValue(), 0xAu);
}

TEST_F(CktDataModelPropertyTest, FirstMarkMakesTheBitsetTheSecondSetsBitZeroAndMarksTheObject)
{
    CktTestObject* object = Make<CktTestObject>(u"Object");
    auto* value = MakeChild<CktTestValueProperty>(object, u"Value");
    // A value property made by the fixture already carries its dirty attribute; deleting it gives
    // the state without a bitset.
    value->GetAttribute(DirtyName())->Delete();
    ASSERT_FALSE(value->IsDirtyPresent());

    // With no bitset present, the first mark only creates one with the value 0, but the object is
    // marked at once and reads 1.
    value->MarkDirty();
    ASSERT_TRUE(value->IsDirtyPresent());
    EXPECT_EQ(value->GetDirtyBitset().GetValue(), 0u);
    EXPECT_EQ(object->GetDirtyBitset().GetValue(), 1u);
    value->MarkDirty();
    EXPECT_EQ(value->GetDirtyBitset().GetValue(), 1u);
}

TEST_F(CktDataModelPropertyTest, DirtinessReachesTheObjectOnlyThroughPropagatingGroups)
{
    struct Case {
        bool viewGroup;
        bool objectMarked;
    };
    // A plain outer group lets the mark through to the object and a view group stops it. The
    // value's own bit 0 is set either way.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        CktTestObject* object = Make<CktTestObject>(u"Object");
        CktDataModelProperty* outer = c.viewGroup ? static_cast<CktDataModelProperty*>(MakeChild<CktTestViewGroupProperty>(object, u"View"))
                                                  : MakeChild<CktTestGroupProperty>(object, u"Group");
        auto* inner = MakeChild<CktTestGroupProperty>(outer, u"Inner");
        auto* value = MakeChild<CktTestValueProperty>(inner, u"Value");
        EXPECT_EQ(value->GetContainingGroupProperty(), inner);
        EXPECT_EQ(inner->GetContainingGroupProperty(), outer);
        EXPECT_EQ(value->GetContainingObject(), object);

        value->MarkDirty();

        EXPECT_EQ(value->GetDirtyBitset().GetValue(), 1u);
        EXPECT_EQ(object->GetDirtyBitset().IsBit0Set(), c.objectMarked) << c.viewGroup;
    }
}

TEST_F(CktDataModelPropertyTest, BaselineLosesBitSixtyThreeAndRenewClears)
{
    auto* value = Make<CktTestValueProperty>(u"Value");
    // Bits 0 and 63 are set. AddBaseline shifts the bits up by one: bit 0 becomes bit 1, bit 63
    // drops out, and 2 remains.
    auto* read = ReadProperty<CktTestValueProperty>(u"8000000000000001");
    read->AddBaseline();
    EXPECT_EQ(read->GetDirtyBitset().GetValue(), 2u);

    value->InitializeDirtyFromProperty(read);
    EXPECT_EQ(value->GetDirtyBitset().GetValue(), 2u);
    value->RenewDirty();
    EXPECT_EQ(value->GetDirtyBitset().GetValue(), 0u);

    // A group's bitset reads as 0 and gives 0.
    auto* group = Make<CktTestGroupProperty>(u"Group");
    value->InitializeDirtyFromProperty(group);
    EXPECT_EQ(value->GetDirtyBitset().GetValue(), 0u);
}

TEST_F(CktDataModelPropertyTest, ContainingObjectWalkStopsAtAnElementOfAnotherKind)
{
    CktTestObject* object = Make<CktTestObject>(u"Object");
    // A value property under a delta (an element that is neither object nor property).
    auto* delta = MakeChild<CktChangePropertyDelta>(object, u"Delta");
    auto* value = MakeChild<CktTestValueProperty>(delta, u"Value");
    // The walk ends at the delta although an object lies above it, so the property counts as being
    // in no map.
    EXPECT_EQ(value->GetContainingObject(), nullptr);
    EXPECT_FALSE(value->IsInMap(false));

    // Moved under the object, the next request walks again.
    static_cast<CktXmlElementInternal*>(delta)->RemoveNodeInternal(value);
    object->AddElement(value);
    EXPECT_EQ(value->GetContainingObject(), object);
    EXPECT_EQ(value->GetContainingGroupProperty(), nullptr);
}

TEST_F(CktDataModelPropertyTest, SerializableUnlessTransientInAReadingWritingContext)
{
    auto* value = Make<CktTestValueProperty>(u"Value");
    EXPECT_TRUE(value->IsSerializable(nullptr));
    // Clearing the flag is not enough to refuse the property: with a null context the answer stays
    // true.
    value->SetAlwaysSerializable(false);
    EXPECT_TRUE(value->IsSerializable(nullptr));
    // A context object of another kind admits it.
    EXPECT_TRUE(value->IsSerializable(m_pHost));
}

TEST_F(CktDataModelPropertyTest, BaseQueriesAndCoreNames)
{
    auto* property = Make<CktDataModelProperty>(u"Plain");
    EXPECT_TRUE(property->IsEmpty());
    EXPECT_FALSE(property->HasDirtyBitset());
    EXPECT_FALSE(property->IsDirtyPropagatedToObject());
    EXPECT_FALSE(property->IsInvalidatingAllDefaultsCaches());
    EXPECT_FALSE(property->IsMatching());
    EXPECT_FALSE(property->Match(property));
    EXPECT_EQ(property->GetPhase(), CktDataModelProperty::kPhaseOrdinary);
    EXPECT_TRUE(property->IsCoreAttributeName(DirtyName()));
    EXPECT_FALSE(property->IsCoreAttributeName(Name(u"Dirty")));
    EXPECT_EQ(property->GetHost(), m_pHost);
}

}  // namespace
}  // namespace TlDataModelTest
