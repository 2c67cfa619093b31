/*
 * Gathers the visible objects that the kind flags ask for and makes them the selection. Gather
 * finds the document, view and selection, notes what is selected, then walks either from the
 * central topic or from the selected objects. VisitTopic recurses through the topics below, their
 * relationships and boundaries, and Take collects each object once, in walking order. CanExecute
 * runs the same walk, cut short, to learn whether it would reach something unselected; Execute
 * gathers again and replaces the selection.
 */
#include "CktSelectAllCommand.h"

#include "CktApplication.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktSelectionProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

#include <memory>

// Without a document, Gather uses the application's active document at the time it is called.
CktSelectAllCommand::CktSelectAllCommand() : CktSelectAllCommand(nullptr)
{
}

CktSelectAllCommand::CktSelectAllCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SELECT"));
}

CktSelectAllCommand::~CktSelectAllCommand() = default;

void CktSelectAllCommand::SetAllKinds()
{
    m_wholeMap = m_standardTopics = m_freeFloatingTopics = m_floatingTopics = m_relationships = m_boundaries = true;
}

// Flags are only switched on here; kinds enabled earlier stay enabled.
void CktSelectAllCommand::SetSubtreeKinds()
{
    m_standardTopics = m_relationships = m_boundaries = true;
}

namespace CktSelectAllCommandSupport {

template <class TCollection, class TVisit>
void ForEach(TCollection* collection, TVisit&& visit)
{
    for (POSITION pos = collection != nullptr ? collection->GetHeadPosition() : nullptr; pos != nullptr;)
        visit(collection->GetNext(pos));
}

CktTopic* SummaryTopicOf(CktBoundary* boundary)
{
    CktSummaryTopicProperty* holder = boundary->GetSummaryTopicProperty();
    return holder != nullptr ? holder->GetTopic() : nullptr;
}

CktBoundary* BoundaryOf(CktTopic* topic)
{
    CktBoundaryProperty* holder = topic->FindBoundaryProperty();
    return holder != nullptr ? holder->GetBoundary() : nullptr;
}

}  // namespace CktSelectAllCommandSupport

// Without an active view every object counts as visible.
bool CktSelectAllCommand::IsVisible(CktDataModelObject* object)
{
    return m_pView == nullptr || m_pView->IsObjectVisible(object, false);
}

// Returns true only the first time an object is met in a walk. This keeps m_gathered free of
// duplicates when selected branches overlap, for instance when a topic and its subtopic are both
// selected.
bool CktSelectAllCommand::Take(CktDataModelObject* object)
{
    if (!m_taken.insert(object).second)
        return false;
    m_gathered.push_back(object);
    if (m_selectedAtStart.count(object) == 0)
        m_gatheredUnselected = true;
    return true;
}

// Climbs from the object towards the root until it meets something selected at the start; an
// unselected root ends the climb with false. A boundary continues at its containing topic, a topic
// at its parent topic or else its parent relationship.
bool CktSelectAllCommand::IsInSelectedBranch(CktDataModelObject* object)
{
    if (object == nullptr)
        return false;
    if (m_selectedAtStart.count(object) != 0)
        return true;
    if (object->IsKindOf(&CktBoundary::classCktBoundary))
        return IsInSelectedBranch(static_cast<CktBoundary*>(object)->GetContainingTopic());
    if (!object->IsKindOf(&CktTopic::classCktTopic))
        return false;
    auto* topic = static_cast<CktTopic*>(object);
    if ((topic->GetTopicKind() & TopicKindRoot) != 0)
        return false;
    if (CktTopic* parent = topic->GetParentTopic())
        return IsInSelectedBranch(parent);
    CktRelationship* relationship = topic->GetParentRelationship();
    if (relationship == nullptr)
        return false;
    if (m_selectedAtStart.count(relationship) != 0)
        return true;
    // A topic hanging on an unselected relationship belongs to the selected branches only if both
    // ends do: with A selected and B not, a topic on the relationship from A to B gives false. A
    // missing end is passed over.
    for (uint32_t end = 0; end < 2; ++end) {
        CktDataModelObject* connected = relationship->GetConnectionObject(end);
        if (connected != nullptr && !IsInSelectedBranch(connected))
            return false;
    }
    return true;
}

