/*
 * Checks how a change to a value property travels: an opening notification, a rollback and a
 * rollforward delta, word to the owning object, and a closing notification. The test host records
 * these calls in a log and keeps the deltas, so a typical test clears the host, makes one change
 * and compares the whole log in order. Other tests vary what shortens that sequence, such as
 * nested brackets, style defaults, reflectors, switched-off deltas and properties outside the
 * document. The rest cover copying and merging between properties, the search for enclosing
 * groups, and access to typed values by index.
 */
#include "CktChangePropertyDelta.h"
#include "CktDataModelDirectValueBase.h"
#include "CktDataModelValueProperty.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

using Log = std::vector<std::string>;

// The host is cleared once the tree is built, so a log holds only what the test itself does. Its
// entries name the property, and ObjectModified also names the object told, as in
// "Topic.ObjectModified(Value)".
class CktDataModelValuePropertyTest : public DataModelTest {
protected:
    // A map that is the document, holding one topic with a value property "Value".
    void SetUp() override
    {
        DataModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = Make<CktTestTopic>(u"Topic");
        m_pMap->AddChildObject(m_pTopic);
        m_pTopic->ObjectEntered();
        m_pValue = MakeChild<CktTestValueProperty>(m_pTopic, u"Value");
        m_pHost->Clear();
    }

    // A value property "DefaultValue" inside a defaults group of a style under the map.
    CktTestValueProperty* MakeStyleDefault()
    {
        // No topic lies on this path, which runs from the map through the style group and the
        // defaults group to the value. That is why the expected logs name the map as the modified
        // object.
        auto* style = MakeChild<CktTestStyleGroupProperty>(m_pMap, u"StyleGroup");
        CktTestDefaultsGroupProperty* group = style->AddDefaultsGroup(1);
        auto* value = MakeChild<CktTestValueProperty>(group, u"DefaultValue");
        m_pHost->Clear();
        return value;
    }

    CktChangePropertyDelta* ChangeDelta(CktDelta* delta)
    {
        // An ASSERT cannot be used in a function that returns a value, so a delta of the wrong
        // kind is reported but still cast and returned.
        EXPECT_TRUE(delta->IsKindOf(&CktChangePropertyDelta::classCktChangePropertyDelta));
        return static_cast<CktChangePropertyDelta*>(delta);
    }

    CktTestMap* m_pMap = nullptr;
    CktTestTopic* m_pTopic = nullptr;
    CktTestValueProperty* m_pValue = nullptr;
};

TEST_F(CktDataModelValuePropertyTest, OneChangeTellsTheHostAndRecordsBothDeltasInOrder)
{
    // Gives the property a known old value, so that 1.5 in the before copy can be told from 2.5 in
    // the after copy.
    m_pValue->m_width.SetValue(1.5f);
    m_pHost->Clear();

    m_pValue->m_width.SetValue(2.5f);

    EXPECT_EQ(m_pHost->GetLog(), (Log{"BeforeValuePropertyModified(Value)", "Rollback ChangePropertyDelta",
                                      "Rollforward ChangePropertyDelta", "Topic.ObjectModified(Value)",
                                      "ValuePropertyModified(Value)"}));
    // The sizes are asserted before the first elements are used, since indexing an empty vector is
    // undefined.
    ASSERT_EQ(m_pHost->GetRollbackDeltas().size(), 1u);
    ASSERT_EQ(m_pHost->GetRollforwardDeltas().size(), 1u);
    CktChangePropertyDelta* rollback = ChangeDelta(m_pHost->GetRollbackDeltas()[0]);
    CktChangePropertyDelta* rollforward = ChangeDelta(m_pHost->GetRollforwardDeltas()[0]);
    auto* before = static_cast<CktTestValueProperty*>(rollback->GetBeforeChangeValue());
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->m_width.GetValue(), 1.5f);
    // Going back needs only the old state, so the rollback delta has no after copy; the
    // rollforward delta carries both.
    EXPECT_EQ(rollback->GetAfterChangeValue(), nullptr);
    ASSERT_NE(rollforward->GetBeforeChangeValue(), nullptr);
    EXPECT_EQ(static_cast<CktTestValueProperty*>(rollforward->GetBeforeChangeValue())->m_width.GetValue(), 1.5f);
    auto* after = static_cast<CktTestValueProperty*>(rollforward->GetAfterChangeValue());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->m_width.GetValue(), 2.5f);
    // The copies are copies: not in the tree.
    EXPECT_NE(before, m_pValue);
    // The delta is the parent of the copy, which keeps it apart from the live property and the
    // topic.
    EXPECT_EQ(before->GetParentElement(), rollback);
}

