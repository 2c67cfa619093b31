/*
 * These tests call the document's command binder directly, without a menu, to check how its
 * handlers follow the selection and the editing state. Each builds a few topics under the central
 * one and sets the selection, which the handlers then act on. An update handler fills a CCmdUI
 * with a title or an enabled state, and its counterpart runs the command. Results are read back
 * from the undo count, the topic tree, the selection or the events the view's state machine
 * received.
 */
#include "CommandTestFixture.h"

#include "CCmdUI.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDeleteCommandHandler.h"
#include "CktDocument.h"
#include "CktDocumentCommandBinder.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewStateMachine.h"
#include "CktStateCluster.h"
#include "CktRelationship.h"
#include "CktTopic.h"
#include "CktSelectionProperty.h"
#include "CktTopicCollection.h"
#include "CktTopicTagProperty.h"

#include <gtest/gtest.h>

#include <vector>

namespace ThoughtLoomTest {
namespace {

class CktDocumentBinderHandlersTest : public CommandTestFixture {
protected:
    // Folds title and enabled state into one string, so a single comparison checks both. A fresh
    // item on each call keeps an earlier answer from leaking in. The handler has to set a text
    // even when it disables the command, or the expectation here fails.
    std::string DeleteTitle()
    {
        CCmdUI item;
        m_document->GetCommandBinder()->OnUpdateDelete(&item);
        EXPECT_TRUE(item.HasText());
        return item.IsEnabled() ? item.GetText().GetUTF8() : std::string("(disabled)");
    }
};

TEST_F(CktDocumentBinderHandlersTest, DeleteIsTitledAfterTheKindsSelected)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(a, b, nullptr);
    CktBoundary* boundary = a->GetBoundaryProperty()->AddBoundary(nullptr);
    Select({a});
    EXPECT_EQ("Delete Topic", DeleteTitle());
    Select({a, b});
    EXPECT_EQ("Delete Topics", DeleteTitle());
    // One topic and one relationship: with mixed kinds the title falls back to the general word,
    // where two topics still gave "Delete Topics".
    Select({a, relationship});
    EXPECT_EQ("Delete Objects", DeleteTitle());
    Select({boundary});
    EXPECT_EQ("Delete Boundary", DeleteTitle());
    Select({relationship});
    EXPECT_EQ("Delete Relationship", DeleteTitle());
    // The central topic cannot be deleted.
    Select({m_central});
    EXPECT_EQ("(disabled)", DeleteTitle());
}

TEST_F(CktDocumentBinderHandlersTest, DeleteAndRemoveTopicRunAsOneUndoStepEach)
{
    CktTopic* a = Add(m_central, u"A");
    Add(a, u"A1");
    CktTopic* b = Add(m_central, u"B");
    Select({b});
    // Taken after the topics are added, so only the two commands below count: one step after the
    // delete, two after the removal.
    const size_t before = UndoCount();
    m_document->GetCommandBinder()->OnDelete();
    EXPECT_EQ(before + 1, UndoCount());
    EXPECT_EQ(1u, m_central->GetSubTopics()->GetCount());

    Select({a});
    CCmdUI item;
    m_document->GetCommandBinder()->OnUpdateRemoveTopic(&item);
    EXPECT_TRUE(item.IsEnabled());
    // Removing A, unlike deleting it, keeps its sub-topic, which moves up to the central topic.
    // The count is 1 before and after, so only the text A1 shows that the removal happened.
    m_document->GetCommandBinder()->OnRemoveTopic();
    EXPECT_EQ(before + 2, UndoCount());
    ASSERT_EQ(1u, m_central->GetSubTopics()->GetCount());
    EXPECT_EQ("A1", Text(m_central->GetSubTopics()->GetHead()));
}

// While a topic's text or picture is edited in place, Delete goes to the view and deletes no topic.
TEST_F(CktDocumentBinderHandlersTest, DeleteWhileEditingGoesToTheView)
{
    CktTopic* a = Add(m_central, u"A");
    Select({a});
    std::vector<int32_t> events;
    // The handler on the root cluster records each delete event that reaches it, which shows that
    // the command was passed to the view and not merely dropped.
    m_controller->GetStateMachine()->GetRootCluster()->AddEventHandler(
        CktMapViewEvents::kDelete, [&events](CktStateMachineEvent*, CktStateMachineEventResult*) {
            events.push_back(CktMapViewEvents::kDelete);
            return int32_t{-1};
        });
    CktMapViewInteractionManagers* managers = m_controller->GetInteractionManagers();
    // Pass 0 edits the topic's text in place, pass 1 its picture. Both editors are cleared at the
    // end of a pass, so the second runs with the image editor alone.
    for (int editor = 0; editor < 2; ++editor) {
        if (editor == 0)
            managers->SetInlineEditingObject(a);
        else
            managers->GetImageEditor()->SetTopic(a);
        ASSERT_TRUE(editor == 0 ? m_controller->IsInlineEditing() : managers->GetImageEditor()->IsActive());
        EXPECT_EQ("Delete", DeleteTitle()) << editor;
        const size_t before = UndoCount();
        // Emptied so that the comparison below demands exactly one event from this pass's
        // OnDelete.
        events.clear();
        m_document->GetCommandBinder()->OnDelete();
        EXPECT_EQ(before, UndoCount()) << editor;
        EXPECT_EQ(1u, m_central->GetSubTopics()->GetCount()) << editor;
        EXPECT_EQ(std::vector<int32_t>{CktMapViewEvents::kDelete}, events) << editor;
        managers->SetInlineEditingObject(nullptr);
        managers->GetImageEditor()->SetTopic(nullptr);
    }
}

TEST_F(CktDocumentBinderHandlersTest, InvertSelectionRemoveTagsAndRemoveNotes)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    a->GetTopicTagProperty()->m_topicBookmark.SetValue(true);
    Select({a});
    CktDocumentCommandBinder* binder = m_document->GetCommandBinder();

