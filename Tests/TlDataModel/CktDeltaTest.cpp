/*
 * Pins down how single deltas and groups of them are recorded, compared and applied to a small
 * document. Most tests follow one path: Record runs an edit and turns the emitted deltas into an
 * undo and a redo group, Apply plays a delta back with emission off, and the test then looks at
 * the tree, at the context value the delta set and at the host's log. The recording delta host
 * writes into that same log, so the announcements of a delta and the notifications of the tree can
 * be compared in one order. A test that reads the log must clear it before the step it examines.
 */
#include "CktAddObjectDelta.h"
#include "CktChangePropertyDelta.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelPropertyReference.h"
#include "CktGroupDelta.h"
#include "CktRemoveObjectDelta.h"
#include "DataModelTestSupport.h"
#include "DeltaTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

using Log = std::vector<std::string>;

constexpr auto kDeltaTestRollback = kDeltaApplicationRollback;
constexpr auto kDeltaTestRollforward = kDeltaApplicationRollforward;

// Fixture for the delta tests. The edits go through the ordinary property and topic calls, so the
// deltas under test are mostly those the model emits itself; a few tests build add deltas by hand
// to reach cases an edit does not produce.
class CktDeltaTest : public DataModelTest {
protected:
    // The undo and redo groups of one command.
    struct Command {
        CktGroupDelta* undo = nullptr;
        CktGroupDelta* redo = nullptr;
    };

    // A map that is the document, holding a root topic (entered by hand) with a value.
    void SetUp() override
    {
        DataModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pRoot = CktTestDeltaTopic::New(m_pContext);
        m_pRoot->SetName(Name(u"Root"));
        m_pRoot->GetValue()->m_label.SetValue(CString(u"root"));
        m_pMap->AddChildObject(m_pRoot);
        m_pRoot->ObjectEntered();
        // Drops what building the document left with the host, so a test starts with an empty log.
        m_pHost->Clear();
    }

    // A new sub-topic labelled as given, inserted before the index.
    CktTestDeltaTopic* AddTopic(CktTestDeltaTopic* parent, const char16_t* label, uint32_t index = 0xFFFFFFFF)
    {
        CktTestDeltaTopic* topic = CktTestDeltaTopic::New(m_pContext);
        topic->GetValue()->m_label.SetValue(CString(label));
        // The default index 0xFFFFFFFF appends; 0 puts the topic in front of the others.
        EXPECT_TRUE(parent->GetSubTopics()->TryToInsertBefore(index, topic));
        return topic;
    }

    // Runs the edit and collects the deltas it records into an undo and a redo group, as the
    // application's command does; the log keeps what the edit made the host hear.
    Command Record(const std::function<void()>& edit)
    {
        // Without this, deltas of earlier edits would end up in the groups of this command.
        m_pHost->Clear();
        edit();
        Command command{CktGroupDelta::New(m_pContext, CString(u"Undo")), CktGroupDelta::New(m_pContext, CString(u"Redo"))};
        // Both groups keep the order of recording. Rolling back runs a group from its tail, so the
        // undo deltas need no reversing here. Passing false keeps a later change of the same
        // property as a delta of its own.
        for (CktDelta* delta : m_pHost->TakeRollbackDeltas())
            command.undo->AddDeltaToTail(delta, false);
        for (CktDelta* delta : m_pHost->TakeRollforwardDeltas())
            command.redo->AddDeltaToTail(delta, false);
        Track(command.undo);
        Track(command.redo);
        return command;
    }

    // Applies a delta as undo and redo do, without recording what the application changes.
    bool Apply(CktDelta* delta, EktDeltaApplicationDirection direction, EktDeltaApplicationContext& context,
               CktDeltaHost* deltaHost = nullptr)
    {
        // The application changes the tree through the same host. With emission left on, an undo
        // would emit deltas itself and disturb the log and the next Record.
        m_pHost->SetEmittingDeltas(false, false);
        const bool applied = delta->Apply(false, context, direction, deltaHost);
        m_pHost->SetEmittingDeltas(true, true);
        return applied;
    }
    // For tests that do not look at the context: it starts as none and is dropped.
    bool Apply(CktDelta* delta, EktDeltaApplicationDirection direction)
    {
        EktDeltaApplicationContext context = kDeltaApplicationContextNone;
        return Apply(delta, direction, context);
    }

