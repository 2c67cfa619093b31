/*
 * Checks which objects of a collection a CktObjectCollectionCommand runs on, and in what order.
 * The fixture builds a small map, and each test hands some of its objects to a command whose
 * override only records them, so the map stays unchanged and the recorded list can be compared.
 * The three flags after the collection leave out covered objects, exclude the root topic and
 * restrict the kinds accepted.
 */
#include "ApplicationTestSupport.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktObjectCollectionCommand.h"
#include "CktRelationship.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// Records the objects it is run on.
class CktRecordingCollectionCommand : public CktObjectCollectionCommand {
public:
    using CktObjectCollectionCommand::CktObjectCollectionCommand;
    void ExecuteOnObject(CktDataModelObject* object) override { m_executed.push_back(object); }
    std::vector<CktDataModelObject*> m_executed;
};

// A map: central topic with sub-topics A (with A1 below it) and B, and a relationship from A1 to B.
class CktObjectCollectionCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_document.reset(MakeMapDocument());
        // The map is changed inside a command, and the lambda fills the four pointers when Process
        // runs it; they are null before that.
        CktTestCommand build(m_document.get(), u"Build", [&](CktTestCommand&) {
            m_a = AddSubTopic(m_document.get());
            m_a1 = m_a->AddSubTopic(nullptr);
            m_b = AddSubTopic(m_document.get());
            m_relationship = m_document->GetMap()->AddRelationship(m_a1, m_b, nullptr);
        });
        CktCommand::Process(&build);
    }
    // Refills one shared collection, so a new call also changes what an earlier returned pointer
    // shows. Run a command before asking for the next list.
    CktDataModelObjectCollection* Collection(std::initializer_list<CktDataModelObject*> objects)
    {
        m_collection.RemoveAll();
        for (CktDataModelObject* object : objects)
            m_collection.AddTail(object);
        return &m_collection;
    }

    // Declared first so that it is destroyed last, after the collection that points at its
    // objects.
    std::unique_ptr<CktDocument> m_document;
    CktDataModelObjectCollection m_collection;
    CktTopic* m_a = nullptr;
    CktTopic* m_a1 = nullptr;
    CktTopic* m_b = nullptr;
    CktRelationship* m_relationship = nullptr;
};

TEST_F(CktObjectCollectionCommandTest, EmptyCollectionCannotExecute)
{
    CktRecordingCollectionCommand command(m_document.get(), Collection({}), true, false, false);
    EXPECT_FALSE(command.CanExecute());
    // Without an active view the selection is empty too.
    CktRecordingCollectionCommand fromSelection(m_document.get(), true, false, false);
    EXPECT_FALSE(fromSelection.CanExecute());
}

TEST_F(CktObjectCollectionCommandTest, CoveredObjectsAreLeftOutOrHandledBeforeTheirParents)
{
    // A1 is left out although it is listed before A: being covered by a parent does not depend on
    // the position in the list.
    CktRecordingCollectionCommand skipping(m_document.get(), Collection({m_a1, m_a, m_b}), true, false, false);
    EXPECT_TRUE(skipping.CanExecute());
    skipping.Execute();
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_a, m_b}), skipping.m_executed);

    // With the first flag off nothing is dropped; A1 moves ahead of its parent A, and B keeps its
    // place.
    CktRecordingCollectionCommand ordering(m_document.get(), Collection({m_a, m_a1, m_b}), false, false, false);
    ordering.Execute();
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_a1, m_a, m_b}), ordering.m_executed);
}

TEST_F(CktObjectCollectionCommandTest, RelationshipIsCoveredByItsEnds)
{
    // One end is enough: B is in the collection and A1 is not, yet the relationship is left out.
    CktRecordingCollectionCommand command(m_document.get(), Collection({m_relationship, m_b}), true, false, false);
    EXPECT_TRUE(command.IsCovered(m_relationship, &m_collection));
    EXPECT_TRUE(command.IsCoveredByOthers(m_relationship, &m_collection));
    EXPECT_FALSE(command.IsCoveredByOthers(m_a, &m_collection));
    EXPECT_FALSE(command.IsCovered(nullptr, &m_collection));
    command.Execute();
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_b}), command.m_executed);
    // The answer depends on the collection passed in: A1 is not in it, but its parent A is.
    EXPECT_TRUE(command.IsCoveredByOthers(m_a1, Collection({m_a})));
}

TEST_F(CktObjectCollectionCommandTest, RootTopicIsLeftOutAndCoversNothingWhenExcluded)
{
    CktTopic* central = CentralTopic(m_document.get());
    // The central topic is above A and would otherwise cover it; excluded, it neither runs nor
    // keeps A from running.
    CktRecordingCollectionCommand command(m_document.get(), Collection({central, m_a}), true, true, false);
    EXPECT_EQ(central, command.GetRootTopic());
    EXPECT_TRUE(command.CanExecute());
    command.Execute();
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_a}), command.m_executed);
    EXPECT_EQ(m_a, command.GetLastTopic());
    EXPECT_EQ(nullptr, command.GetLastRelationship());
    // Kinds restricted: a relationship among several objects does not pass.
    CktRecordingCollectionCommand restricted(m_document.get(), Collection({m_relationship, m_b}), false, false, true);
    EXPECT_FALSE(restricted.CanExecute());
    // The relationship is still found, although it is listed before B and the command cannot
    // execute.
    EXPECT_EQ(m_relationship, restricted.GetLastRelationship());
}

}  // namespace
}  // namespace ThoughtLoomTest