    CCmdUI tags;
    binder->OnUpdateRemoveAllTags(&tags);
    EXPECT_TRUE(tags.IsEnabled());
    const size_t before = UndoCount();
    binder->OnRemoveAllTags();
    EXPECT_EQ(before + 1, UndoCount());
    EXPECT_FALSE(a->HasTopicTag());

    // Nothing has notes.
    CCmdUI notes;
    binder->OnUpdateRemoveNotes(&notes);
    EXPECT_FALSE(notes.IsEnabled());

    CCmdUI invert;
    binder->OnUpdateInvertSelection(&invert);
    EXPECT_TRUE(invert.IsEnabled());
    // Only A was selected, so inverting must drop it and take in B.
    binder->OnInvertSelection();
    CktSelectionProperty* selection = m_document->GetActiveViewSelectionProperty();
    EXPECT_FALSE(selection->HasDataModelObject(a));
    EXPECT_TRUE(selection->HasDataModelObject(b));
}

// Use Selection for Find needs a primary topic with text; the document's other find commands are
// the window's and stay disabled here; commands outside the find range are left enabled.
TEST_F(CktDocumentBinderHandlersTest, FindCommandsFollowThePrimaryTopicsText)
{
    CktTopic* named = Add(m_central, u"Named");
    CktTopic* empty = Add(m_central, u"");
    struct Case {
        CktDataModelObject* selected;
        int32_t id;
        bool enabled;
    };
    // The identifiers 36042 to 36046 form the find range, with 36041 and 36047 just outside it.
    // Within it only 36045 is ever enabled, and only for the topic with text: an empty topic or no
    // selection disables it.
    const Case cases[] = {
        {named, 36045, true},  {empty, 36045, false}, {nullptr, 36045, false}, {named, 36042, false},
        {named, 36043, false}, {named, 36044, false}, {named, 36046, false},   {named, 36041, true},
        {named, 36047, true},  {empty, 36042, false},
    };
    for (const Case& c : cases) {
        if (c.selected != nullptr)
            Select({c.selected});
        else
            Select({});
        // A new item for each case, since the handler leaves identifiers outside the range
        // untouched and a reused item would still carry the previous answer.
        CCmdUI item;
        item.m_nID = c.id;
        m_document->GetCommandBinder()->OnUpdateFindCommand(&item);
        EXPECT_EQ(c.enabled, item.IsEnabled()) << c.id << (c.selected == named ? " named" : " other");
    }
    // Running it changes nothing: the window puts the text on the find pasteboard.
    const size_t before = UndoCount();
    m_document->GetCommandBinder()->OnFindCommand();
    EXPECT_EQ(before, UndoCount());
}

}  // namespace
}  // namespace ThoughtLoomTest
