/*
 * Checks a range that presents several data model objects as one. For a property name that takes
 * part in merging, it hands out a single range property built from the objects, and it writes
 * changed values back into them. Added objects wait until a request or PrepareRange takes them in;
 * after that they count as prepared. Removing a prepared object, or writing values back, marks the
 * range for a rebuild, which the next request carries out. The later tests cover membership,
 * reading by index, properties inside groups, and whether asking by name gives the same result as
 * preparing everything.
 */
#include "CktDataModelObjectCollection.h"
#include "CktDataModelPropertyCollection.h"
#include "CktDataModelRange.h"
#include "DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

class CktDataModelRangeTest : public DataModelTest {
protected:
    // The base fixture is set up first because the range is constructed on its host. The range
    // starts empty, and each test adds the objects it needs.
    void SetUp() override
    {
        DataModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pRange = new CktDataModelRange(m_pHost);
    }
    void TearDown() override
    {
        // The range goes first, while the host it was built on and the objects it refers to still
        // exist.
        delete m_pRange;
        DataModelTest::TearDown();
    }
    // The object is named and placed in the map before ObjectEntered is called, so it is already
    // part of the document when that call runs.
    CktTestFormattedObject* AddObject(const char16_t* name)
    {
        CktTestFormattedObject* object = CktTestFormattedObject::New(m_pContext);
        object->SetName(Name(name));
        m_pMap->AddChildObject(object);
        object->ObjectEntered();
        return object;
    }
    // Adds a new merged property under an object or a format group; the parent's kind decides
    // which of the two names it gets. Since it creates, tests use FindMerged to get back to a
    // property that is already there.
    static CktTestMergedValueProperty* Merged(CktXmlElement* parent)
    {
        const bool inGroup = parent->IsKindOf(&CktTestFormatGroupProperty::classCktTestFormatGroupProperty);
        return CktTestMergedValueProperty::NewAndAdd(parent, Name(inGroup ? u"TestGroupMerged" : u"TestMerged"));
    }
    // The object's "TestMerged", or null.
    static CktTestMergedValueProperty* FindMerged(CktXmlElement* parent)
    {
        // GetNextChild moves pos on. Only direct children are looked at and the first match wins,
        // so given a format group this returns the group's own merged property.
        for (POSITION pos = parent->GetFirstChildPosition(); pos != nullptr;) {
            CktXmlNode* node = parent->GetNextChild(pos);
            if (node->IsKindOf(&CktTestMergedValueProperty::classCktTestMergedValueProperty))
                return static_cast<CktTestMergedValueProperty*>(node);
        }
        return nullptr;
    }
    // Besides returning the range property, the request takes waiting objects into the range and
    // rebuilds it if needed. Some tests call it for that effect alone and ignore the result.
    CktTestMergedValueProperty* RangeMerged()
    {
        return static_cast<CktTestMergedValueProperty*>(
            m_pRange->GetRangeDataModelValueProperty(Name(u"TestMerged"), CktTestMergedValueProperty::GetThisSchemaTypeMap()));
    }
    size_t CountLogged(const std::string& entry) const
    {
        // Entries are compared as whole strings, so the text passed in has to match a log line
        // exactly.
        const std::vector<std::string>& log = m_pHost->GetLog();
        return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
    }

    CktTestMap* m_pMap = nullptr;
    CktDataModelRange* m_pRange = nullptr;
};