    // Reads the labels by index, so comparing the result checks the order of the sub-topics as
    // well as their presence.
    std::vector<std::string> Labels(CktTestDeltaTopic* parent)
    {
        std::vector<std::string> labels;
        CktTestSubTopicsProperty* topics = parent->GetSubTopics();
        for (uint32_t i = 0; i < topics->GetCount(); ++i)
            labels.push_back(Utf8(topics->GetAt(i)->GetValue()->m_label.GetValue()));
        return labels;
    }

    CktTestMap* m_pMap = nullptr;
    CktTestDeltaTopic* m_pRoot = nullptr;
};

// Three changes of one property give three deltas, which makes the direction visible. From the
// tail the width goes from 3 to 2, to 1 and to null; run from the head it would end at 2. Redo
// from the head ends at 3, and run from the tail it would end at 1.
TEST_F(CktDeltaTest, UndoRunsTheGroupFromTheTailAndRedoFromTheHead)
{
    CktTestValueProperty* value = m_pRoot->GetValue();
    Command command = Record([value] {
        value->m_width.SetValue(1.0f);
        value->m_width.SetValue(2.0f);
        value->m_width.SetValue(3.0f);
    });
    ASSERT_EQ(command.undo->GetCount(), 3u);
    ASSERT_EQ(command.redo->GetCount(), 3u);

    CktRecordingDeltaHost deltaHost(m_pHost);
    m_pHost->Clear();
    EktDeltaApplicationContext context = kDeltaApplicationContextNone;
    EXPECT_TRUE(Apply(command.undo, kDeltaTestRollback, context, &deltaHost));
    // The most recent change is undone first, so the value before the first one wins.
    EXPECT_TRUE(value->m_width.IsDirectValueNull());
    EXPECT_EQ(context, kDeltaApplicationContextChanged);
    const Log& log = m_pHost->GetLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "ApplyBefore(ChangePropertyDelta)");
    EXPECT_EQ(log.back(), "ApplyAfter(ChangePropertyDelta)");

    EXPECT_TRUE(Apply(command.redo, kDeltaTestRollforward));
    EXPECT_EQ(value->m_width.GetValue(), 3.0f);
}

// Compares the whole log, so an extra entry would fail too. No "Rollback" or "Rollforward" entry
// appears, because Apply has switched emission off.
TEST_F(CktDeltaTest, ApplyingAChangeTellsTheDeltaHostAroundTheTreesOwnNotifications)
{
    CktTestValueProperty* value = m_pRoot->GetValue();
    Command command = Record([value] { value->m_flag.SetValue(true); });
    CktRecordingDeltaHost deltaHost(m_pHost);
    m_pHost->Clear();
    EktDeltaApplicationContext context = kDeltaApplicationContextNone;

    EXPECT_TRUE(Apply(command.undo, kDeltaTestRollback, context, &deltaHost));

    EXPECT_EQ(m_pHost->GetLog(), (Log{"ApplyBefore(ChangePropertyDelta)", "BeforeValuePropertyModified(Value)",
                                      "Root.ObjectModified(Value)", "ValuePropertyModified(Value)",
                                      "ApplyAfter(ChangePropertyDelta)"}));
    EXPECT_TRUE(value->m_flag.IsDirectValueNull());
}

