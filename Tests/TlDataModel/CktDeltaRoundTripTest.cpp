/*
 * Checks undo and redo by running random edit sequences and comparing the written document text.
 * For each sequence a fresh document is made, Record runs one Edit at a time and gathers the
 * deltas the host emitted into an undo and a redo group, and Apply plays such a group back. Undo
 * takes the commands last to first and redo first to last, because a delta fits the state its
 * neighbour left behind. Snapshot supplies the text compared at both ends.
 */
#include "CktGroupDelta.h"
#include "DataModelTestSupport.h"
#include "DeltaTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// Random edits of a small document (values, additions, removals, moves, replacements of a
// one-object property), each recorded as one command; undoing every command must give back
// the document as it was at the start, and redoing them the document as it was at the end.
class CktDeltaRoundTripTest : public DataModelTest {
protected:
    struct Command {
        CktGroupDelta* undo = nullptr;
        CktGroupDelta* redo = nullptr;
    };

    void SetUp() override
    {
        DataModelTest::SetUp();
        m_pMap = MakeDocumentMap();
    }

    // Answers a number from 0 to bound - 1. The bound must not be 0, as it divides.
    uint32_t Random(uint32_t bound) { return static_cast<uint32_t>(m_random() % bound); }

    CktTestDeltaTopic* NewTopic()
    {
        CktTestDeltaTopic* topic = CktTestDeltaTopic::New(m_pContext);
        // The counter runs on over the whole test, so the labels T1, T2 and so on stay distinct
        // and a topic put back in the wrong place shows in the snapshot.
        topic->GetValue()->m_label.SetValue(CString(u"T") + CString(std::to_string(++m_made).c_str()));
        return topic;
    }

    // A root entered by hand, with a few sub-topics added through the protocol.
    void MakeDocument()
    {
        m_pRoot = NewTopic();
        m_pRoot->SetName(Name(u"Root"));
        m_pMap->AddChildObject(m_pRoot);
        m_pRoot->ObjectEntered();
        const uint32_t count = Random(4);
        for (uint32_t i = 0; i < count; ++i) {
            // Collected anew in each round, so a topic added a moment ago can become the next
            // parent.
            std::vector<CktTestDeltaTopic*> topics = Topics();
            topics[Random(static_cast<uint32_t>(topics.size()))]->GetSubTopics()->TryToAddTail(NewTopic());
        }
        m_pHost->Clear();
    }

    void DeleteDocument()
    {
        m_pRoot->ObjectLeft();
        m_pRoot->Delete();
        m_pRoot = nullptr;
        m_pHost->Clear();
    }

    void Collect(CktTestDeltaTopic* topic, std::vector<CktTestDeltaTopic*>& topics)
    {
        topics.push_back(topic);
        // A topic may have no sub-topics property; null ends the walk there.
        if (CktTestSubTopicsProperty* subTopics = topic->FindSubTopics()) {
            for (uint32_t i = 0; i < subTopics->GetCount(); ++i)
                Collect(subTopics->GetAt(i), topics);
        }
    }

    // The root first, then every topic below it, depth first.
    std::vector<CktTestDeltaTopic*> Topics()
    {
        std::vector<CktTestDeltaTopic*> topics;
        Collect(m_pRoot, topics);
        return topics;
    }

    // The document as the writer writes it, with the change marks set to 0 first: an undo is
    // a change too, and marks the objects it touches.
    std::string Snapshot()
    {
        m_pRoot->ResetDirtyAndGenBitsets();
        return Utf8(m_pRoot->WriteToXmlString(false, nullptr));
    }

    void ChangeValue(CktTestDeltaTopic* topic)
    {
        CktTestValueProperty* value = topic->GetValue();
        switch (Random(6)) {
        case 0:
            value->m_flag.SetValue(Random(2) == 0);
            break;
        case 1:
            value->m_label.SetValue(CString(u"L") + CString(std::to_string(Random(5)).c_str()));
            break;
        case 2:
            value->m_width.SetValue(static_cast<float>(Random(4)));
            break;
        case 3:
            value->m_width.SetNull();
            break;
        case 4:
            value->SetFlagAndWidth(Random(2) == 0, static_cast<float>(Random(4)));
            break;
        default:
            value->m_color.SetValue(Random(3));
            break;
        }
    }

    void AddTopic(CktTestDeltaTopic* parent)
    {
        CktTestDeltaTopic* topic = NewTopic();
        // Sometimes a small subtree arrives at once.
        if (Random(3) == 0)
            topic->GetSubTopics()->TryToAddTail(NewTopic());
        CktTestSubTopicsProperty* subTopics = parent->GetSubTopics();
        // With 3 sub-topics the draw is 0 to 4: 0 to 2 insert before a topic, 3 is the position
        // behind the last one, and 4 becomes 0xFFFFFFFF, the value for appending, so both ways of
        // adding at the end are tried.
        const uint32_t slot = Random(subTopics->GetCount() + 2);
        subTopics->TryToInsertBefore(slot > subTopics->GetCount() ? 0xFFFFFFFF : slot, topic);
    }

    // Walks up the parents. An object counts as within itself, which keeps MoveTopic from choosing
    // the moved topic as its own target.
    static bool IsWithin(CktDataModelObject* object, CktDataModelObject* ancestor)
    {
        for (; object != nullptr; object = object->GetParentDataModelObject()) {
            if (object == ancestor)
                return true;
        }
        return false;
    }