// SetFlagAndWidth changes two values inside an outer bracket. Only the outermost opening and
// closing count, so the host sees one change instead of two.
TEST_F(CktDataModelValuePropertyTest, NestedBracketsGiveOneNotificationPairAndOneDeltaPair)
{
    m_pValue->SetFlagAndWidth(true, 3.0f);

    EXPECT_EQ(m_pHost->GetLog(), (Log{"BeforeValuePropertyModified(Value)", "Rollback ChangePropertyDelta",
                                      "Rollforward ChangePropertyDelta", "Topic.ObjectModified(Value)",
                                      "ValuePropertyModified(Value)"}));
    EXPECT_EQ(m_pValue->GetModificationLevel(), 0);
    auto* before = static_cast<CktTestValueProperty*>(ChangeDelta(m_pHost->GetRollbackDeltas()[0])->GetBeforeChangeValue());
    // The before copy was taken at the outermost opening, when neither value was set. The after
    // copy below has both, so it was taken at the outermost closing.
    EXPECT_TRUE(before->m_flag.IsDirectValueNull());
    EXPECT_TRUE(before->m_width.IsDirectValueNull());
    auto* after = static_cast<CktTestValueProperty*>(ChangeDelta(m_pHost->GetRollforwardDeltas()[0])->GetAfterChangeValue());
    EXPECT_TRUE(after->m_flag.GetValue());
    EXPECT_EQ(after->m_width.GetValue(), 3.0f);
}

// A value in a defaults group differs from an ordinary one in two ways: it gives no rollback
// delta, and StyleModified follows. That event comes after the closing notification, when the
// change is already complete.
TEST_F(CktDataModelValuePropertyTest, StyleDefaultChangeRecordsNoRollbackDeltaAndTellsStyleModifiedAfterTheChange)
{
    CktTestValueProperty* styleDefault = MakeStyleDefault();

    styleDefault->m_width.SetValue(4.0f);

    EXPECT_EQ(m_pHost->GetLog(), (Log{"BeforeValuePropertyModified(DefaultValue)", "Rollforward ChangePropertyDelta",
                                      "Map.ObjectModified(DefaultValue)", "ValuePropertyModified(DefaultValue)",
                                      "StyleModified(DefaultValue)"}));
    EXPECT_TRUE(m_pHost->GetRollbackDeltas().empty());
    ASSERT_EQ(m_pHost->GetRollforwardDeltas().size(), 1u);
    EXPECT_NE(ChangeDelta(m_pHost->GetRollforwardDeltas()[0])->GetAfterChangeValue(), nullptr);
}

TEST_F(CktDataModelValuePropertyTest, DeletingAStyleDefaultTellsStyleModified)
{
    CktTestValueProperty* styleDefault = MakeStyleDefault();
    styleDefault->Delete();
    // Deleting opens no bracket, so StyleModified stands alone, without notifications or deltas.
    EXPECT_EQ(m_pHost->GetLog(), (Log{"StyleModified(DefaultValue)"}));

    m_pHost->Clear();
    m_pValue->Delete();
    // An ordinary property is deleted without any word to the host.
    EXPECT_TRUE(m_pHost->GetLog().empty());
}

TEST_F(CktDataModelValuePropertyTest, DeltaSwitchesOfThePropertyAndTheHost)
{
    // The first three fields are the switches to set, the last two the number of deltas expected
    // from one change.
    struct Case {
        bool propertyUndoable;
        bool hostRollback;
        bool hostRollforward;
        size_t rollbacks;
        size_t rollforwards;
    };
    // A rollback delta needs both the property's and the host's switch, as the first two rows show
    // by turning off one at a time. The rollforward delta depends on the host's switch alone, so
    // the first row still expects one.
    const Case cases[] = {
        {false, true, true, 0, 1},
        {true, false, true, 0, 1},
        {true, true, false, 1, 0},
        {true, false, false, 0, 0},
    };
    float width = 10.0f;
    for (const Case& c : cases) {
        m_pHost->Clear();
        m_pValue->m_emittingRollback = c.propertyUndoable;
        m_pHost->SetEmittingDeltas(c.hostRollback, c.hostRollforward);
        // The width grows from 11 to 14 over the four cases, so no case sets the value that is
        // already there.
        m_pValue->m_width.SetValue(width += 1.0f);
        EXPECT_EQ(m_pHost->GetRollbackDeltas().size(), c.rollbacks) << c.propertyUndoable << c.hostRollback << c.hostRollforward;
        EXPECT_EQ(m_pHost->GetRollforwardDeltas().size(), c.rollforwards) << c.propertyUndoable << c.hostRollback << c.hostRollforward;
        // The switches govern deltas only: the opening and closing notifications frame the change
        // in each case, even with both deltas off.
        EXPECT_EQ(m_pHost->GetLog().front(), "BeforeValuePropertyModified(Value)");
        EXPECT_EQ(m_pHost->GetLog().back(), "ValuePropertyModified(Value)");
    }
}