TEST_F(CktDeltaTest, EmptyGroupAndUnknownDirection)
{
    CktGroupDelta* empty = CktGroupDelta::New(m_pContext, CString(u"Nothing"));
    Track(empty);
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(empty->GetHeadDelta(), nullptr);
    EXPECT_EQ(empty->GetHeadDeltaPosition(), nullptr);
    EXPECT_EQ(Utf8(empty->GetDescription()), "Nothing");
    // An empty group succeeds in both directions and must not touch the context. It is preset to
    // removed, so that a group resetting it to none would be noticed.
    for (EktDeltaApplicationDirection direction : {kDeltaTestRollback, kDeltaTestRollforward}) {
        EktDeltaApplicationContext context = kDeltaApplicationContextRemoved;
        EXPECT_TRUE(Apply(empty, direction, context));
        EXPECT_EQ(context, kDeltaApplicationContextRemoved);
    }

    CktTestValueProperty* value = m_pRoot->GetValue();
    Command command = Record([value] { value->m_width.SetValue(4.0f); });
    EktDeltaApplicationContext context = kDeltaApplicationContextNone;
    // The value 7 is neither of the two directions. The group then answers false, and neither the
    // tree nor the context changes.
    EXPECT_FALSE(Apply(command.undo, static_cast<EktDeltaApplicationDirection>(7), context));
    EXPECT_EQ(value->m_width.GetValue(), 4.0f);
    EXPECT_EQ(context, kDeltaApplicationContextNone);
}

// A group can hold a group. The context preset to added comes back as changed, which shows that
// the inner delta writes to the caller's variable and not to a copy kept by either group.
TEST_F(CktDeltaTest, NestedGroupsPassOneContextThrough)
{
    CktTestValueProperty* value = m_pRoot->GetValue();
    Command command = Record([value] { value->m_width.SetValue(4.0f); });
    CktGroupDelta* outer = CktGroupDelta::New(m_pContext, CString(u"Outer"));
    Track(outer);
    outer->AddDeltaToTail(command.undo, false);
    EXPECT_EQ(outer->GetHeadDelta(), command.undo);
    EXPECT_EQ(Label(command.undo), "Delta");

    EktDeltaApplicationContext context = kDeltaApplicationContextAdded;
    EXPECT_TRUE(Apply(outer, kDeltaTestRollback, context));
    EXPECT_EQ(context, kDeltaApplicationContextChanged);
    EXPECT_TRUE(value->m_width.IsDirectValueNull());
}

TEST_F(CktDeltaTest, ADeltaThatCannotBeAppliedIsReportedAndTheRestOfTheGroupStillRuns)
{
    CktTestDeltaTopic* topic = AddTopic(m_pRoot, u"A");
    CktTestValueProperty* rootValue = m_pRoot->GetValue();
    CktTestValueProperty* topicValue = topic->GetValue();
    // The change of the root is recorded first and that of the topic second. Rolling back starts
    // at the tail, so the delta that fails runs before the one that succeeds, and the root's value
    // shows whether the group went on after a failure.
    Command command = Record([&] {
        rootValue->m_width.SetValue(1.0f);
        topicValue->m_width.SetValue(2.0f);
    });
    // The topic leaves the document: the delta naming it no longer resolves.
    topic->Delete();
    // The deletion was made outside Record and left its own entries with the host; they must not
    // stand before the ones checked below.
    m_pHost->Clear();
    CktRecordingDeltaHost deltaHost(m_pHost);
    EktDeltaApplicationContext context = kDeltaApplicationContextNone;

    EXPECT_FALSE(Apply(command.undo, kDeltaTestRollback, context, &deltaHost));

    EXPECT_TRUE(rootValue->m_width.IsDirectValueNull());
    // The context comes from the delta that worked; the failed one had nothing to report.
    EXPECT_EQ(context, kDeltaApplicationContextChanged);
    // The failed delta was still announced before and after.
    const Log& log = m_pHost->GetLog();
    ASSERT_GE(log.size(), 2u);
    // The two announcements stand side by side, with no tree notification between them, since the
    // failed delta changed nothing.
    EXPECT_EQ(log[0], "ApplyBefore(ChangePropertyDelta)");
    EXPECT_EQ(log[1], "ApplyAfter(ChangePropertyDelta)");

    // Each failing kind alone: answers false and leaves the context as it was.
    CktDelta* failedChange = command.undo->GetTailDelta();
    // The preset value differs from changed, so a failing change delta that still set the context
    // would be seen.
    EktDeltaApplicationContext untouched = kDeltaApplicationContextAdded;
    EXPECT_FALSE(Apply(failedChange, kDeltaTestRollback, untouched));
    EXPECT_EQ(untouched, kDeltaApplicationContextAdded);
}