// An invisible boundary is skipped together with its summary topic, and so is one already taken.
void CktSelectAllCommand::TakeBoundary(CktBoundary* boundary)
{
    if (boundary == nullptr || !IsVisible(boundary) || m_taken.count(boundary) != 0)
        return;
    Take(boundary);
    if (m_floatingTopics)
        if (CktTopic* summary = CktSelectAllCommandSupport::SummaryTopicOf(boundary))
            VisitTopic(summary, true);
}

void CktSelectAllCommand::VisitRelationshipTopics(CktRelationship* relationship)
{
    CktSelectAllCommandSupport::ForEach(relationship->GetFloatingTopics(), [this](CktTopic* topic) { VisitTopic(topic, true); });
}

// The floating argument chooses which flag lets the topic itself be taken, and is handed down to
// its subtopics. A topic that is not taken is still walked through, since objects below it may
// qualify.
void CktSelectAllCommand::VisitTopic(CktTopic* topic, bool floating)
{
    if (m_stopAtUnselected && m_gatheredUnselected)
        return;
    const bool anyTopicKind = m_standardTopics || m_floatingTopics || m_freeFloatingTopics;
    if (floating ? m_floatingTopics : m_standardTopics) {
        // The order of the tests matters: Take runs only for a visible topic, and the boundary
        // follows only when the topic was newly taken.
        if (IsVisible(topic) && Take(topic) && m_boundaries)
            TakeBoundary(CktSelectAllCommandSupport::BoundaryOf(topic));
    } else if (m_boundaries && !anyTopicKind) {
        TakeBoundary(CktSelectAllCommandSupport::BoundaryOf(topic));
    }
    CktSelectAllCommandSupport::ForEach(topic->GetSubTopics(), [&](CktTopic* sub) { VisitTopic(sub, floating); });
    const bool root = (topic->GetTopicKind() & TopicKindRoot) != 0;
    if (root ? m_freeFloatingTopics : (m_floatingTopics || m_liberalRelationships))
        CktSelectAllCommandSupport::ForEach(topic->GetFloatingTopics(), [this](CktTopic* sub) { VisitTopic(sub, true); });
    if (!m_relationships && !m_liberalRelationships)
        return;
    // Relationships come after the subtopics and floating topics, so that ends found among those
    // are already in m_taken when the strict test below looks for them.
    CktSelectAllCommandSupport::ForEach(topic->GetRelationships(), [&](CktRelationship* relationship) {
        bool considered = false;
        bool taken = false;
        if (m_relationships && IsVisible(relationship) && m_taken.count(relationship) == 0) {
            considered = true;
            CktDataModelObject* first = relationship->GetConnectionObject(0);
            CktDataModelObject* second = relationship->GetConnectionObject(1);
            bool take;
            if (m_liberalRelationships) {
                const bool topics = first != nullptr && second != nullptr && first->IsKindOf(&CktTopic::classCktTopic)
                                    && second->IsKindOf(&CktTopic::classCktTopic);
                // The liberal test does not need the ends to be gathered. Outside a whole-map
                // walk, a relationship between two topics needs both in selected branches; one
                // with another kind of end, or a missing end, is taken.
                take = !topics || m_wholeMap || (IsInSelectedBranch(first) && IsInSelectedBranch(second));
            } else {
                // The strict test wants both ends gathered: if A is taken and B is not, the
                // relationship stays out for now, but it is not recorded and can be tested again
                // from another topic. A missing end does not block it.
                take = first == nullptr || second == nullptr || (m_taken.count(first) != 0 && m_taken.count(second) != 0);
            }
            if (take)
                taken = Take(relationship);
        }
        // A relationship that failed the strict test keeps its floating topics out as well.
        if (m_liberalRelationships || !considered || taken)
            VisitRelationshipTopics(relationship);
    });
}