TEST_F(CktDataModelValuePropertyTest, ChangesOutsideTheDocumentNotifyNobodyButStillMarkDirty)
{
    // A property of an object under no map, and one under a map that is not the document.
    CktTestTopic* loose = Make<CktTestTopic>(u"Loose");
    auto* looseValue = MakeChild<CktTestValueProperty>(loose, u"LooseValue");
    CktTestMap* otherMap = Make<CktTestMap>(u"OtherMap");
    CktTestTopic* otherTopic = Make<CktTestTopic>(u"OtherTopic");
    otherMap->AddChildObject(otherTopic);
    auto* otherValue = MakeChild<CktTestValueProperty>(otherTopic, u"OtherValue");
    auto* standalone = Make<CktTestValueProperty>(u"Standalone");
    // Drops whatever building the extra objects logged, so that the empty log below speaks for the
    // three changes alone.
    m_pHost->Clear();

    looseValue->m_flag.SetValue(true);
    otherValue->m_flag.SetValue(true);
    standalone->m_flag.SetValue(true);

    EXPECT_TRUE(m_pHost->GetLog().empty());
    EXPECT_TRUE(m_pHost->GetRollbackDeltas().empty());
    EXPECT_TRUE(m_pHost->GetRollforwardDeltas().empty());
    EXPECT_TRUE(looseValue->GetDirtyBitset().IsBit0Set());
    // The mark climbs from the property to its topic although no document is above them, so
    // dirtiness does not depend on the host being told.
    EXPECT_TRUE(loose->GetDirtyBitset().IsBit0Set());
    EXPECT_TRUE(standalone->GetDirtyBitset().IsBit0Set());
}

// Uses a style default because it would otherwise give a rollforward delta and StyleModified. As a
// reflector it keeps the notifications and the word to the map but loses both of those.
TEST_F(CktDataModelValuePropertyTest, ReflectorsNotifyWithoutDeltasOrStyleEvents)
{
    // The protocol looks only at the presence of a reflection state.
    CktTestValueProperty* styleDefault = MakeStyleDefault();
    styleDefault->MakeReflector();
    ASSERT_TRUE(styleDefault->IsReflector());

    styleDefault->m_width.SetValue(7.0f);

    EXPECT_EQ(m_pHost->GetLog(), (Log{"BeforeValuePropertyModified(DefaultValue)", "Map.ObjectModified(DefaultValue)",
                                      "ValuePropertyModified(DefaultValue)"}));
    m_pHost->Clear();
    styleDefault->Delete();
    // The same deletion without a reflection state logs StyleModified.
    EXPECT_TRUE(m_pHost->GetLog().empty());
}

// One change sets the mark on two levels, the property and the topic that owns it.
TEST_F(CktDataModelValuePropertyTest, ChangeMarksThePropertyAndItsObjectDirty)
{
    m_pValue->m_label.SetValue(CString(u"text"));
    EXPECT_TRUE(m_pValue->GetDirtyBitset().IsBit0Set());
    EXPECT_TRUE(m_pTopic->GetDirtyBitset().IsBit0Set());
}