// The property is gone when the undo runs. The label "root" must come back although the recorded
// edit was to the width, so the delta has to bring the rest of the property with it and not just
// the one value. Width is null again because it had no value before the edit, and the redo then
// sets 5.
TEST_F(CktDeltaTest, UndoOfAChangeMakesTheVanishedPropertyAgain)
{
    CktTestValueProperty* value = m_pRoot->GetValue();
    Command command = Record([value] { value->m_width.SetValue(5.0f); });
    value->Delete();
    ASSERT_EQ(m_pRoot->FindValue(), nullptr);

    EXPECT_TRUE(Apply(command.undo, kDeltaTestRollback));
    CktTestValueProperty* made = m_pRoot->GetValue();
    EXPECT_EQ(Utf8(made->m_label.GetValue()), "root");
    EXPECT_TRUE(made->m_width.IsDirectValueNull());

    EXPECT_TRUE(Apply(command.redo, kDeltaTestRollforward));
    EXPECT_EQ(m_pRoot->GetValue()->m_width.GetValue(), 5.0f);
}

// Another property class now sits under the same name, "Value". Finding a property by name is
// therefore not enough: the delta must refuse it and leave its 9.0 alone.
TEST_F(CktDeltaTest, AChangeIntoAPropertyOfAnotherClassIsReported)
{
    CktTestValueProperty* value = m_pRoot->GetValue();
    Command command = Record([value] { value->m_width.SetValue(5.0f); });
    value->Delete();
    auto* other = CktTestOtherValueProperty::NewAndAdd(m_pRoot, Name(u"Value"));
    other->m_width.SetValue(9.0f);

    EXPECT_FALSE(Apply(command.undo, kDeltaTestRollback));
    EXPECT_EQ(other->m_width.GetValue(), 9.0f);
}

