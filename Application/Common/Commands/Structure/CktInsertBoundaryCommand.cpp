/*
 * Adds boundaries to the topics of a collection, or takes them away. Execute first settles the
 * direction for the whole run in m_removeMode, then lets the base class hand the objects to
 * ExecuteOnObject, which records what it makes in two maps keyed by topic. Afterwards Execute
 * reads the boundary map to select the results. The getters answer from the same maps, so they
 * describe the latest run and give null for a topic that got nothing.
 */
#include "CktInsertBoundaryCommand.h"

#include "CktAppDataModelUtilities.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktInsertTopicCommand.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

CktInsertBoundaryCommand::CktInsertBoundaryCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    Initialize();
}

CktInsertBoundaryCommand::CktInsertBoundaryCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    Initialize();
}

CktInsertBoundaryCommand::CktInsertBoundaryCommand(CktDocument* document, CktDataModelObjectCollection* collection)
    : CktObjectCollectionCommand(document, collection, false, false, false), CktObjectModelCommand(this)
{
    Initialize();
}

CktInsertBoundaryCommand::~CktInsertBoundaryCommand() = default;

void CktInsertBoundaryCommand::Initialize()
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERT_BOUNDARY"));
    // The summary topic of a boundary follows the summary option, as the shape actions do.
    CktApplicationOptions* options = CktApplication::GetOptions();
    m_insertSummary = options != nullptr && options->GetAutoInsertCalloutSummary();
}

// FindBoundaryProperty may give null, and a holder without a boundary is as good as none, so a
// topic whose boundary was removed can take a new one.
bool CktInsertBoundaryCommand::CanTakeBoundary(CktTopic* topic)
{
    if (topic == nullptr || (topic->GetTopicKind() & TopicKindRoot) != 0)
        return false;
    CktBoundaryProperty* holder = topic->FindBoundaryProperty();
    if (holder != nullptr && !holder->IsEmpty())
        return false;
    return !CktAppDataModelUtilities::IsEmptyFloatingTopic(topic);
}

CktBoundary* CktInsertBoundaryCommand::GetNewBoundary(CktTopic* topic) const
{
    auto found = m_newBoundaries.find(topic);
    return found != m_newBoundaries.end() ? found->second : nullptr;
}

CktTopic* CktInsertBoundaryCommand::GetNewSummaryTopic(CktTopic* topic) const
{
    auto found = m_summaryTopics.find(topic);
    return found != m_summaryTopics.end() ? found->second : nullptr;
}

bool CktInsertBoundaryCommand::CanExecute()
{
    bool topic = false;
    bool other = false;
    bool takes = false;
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
            continue;
        auto* candidate = static_cast<CktTopic*>(object);
        topic = true;
        other = other || (candidate->GetTopicKind() & TopicKindRoot) == 0;
        takes = takes || CanTakeBoundary(candidate);
    }
    return topic && other && takes;
}

void CktInsertBoundaryCommand::Execute()
{
    // One topic that can take a boundary turns the whole run to adding. With A and B bounded and C
    // not, C gets a boundary and A and B keep theirs; with all three bounded, all three lose them.
    // This has to be settled before the base class runs, since ExecuteOnObject reads it and the
    // first boundary added would change the answer.
    m_removeMode = true;
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) && CanTakeBoundary(static_cast<CktTopic*>(object)))
            m_removeMode = false;
    }
    // Results of an earlier run would otherwise be selected and reported again.
    m_newBoundaries.clear();
    m_summaryTopics.clear();
    CktObjectCollectionCommand::Execute();
    if (m_newBoundaries.empty() || !m_selectNewBoundaries)
        return;
    CktSelectionCommand selection(m_pDocument);
    selection.ClearSelection();
    // The walk follows the collection and not the map of results, because an unordered_map has no
    // dependable order and the boundaries are to join the selection in the order of their topics.
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic))
            if (CktBoundary* boundary = GetNewBoundary(static_cast<CktTopic*>(object)))
                selection.AddToSelection(boundary);
    }
    CktCommand::Process(&selection);
}

void CktInsertBoundaryCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    if ((topic->GetTopicKind() & TopicKindRoot) != 0)
        return;
    if (m_removeMode) {
        if (CktBoundaryProperty* holder = topic->FindBoundaryProperty())
            holder->RemoveBoundary();
        return;
    }
    // Needed although the run is adding: a mixed collection also holds topics that already have a
    // boundary.
    if (!CanTakeBoundary(topic))
        return;
    CktBoundary* boundary = topic->GetBoundaryProperty()->AddBoundary(nullptr);
    if (boundary == nullptr)
        return;
    // Recorded before the summary topic is tried, so the boundary is reported even when no summary
    // follows.
    m_newBoundaries[topic] = boundary;
    if (!m_insertSummary)
        return;
    // With a boundary as its object, callout mode makes the insert command add the boundary's
    // summary topic. When selecting is on, that topic is selected for a moment, until Execute
    // clears the selection and selects the boundaries.
    CktInsertTopicCommand summary(m_pDocument, boundary);
    summary.m_mode = CktInsertTopicCommand::kCallout;
    summary.SetSelectNewTopic(m_selectNewBoundaries);
    CktCommand::Process(&summary);
    if (CktTopic* inserted = summary.GetNewTopic())
        m_summaryTopics[topic] = inserted;
}