TEST_F(CktDataModelRangeTest, DisagreeingValuesAreMixedAndLeftAloneOnWriteBack)
{
    CktTestFormattedObject* first = AddObject(u"First");
    CktTestFormattedObject* second = AddObject(u"Second");
    // The widths differ (1.0 and 2.0), the labels agree and the flag is set on neither object,
    // which covers the three ways two objects can compare.
    Merged(first)->m_width.SetValue(1.0f);
    Merged(second)->m_width.SetValue(2.0f);
    FindMerged(first)->m_label.SetValue(CString(u"same"));
    FindMerged(second)->m_label.SetValue(CString(u"same"));
    m_pRange->AddDataModelObject(first);
    m_pRange->AddDataModelObject(second);
    // Setting up the objects may have left log entries and deltas behind; clearing them means the
    // checks below see only what the range causes.
    m_pHost->Clear();

    CktTestMergedValueProperty* range = RangeMerged();
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(range->m_width.IsMixed());
    EXPECT_FALSE(range->m_label.IsMixed());
    EXPECT_EQ(range->m_label.GetValue(), CString(u"same"));
    // Two absent values are mixed too.
    EXPECT_TRUE(range->m_flag.IsMixed());
    // The merged property is a separate element that belongs to none of the objects, so setting a
    // value on it does not touch them until the range is applied.
    EXPECT_EQ(range->GetParentElement(), nullptr);

    m_pRange->ApplyRange();
    // Nothing was changed on the range property, so there is nothing to write: the mixed width is
    // skipped, and the common label, equal to what the objects hold, causes no modification
    // either.
    EXPECT_EQ(CountLogged("ValuePropertyModified(TestMerged)"), 0u);
    EXPECT_TRUE(m_pHost->GetRollbackDeltas().empty());
    EXPECT_EQ(FindMerged(first)->m_width.GetValue(), 1.0f);
    EXPECT_EQ(FindMerged(second)->m_width.GetValue(), 2.0f);
}

TEST_F(CktDataModelRangeTest, AnObjectWithoutThePropertyDoesNotMakeTheValueMixed)
{
    CktTestFormattedObject* with = AddObject(u"With");
    CktTestFormattedObject* without = AddObject(u"Without");
    Merged(with)->m_width.SetValue(4.0f);
    // The object without the property is added first, so the range cannot simply take its values
    // from the first object.
    m_pRange->AddDataModelObject(without);
    m_pRange->AddDataModelObject(with);

    CktTestMergedValueProperty* range = RangeMerged();
    ASSERT_NE(range, nullptr);
    EXPECT_FALSE(range->m_width.IsMixed());
    EXPECT_EQ(range->m_width.GetValue(), 4.0f);
    // Reading must not create anything on the objects; the missing property appears only with the
    // write back below.
    EXPECT_EQ(FindMerged(without), nullptr);

    // Writing back makes the property on the object that lacked it, with the common values.
    m_pRange->ApplyRange();
    ASSERT_NE(FindMerged(without), nullptr);
    EXPECT_EQ(FindMerged(without)->m_width.GetValue(), 4.0f);
}

TEST_F(CktDataModelRangeTest, ValuesFromDefaultsAreShownButNotWrittenBack)
{
    CktTestMergedValueProperty* style = Make<CktTestMergedValueProperty>(u"Style");
    // The size is set on the style alone. The inheriting object sets its own width and reaches the
    // size 5.0 through m_pStyleSource.
    style->m_size.SetValue(5.0f);
    CktTestFormattedObject* inherits = AddObject(u"Inherits");
    CktTestMergedValueProperty* inherited = Merged(inherits);
    inherited->m_pStyleSource = style;
    inherited->m_width.SetValue(1.0f);
    m_pRange->AddDataModelObject(inherits);

    CktTestMergedValueProperty* range = RangeMerged();
    ASSERT_NE(range, nullptr);
    EXPECT_FALSE(range->m_size.IsMixed());
    EXPECT_EQ(range->m_size.Get(), 5.0f);
    EXPECT_TRUE(range->m_size.IsTakenFromDefault());
    m_pRange->ApplyRange();
    // Had the write back stored the shown 5.0, the object would own the size and no longer follow
    // its style.
    EXPECT_TRUE(inherited->m_size.IsNull());

    // An own value equal to the inherited one of another object is not mixed.
    CktTestFormattedObject* own = AddObject(u"Own");
    CktTestMergedValueProperty* owned = Merged(own);
    owned->m_pStyleSource = style;
    // One object now inherits 5.0 and the other owns 5.0. The comparison goes by the resulting
    // value and not by where it comes from.
    owned->m_size.SetValue(5.0f);
    m_pRange->AddDataModelObject(own);
    range = RangeMerged();
    EXPECT_FALSE(range->m_size.IsMixed());
    EXPECT_EQ(range->m_size.Get(), 5.0f);
}

