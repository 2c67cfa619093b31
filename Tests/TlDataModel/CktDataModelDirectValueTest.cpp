/*
 * Exercises typed attribute values on a test value property: registration, change notification,
 * defaults, merging, copying and pooling. The fixture hangs a property below a topic in a document
 * map and gives it a separate style property as the source of its defaults, and the tests then set
 * values and read back the value, its flags and the host's log. A default is looked up at the
 * first read and kept, so a test that changes a source after a read has to call
 * InvalidateDefaultsCache before the change shows. The log is shared by the whole fixture, which
 * is why tests clear it before the step they want to count.
 */
#include "CString.h"
#include "CktDataModelDirectValueBase.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelDirectValueWithDefault.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

using Log = std::vector<std::string>;

class CktDataModelDirectValueTest : public DataModelTest {
protected:
    // A document map with one topic holding the value property "Value", and a style property
    // "Style" that the value's defaults come from.
    void SetUp() override
    {
        // The base fixture goes first, since the factory functions and the host used below are
        // inherited from it.
        DataModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = Make<CktTestTopic>(u"Topic");
        m_pMap->AddChildObject(m_pTopic);
        m_pValue = MakeChild<CktTestValueProperty>(m_pTopic, u"Value");
        m_pStyle = Make<CktTestValueProperty>(u"Style");
        m_pValue->m_pStyleSource = m_pStyle;
        // Building the map and the topic may log events of its own; clearing here lets each test
        // count from zero.
        m_pHost->Clear();
    }

    // Counts the log entries that start with the given event name. rfind with position 0 can match
    // at the very start only, so it serves as a "starts with" test, and the object name in
    // parentheses after the event does not matter. Entries for "ValuePropertyModified" are left
    // out because they lack the "Before" prefix, so one change is not counted twice.
    size_t Notifications() const
    {
        size_t count = 0;
        for (const std::string& entry : m_pHost->GetLog())
            count += entry.rfind("BeforeValuePropertyModified", 0) == 0 ? 1 : 0;
        return count;
    }

    // GoogleTest builds a new fixture object for each test, so SetUp fills these pointers anew.
    // m_pValue lies below m_pTopic and m_pTopic below m_pMap, while SetUp adds m_pStyle to no
    // parent and links it through m_pStyleSource alone.
    CktTestMap* m_pMap = nullptr;
    CktTestTopic* m_pTopic = nullptr;
    CktTestValueProperty* m_pValue = nullptr;
    CktTestValueProperty* m_pStyle = nullptr;
};

// An index found in one property must name the same member in another, because default lookup
// takes the index of the asking value and uses it on the source property. The test pairs the
// members of two instances and checks index, lookup by index and the way back to the containing
// property.
TEST_F(CktDataModelDirectValueTest, ValuesRegisterInTheSameOrderInEveryInstance)
{
    auto* other = Make<CktTestValueProperty>(u"Other");
    ASSERT_EQ(m_pValue->GetDataModelDirectValueCount(), 5u);
    ASSERT_EQ(other->GetDataModelDirectValueCount(), 5u);
    // Both arrays list the members in the same order, so equal positions stand for the same member
    // in the two instances.
    CktDataModelDirectValueBase* members[] = {&m_pValue->m_flag, &m_pValue->m_label, &m_pValue->m_width, &m_pValue->m_size, &m_pValue->m_color};
    CktDataModelDirectValueBase* otherMembers[] = {&other->m_flag, &other->m_label, &other->m_width, &other->m_size, &other->m_color};
    for (size_t i = 0; i < 5; ++i) {
        const uint32_t index = members[i]->GetIndex();
        EXPECT_EQ(m_pValue->GetDataModelDirectValue(index), members[i]);
        EXPECT_EQ(otherMembers[i]->GetIndex(), index);
        EXPECT_EQ(members[i]->GetContainingValueProperty(), m_pValue);
    }
    // Without a property to search, the lookup answers null. With one, it returns that property's
    // value at the index passed in, here the width, although the flag is the value being asked.
    EXPECT_EQ(m_pValue->m_flag.FindDefaultDataModelDirectValueFromProperty(nullptr, 0), nullptr);
    EXPECT_EQ(m_pValue->m_flag.FindDefaultDataModelDirectValueFromProperty(other, m_pValue->m_width.GetIndex()), &other->m_width);
}