// Covers three cases at once: the flag is only in the source, the width is equal on both sides,
// and the label is only in the target.
TEST_F(CktDataModelValuePropertyTest, SetFromCopiesOnlyWhatDiffersInOneBracket)
{
    auto* source = Make<CktTestValueProperty>(u"Source");
    source->m_flag.SetValue(true);
    source->m_width.SetValue(2.0f);
    m_pValue->m_width.SetValue(2.0f);
    m_pValue->m_label.SetValue(CString(u"gone"));
    m_pHost->Clear();

    m_pValue->SetFrom(source);

    // Two values change here, the flag and the label, yet one bracket around the whole copy leaves
    // a single pair of notifications and deltas.
    EXPECT_EQ(m_pHost->GetLog(), (Log{"BeforeValuePropertyModified(Value)", "Rollback ChangePropertyDelta",
                                      "Rollforward ChangePropertyDelta", "Topic.ObjectModified(Value)",
                                      "ValuePropertyModified(Value)"}));
    EXPECT_TRUE(m_pValue->m_flag.GetValue());
    EXPECT_EQ(m_pValue->m_width.GetValue(), 2.0f);
    // A null in the source is copied too, so it clears the target's own value.
    EXPECT_TRUE(m_pValue->m_label.IsDirectValueNull());

    // Equal now: no bracket, no notification, no delta.
    m_pHost->Clear();
    m_pValue->SetFrom(source);
    EXPECT_TRUE(m_pHost->GetLog().empty());
    EXPECT_TRUE(m_pHost->GetRollforwardDeltas().empty());
}

// The other class has a flag and a width of its own, so matching member names are not enough: the
// class decides. Both calls must then return without opening a bracket.
TEST_F(CktDataModelValuePropertyTest, SetFromAndMergeWithIgnoreAnotherClass)
{
    auto* other = Make<CktTestOtherValueProperty>(u"Other");
    other->m_flag.SetValue(true);
    other->m_width.SetValue(9.0f);
    m_pHost->Clear();

    m_pValue->SetFrom(other);
    m_pValue->MergeWith(other);

    EXPECT_TRUE(m_pHost->GetLog().empty());
    EXPECT_TRUE(m_pValue->m_flag.IsDirectValueNull());
    EXPECT_TRUE(m_pValue->m_width.IsDirectValueNull());
    // A merge that had compared null with true would be expected to show here as a mixed value.
    EXPECT_FALSE(m_pValue->m_flag.IsMixed());
}

// Sets up four kinds of value: the width has its own, the size finds 12 in the style, the color
// has a default source that yields nothing, and the flag has no default at all.
TEST_F(CktDataModelValuePropertyTest, CloneForMergeFillsValuesWithoutOwnValueFromTheirDefaults)
{
    auto* style = Make<CktTestValueProperty>(u"Style");
    style->m_size.SetValue(12.0f);
    m_pValue->m_pStyleSource = style;
    m_pValue->m_width.SetValue(1.0f);
    m_pHost->Clear();

    CktDataModelValueProperty* clone = m_pValue->CloneForMerge();
    Track(clone);
    auto* merged = static_cast<CktTestValueProperty*>(clone);

    // Filling the copy changes values inside a bracket, but the copy is outside the document, so
    // the host hears nothing.
    EXPECT_TRUE(m_pHost->GetLog().empty());
    EXPECT_EQ(merged->GetParentElement(), nullptr);
    EXPECT_EQ(merged->m_width.GetValue(), 1.0f);
    // The mark separates own values from filled ones, and SetFrom relies on it further down.
    EXPECT_FALSE(merged->m_width.IsTakenFromDefault());
    ASSERT_FALSE(merged->m_size.IsDirectValueNull());
    EXPECT_EQ(merged->m_size.GetValue(), 12.0f);
    EXPECT_TRUE(merged->m_size.IsTakenFromDefault());
    // A value with a default but no default found stays null, taken from the default.
    EXPECT_TRUE(merged->m_color.IsDirectValueNull());
    EXPECT_TRUE(merged->m_color.IsTakenFromDefault());
    // Plain values without own value stay null and are not marked.
    EXPECT_TRUE(merged->m_flag.IsDirectValueNull());
    EXPECT_FALSE(merged->m_flag.IsTakenFromDefault());
    // The closing bracket of the fill ran on the copy.
    EXPECT_EQ(merged->GetModificationLevel(), 0);
    // Writing the combined property back changes nothing: filled values are not written.
    m_pValue->SetFrom(merged);
    EXPECT_TRUE(m_pHost->GetLog().empty());
    // The size stays null instead of becoming a fixed 12, so the property goes on following its
    // style after a merge is written back.
    EXPECT_TRUE(m_pValue->m_size.IsDirectValueNull());
}