TEST_F(CktDataModelRangeTest, ChangedRangeValueIsWrittenIntoEveryObjectWithItsDeltas)
{
    CktTestFormattedObject* first = AddObject(u"First");
    CktTestFormattedObject* second = AddObject(u"Second");
    Merged(first)->m_width.SetValue(1.0f);
    Merged(second)->m_width.SetValue(2.0f);
    // The third object has no merged property, so the write has to create one there as well as
    // change the two that exist.
    CktTestFormattedObject* bare = AddObject(u"Bare");
    m_pRange->AddDataModelObject(first);
    m_pRange->AddDataModelObject(second);
    m_pRange->AddDataModelObject(bare);
    CktTestMergedValueProperty* range = RangeMerged();
    ASSERT_NE(range, nullptr);
    m_pHost->Clear();

    range->m_width.SetValue(3.0f);
    // Changing the range property is silent: the host hears of the new value only when it is
    // applied to the objects.
    EXPECT_TRUE(m_pHost->GetLog().empty());
    // Applies this one property by name, where ApplyRange covers the whole range.
    m_pRange->ApplyDataModelValueProperty(Name(u"TestMerged"), CktTestMergedValueProperty::GetThisSchemaTypeMap());

    EXPECT_EQ(FindMerged(first)->m_width.GetValue(), 3.0f);
    EXPECT_EQ(FindMerged(second)->m_width.GetValue(), 3.0f);
    ASSERT_NE(FindMerged(bare), nullptr);
    EXPECT_EQ(FindMerged(bare)->m_width.GetValue(), 3.0f);
    // One modification and one rollback delta per object: 1.0 to 3.0, 2.0 to 3.0, and the newly
    // made property of the third.
    EXPECT_EQ(CountLogged("ValuePropertyModified(TestMerged)"), 3u);
    EXPECT_EQ(m_pHost->GetRollbackDeltas().size(), 3u);
    // The applying state has ended, but the range properties are now stale because the objects
    // underneath have changed.
    EXPECT_FALSE(m_pRange->IsApplying());
    EXPECT_TRUE(m_pRange->IsRebuildNeeded());

    // The next request rebuilds the range properties from the objects.
    FindMerged(first)->m_width.SetValue(8.0f);
    range = RangeMerged();
    EXPECT_FALSE(m_pRange->IsRebuildNeeded());
    EXPECT_TRUE(range->m_width.IsMixed());
}

TEST_F(CktDataModelRangeTest, PropertyOutsideMergingIsTheFirstObjectsOwn)
{
    CktTestFormattedObject* first = AddObject(u"First");
    CktTestFormattedObject* second = AddObject(u"Second");
    CktTestValueProperty* secondValue = MakeChild<CktTestValueProperty>(second, u"TestValue");
    // Only the second object has a width. If this kind of property were merged, 9.0 would show in
    // the range; instead the range property stays null.
    secondValue->m_width.SetValue(9.0f);
    m_pRange->AddDataModelObject(first);
    m_pRange->AddDataModelObject(second);

    auto* range = static_cast<CktTestValueProperty*>(
        m_pRange->GetRangeDataModelValueProperty(Name(u"TestValue"), CktTestValueProperty::GetThisSchemaTypeMap()));
    ASSERT_NE(range, nullptr);
    // Asking made the property on the first object, which had none; its values are the range's.
    CktDataModelPropertyCollection* properties = first->CreateDataModelPropertyCollection();
    // The collection is made for the caller, who has to delete it. It holds exactly the one
    // property that the request created on the first object.
    ASSERT_EQ(properties->GetCount(), 1u);
    EXPECT_EQ(Label(properties->GetHead()), "TestValue");
    delete properties;
    EXPECT_TRUE(range->m_width.IsNull());
    EXPECT_FALSE(range->m_width.IsMixed());
    // Asked again, the same range property answers.
    EXPECT_EQ(m_pRange->GetRangeDataModelValueProperty(Name(u"TestValue"), CktTestValueProperty::GetThisSchemaTypeMap()), range);

    // The default property is the property itself of the object added last that can hold it.
    EXPECT_EQ(m_pRange->GetDefaultDataModelValueProperty(Name(u"TestValue"), CktTestValueProperty::GetThisSchemaTypeMap()),
              secondValue);
    // Unknown names and objects that cannot hold a property are passed over.
    EXPECT_EQ(m_pRange->GetRangeDataModelValueProperty(Name(u"Unknown"), nullptr), nullptr);
}