TEST_F(CktDataModelDirectValueTest, SettingNotifiesOnlyARealChange)
{
    // The count goes from 0 to 1 for the first "a", stays at 1 for the second "a", and reaches 2
    // for "b". The attribute appears with the first set.
    m_pValue->m_label.SetValue(CString(u"a"));
    EXPECT_EQ(Notifications(), 1u);
    EXPECT_NE(m_pValue->GetAttribute(Name(u"Label")), nullptr);
    m_pValue->m_label.SetValue(CString(u"a"));
    EXPECT_EQ(Notifications(), 1u);
    EXPECT_EQ(m_pValue->m_label.Set(CString(u"b")), CString(u"b"));
    EXPECT_EQ(Notifications(), 2u);

    // Making null notifies also when the value is null already; the storage keeps its value.
    m_pValue->m_label.SetNull();
    EXPECT_TRUE(m_pValue->m_label.IsDirectValueNull());
    EXPECT_EQ(m_pValue->GetAttribute(Name(u"Label")), nullptr);
    EXPECT_EQ(m_pValue->m_label.GetValue(), CString(u"b"));
    // Two calls to SetNull bring the count from 2 to 4, the second one on a value that is null
    // already.
    m_pValue->m_label.SetNull();
    EXPECT_EQ(Notifications(), 4u);

    // A NaN is never equal to the value held.
    m_pValue->m_width.SetValue(std::nanf(""));
    // Both calls notify, the second as well, so the count goes from 4 to 6: comparing a NaN with
    // itself yields false, and equality can't be used to skip it.
    m_pValue->m_width.SetValue(std::nanf(""));
    EXPECT_EQ(Notifications(), 6u);
}

// While the size has no own value, Get answers with the style's 11. Setting that same 11 still
// counts as a change, because the value turns from inherited to own; a further 11 does not.
// SetDefault drops the own value again, and the style's 11 is read once more.
TEST_F(CktDataModelDirectValueTest, ValueWithDefaultReadsTheStyleUntilItHasItsOwn)
{
    m_pStyle->m_size.SetValue(11.0f);
    EXPECT_TRUE(m_pValue->m_size.IsDefault());
    EXPECT_EQ(m_pValue->m_size.Get(), 11.0f);
    EXPECT_EQ(m_pValue->m_size.GetDefaultDataModelDirectValue(), &m_pStyle->m_size);
    // Setting up the style is not part of what is counted below.
    m_pHost->Clear();

    // The default's own value, set as an own value: the attribute is written.
    EXPECT_EQ(m_pValue->m_size.Set(11.0f), 11.0f);
    EXPECT_FALSE(m_pValue->m_size.IsDefault());
    EXPECT_NE(m_pValue->GetAttribute(Name(u"Size")), nullptr);
    EXPECT_EQ(Notifications(), 1u);
    m_pValue->m_size.Set(11.0f);
    EXPECT_EQ(Notifications(), 1u);

    m_pValue->m_size.SetDefault();
    EXPECT_TRUE(m_pValue->m_size.IsDefault());
    EXPECT_EQ(m_pValue->m_size.Get(), 11.0f);
    // One notification from the first Set, none from the repeated one and one from SetDefault make
    // 2.
    EXPECT_EQ(Notifications(), 2u);
}

// The first Get stores the default, so the style's later change from 1 to 2 stays unseen until the
// cache is invalidated. Code that changes a source of defaults has to invalidate the properties
// that read from it.
TEST_F(CktDataModelDirectValueTest, CachedDefaultHoldsUntilInvalidated)
{
    m_pStyle->m_size.SetValue(1.0f);
    EXPECT_EQ(m_pValue->m_size.Get(), 1.0f);
    m_pStyle->m_size.SetValue(2.0f);
    EXPECT_EQ(m_pValue->m_size.Get(), 1.0f);
    m_pValue->InvalidateDefaultsCache();
    EXPECT_EQ(m_pValue->m_size.Get(), 2.0f);
}

