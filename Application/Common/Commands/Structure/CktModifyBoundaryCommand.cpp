/*
 * Gives the selected boundaries and topics a boundary shape, first inserting a boundary on topics
 * that can take one. Execute settles the shape, and whether to build a new selection, before the
 * base class run; ExecuteOnObject then handles one object under those settings and passes each
 * change to a nested command through CktCommand::Process. A shape used without the default option
 * is kept in the document's command state, where a later command with no shape of its own picks it
 * up.
 */
#include "CktModifyBoundaryCommand.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeCommand.h"
#include "CktBoundaryShapeProperty.h"
#include "CktCommandStateManager.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktInsertBoundaryCommand.h"
#include "CktModifyBoundaryCommandState.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

namespace CktModifyBoundaryCommandSupport {

CktBoundary* BoundaryOf(CktTopic* topic)
{
    CktBoundaryProperty* holder = topic->FindBoundaryProperty();
    return holder != nullptr ? holder->GetBoundary() : nullptr;
}

CktModifyBoundaryCommandState* State(CktDocument* document)
{
    // Null when the document or its state manager is missing; Execute then neither reads nor
    // stores a remembered shape.
    if (document == nullptr || document->GetCommandStateManager() == nullptr)
        return nullptr;
    return static_cast<CktModifyBoundaryCommandState*>(
        document->GetCommandStateManager()->GetCommandState(CktModifyBoundaryCommandState::GetThisClass()));
}

}  // namespace CktModifyBoundaryCommandSupport

CktModifyBoundaryCommand::CktModifyBoundaryCommand(CktDocument* document) : CktObjectCollectionCommand(document, false, false, false)
{
    // The caption is fixed here from the collection as it stands at construction: one topic that
    // can take a boundary is enough for the insert name.
    m_name.LoadString(HasTopicWithoutBoundary() ? CFSTR("IDS_COMMAND_NAME_INSERT_BOUNDARY") : CFSTR("IDS_COMMAND_NAME_MODIFY_BOUNDARY_STYLE"));
}

CktModifyBoundaryCommand::~CktModifyBoundaryCommand() = default;

bool CktModifyBoundaryCommand::HasTopicWithoutBoundary() const
{
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)
            && CktInsertBoundaryCommand::CanTakeBoundary(static_cast<CktTopic*>(object)))
            return true;
    }
    return false;
}

bool CktModifyBoundaryCommand::CanExecute()
{
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object != nullptr && object->IsKindOf(&CktBoundary::classCktBoundary))
            return true;
    }
    CktInsertBoundaryCommand insert(m_pDocument, m_pCollection);
    return insert.CanExecute() && HasTopicWithoutBoundary();
}

void CktModifyBoundaryCommand::Execute()
{
    CktModifyBoundaryCommandState* state = CktModifyBoundaryCommandSupport::State(m_pDocument);
    if (m_useRememberedShape && state != nullptr)
        m_shape = state->GetValue();
    // Asked before the run, because inserting boundaries changes the topics this test looks at.
    m_selectNewBoundaries = HasTopicWithoutBoundary();
    if (m_selectNewBoundaries) {
        // Cleared once for the whole run, so that ExecuteOnObject can add one boundary after
        // another; clearing per object would keep only the last.
        CktSelectionCommand clear(m_pDocument);
        clear.ClearSelection();
        CktCommand::Process(&clear);
    }
    CktObjectCollectionCommand::Execute();
    if (!m_useDefaultShape && state != nullptr)
        state->SetValue(m_shape);
}

void CktModifyBoundaryCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr)
        return;
    if (object->IsKindOf(&CktBoundary::classCktBoundary)) {
        CktBoundaryShapeCommand shape(m_pDocument, object);
        if (m_useDefaultShape)
            shape.SetBoundaryShapeDefault();
        else
            shape.SetBoundaryShape(m_shape);
        CktCommand::Process(&shape);
        if (m_selectNewBoundaries) {
            CktSelectionCommand select(m_pDocument);
            select.AddToSelection(object);
            CktCommand::Process(&select);
        }
        return;
    }
    if (!object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    if ((topic->GetTopicKind() & TopicKindRoot) != 0)
        return;
    CktBoundary* inserted = nullptr;
    if (CktInsertBoundaryCommand::CanTakeBoundary(topic)) {
        CktInsertBoundaryCommand insert(m_pDocument, topic);
        insert.SetSelectNewBoundaries(false);
        CktApplicationOptions* options = CktApplication::GetOptions();
        // A summary is asked for only when the option is on and m_shape is a summary shape;
        // missing options count as off.
        insert.SetInsertSummary(options != nullptr && options->GetAutoInsertCalloutSummary()
                                && CktBoundaryShapeProperty::IsSummaryShape(m_shape));
        CktCommand::Process(&insert);
        // Stays null for a topic that could take no boundary, so the selection step below adds new
        // boundaries only.
        inserted = insert.GetNewBoundary(topic);
    }
    // Looked up afresh, so that a boundary the topic already had is reshaped as well as one just
    // inserted.
    CktBoundary* boundary = CktModifyBoundaryCommandSupport::BoundaryOf(topic);
    if (boundary != nullptr && !m_useDefaultShape) {
        CktBoundaryShapeCommand shape(m_pDocument, boundary);
        shape.SetBoundaryShape(m_shape);
        CktCommand::Process(&shape);
    }
    if (inserted != nullptr && m_selectNewBoundaries) {
        CktSelectionCommand select(m_pDocument);
        select.AddToSelection(inserted);
        CktCommand::Process(&select);
    }
}