TEST_F(CktDataModelRangeTest, ObjectsAddedAfterAPreparationAreMergedIntoTheExistingRange)
{
    CktTestFormattedObject* first = AddObject(u"First");
    CktTestFormattedObject* second = AddObject(u"Second");
    Merged(first)->m_width.SetValue(1.0f);
    Merged(second)->m_width.SetValue(2.0f);

    // With nothing added there is no primary object. When nothing has been prepared yet, as after
    // the next line, a waiting object is returned.
    EXPECT_EQ(m_pRange->GetPrimaryDataModelObject(), nullptr);
    m_pRange->AddDataModelObject(first);
    EXPECT_EQ(m_pRange->GetPrimaryDataModelObject(), first);
    CktTestMergedValueProperty* range = RangeMerged();
    EXPECT_FALSE(range->m_width.IsMixed());

    m_pRange->AddDataModelObject(second);
    // The primary object is the last prepared one while the new one waits.
    EXPECT_EQ(m_pRange->GetPrimaryDataModelObject(), first);
    EXPECT_TRUE(m_pRange->HasDataModelObject(second));
    // The second object is merged into the range property that was already handed out, so pointers
    // held by a caller stay valid. Its width turns mixed in place as 2.0 meets 1.0.
    EXPECT_EQ(RangeMerged(), range);
    EXPECT_TRUE(range->m_width.IsMixed());
    // The request has prepared the second object, and being the last prepared one it takes over as
    // primary.
    EXPECT_EQ(m_pRange->GetPrimaryDataModelObject(), second);

    CktDataModelObjectCollection* objects = m_pRange->CreateDataModelObjectCollection();
    EXPECT_EQ(objects->GetCount(), 2u);
    EXPECT_EQ(objects->GetHead(), first);
    delete objects;
    CktDataModelPropertyCollection* properties = m_pRange->CreateDataModelPropertyCollection();
    ASSERT_EQ(properties->GetCount(), 1u);
    // Listing the range's properties gives the range property itself, not a copy and not the
    // property of one of the objects.
    EXPECT_EQ(properties->GetHead(), range);
    delete properties;
}

TEST_F(CktDataModelRangeTest, RemovingAPreparedObjectAsksForARebuildAndANewOneDoesNot)
{
    CktTestFormattedObject* first = AddObject(u"First");
    CktTestFormattedObject* second = AddObject(u"Second");
    CktTestFormattedObject* third = AddObject(u"Third");
    Merged(first)->m_width.SetValue(1.0f);
    Merged(second)->m_width.SetValue(2.0f);
    m_pRange->AddDataModelObject(first);
    m_pRange->AddDataModelObject(second);
    // Called only to prepare the first two objects, so that the third, added next, is still
    // waiting when it is removed.
    RangeMerged();
    m_pRange->AddDataModelObject(third);

    // The waiting object has contributed nothing to the merged values, so it can leave without
    // making them stale.
    m_pRange->RemoveDataModelObject(third);
    EXPECT_FALSE(m_pRange->IsRebuildNeeded());
    EXPECT_FALSE(m_pRange->HasDataModelObject(third));
    // The second object's width is already merged in as mixed. That cannot be undone in place, so
    // the range has to start again from the remaining object, whose 1.0 then shows.
    m_pRange->RemoveDataModelObject(second);
    EXPECT_TRUE(m_pRange->IsRebuildNeeded());
    CktTestMergedValueProperty* range = RangeMerged();
    EXPECT_FALSE(range->m_width.IsMixed());
    EXPECT_EQ(range->m_width.GetValue(), 1.0f);

    // A stale mark is ignored only while the range writes back.
    m_pRange->SetRangeChanged();
    EXPECT_TRUE(m_pRange->IsRebuildNeeded());

    m_pRange->RemoveAllDataModelObjects();
    EXPECT_EQ(m_pRange->GetPrimaryDataModelObject(), nullptr);
    // With no objects left there is nothing to build a range property from, so the request gives
    // null.
    EXPECT_EQ(m_pRange->GetRangeDataModelValueProperty(Name(u"TestMerged"), nullptr), nullptr);
}