    void MoveTopic(CktTestDeltaTopic* topic, const std::vector<CktTestDeltaTopic*>& topics)
    {
        // A topic cannot go below itself, so it and its subtree are left out. The topic must not
        // be the root: then the root remains a target and the list is not empty.
        std::vector<CktTestDeltaTopic*> targets;
        for (CktTestDeltaTopic* candidate : topics) {
            if (!IsWithin(candidate, topic))
                targets.push_back(candidate);
        }
        CktTestDeltaTopic* target = targets[Random(static_cast<uint32_t>(targets.size()))];
        auto* from = static_cast<CktTestSubTopicsProperty*>(topic->GetContainingDataModelProperty());
        from->m_topics.RemoveAt(from->m_topics.FindTypedElement(topic));
        CktTestSubTopicsProperty* to = target->GetSubTopics();
        // The count is read after the removal. Moving within a parent of 3 leaves 2, so the index
        // is drawn from 0 to 2.
        to->TryToInsertBefore(Random(to->GetCount() + 1), topic);
    }

    void ReplaceBoundary(CktTestDeltaTopic* topic)
    {
        CktTestSingleObjectProperty* boundary = topic->GetBoundary();
        // An empty property is filled; an occupied one is emptied or given a new object with equal
        // chance.
        if (boundary->GetDataModelObject() != nullptr && Random(2) == 0)
            boundary->AttachDataModelObject(nullptr);
        else
            boundary->AttachDataModelObject(CktTestObject::New(m_pContext));
    }

    void Edit()
    {
        std::vector<CktTestDeltaTopic*> topics = Topics();
        CktTestDeltaTopic* any = topics[Random(static_cast<uint32_t>(topics.size()))];
        // Removals and moves need a topic below the root.
        CktTestDeltaTopic* below = topics.size() > 1 ? topics[1 + Random(static_cast<uint32_t>(topics.size() - 1))] : nullptr;
        // With the root alone, cases 3 and 4 have no topic to act on and fall back to an addition
        // or a value change.
        switch (Random(6)) {
        case 0:
        case 1:
            ChangeValue(any);
            break;
        case 2:
            AddTopic(any);
            break;
        case 3:
            if (below != nullptr)
                below->Delete();
            else
                AddTopic(any);
            break;
        case 4:
            if (below != nullptr)
                MoveTopic(below, topics);
            else
                ChangeValue(any);
            break;
        default:
            ReplaceBoundary(any);
            break;
        }
    }

    Command Record()
    {
        m_pHost->Clear();
        Edit();
        Command command{CktGroupDelta::New(m_pContext, CString(u"Undo")), CktGroupDelta::New(m_pContext, CString(u"Redo"))};
        // Deltas go in as recorded, and false keeps repeated changes of one property apart.
        for (CktDelta* delta : m_pHost->TakeRollbackDeltas())
            command.undo->AddDeltaToTail(delta, false);
        for (CktDelta* delta : m_pHost->TakeRollforwardDeltas())
            command.redo->AddDeltaToTail(delta, false);
        return command;
    }

    bool Apply(CktGroupDelta* group, EktDeltaApplicationDirection direction)
    {
        // Emission is off while deltas are applied; otherwise the host would record the undo or
        // redo as new edits.
        m_pHost->SetEmittingDeltas(false, false);
        EktDeltaApplicationContext context = kDeltaApplicationContextNone;
        const bool applied = group->Apply(false, context, direction, nullptr);
        m_pHost->SetEmittingDeltas(true, true);
        return applied;
    }

    // The seed is fixed so that the sequence number in a failure message leads to the same edits
    // on the next run.
    std::mt19937 m_random{20260315u};
    uint32_t m_made = 0;
    CktTestMap* m_pMap = nullptr;
    CktTestDeltaTopic* m_pRoot = nullptr;
};

TEST_F(CktDeltaRoundTripTest, UndoAllGivesTheStartAndRedoAllTheEnd)
{
    constexpr int sequences = 300;
    for (int sequence = 0; sequence < sequences; ++sequence) {
        MakeDocument();
        const std::string start = Snapshot();
        // Object ids must be in the text, or the comparisons below could not tell an object put
        // back under its own id from one with a new id.
        ASSERT_NE(start.find("OId="), std::string::npos) << start;
        std::vector<Command> commands;
        const uint32_t length = 1 + Random(12);
        for (uint32_t i = 0; i < length; ++i)
            commands.push_back(Record());
        const std::string end = Snapshot();

        bool applied = true;
        // Apply stands before "&& applied" so that the remaining commands still run after one has
        // failed.
        for (auto command = commands.rbegin(); command != commands.rend(); ++command)
            applied = Apply(command->undo, kDeltaApplicationRollback) && applied;
        ASSERT_TRUE(applied) << "undo of sequence " << sequence;
        ASSERT_EQ(Snapshot(), start) << "undo of sequence " << sequence;

        for (Command& command : commands)
            applied = Apply(command.redo, kDeltaApplicationRollforward) && applied;
        ASSERT_TRUE(applied) << "redo of sequence " << sequence;
        ASSERT_EQ(Snapshot(), end) << "redo of sequence " << sequence;

        // And once more back, through the same deltas.
        for (auto command = commands.rbegin(); command != commands.rend(); ++command)
            applied = Apply(command->undo, kDeltaApplicationRollback) && applied;
        ASSERT_TRUE(applied) << "second undo of sequence " << sequence;
        ASSERT_EQ(Snapshot(), start) << "second undo of sequence " << sequence;

        // These groups are not tracked by the fixture, so they are deleted here after their last
        // use.
        for (Command& command : commands) {
            command.undo->Delete();
            command.redo->Delete();
        }
        DeleteDocument();
    }
}

}  // namespace
}  // namespace TlDataModelTest
