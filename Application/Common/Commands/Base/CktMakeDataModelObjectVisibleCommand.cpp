/*
 * Walks from an object up through its parents, expanding collapsed topics on the way so that the
 * object shows in one view. The constructors pick the view, ExecuteOnObject starts the walk, and
 * Visit recurs until it meets the root topic or a null parent. Relationships send the walk up from
 * both ends, boundaries from their parent. Changes go through nested commands run in the document,
 * apart from a topic's own hidden flag, which is written directly.
 */
#include "CktMakeDataModelObjectVisibleCommand.h"

#include "CktBoundary.h"
#include "CktCollapseCommand.h"
#include "CktDocument.h"
#include "CktRelationship.h"
#include "CktTopic.h"
#include "CktTopicViewGroupProperty.h"
#include "CktView.h"
#include "CktVisibilityCommand.h"
#include "CktVisibilityProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktMakeDataModelObjectVisibleCommand, CktObjectCollectionCommand)

CktMakeDataModelObjectVisibleCommand::CktMakeDataModelObjectVisibleCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    Initialize(-1);
}

CktMakeDataModelObjectVisibleCommand::CktMakeDataModelObjectVisibleCommand(CktDocument* document, int32_t viewIndex,
                                                                           CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    Initialize(viewIndex);
}

CktMakeDataModelObjectVisibleCommand::~CktMakeDataModelObjectVisibleCommand() = default;

void CktMakeDataModelObjectVisibleCommand::Initialize(int32_t viewIndex)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LEVELOFDETAIL"));
    // The sign is tested before the cast, because -1 as unsigned would ask for view 4294967295.
    // Without a document the view stays null and ExecuteOnObject does nothing.
    if (m_pDocument != nullptr)
        m_pView = viewIndex < 0 ? m_pDocument->GetActiveView() : m_pDocument->GetView(static_cast<uint32_t>(viewIndex));
}

void CktMakeDataModelObjectVisibleCommand::ExecuteOnObject(CktDataModelObject* object)
{
    // The object itself is visited without expanding: its collapsed state hides what is below it,
    // not the object.
    if (m_pView != nullptr)
        Visit(object, false);
}

void CktMakeDataModelObjectVisibleCommand::Visit(CktDataModelObject* object, bool expand)
{
    if (object == nullptr)
        return;
    if (object->IsKindOf(&CktTopic::classCktTopic)) {
        auto* topic = static_cast<CktTopic*>(object);
        // Ends the climb before anything is changed, so the root is neither expanded nor unhidden.
        if ((topic->GetTopicKind() & TopicKindRoot) != 0)
            return;
        if (expand && m_pView->IsTopicCollapsedInView(topic)) {
            CktCollapseCommand collapse(m_pDocument, topic, static_cast<int32_t>(m_pView->GetViewIndex()));
            collapse.SetCollapsed(false);
            CktCommand::ProcessInDocument(&collapse);
        }
        if (m_alsoUnhide) {
            if (m_pView->IsTopicHiddenInView(topic))
                topic->GetTopicViewGroupProperty(m_pView->GetViewIndex(), true)->GetVisibilityProperty()->m_hidden.SetValue(false);
            // The document's switches change through the visibility command, and only when one
            // of them is set.
            CktVisibilityCommand switches(m_pDocument);
            // Both switches are gathered in one command, which runs at most once per topic.
            bool changed = false;
            if (topic->IsInCallout() && topic->GetTopicKind() >= 0x1000 &&
                CktVisibilityCommand::IsCalloutFloatingTopicsHidden(&switches)) {
                CktVisibilityCommand::SetCalloutFloatingTopicsHidden(&switches, false);
                changed = true;
            }
            if (topic->IsFloatingTopic() && CktVisibilityCommand::IsLabelFloatingTopicsHidden(&switches)) {
                CktVisibilityCommand::SetLabelFloatingTopicsHidden(&switches, false);
                changed = true;
            }
            if (changed && switches.CanExecute())
                CktCommand::ProcessInDocument(&switches);
        }
        // A floating topic's parent is visited but not expanded. For an ordinary topic A under B
        // under the root, B is expanded if collapsed and the root ends the walk.
        Visit(topic->GetParentDataModelObject(), !topic->IsFloatingTopic());
    } else if (object->IsKindOf(&CktRelationship::classCktRelationship)) {
        if (m_alsoUnhide) {
            CktVisibilityCommand switches(m_pDocument);
            if (CktVisibilityCommand::IsRelationshipsHidden(&switches) && switches.CanExecute()) {
                CktVisibilityCommand::SetRelationshipsHidden(&switches, false);
                CktCommand::ProcessInDocument(&switches);
            }
        }
        auto* relationship = static_cast<CktRelationship*>(object);
        // A collapsed end topic is opened itself, unlike a topic the command starts from.
        Visit(relationship->GetConnectionObject(0), true);
        Visit(relationship->GetConnectionObject(1), true);
    } else if (object->IsKindOf(&CktBoundary::classCktBoundary)) {
        Visit(object->GetParentDataModelObject(), true);
    }
}