// Membership is answered without walking the lists: it must follow every way in and out, an
// object added twice included, whether it is new or prepared.
TEST_F(CktDataModelRangeTest, MembershipFollowsAddsRemovalsAndPreparation)
{
    CktTestFormattedObject* first = AddObject(u"First");
    CktTestFormattedObject* second = AddObject(u"Second");
    CktTestFormattedObject* never = AddObject(u"Never");
    // One digit for each object in the order first, second, never: "110" means that first and
    // second are members and never is not.
    const auto members = [&] {
        std::string shown;
        for (CktTestFormattedObject* object : {first, second, never})
            shown += m_pRange->HasDataModelObject(object) ? "1" : "0";
        return shown;
    };
    m_pRange->AddDataModelObject(first);
    m_pRange->AddDataModelObject(first);
    EXPECT_EQ("100", members());
    RangeMerged();  // both are prepared now
    // The object was added twice, so one removal still leaves it a member; it takes the second
    // removal to get it out. This holds after preparation as well.
    m_pRange->RemoveDataModelObject(first);
    EXPECT_EQ("100", members());
    // Removing an object that is not a member, either never added or already taken out, changes
    // nothing and must not upset the count of another.
    m_pRange->RemoveDataModelObject(never);
    m_pRange->RemoveDataModelObject(first);
    EXPECT_EQ("000", members());
    m_pRange->RemoveDataModelObject(first);
    EXPECT_EQ(nullptr, m_pRange->GetPrimaryDataModelObject());

    CktDataModelObjectCollection both;
    both.AddTail(first);
    both.AddTail(second);
    m_pRange->AddDataModelObjects(&both);
    EXPECT_EQ("110", members());
    m_pRange->RemoveDataModelObject(second);
    EXPECT_EQ("100", members());
    // The membership answer is checked against the listed objects too: after second has been
    // removed, one entry remains.
    std::unique_ptr<CktDataModelObjectCollection> left(m_pRange->CreateDataModelObjectCollection());
    EXPECT_EQ(1, static_cast<int>(left->GetCount()));
    m_pRange->AddDataModelObject(second);
    m_pRange->RemoveAllDataModelObjects();
    EXPECT_EQ("000", members());
}

