/*
 * Checks that the visibility command writes its hide flags to the map's visibility style, takes
 * hidden floating topics out of the selection, and is refused for style and map-part documents. A
 * command starts from the flags the document holds, static setters change them on the command, and
 * running it stores them.
 */
#include "CommandTestFixture.h"

#include "CktDataModelLibUtilities.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentImpl.h"
#include "CktMap.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktVisibilityCommand.h"
#include "CktVisibilityStyleProperty.h"

#include <gtest/gtest.h>

namespace ThoughtLoomTest {
namespace {

class CktVisibilityCommandTest : public CommandTestFixture {
protected:
    CktVisibilityStyleProperty* Style() { return m_document->GetMap()->GetDocumentGroupProperty()->GetVisibilityStyleProperty(); }
    bool IsSelected(CktDataModelObject* object) { return m_document->GetActiveViewSelectionProperty()->HasDataModelObject(object); }
};

TEST_F(CktVisibilityCommandTest, HidingCalloutsTakesThemOutOfTheSelection)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* callout = a->AddFloatingTopic(nullptr);
    CktTopic* floating = m_central->AddFloatingTopic(nullptr);
    // The result is dropped: anything the getter adds to the document on first use is then already
    // in the snapshot that undo is compared with.
    Style();
    Select({a, callout, floating});
    CktVisibilityCommand command(m_document.get());
    EXPECT_FALSE(CktVisibilityCommand::IsCalloutFloatingTopicsHidden(&command));
    CktVisibilityCommand::SetCalloutFloatingTopicsHidden(&command, true);
    // The selection has to be checked inside the callback, since the XML compared around undo and
    // redo leaves it out.
    RunAndCheckUndo(&command, [&] {
        EXPECT_TRUE(Style()->m_hideCalloutFloatingTopics.GetValue());
        EXPECT_FALSE(IsSelected(callout));
        EXPECT_TRUE(IsSelected(a));
        EXPECT_TRUE(IsSelected(floating)) << "free-floating topics follow their own flag";
    });
}

TEST_F(CktVisibilityCommandTest, AnUnchangedCommandWritesNothingButStillUnselects)
{
    CktTopic* floating = m_central->AddFloatingTopic(nullptr);
    Style();
    Select({floating});
    {
        CktVisibilityCommand hide(m_document.get());
        CktVisibilityCommand::SetLabelFloatingTopicsHidden(&hide, true);
        CktVisibilityCommand::SetTopicCommentsHidden(&hide, true);
        ASSERT_TRUE(Run(&hide));
    }
    // Hiding unselected the topic, so it is selected again to give the unchanged command something
    // to remove.
    Select({floating});  // selected while hidden
    const std::string before = Xml();
    CktVisibilityCommand unchanged(m_document.get());
    EXPECT_TRUE(CktVisibilityCommand::IsTopicCommentsHidden(&unchanged));
    EXPECT_FALSE(Run(&unchanged));
    EXPECT_EQ("", Difference(before, Xml()));
    EXPECT_FALSE(IsSelected(floating));
}

TEST_F(CktVisibilityCommandTest, NotInStyleOrMapPartDocuments)
{
    // Accepting the same document first shows that the later refusals come from its type.
    EXPECT_TRUE(CktVisibilityCommand(m_document.get()).CanExecute());
    for (EktDocumentType type : {kDocumentTypeStyleArchive, kDocumentTypeMapPartArchive}) {
        m_document->GetImpl()->SetDocumentType(type);
        EXPECT_FALSE(CktVisibilityCommand(m_document.get()).CanExecute()) << type;
    }
    m_document->GetImpl()->SetDocumentType(kDocumentTypeMapArchive);
}

}  // namespace
}  // namespace ThoughtLoomTest