TEST_F(CktDataModelDirectValueTest, PropertiesReadAlikeWhenTheirDefaultsComeFromTheSameValue)
{
    // What decides whether two properties read alike (the stand-ins share on it): own values,
    // and for defaults the step, the value and the typed value it came from.
    auto* other = Make<CktTestValueProperty>(u"Other");
    auto* otherStyle = Make<CktTestValueProperty>(u"OtherStyle");
    other->m_pStyleSource = m_pStyle;
    m_pStyle->m_size.SetValue(11.0f);
    otherStyle->m_size.SetValue(11.0f);

    // Nothing read yet: alike, and comparing looks nothing up (the later value is read).
    EXPECT_TRUE(m_pValue->ReadsAsSameAs(other));
    EXPECT_EQ(m_pValue->GetReadHash(), other->GetReadHash());
    m_pStyle->m_size.SetValue(12.0f);
    otherStyle->m_size.SetValue(12.0f);

    // This read comes after the style went from 11 to 12. Getting 12 shows that the comparison and
    // the hash above stored no default; otherwise 11 would come back.
    EXPECT_EQ(m_pValue->m_size.Get(), 12.0f);
    EXPECT_FALSE(m_pValue->ReadsAsSameAs(other));  // one read, the other not
    EXPECT_EQ(other->m_size.Get(), 12.0f);
    EXPECT_TRUE(m_pValue->ReadsAsSameAs(other));
    EXPECT_EQ(m_pValue->GetReadHash(), other->GetReadHash());

    // The same default value from another style's typed value.
    other->m_pStyleSource = otherStyle;
    // Without this call the size would go on answering from the default found in the first style,
    // and the new source would not be asked.
    other->InvalidateDefaultsCache();
    EXPECT_EQ(other->m_size.Get(), 12.0f);
    EXPECT_EQ(other->m_size.GetDefaultDataModelDirectValue(), &otherStyle->m_size);
    EXPECT_FALSE(m_pValue->ReadsAsSameAs(other));

    // An own value equal to the default reads otherwise than the default.
    other->m_pStyleSource = m_pStyle;
    other->InvalidateDefaultsCache();
    EXPECT_EQ(other->m_size.Get(), 12.0f);
    EXPECT_TRUE(m_pValue->ReadsAsSameAs(other));
    // The value read is 12 before and after this line; what differs is that it is now an own value
    // and no longer a default.
    other->m_size.SetValue(12.0f);
    EXPECT_FALSE(m_pValue->ReadsAsSameAs(other));
}

// Follows a default over two properties: the size asks the style, the style has none of its own
// but answers anyway, and the style's own default of 20 comes from the general property. The
// customizer then adds 0.5, which gives 20.5.
TEST_F(CktDataModelDirectValueTest, DefaultChainContinuesThroughTheFoundValuesOwnDefault)
{
    // The style answers its property also when the value is not set there (as the styles of
    // relationships, boundaries and images do); that value's own default then serves.
    auto* general = Make<CktTestValueProperty>(u"General");
    general->m_size.SetValue(20.0f);
    m_pStyle->m_pStyleSource = general;
    m_pValue->m_styleAnswersUnset = true;
    m_pValue->m_sizeCustomizer.m_active = true;
    m_pValue->m_sizeCustomizer.m_addend = 0.5f;

    EXPECT_EQ(m_pValue->m_size.Get(), 20.5f);
    // The source reported is the value found first, the style's, and not the general property's
    // value where the number 20 comes from.
    EXPECT_EQ(m_pValue->m_size.GetDefaultDataModelDirectValue(), &m_pStyle->m_size);
    // A single entry means the customizer was called once for the whole chain, with the step that
    // found the style.
    EXPECT_EQ(m_pValue->m_sizeCustomizer.m_usedSeen, std::vector<EktDefaultSourceUsed>{kDefaultSourceUsedStyle});
    // A lookup that finds nothing leaves the default value as it was.
    m_pValue->m_pStyleSource = nullptr;
    m_pValue->InvalidateDefaultsCache();
    // The result stays 20.5 and does not become 21: with nothing found, the addend is not applied
    // again to the default kept from before. The reported source does become null.
    EXPECT_EQ(m_pValue->m_size.Get(), 20.5f);
    EXPECT_EQ(m_pValue->m_size.GetDefaultDataModelDirectValue(), nullptr);
}