// The returned reference is to a member that the next Gather, CanExecute or Execute refills, so
// callers must not hold on to it across those calls.
const std::vector<CktDataModelObject*>& CktSelectAllCommand::Gather()
{
    m_gathered.clear();
    m_taken.clear();
    m_selectedAtStart.clear();
    m_gatheredUnselected = false;
    CktDocument* document = m_pDocument;
    if (document == nullptr && CktApplication::GetApplication() != nullptr)
        document = CktApplication::GetApplication()->GetActiveDocument();
    m_pView = document != nullptr ? document->GetActiveView() : nullptr;
    m_pSelection = document != nullptr ? document->GetActiveViewSelectionProperty() : nullptr;
    CktTopic* central = document != nullptr ? document->GetCentralTopic() : nullptr;
    if (m_pSelection == nullptr || central == nullptr)
        return m_gathered;

    std::unique_ptr<CktDataModelObjectCollection> selected(m_pSelection->CreateDataModelObjectCollection());
    CktSelectAllCommandSupport::ForEach(selected.get(), [this](CktDataModelObject* object) { m_selectedAtStart.insert(object); });
    // With no topic kind asked for, no topic enters m_taken, and the strict test would reject
    // every relationship between two topics.
    if (!m_standardTopics && !m_freeFloatingTopics && !m_floatingTopics)
        m_liberalRelationships = true;
    // An empty selection, or one holding the central topic, means the whole map.
    if (m_selectedAtStart.empty() || m_wholeMap || m_selectedAtStart.count(central) != 0)
        m_wholeMap = m_liberalRelationships = true;

    if (m_wholeMap) {
        VisitTopic(central, false);
        return m_gathered;
    }
    CktSelectAllCommandSupport::ForEach(selected.get(), [this](CktDataModelObject* object) {
        if (object->IsKindOf(&CktTopic::classCktTopic)) {
            // Selected topics start with floating false, so m_standardTopics decides about them
            // even if they are floating topics.
            VisitTopic(static_cast<CktTopic*>(object), false);
        } else if (object->IsKindOf(&CktRelationship::classCktRelationship)) {
            auto* relationship = static_cast<CktRelationship*>(object);
            if (m_relationships && IsVisible(relationship))
                Take(relationship);
            if (m_floatingTopics || m_liberalRelationships)
                VisitRelationshipTopics(relationship);
        } else if (object->IsKindOf(&CktBoundary::classCktBoundary)) {
            auto* boundary = static_cast<CktBoundary*>(object);
            if (m_boundaries && IsVisible(boundary) && m_taken.count(boundary) == 0) {
                Take(boundary);
                if (m_floatingTopics)
                    if (CktTopic* summary = CktSelectAllCommandSupport::SummaryTopicOf(boundary))
                        VisitTopic(summary, true);
            }
        }
    });
    return m_gathered;
}

bool CktSelectAllCommand::CanExecute()
{
    // The first object gathered that is not selected yet answers: the rest is not walked.
    m_stopAtUnselected = true;
    Gather();
    m_stopAtUnselected = false;
    // The walk may have stopped early, so m_gathered can be incomplete after this call; Execute
    // does not reuse it.
    return m_gatheredUnselected;
}

void CktSelectAllCommand::Execute()
{
    Gather();
    if (m_pSelection == nullptr)
        return;
    // Objects selected before but not gathered lose their selection; gathering had to finish
    // first, because it starts from the old selection.
    m_pSelection->RemoveAllDataModelObjects();
    for (CktDataModelObject* object : m_gathered)
        if (object->IsInMap(true))
            m_pSelection->AddDataModelObject(object);
}