// Equality of change deltas goes by object and property, not by value: widths 1 and 2 on the root
// are equal, width 3 on the topic is not. Add and remove deltas are not equal even to themselves,
// so adding with the skip flag does not drop them.
TEST_F(CktDeltaTest, ChangeDeltasAreEqualForOnePropertyOfOneObject)
{
    CktTestDeltaTopic* topic = AddTopic(m_pRoot, u"A");
    Command first = Record([&] { m_pRoot->GetValue()->m_width.SetValue(1.0f); });
    Command second = Record([&] { m_pRoot->GetValue()->m_width.SetValue(2.0f); });
    Command elsewhere = Record([&] { topic->GetValue()->m_width.SetValue(3.0f); });
    // The removal comes last because the edit before it still needs the topic. Its redo group
    // holds the remove delta and its undo group the matching add delta, which the two assertions
    // check before the table relies on it.
    Command removal = Record([&] { topic->Delete(); });
    CktDelta* change1 = first.redo->GetHeadDelta();
    CktDelta* change2 = second.redo->GetHeadDelta();
    CktDelta* change3 = elsewhere.redo->GetHeadDelta();
    CktDelta* remove = removal.redo->GetHeadDelta();
    CktDelta* add = removal.undo->GetHeadDelta();
    ASSERT_TRUE(remove->IsKindOf(&CktRemoveObjectDelta::classCktRemoveObjectDelta));
    ASSERT_TRUE(add->IsKindOf(&CktAddObjectDelta::classCktAddObjectDelta));

    struct Case {
        CktDelta* left;
        CktDelta* right;
        bool equal;
    };
    const Case cases[] = {
        {change1, change2, true},  {change2, change1, true}, {change1, change3, false},
        {change1, remove, false},  {remove, change1, false}, {remove, remove, false},
        {add, add, false},         {change1, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.left->IsEqualTo(c.right), c.equal) << Label(c.left) << " " << Label(c.right);
}

TEST_F(CktDeltaTest, AddingWithSkipEqualKeepsTheChangeRecordedFirst)
{
    CktTestValueProperty* value = m_pRoot->GetValue();
    std::vector<CktDelta*> changes;
    // The host is cleared in each round and its redo deltas are taken at once, so each change
    // delivers a single delta that no group holds yet.
    for (float width : {1.0f, 2.0f, 3.0f}) {
        m_pHost->Clear();
        value->m_width.SetValue(width);
        std::vector<CktDelta*> redo = m_pHost->TakeRollforwardDeltas();
        ASSERT_EQ(redo.size(), 1u);
        changes.push_back(redo[0]);
    }
    CktGroupDelta* group = CktGroupDelta::New(m_pContext, CString(u"Group"));
    Track(group);

    // With true, a delta equal to one already in the group is not added but deleted, so the group
    // keeps the delta for width 1 and the caller must not use the second one again. With false the
    // third goes in at the head although it is equal too.
    group->AddDeltaToTail(changes[0], true);
    group->AddDeltaToTail(changes[1], true);
    EXPECT_EQ(group->GetCount(), 1u);
    EXPECT_EQ(group->GetHeadDelta(), changes[0]);
    EXPECT_TRUE(changes[1]->IsDeleted());
    group->AddDeltaToHead(changes[2], false);
    EXPECT_EQ(group->GetCount(), 2u);
    EXPECT_EQ(group->GetHeadDelta(), changes[2]);
    EXPECT_EQ(group->GetTailDelta(), changes[0]);

    // Positions walk both ways.
    POSITION pos = group->GetTailDeltaPosition();
    // The call answers the delta at the position and then moves the position towards the head, so
    // it is null once the head has been answered.
    EXPECT_EQ(group->GetPrevDelta(pos), changes[0]);
    EXPECT_EQ(group->GetPrevDelta(pos), changes[2]);
    EXPECT_EQ(pos, nullptr);
}

TEST_F(CktDeltaTest, RemovingTheThirdOfFiveRecordsItsIndexAndUndoPutsItBack)
{
    for (const char16_t* label : {u"T0", u"T1", u"T2", u"T3", u"T4"})
        AddTopic(m_pRoot, label);
    CktTestDeltaTopic* third = m_pRoot->GetSubTopics()->GetAt(2);
    // The id is copied first, because it is needed to look for the topic after the object itself
    // has been deleted.
    const CktId id = third->GetObjectId();

    Command command = Record([third] { third->Delete(); });

    // The rollback delta is recorded while the removal is under way, between leaving and
    // "ObjectRemoved", and the rollforward delta after it.
    EXPECT_EQ(m_pHost->GetLog(), (Log{"BeforeObjectRemoved(Topic)", "Topic.ObjectLeft", "Rollback AddObjectDelta",
                                      "ObjectRemoved(Topic)", "Rollforward RemoveObjectDelta"}));
    ASSERT_EQ(command.undo->GetCount(), 1u);
    auto* add = static_cast<CktAddObjectDelta*>(command.undo->GetHeadDelta());
    ASSERT_TRUE(add->IsKindOf(&CktAddObjectDelta::classCktAddObjectDelta));
    EXPECT_TRUE(add->HasIndexInProperty());
    // T2 is at index 2 counted from 0, and that index puts it back between T1 and T3 instead of at
    // the end.
    EXPECT_EQ(add->GetIndexInProperty(), 2u);
    EXPECT_EQ(add->GetParentObjectReference()->GetObjectIdRef(), m_pRoot->GetObjectId());
    EXPECT_EQ(add->GetToAddObject()->GetObjectId(), id);
    EXPECT_EQ(Labels(m_pRoot), (std::vector<std::string>{"T0", "T1", "T3", "T4"}));

    EktDeltaApplicationContext context = kDeltaApplicationContextNone;
    EXPECT_TRUE(Apply(command.undo, kDeltaTestRollback, context));
    EXPECT_EQ(context, kDeltaApplicationContextAdded);
    EXPECT_EQ(Labels(m_pRoot), (std::vector<std::string>{"T0", "T1", "T2", "T3", "T4"}));
    CktDataModelObject* back = m_pHost->FindDataModelObjectById(id);
    EXPECT_EQ(back, m_pRoot->GetSubTopics()->GetAt(2));
    // The delta keeps its own copy: it is still there to be applied again.
    EXPECT_NE(add->GetToAddObject(), back);

    // The same context variable is used again, so it must move from added to removed.
    EXPECT_TRUE(Apply(command.redo, kDeltaTestRollforward, context));
    EXPECT_EQ(context, kDeltaApplicationContextRemoved);
    EXPECT_EQ(Labels(m_pRoot), (std::vector<std::string>{"T0", "T1", "T3", "T4"}));
    EXPECT_EQ(m_pHost->FindDataModelObjectById(id), nullptr);
}

// An add delta inserts a copy of the object it keeps. Both applications insert at index 0, which
// gives New, New, T0 with two distinct objects; had the delta handed over its own object, the
// second application would have had none left to insert.
TEST_F(CktDeltaTest, ApplyingOneAddDeltaTwiceInsertsTwoCopies)
{
    AddTopic(m_pRoot, u"T0");
    Command command = Record([this] { AddTopic(m_pRoot, u"New", 0); });
    ASSERT_EQ(command.redo->GetCount(), 1u);
    CktDelta* add = command.redo->GetHeadDelta();
    // Takes away the topic the edit itself added, so that the copies counted below come from the
    // delta alone.
    ASSERT_TRUE(Apply(command.undo, kDeltaTestRollback));
    EXPECT_EQ(Labels(m_pRoot), (std::vector<std::string>{"T0"}));

    EXPECT_TRUE(Apply(add, kDeltaTestRollforward));
    EXPECT_TRUE(Apply(add, kDeltaTestRollforward));

    EXPECT_EQ(Labels(m_pRoot), (std::vector<std::string>{"New", "New", "T0"}));
    EXPECT_NE(m_pRoot->GetSubTopics()->GetAt(0), m_pRoot->GetSubTopics()->GetAt(1));
}

// A property for one object has no order, so the delta stores no index: the getter answers NoIndex
// and the written form leaves the attribute out. Applying it must still attach an object that the
// host can find by its id.
TEST_F(CktDeltaTest, AddDeltaOfAPropertyOfOneObjectHasNoIndex)
{
    auto* first = CktTestObject::New(m_pContext);
    Command attach = Record([&] { m_pRoot->GetBoundary()->AttachDataModelObject(first); });
    ASSERT_EQ(attach.redo->GetCount(), 1u);
    auto* add = static_cast<CktAddObjectDelta*>(attach.redo->GetHeadDelta());
    EXPECT_FALSE(add->HasIndexInProperty());
    EXPECT_EQ(add->GetIndexInProperty(), CktAddObjectDelta::NoIndex);
    EXPECT_EQ(DumpTree(add).find("IndexInProperty"), std::string::npos);

    ASSERT_TRUE(Apply(attach.undo, kDeltaTestRollback));
    EXPECT_EQ(m_pRoot->GetBoundary()->GetDataModelObject(), nullptr);
    ASSERT_TRUE(Apply(attach.redo, kDeltaTestRollforward));
    CktDataModelObject* again = m_pRoot->GetBoundary()->GetDataModelObject();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(m_pHost->FindDataModelObjectById(again->GetObjectId()), again);
}

TEST_F(CktDeltaTest, AddAndRemoveDeltasThatCannotBeAppliedAreReported)
{
    CktTestDeltaTopic* topic = AddTopic(m_pRoot, u"A");
    Command removal = Record([topic] { topic->Delete(); });
    CktDelta* remove = removal.redo->GetHeadDelta();
    auto* add = static_cast<CktAddObjectDelta*>(removal.undo->GetHeadDelta());

    // The object to remove is not in the document; the delta host hears of it all the same.
    EktDeltaApplicationContext context = kDeltaApplicationContextAdded;
    CktRecordingDeltaHost deltaHost(m_pHost);
    m_pHost->Clear();
    EXPECT_FALSE(Apply(remove, kDeltaTestRollforward, context, &deltaHost));
    EXPECT_EQ(context, kDeltaApplicationContextAdded);
    EXPECT_EQ(m_pHost->GetLog(), (Log{"ApplyBefore(RemoveObjectDelta)", "ApplyAfter(RemoveObjectDelta)"}));

    // A parent that is not in the document, and a property that holds no objects.
    CktDataModelObjectReference* stranger = CktDataModelObjectReference::New(m_pContext);
    // A freshly made id that no object of the document has, so the parent cannot be found.
    CktId unknown;
    unknown.MakeUnique();
    stranger->SetObjectIdRef(unknown);
    // Both deltas get a clone of their own, since the object inside the recorded delta still
    // belongs to that delta.
    auto* orphan = CktAddObjectDelta::New(m_pContext, static_cast<CktDataModelObject*>(add->GetToAddObject()->Clone()),
                                          stranger, CktDataModelPropertyReference::New(m_pRoot->GetSubTopics()), 0);
    // Here the parent is found and the property too, but the value property does not take objects,
    // so the failure comes at a later step than for the orphan.
    auto* misplaced = CktAddObjectDelta::New(m_pContext, static_cast<CktDataModelObject*>(add->GetToAddObject()->Clone()),
                                             CktDataModelObjectReference::New(m_pRoot),
                                             CktDataModelPropertyReference::New(m_pRoot->GetValue()), 0);
    Track(orphan);
    Track(misplaced);
    for (CktDelta* delta : {static_cast<CktDelta*>(orphan), static_cast<CktDelta*>(misplaced)}) {
        m_pHost->Clear();
        EXPECT_FALSE(Apply(delta, kDeltaTestRollforward, context, &deltaHost)) << Label(delta);
        EXPECT_EQ(context, kDeltaApplicationContextAdded);
        EXPECT_EQ(m_pHost->GetLog(), (Log{"ApplyBefore(AddObjectDelta)", "ApplyAfter(AddObjectDelta)"}));
    }
    // A refused add must leave nothing behind, neither in the list nor in the value property.
    EXPECT_EQ(m_pRoot->GetSubTopics()->GetCount(), 0u);
    EXPECT_EQ(m_pRoot->GetValue()->GetFirstChildPosition(), nullptr);
}

// 0xFFFFFFFF as the last argument means no index, while 0 is a real index and must be kept apart
// from it. The delta also holds the very object it was given rather than a copy.
TEST_F(CktDeltaTest, NewAddDeltaWithoutIndexWritesNoIndex)
{
    auto* object = CktTestObject::New(m_pContext);
    auto* delta = CktAddObjectDelta::New(m_pContext, object, CktDataModelObjectReference::New(m_pRoot),
                                         CktDataModelPropertyReference::New(m_pRoot->GetBoundary()), 0xFFFFFFFF);
    Track(delta);
    EXPECT_EQ(delta->GetHost(), m_pHost);
    EXPECT_TRUE(delta->CanApplyDeltaToProperty(m_pRoot->GetBoundary()));
    EXPECT_FALSE(delta->HasIndexInProperty());
    EXPECT_EQ(delta->GetToAddObject(), object);
    auto* indexed = CktAddObjectDelta::New(m_pContext, CktTestObject::New(m_pContext), CktDataModelObjectReference::New(m_pRoot),
                                           CktDataModelPropertyReference::New(m_pRoot->GetBoundary()), 0);
    Track(indexed);
    EXPECT_TRUE(indexed->HasIndexInProperty());
    EXPECT_EQ(indexed->GetIndexInProperty(), 0u);
}

TEST_F(CktDeltaTest, AMovedTopicIsRecordedUnderItsNewParent)
{
    CktTestDeltaTopic* from = AddTopic(m_pRoot, u"From");
    CktTestDeltaTopic* to = AddTopic(m_pRoot, u"To");
    CktTestDeltaTopic* moved = AddTopic(from, u"Moved");
    AddTopic(moved, u"Below");

    // The topic is taken out of one list and added to another without being deleted, which records
    // a removal and then an addition. "Below" goes along to show that the subtree travels with it.
    Command move = Record([&] {
        CktTestSubTopicsProperty* list = from->GetSubTopics();
        list->m_topics.RemoveAt(list->m_topics.FindTypedElement(moved));
        to->GetSubTopics()->TryToAddTail(moved);
    });

    ASSERT_EQ(move.redo->GetCount(), 2u);
    auto* add = static_cast<CktAddObjectDelta*>(move.redo->GetTailDelta());
    ASSERT_TRUE(add->IsKindOf(&CktAddObjectDelta::classCktAddObjectDelta));
    EXPECT_EQ(add->GetParentObjectReference()->GetObjectIdRef(), to->GetObjectId());
    // The same object was moved. The undo and redo below put copies in its place, so from here on
    // the test looks at labels and not at this pointer.
    EXPECT_EQ(moved->GetParentDataModelObject(), to);

    // Rolling back starts with the addition: the topic leaves "To" first and is then put back
    // under "From".
    ASSERT_TRUE(Apply(move.undo, kDeltaTestRollback));
    EXPECT_EQ(Labels(from), (std::vector<std::string>{"Moved"}));
    EXPECT_TRUE(Labels(to).empty());
    ASSERT_TRUE(Apply(move.redo, kDeltaTestRollforward));
    EXPECT_TRUE(Labels(from).empty());
    EXPECT_EQ(Labels(to), (std::vector<std::string>{"Moved"}));
    EXPECT_EQ(Labels(to->GetSubTopics()->GetAt(0)), (std::vector<std::string>{"Below"}));
}

TEST_F(CktDeltaTest, EachKindSetsTheContextItApplied)
{
    AddTopic(m_pRoot, u"T0");
    Command add = Record([this] { AddTopic(m_pRoot, u"New"); });
    Command change = Record([this] { m_pRoot->GetValue()->m_flag.SetValue(true); });
    // T0 has index 0, so the topic just added is at 1.
    CktTestDeltaTopic* added = m_pRoot->GetSubTopics()->GetAt(1);
    Command remove = Record([added] { added->Delete(); });
    // Puts the removed topic back, because the first step removes it again and would fail without
    // it.
    ASSERT_TRUE(Apply(remove.undo, kDeltaTestRollback));

    struct Step {
        CktDelta* delta;
        EktDeltaApplicationDirection direction;
        EktDeltaApplicationContext expected;
    };
    // The steps depend on each other: the topic is removed, added, and removed again by undoing
    // its addition. Neighbouring steps expect different contexts, so a delta that left the old
    // value standing would be noticed.
    const Step steps[] = {
        {remove.redo, kDeltaTestRollforward, kDeltaApplicationContextRemoved},
        {add.redo, kDeltaTestRollforward, kDeltaApplicationContextAdded},
        {change.undo, kDeltaTestRollback, kDeltaApplicationContextChanged},
        {add.undo, kDeltaTestRollback, kDeltaApplicationContextRemoved},
    };
    EktDeltaApplicationContext context = kDeltaApplicationContextNone;
    for (const Step& step : steps) {
        EXPECT_TRUE(Apply(step.delta, step.direction, context));
        EXPECT_EQ(context, step.expected);
    }
}

}  // namespace
}  // namespace TlDataModelTest