// Each row names a source, tells which of the four candidates have an own value, and gives the
// candidate expected along with the step reported. A "Then" source goes on to its second candidate
// when the first has no own value. When nothing is found, the step still names the last place
// tried: with parent and parent style both unset, the result is null and the step is the parent
// style. A source number outside the listed ones finds nothing and reports the step "None".
TEST_F(CktDataModelDirectValueTest, SourcesAndTheStepReported)
{
    struct Case {
        EktDefaultSource source;
        bool parentSet;
        bool styleSet;
        bool parentStyleSet;
        bool ancestorsSet;
        const char* found;
        EktDefaultSourceUsed used;
    };
    const Case cases[] = {
        {kDefaultSourceStyle, true, true, true, true, "style", kDefaultSourceUsedStyle},
        {kDefaultSourceParent, false, true, true, true, "none", kDefaultSourceUsedParent},
        {kDefaultSourceParent, true, true, true, true, "parent", kDefaultSourceUsedParent},
        {kDefaultSourceParentThenStyle, false, true, true, true, "style", kDefaultSourceUsedStyle},
        {kDefaultSourceParentThenStyle, true, true, true, true, "parent", kDefaultSourceUsedParent},
        {kDefaultSourceParentThenParentStyle, false, true, true, true, "parentStyle", kDefaultSourceUsedParentStyle},
        {kDefaultSourceParentThenParentStyle, false, true, false, true, "none", kDefaultSourceUsedParentStyle},
        {kDefaultSourceAncestors, true, true, true, true, "ancestors", kDefaultSourceUsedAncestors},
        {kDefaultSourceAncestorsThenStyle, true, true, true, false, "style", kDefaultSourceUsedStyle},
        {kDefaultSourceAncestorsThenParentStyle, true, true, true, false, "parentStyle", kDefaultSourceUsedParentStyle},
        {static_cast<EktDefaultSource>(9), true, true, true, true, "none", kDefaultSourceUsedNone},
    };
    auto* parent = Make<CktTestValueProperty>(u"Parent");
    auto* parentStyle = Make<CktTestValueProperty>(u"ParentStyle");
    auto* ancestors = Make<CktTestValueProperty>(u"Ancestors");
    m_pValue->m_pParentSource = parent;
    m_pValue->m_pParentStyleSource = parentStyle;
    m_pValue->m_pAncestorsSource = ancestors;
    // One index serves all four candidates, since the width is registered at the same index in
    // every instance.
    const uint32_t index = m_pValue->m_width.GetIndex();
    for (const Case& c : cases) {
        // Each row sets or clears all four candidates, so nothing carries over from the row
        // before.
        auto set = [](CktTestValueProperty* property, bool own) {
            if (own)
                property->m_width.SetValue(1.0f);
            else
                property->m_width.SetNull();
        };
        set(parent, c.parentSet);
        set(m_pStyle, c.styleSet);
        set(parentStyle, c.parentStyleSet);
        set(ancestors, c.ancestorsSet);
        // No row expects this starting value, so a lookup that failed to report its step would
        // show up as a mismatch.
        EktDefaultSourceUsed used = kDefaultSourceUsedNotLookedUp;
        CktDataModelDirectValueBase* found = m_pValue->m_width.FindDefaultDataModelDirectValue(index, c.source, used);
        // Turning the pointer into a word makes a failed check readable. "other" catches a value
        // that belongs to none of the four candidates.
        const std::string name = found == &parent->m_width          ? "parent"
                                 : found == &m_pStyle->m_width      ? "style"
                                 : found == &parentStyle->m_width   ? "parentStyle"
                                 : found == &ancestors->m_width     ? "ancestors"
                                 : found == nullptr                  ? "none"
                                                                     : "other";
        EXPECT_EQ(name, c.found) << "source " << c.source;
        EXPECT_EQ(used, c.used) << "source " << c.source;
    }
}