TEST_F(CktDataModelValuePropertyTest, IsEmptyLooksPastCoreAttributes)
{
    EXPECT_TRUE(m_pValue->IsEmpty());
    // False is a value like any other; only null counts as having none.
    m_pValue->m_flag.SetValue(false);
    EXPECT_FALSE(m_pValue->IsEmpty());
    m_pValue->m_flag.SetNull();
    EXPECT_TRUE(m_pValue->IsEmpty());
    // Emptiness looks at the present values, while dirtiness remembers that there was a change, so
    // setting and clearing leaves the property empty but dirty.
    EXPECT_TRUE(m_pValue->IsDirtyPresent());
}

TEST_F(CktDataModelValuePropertyTest, EnclosingViewOrDefaultsGroupIsFoundWhenAttached)
{
    auto* outer = MakeChild<CktTestViewGroupProperty>(m_pTopic, u"ViewGroup");
    auto* inner = MakeChild<CktTestGroupProperty>(outer, u"Inner");
    auto* value = MakeChild<CktTestValueProperty>(inner, u"Nested");
    // The search climbs past the inner group, which is neither a view nor a defaults group, to the
    // view group above it.
    EXPECT_EQ(value->GetEnclosingGroupProperty(), outer);
    // Only the direct parent counts for the containing view group.
    EXPECT_EQ(value->GetContainingViewGroupProperty(), nullptr);
    EXPECT_FALSE(value->IsDefaultsGroupContained());
    auto* direct = MakeChild<CktTestValueProperty>(outer, u"Direct");
    EXPECT_EQ(direct->GetContainingViewGroupProperty(), outer);

    // Cuts the path above the inner group while the value stays inside it. The removed group no
    // longer belongs to the tree, so the test tracks it.
    static_cast<CktXmlElementInternal*>(outer)->RemoveNodeInternal(inner);
    Track(inner);
    EXPECT_EQ(value->GetEnclosingGroupProperty(), nullptr);
}

// The level must not fall below zero: at -1 the next opening would bring it only to 0, and the
// count would no longer tell an outermost change from a nested one. The change made afterwards
// shows that notifications still work.
TEST_F(CktDataModelValuePropertyTest, UnbalancedClosingIsIgnored)
{
    m_pValue->AfterValuePropertyModified();
    EXPECT_EQ(m_pValue->GetModificationLevel(), 0);
    EXPECT_TRUE(m_pHost->GetLog().empty());
    m_pValue->m_flag.SetValue(true);
    EXPECT_EQ(m_pHost->GetLog().back(), "ValuePropertyModified(Value)");
}

TEST_F(CktDataModelValuePropertyTest, AfterChangeCopyReplacesAnEarlierOneAndKeepsTheSameOne)
{
    m_pValue->m_flag.SetValue(true);
    CktChangePropertyDelta* delta = ChangeDelta(m_pHost->GetRollforwardDeltas()[0]);
    CktDataModelValueProperty* first = delta->GetAfterChangeValue();
    ASSERT_NE(first, nullptr);
    // Passing the copy the delta already holds must not delete it, or the delta would be left with
    // a deleted object.
    delta->InitializeDataModelValuePropertyAfterChange(first);
    EXPECT_EQ(delta->GetAfterChangeValue(), first);
    EXPECT_FALSE(first->IsDeleted());

    // Not tracked, unlike the clone in the merge test, because the delta takes it over, just as it
    // deletes the first copy on replacement.
    CktDataModelValueProperty* second = m_pValue->CloneForMerge();
    delta->InitializeDataModelValuePropertyAfterChange(second);
    EXPECT_EQ(delta->GetAfterChangeValue(), second);
    EXPECT_TRUE(first->IsDeleted());
}