// Reading by index lists the objects once and keeps the order until they change; after every
// step the indexes give what a new collection holds, and null past the end.
TEST_F(CktDataModelRangeTest, ObjectsByIndexFollowEveryChangeAndAreListedOncePerChange)
{
    CktTestFormattedObject* a = AddObject(u"A");
    CktTestFormattedObject* b = AddObject(u"B");
    CktTestFormattedObject* c = AddObject(u"C");
    CktDataModelObjectCollection bc;
    bc.AddTail(b);
    bc.AddTail(c);
    // The steps run on one range and build on each other, so their order matters. The flag says
    // whether reading by index must list the objects afresh after the step. Preparing, or removing
    // an object that is not there, leaves the order as it was and must not cost a new listing.
    const struct {
        const char* step;
        std::function<void()> change;
        bool listsAgain;
    } steps[] = {
        {"empty", [] {}, true},
        {"add", [&] { m_pRange->AddDataModelObject(a); }, true},
        {"add many", [&] { m_pRange->AddDataModelObjects(&bc); }, true},
        {"prepare", [&] { RangeMerged(); }, false},
        {"add again", [&] { m_pRange->AddDataModelObject(a); }, true},
        {"remove a prepared one", [&] { m_pRange->RemoveDataModelObject(b); }, true},
        {"remove a new one", [&] { m_pRange->RemoveDataModelObject(c); }, true},
        {"remove one not there", [&] { m_pRange->RemoveDataModelObject(b); }, false},
        {"prepare again", [&] { m_pRange->PrepareRange(); }, false},
        {"remove all", [&] { m_pRange->RemoveAllDataModelObjects(); }, true},
        {"add after removing all", [&] { m_pRange->AddDataModelObject(c); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.change();
        std::unique_ptr<CktDataModelObjectCollection> expected(m_pRange->CreateDataModelObjectCollection());
        ASSERT_EQ(expected->GetCount(), m_pRange->GetDataModelObjectCount());
        // Read after the expected collection has been made, so that any listing done for it stays
        // out of the difference.
        const uint64_t before = CktDataModelRange::ThreadListedObjects();
        // The second round must be answered from the kept list. After "add many" there are three
        // objects, so the counter grows by 3 and not by 6.
        for (int round = 0; round < 2; ++round) {
            uint32_t index = 0;
            // GetNext moves pos on, so index ends equal to the number of objects, and the read
            // after the loop is the first one past the end.
            for (POSITION pos = expected->GetHeadPosition(); pos != nullptr; ++index)
                EXPECT_EQ(expected->GetNext(pos), m_pRange->GetDataModelObjectAt(index)) << index;
            EXPECT_EQ(nullptr, m_pRange->GetDataModelObjectAt(index));
        }
        EXPECT_EQ(step.listsAgain ? expected->GetCount() : 0u, CktDataModelRange::ThreadListedObjects() - before);
    }
}

TEST_F(CktDataModelRangeTest, PrimaryObjectOfATypeIsTheLastOneAddedOfExactlyThatType)
{
    CktTestFormattedObject* formatted = AddObject(u"Formatted");
    // The topic is of another type and is added after the formatted object, so the request by type
    // has to pass over it.
    CktTestTopic* topic = Make<CktTestTopic>(u"Topic");
    CktTestFormattedObject* later = AddObject(u"Later");
    m_pRange->AddDataModelObject(formatted);
    m_pRange->AddDataModelObject(topic);
    m_pRange->PrepareRange();
    EXPECT_EQ(m_pRange->GetPrimaryDataModelObjectOfType(CktTestFormattedObject::GetThisSchemaTypeMap()), formatted);
    m_pRange->AddDataModelObject(later);
    // New objects are searched first.
    EXPECT_EQ(m_pRange->GetPrimaryDataModelObjectOfType(CktTestFormattedObject::GetThisSchemaTypeMap()), later);
    EXPECT_EQ(m_pRange->GetPrimaryDataModelObjectOfType(CktTestTopic::GetThisSchemaTypeMap()), topic);
    // The type has to match exactly: none of the three objects was created as a CktTestObject, so
    // nothing is found.
    EXPECT_EQ(m_pRange->GetPrimaryDataModelObjectOfType(CktTestObject::GetThisSchemaTypeMap()), nullptr);
}

TEST_F(CktDataModelRangeTest, PropertiesInGroupsAreMergedByTheirIndexPath)
{
    CktTestFormattedObject* first = AddObject(u"First");
    CktTestFormattedObject* second = AddObject(u"Second");
    for (CktTestFormattedObject* object : {first, second}) {
        for (uint32_t index : {0u, 1u}) {
            CktTestFormatGroupProperty* group = CktTestFormatGroupProperty::NewAndAdd(object, Name(u"TestFormatGroup"));
            // Both groups have the same name, and the array index is what tells them apart when a
            // path is looked up.
            group->SetArrayIndex(index);
            // Group 0 holds 1.0 in both objects. Group 1 holds 2.0 in the first and 3.0 in the
            // second, so only that one may come out mixed.
            Merged(group)->m_width.SetValue(index == 0 ? 1.0f : (object == first ? 2.0f : 3.0f));
        }
    }
    m_pRange->AddDataModelObject(first);
    m_pRange->AddDataModelObject(second);

    CktDataModelRange::CktIndexPath path;
    path.Add(0);
    path.Add(0);
    auto* inGroupZero = static_cast<CktTestMergedValueProperty*>(
        m_pRange->GetRangeDataModelValueProperty(Name(u"TestGroupMerged"), path, CktTestMergedValueProperty::GetThisSchemaTypeMap()));
    // The path object is reused. Its last entry picks the group, so changing it from 0 to 1 moves
    // the request to the second group while the leading entry stays 0.
    path[1] = 1;
    auto* inGroupOne = static_cast<CktTestMergedValueProperty*>(
        m_pRange->GetRangeDataModelValueProperty(Name(u"TestGroupMerged"), path, CktTestMergedValueProperty::GetThisSchemaTypeMap()));
    ASSERT_NE(inGroupZero, nullptr);
    ASSERT_NE(inGroupOne, nullptr);
    EXPECT_NE(inGroupZero, inGroupOne);
    EXPECT_FALSE(inGroupZero->m_width.IsMixed());
    EXPECT_TRUE(inGroupOne->m_width.IsMixed());

    inGroupOne->m_width.SetValue(6.0f);
    m_pRange->ApplyDataModelValueProperty(Name(u"TestGroupMerged"), path, CktTestMergedValueProperty::GetThisSchemaTypeMap());
    for (CktTestFormattedObject* object : {first, second}) {
        CktDataModelPropertyCollection* groups = object->CreateDataModelPropertyCollection();
        ASSERT_EQ(groups->GetCount(), 2u);
        // Only the group on the path is written: group 0 keeps its 1.0, while 2.0 and 3.0 in group
        // 1 both become 6.0.
        EXPECT_EQ(FindMerged(groups->GetHead())->m_width.GetValue(), 1.0f);
        EXPECT_EQ(FindMerged(groups->GetTail())->m_width.GetValue(), 6.0f);
        delete groups;
    }
}

// Asking for one name merges that name alone; the answer, and every range property once the
// rest is merged, must be what a whole preparation gives, step by step: objects added after an
// ask, values changed, objects removed, defaults, values missing or mixed.
TEST_F(CktDataModelRangeTest, RangePropertiesAskedByNameAreThoseOfAWholePreparation)
{
    CktTestMergedValueProperty* style = Make<CktTestMergedValueProperty>(u"Style");
    style->m_size.SetValue(5.0f);
    // The cases never set a colour on an object, so a colour can reach the range only through the
    // style. The size can come from either side.
    style->m_color.SetValue(7u);
    // An object with "TestMerged" (width, label, size) and two format groups.
    const auto object = [&](const char16_t* name, float width, const char* label, float size, float inGroup) {
        CktTestFormattedObject* made = AddObject(name);
        CktTestMergedValueProperty* merged = Merged(made);
        merged->m_pStyleSource = style;
        // A negative width or size and a null label mean that the value is left unset, which
        // leaves room for the style's default or for an absent value.
        if (width >= 0)
            merged->m_width.SetValue(width);
        if (label != nullptr)
            merged->m_label.SetValue(CString(label));
        if (size >= 0)
            merged->m_size.SetValue(size);
        for (uint32_t index : {0u, 1u}) {
            CktTestFormatGroupProperty* group = CktTestFormatGroupProperty::NewAndAdd(made, Name(u"TestFormatGroup"));
            group->SetArrayIndex(index);
            CktTestMergedValueProperty* value = Merged(group);
            value->m_pStyleSource = style;
            // The group with index 0 has the width 1.0 in each object made here; inGroup sets the
            // width in the group with index 1 and so decides whether that one is mixed.
            value->m_width.SetValue(index == 0 ? 1.0f : inGroup);
        }
        return made;
    };
    // Turns a range property into text, so that properties of two different ranges can be compared
    // by content; their pointers always differ.
    const auto show = [](CktDataModelValueProperty* property) {
        auto* merged = dynamic_cast<CktTestMergedValueProperty*>(property);
        if (merged == nullptr)
            return std::string(property == nullptr ? "none" : "other");
        // Mixed is tested before null because a value absent everywhere can be mixed too. "(d)"
        // marks a value taken from a default, so two ranges that agree on the number but not on
        // its source still differ.
        const auto one = [](const auto& value, const std::string& text) {
            return value.IsMixed() ? std::string("mixed") : value.IsNull() ? std::string("null") : text + (value.IsTakenFromDefault() ? "(d)" : "");
        };
        // The text argument is evaluated before the helper runs, so each call tests for null
        // itself and does not ask a null value for its content.
        return one(merged->m_width, merged->m_width.IsNull() ? "" : std::to_string(merged->m_width.GetValue())) + " " +
               one(merged->m_label, merged->m_label.IsNull() ? "" : merged->m_label.GetValue().GetUTF8()) + " " +
               one(merged->m_size, merged->m_size.IsNull() ? "" : std::to_string(merged->m_size.GetValue())) + " " +
               one(merged->m_color, merged->m_color.IsNull() ? "" : std::to_string(merged->m_color.GetValue()));
    };
    // Joins the properties in the order the range lists them, so a difference in order fails the
    // comparison just as a difference in value does.
    const auto listing = [&](CktDataModelRange& range) {
        std::unique_ptr<CktDataModelPropertyCollection> properties(range.CreateDataModelPropertyCollection());
        std::string text;
        for (POSITION pos = properties->GetHeadPosition(); pos != nullptr;) {
            auto* property = static_cast<CktDataModelValueProperty*>(properties->GetNext(pos));
            text += Label(property) + "[" + show(property) + "] ";
        }
        return text;
    };
    // Steps: 'a' adds the object, 'r' removes it, 'c' changes its width, 't', 'g', 'h' ask for
    // "TestMerged", and "TestGroupMerged" of the first and the second group.
    struct Case {
        const char* name;
        const char* steps;
    };
    const Case cases[] = {
        {"one object", "a0 h. t."},
        {"mixed, common, missing and default values", "a0 a1 a2 a3 t. g. h."},
        {"objects added after an ask", "a0 t. a1 a2 h. t. a3 g. t."},
        {"a value changed, then an object removed", "a0 a1 a2 h. c1 t. r2 h. c0 g."},
        {"added, then asked for another name", "a0 a1 t. a2 a3"},
        {"nothing asked", "a0 a1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets new objects and two new ranges. In the group with index 1 the widths are
        // 2.0, 2.0 and 3.0, so 'h' is mixed while the third object is in and gives 2.0 once "r2"
        // has removed it. The last object has no properties at all.
        std::vector<CktTestFormattedObject*> objects = {
            object(u"A", 1.0f, "same", -1.0f, 2.0f),
            object(u"B", 2.0f, "same", 5.0f, 2.0f),
            object(u"C", -1.0f, nullptr, 6.0f, 3.0f),
            AddObject(u"Bare"),
        };
        CktDataModelRange byName(m_pHost);
        CktDataModelRange whole(m_pHost);
        CktDataModelRange::CktIndexPath path;
        path.Add(0);
        path.Add(0);
        // A step is two characters: the kind, then an object's index or '.' for none. It advances
        // by 3 over a following space and by 2 at the last step, which lands on the terminator.
        for (const char* step = c.steps; *step != '\0'; step += step[2] == ' ' ? 3 : 2) {
            const char kind = step[0];
            CktTestFormattedObject* subject = step[1] == '.' ? nullptr : objects[static_cast<size_t>(step[1] - '0')];
            if (kind == 'a' || kind == 'r') {
                for (CktDataModelRange* range : {&byName, &whole}) {
                    if (kind == 'a')
                        range->AddDataModelObject(subject);
                    else
                        range->RemoveDataModelObject(subject);
                }
                continue;
            }
            if (kind == 'c') {
                // Usable only for objects 0 to 2, since FindMerged gives null for the bare one.
                // Both ranges are told of the change so that their next request rebuilds.
                FindMerged(subject)->m_width.SetValue(9.0f);
                byName.SetRangeChanged();
                whole.SetRangeChanged();
                continue;
            }
            const CktXmlName name = Name(kind == 't' ? u"TestMerged" : u"TestGroupMerged");
            // The path matters for 'g' and 'h' only; a request for "TestMerged" goes without one.
            path[1] = kind == 'h' ? 1 : 0;
            // This range takes in everything before it is asked. The other gets no such call, so
            // its answer has to come from merging the one requested name.
            whole.PrepareRange();
            const auto ask = [&](CktDataModelRange& range) {
                return kind == 't' ? range.GetRangeDataModelValueProperty(name, CktTestMergedValueProperty::GetThisSchemaTypeMap())
                                   : range.GetRangeDataModelValueProperty(name, path, CktTestMergedValueProperty::GetThisSchemaTypeMap());
            };
            EXPECT_EQ(show(ask(whole)), show(ask(byName))) << step;
        }
        // Compared before the by-name range has been prepared as a whole, so its listing must also
        // be right for names that no step asked for.
        EXPECT_EQ(listing(whole), listing(byName));
        // Preparing the rest afterwards must neither merge a name twice nor miss one that was
        // asked for earlier.
        byName.PrepareRange();
        whole.PrepareRange();
        EXPECT_EQ(listing(whole), listing(byName));
    }
}

}  // namespace
}  // namespace TlDataModelTest