// For a value inside a style's defaults group the source passed in does not decide. The call asks
// for the parent, yet the lookup goes to the super levels source, finds 3 there and reports the
// style step. The 99 in the property's ordinary style source must not be read.
TEST_F(CktDataModelDirectValueTest, StyleDefaultLooksOnlyAtTheMoreGeneralGroups)
{
    auto* style = MakeChild<CktTestStyleGroupProperty>(m_pMap, u"StyleGroup");
    auto* defaults = MakeChild<CktTestValueProperty>(style->AddDefaultsGroup(2, 1), u"DefaultValue");
    auto* general = Make<CktTestValueProperty>(u"General");
    general->m_size.SetValue(3.0f);
    defaults->m_pSuperLevelsSource = general;
    defaults->m_pStyleSource = m_pStyle;
    m_pStyle->m_size.SetValue(99.0f);

    EktDefaultSourceUsed used = kDefaultSourceUsedNotLookedUp;
    EXPECT_EQ(defaults->m_size.FindDefaultDataModelDirectValue(defaults->m_size.GetIndex(), kDefaultSourceParent, used), &general->m_size);
    EXPECT_EQ(used, kDefaultSourceUsedStyle);
    // Get takes the same way and also arrives at 3, not 99.
    EXPECT_EQ(defaults->m_size.Get(), 3.0f);
}

// The customizer replaces the source built into the value, so the parent's 4 is used and not the
// style's 8, and the result is 4 + 1 = 5.
TEST_F(CktDataModelDirectValueTest, CustomizerChoosesTheSourceAndAdjustsTheValueOnce)
{
    auto* parent = Make<CktTestValueProperty>(u"Parent");
    parent->m_size.SetValue(4.0f);
    m_pStyle->m_size.SetValue(8.0f);
    m_pValue->m_pParentSource = parent;
    m_pValue->m_sizeCustomizer.m_active = true;
    m_pValue->m_sizeCustomizer.m_source = kDefaultSourceParent;
    m_pValue->m_sizeCustomizer.m_addend = 1.0f;

    EXPECT_EQ(m_pValue->m_size.Get(), 5.0f);
    // The second read answers from the cache. Adjusting again would give 6 and add a second entry
    // to m_usedSeen.
    EXPECT_EQ(m_pValue->m_size.Get(), 5.0f);
    EXPECT_EQ(m_pValue->m_sizeCustomizer.m_usedSeen, std::vector<EktDefaultSourceUsed>{kDefaultSourceUsedParent});
}

// Merging compares the values held, with null counted as a state of its own. Equal own values stay
// unmixed, differing ones are marked mixed and leave the second's value, and a null on one side
// leaves the value of the other side, marked mixed. Two nulls stay null and are marked mixed too.
TEST_F(CktDataModelDirectValueTest, MergingSimpleValues)
{
    struct Case {
        int first;  // -1 null, 0 false, 1 true
        int second;
        bool resultNull;
        bool result;
        bool mixed;
    };
    const Case cases[] = {
        {-1, -1, true, false, true},
        {1, 1, false, true, false},
        {1, 0, false, false, true},
        {1, -1, false, true, true},
        {-1, 1, false, true, true},
    };
    for (const Case& c : cases) {
        auto* first = Make<CktTestValueProperty>(u"First");
        auto* second = Make<CktTestValueProperty>(u"Second");
        // A negative entry leaves the flag untouched, which keeps it null.
        if (c.first >= 0)
            first->m_flag.SetValue(c.first == 1);
        if (c.second >= 0)
            second->m_flag.SetValue(c.second == 1);
        // The merge works on a clone, so first keeps its own state.
        auto* combined = static_cast<CktTestValueProperty*>(first->CloneForMerge());
        Track(combined);
        combined->MergeWith(second);
        EXPECT_EQ(combined->m_flag.IsDirectValueNull(), c.resultNull) << c.first << " " << c.second;
        // A null result has no value worth comparing, so the table's result column is skipped for
        // it.
        if (!c.resultNull) {
            EXPECT_EQ(combined->m_flag.GetValue(), c.result) << c.first << " " << c.second;
        }
        EXPECT_EQ(combined->m_flag.IsMixed(), c.mixed) << c.first << " " << c.second;
    }
}