TEST_F(CktDataModelValuePropertyTest, ChildElementChangesAreChangesOfTheNearestValueProperty)
{
    // An element inside the value property (a nested group stands for any plain element).
    auto* child = MakeChild<CktTestGroupProperty>(m_pValue, u"Child");
    // The helper is given an element and climbs from there to the nearest value property, whose
    // brackets it then opens and closes.
    const CktDataModelValuePropertyChildElement mixin(child);
    EXPECT_EQ(mixin.GetDataModelValuePropertyInternal(), static_cast<CktDataModelValuePropertyInternal*>(m_pValue));
    mixin.BeforeModified();
    // Opened twice and closed twice, to show that these brackets nest like the property's own: one
    // rollforward delta comes out, not two.
    mixin.BeforeModified();
    mixin.AfterModified();
    mixin.AfterModified();
    EXPECT_EQ(m_pHost->GetLog().front(), "BeforeValuePropertyModified(Value)");
    EXPECT_EQ(m_pHost->GetLog().back(), "ValuePropertyModified(Value)");
    EXPECT_EQ(m_pHost->GetRollforwardDeltas().size(), 1u);

    // The value property itself, and an element under no value property.
    EXPECT_EQ(CktDataModelValuePropertyChildElement(m_pValue).GetDataModelValuePropertyInternal(),
              static_cast<CktDataModelValuePropertyInternal*>(m_pValue));
    // The topic lies above the value property, and the search only goes upwards, so it finds none.
    // Opening and closing must then do nothing.
    const CktDataModelValuePropertyChildElement loose(m_pTopic);
    EXPECT_EQ(loose.GetDataModelValuePropertyInternal(), nullptr);
    m_pHost->Clear();
    loose.BeforeModified();
    loose.AfterModified();
    EXPECT_TRUE(m_pHost->GetLog().empty());
}

// The typed values are kept per class, as offsets: every property still reaches its own values
// by index, in the order they were registered, also when another property of the class lost
// one of its values.
TEST_F(CktDataModelValuePropertyTest, EachPropertyReachesItsOwnTypedValuesByIndex)
{
    // Collects the values through the index interface alone, so it shows what a caller sees, order
    // included.
    const auto values = [](CktTestValueProperty* property) {
        std::vector<CktDataModelDirectValueBase*> found;
        for (uint32_t i = 0; i < property->GetDataModelDirectValueCount(); ++i)
            found.push_back(property->GetDataModelDirectValue(i));
        return found;
    };
    // Turns addresses into distances from the start of the property. Addresses differ between two
    // properties, but the same member lies at the same distance in both, so the lists can be
    // compared.
    const auto offsets = [](CktTestValueProperty* property, const std::vector<CktDataModelDirectValueBase*>& found) {
        std::vector<ptrdiff_t> result;
        for (CktDataModelDirectValueBase* value : found)
            result.push_back(reinterpret_cast<const char*>(value) - reinterpret_cast<const char*>(property));
        return result;
    };
    auto* second = Make<CktTestTopic>(u"Topic");
    m_pMap->AddChildObject(second);
    auto* other = MakeChild<CktTestValueProperty>(second, u"Value");
    const std::vector<CktDataModelDirectValueBase*> mine = values(m_pValue);
    const std::vector<CktDataModelDirectValueBase*> theirs = values(other);
    // Looks for the five members by address, which proves that the indexes lead into this very
    // property and not into another of its class.
    for (CktDataModelDirectValueBase* member : std::initializer_list<CktDataModelDirectValueBase*>{
             &m_pValue->m_flag, &m_pValue->m_label, &m_pValue->m_width, &m_pValue->m_size, &m_pValue->m_color})
        EXPECT_NE(std::find(mine.begin(), mine.end(), member), mine.end());
    ASSERT_EQ(theirs.size(), mine.size());
    EXPECT_EQ(offsets(other, theirs), offsets(m_pValue, mine));
    // A value must know the same index under which the property hands it out.
    for (uint32_t i = 0; i < mine.size(); ++i)
        EXPECT_EQ(mine[i]->GetIndex(), i);

    // A removal changes only the property it is made on, before and after the values of a
    // new property of the class are registered.
    other->RemoveDataModelDirectValue(0);
    // The values behind the removed one move down by one, so what was at index 1 is now at 0, and
    // the order is kept.
    EXPECT_EQ(values(other), std::vector<CktDataModelDirectValueBase*>(theirs.begin() + 1, theirs.end()));
    EXPECT_EQ(values(m_pValue), mine);
    auto* third = MakeChild<CktTestValueProperty>(Make<CktTestTopic>(u"Topic"), u"Value");
    // Created after the removal, the new property must still get the complete list: the loss
    // belongs to one property and not to the layout the class shares.
    EXPECT_EQ(offsets(third, values(third)), offsets(m_pValue, mine));
    // Checked again because registering the third property's values must neither give the removed
    // value back nor disturb the first property.
    EXPECT_EQ(values(other).size(), mine.size() - 1);
    EXPECT_EQ(values(m_pValue), mine);
}

}  // namespace
}  // namespace TlDataModelTest