// Values with defaults are merged by what they read as, own or inherited. The result keeps two
// marks, mixed and taken from the default, and SetFrom uses them to decide whether a target is
// written at all.
TEST_F(CktDataModelDirectValueTest, MergingValuesWithDefaultsComparesEffectiveValues)
{
    auto* first = MakeChild<CktTestValueProperty>(m_pTopic, u"First");
    auto* second = MakeChild<CktTestValueProperty>(m_pTopic, u"Second");
    first->m_pStyleSource = m_pStyle;
    second->m_pStyleSource = m_pStyle;
    m_pStyle->m_size.SetValue(6.0f);

    // Neither has an own value and both defaults agree: taken from the default, not mixed.
    auto* combined = static_cast<CktTestValueProperty*>(first->CloneForMerge());
    Track(combined);
    combined->MergeWith(second);
    EXPECT_TRUE(combined->m_size.IsTakenFromDefault());
    EXPECT_FALSE(combined->m_size.IsMixed());
    EXPECT_EQ(combined->m_size.GetValue(), 6.0f);
    // From here on the log shows what writing the merged property back causes, and that is
    // nothing: an inherited 6 must not turn into an own value on either object.
    m_pHost->Clear();
    first->SetFrom(combined);
    second->SetFrom(combined);
    EXPECT_TRUE(m_pHost->GetLog().empty());
    EXPECT_TRUE(first->m_size.IsDirectValueNull());

    // One explicit value equal to the other's inherited one: not mixed, no longer from the default.
    second->m_size.SetValue(6.0f);
    auto* again = static_cast<CktTestValueProperty*>(first->CloneForMerge());
    Track(again);
    again->MergeWith(second);
    EXPECT_FALSE(again->m_size.IsMixed());
    EXPECT_FALSE(again->m_size.IsTakenFromDefault());

    // Assigned on the combined property, the value reaches both objects.
    again->m_size.Set(7.5f);
    m_pHost->Clear();
    first->SetFrom(again);
    second->SetFrom(again);
    EXPECT_EQ(first->m_size.Get(), 7.5f);
    EXPECT_EQ(second->m_size.Get(), 7.5f);
    EXPECT_EQ(m_pHost->GetRollforwardDeltas().size(), 2u);
}

// SetFrom must not spread a value that stands for no single choice. A mixed source leaves the
// target's value alone and a source taken from its default leaves the target entirely alone; in
// both cases the changed flag stays false.
TEST_F(CktDataModelDirectValueTest, SetFromSkipsMixedAndDefaultTakenSources)
{
    auto* source = Make<CktTestValueProperty>(u"Source");
    auto* other = Make<CktTestValueProperty>(u"Other");
    source->m_flag.SetValue(true);
    other->m_flag.SetValue(false);
    source->MergeWith(other);
    ASSERT_TRUE(source->m_flag.IsMixed());

    // A target marked mixed loses only its mark.
    auto* target = Make<CktTestValueProperty>(u"Target");
    auto* third = Make<CktTestValueProperty>(u"Third");
    target->m_width.SetValue(1.0f);
    third->m_width.SetValue(2.0f);
    target->MergeWith(third);
    ASSERT_TRUE(target->m_width.IsMixed());
    target->m_flag.SetValue(true);
    target->m_flag.SetValue(false);
    bool changed = false;
    target->m_flag.SetFrom(&source->m_flag, changed);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(target->m_flag.GetValue());
    EXPECT_FALSE(target->m_flag.IsMixed());

    // A source taken from its default changes nothing, not even the mixed mark.
    auto* filled = static_cast<CktTestValueProperty*>(Make<CktTestValueProperty>(u"Empty")->CloneForMerge());
    Track(filled);
    ASSERT_TRUE(filled->m_size.IsTakenFromDefault());
    target->m_size.SetValue(1.0f);
    auto* fourth = Make<CktTestValueProperty>(u"Fourth");
    fourth->m_size.SetValue(3.0f);
    target->MergeWith(fourth);
    ASSERT_TRUE(target->m_size.IsMixed());
    target->m_size.SetFrom(&filled->m_size, changed);
    EXPECT_TRUE(target->m_size.IsMixed());
    // The 3 is what merging 1 with 3 left behind, so the skipped source has overwritten nothing.
    EXPECT_EQ(target->m_size.GetValue(), 3.0f);
    EXPECT_FALSE(changed);
}

// A deleted property goes to a pool and is handed out again by the next Make. The test first fills
// it with an own label, an own size and a mixed mark, so that anything left over from the earlier
// use would be noticed.
TEST_F(CktDataModelDirectValueTest, PooledPropertyComesBackResetAndRegisteredAgain)
{
    auto* property = Make<CktTestValueProperty>(u"Pooled");
    property->m_label.SetValue(CString(u"kept"));
    property->m_size.SetValue(2.0f);
    auto* other = Make<CktTestValueProperty>(u"Other");
    other->m_size.SetValue(4.0f);
    property->MergeWith(other);
    ASSERT_TRUE(property->m_size.IsMixed());
    property->Delete();

    auto* revived = Make<CktTestValueProperty>(u"Revived");
    // The old pointer is used here for its address alone. Equality shows that the object really
    // was reused, without which the checks below would prove nothing about pooling.
    ASSERT_EQ(revived, property);
    EXPECT_TRUE(revived->m_label.IsDirectValueNull());
    EXPECT_EQ(revived->m_label.GetValue(), CString());
    EXPECT_EQ(revived->m_size.GetValue(), 0.0f);
    EXPECT_FALSE(revived->m_size.IsMixed());
    // The count is 5 and not 10, so registering again does not add to the entries of the earlier
    // use.
    EXPECT_EQ(revived->GetDataModelDirectValueCount(), 5u);
    EXPECT_EQ(revived->GetDataModelDirectValue(revived->m_size.GetIndex()), &revived->m_size);
    revived->m_label.SetValue(CString(u"again"));
    EXPECT_EQ(revived->m_label.GetValue(), CString(u"again"));
}

TEST_F(CktDataModelDirectValueTest, ARevivedPropertyStillFindsItsCustomizerAndIsTheOneNotified)
{
    // A typed value keeps neither its property nor its customizer: both are found from where
    // the value lies, also in an object that went back to its pool and came back.
    auto* pooled = Make<CktTestValueProperty>(u"Pooled");
    pooled->Delete();
    auto* revived = MakeChild<CktTestValueProperty>(m_pTopic, u"Revived");
    ASSERT_EQ(revived, pooled);
    auto* parent = Make<CktTestValueProperty>(u"Parent");
    parent->m_size.SetValue(4.0f);
    revived->m_pParentSource = parent;
    revived->m_sizeCustomizer.m_active = true;
    revived->m_sizeCustomizer.m_source = kDefaultSourceParent;
    revived->m_sizeCustomizer.m_addend = 1.0f;
    // The record starts empty, so that it holds just the steps seen after the revival.
    revived->m_sizeCustomizer.m_usedSeen.clear();
    EXPECT_EQ(revived->m_size.Get(), 5.0f);
    EXPECT_EQ(revived->m_sizeCustomizer.m_usedSeen, std::vector<EktDefaultSourceUsed>{kDefaultSourceUsedParent});
    EXPECT_EQ(revived->m_size.GetContainingValueProperty(), revived);

    m_pHost->Clear();
    // Setting a value on each of two properties shows that every value reports its own property: a
    // wrong way back from value to property would change the names or their order in the log.
    revived->m_size.SetValue(2.0f);
    m_pValue->m_size.SetValue(3.0f);
    const std::vector<std::string> expected = {"BeforeValuePropertyModified(Revived)", "BeforeValuePropertyModified(Value)"};
    std::vector<std::string> seen;
    for (const std::string& entry : m_pHost->GetLog()) {
        if (entry.rfind("BeforeValuePropertyModified", 0) == 0)
            seen.push_back(entry);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(CktDataModelDirectValueTest, TypedValuesKeepNoPointersToTheirPropertyOrCustomizer)
{
    // What every element pays per typed value: the attribute member (no pointer to its
    // attribute, a bit for its presence), the change protocol and, with a default, the cached
    // default value (not the typed value it came from); one vtable, the flags, index, step and
    // customizer distance in one word, a small value and default beside them.
    EXPECT_LE(sizeof(CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute>), 32u);
    EXPECT_LE(sizeof(CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute>), 24u);
    EXPECT_LE(sizeof(CktDataModelDirectValueWithDefault<float, kDefaultSourceStyle, CktXmlFloatAttribute>), 32u);
    EXPECT_LE(sizeof(CktDataModelDirectValueWithDefault<bool, kDefaultSourceStyle, CktXmlBooleanAttribute>), 24u);
    EXPECT_LE(sizeof(CktDataModelDirectValueWithDefault<CString, kDefaultSourceStyle, CktXmlStringAttribute>), 40u);
}

}  // namespace
}  // namespace TlDataModelTest
