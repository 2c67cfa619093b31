/*
 * Inserts one topic relative to a reference object, the way m_mode says: as a sub-topic, a sibling
 * before or after, a callout or a new parent. Execute checks, picks the reference and passes it
 * through ExecuteOnObject, which chooses the horizontal or vertical path, to Insert, which creates
 * the topic in m_pNewTopic. Place then gives it its position, text and selection. m_placed tells
 * Place that Insert has already positioned the topic. Position, text, id and mode must be set
 * before Execute.
 */
#include "CktInsertTopicCommand.h"

#include "CRuntimeClass.h"
#include "CktAppDataModelUtilities.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktApplyTopicGrowthCommand.h"
#include "CktArrangeOffsetCommand.h"
#include "CktBoundary.h"
#include "CktCollapseCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktEditRestrictionsCommand.h"
#include "CktMapViewController.h"
#include "CktOffsetCommand.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktSelectionCommand.h"
#include "CktSelectionProperty.h"
#include "CktStopEditModeCommand.h"
#include "CktSubTopicsProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTextCommand.h"
#include "CktTopic.h"
#include "CktTopicClip.h"
#include "CktTopicCollection.h"
#include "CktView.h"
#include "EktTopicGrowth.h"
#include "EktTopicSide.h"

#include <CoreFoundation/CFString.h>

#include <memory>
#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInsertTopicCommand, CktObjectCollectionCommand)

CktInsertTopicCommand::CktInsertTopicCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    Initialize();
}

CktInsertTopicCommand::CktInsertTopicCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    Initialize();
}

CktInsertTopicCommand::~CktInsertTopicCommand() = default;

void CktInsertTopicCommand::Initialize()
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERTTOPIC"));
    m_editRestrictionMask = CktEditRestrictionsCommand::kNoInsertion;
    CktApplicationOptions* options = CktApplication::GetOptions();
    m_balanceMainTopics = options != nullptr && options->GetBalanceNewMainTopics();
}

void CktInsertTopicCommand::SetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
    m_hasPosition = true;
}

void CktInsertTopicCommand::SetText(const CString& text)
{
    m_text = text;
    m_hasText = true;
}

// Callout mode takes a topic of the collection before a relationship, and a relationship before a
// boundary; the central topic stands in only when the collection is empty. The other modes look
// for a topic alone, so with just a relationship selected they work from the central topic.
CktDataModelObject* CktInsertTopicCommand::GetReferenceObject()
{
    CktTopic* central = m_pDocument != nullptr ? m_pDocument->GetCentralTopic() : nullptr;
    if (m_mode != kCallout) {
        CktTopic* topic = GetLastTopic();
        return topic != nullptr ? topic : central;
    }
    if (m_pCollection->IsEmpty())
        return central;
    if (CktTopic* topic = GetLastTopic())
        return topic;
    if (CktRelationship* relationship = GetLastRelationship())
        return relationship;
    return GetLastBoundary();
}

bool CktInsertTopicCommand::CanExecute()
{
    CktDataModelObject* reference = GetReferenceObject();
    if (reference == nullptr || m_pDocument == nullptr)
        return false;
    auto restricted = [this](CktDataModelObject* object) {
        return (CktEditRestrictionsCommand::GetRestrictionMask(m_pDocument, object) & CktEditRestrictionsCommand::kNoInsertion) != 0;
    };
    const bool sibling = m_mode == kSiblingBefore || m_mode == kSiblingAfter;
    // A sub-topic or callout is added to the reference itself, so its own restriction counts. A
    // sibling goes into the parent's list, which is why the parent is asked below.
    if (restricted(reference) && (m_mode == kSubTopic || m_mode == kCallout))
        return false;
    auto* topic = reference->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(reference) : nullptr;
    if (sibling) {
        CktTopic* parent = topic != nullptr ? topic->GetParentTopic() : nullptr;
        if (parent == nullptr || restricted(parent))
            return false;
    }
    // A boundary that already has a summary topic cannot be given another.
    if (reference->IsKindOf(&CktBoundary::classCktBoundary) && static_cast<CktBoundary*>(reference)->GetSummaryTopic() != nullptr)
        return false;
    // In a map part document the root takes no sub-topics or callouts, and main topics take no
    // siblings, since a sibling of a main topic would be one more child of the root.
    if (m_pDocument->IsMapPartDocument() && topic != nullptr) {
        if ((topic->GetTopicKind() & TopicKindRoot) != 0 && (m_mode == kSubTopic || m_mode == kCallout))
            return false;
        if (topic->IsMainTopic() && sibling)
            return false;
    }
    // A preset id must still be free in the document, or two objects would share it.
    if (m_hasId && m_pDocument->FindDataModelObjectById(m_id) != nullptr)
        return false;
    return true;
}

void CktInsertTopicCommand::Execute()
{
    if (!CanExecute())
        return;
    // Both are cleared so that a second run neither reports the earlier topic nor skips placing
    // the new one.
    m_pNewTopic = nullptr;
    m_placed = false;
    ExecuteOnObject(GetReferenceObject());
    // Runs after Insert and Place, so it sets the priority of a free-floating topic that already
    // has its offset.
    if (m_pNewTopic != nullptr && (m_pNewTopic->GetTopicKind() & TopicKindLabel) != 0) {
        CktOffsetCommand front(m_pDocument, m_pNewTopic, CktOffsetCommand::kPriorityFirst);
        CktCommand::ProcessInDocument(&front);
    }
}

void CktInsertTopicCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr)
        return;
    if (!object->IsKindOf(&CktTopic::classCktTopic)) {
        InsertHorizontal(object);
        return;
    }
    auto* topic = static_cast<CktTopic*>(object);
    // A sibling or new parent ends up in the parent's list, so the parent's layout decides between
    // horizontal and vertical. A sub-topic or callout goes by the reference itself.
    CktTopic* orientation = topic;
    if ((m_mode == kSiblingBefore || m_mode == kSiblingAfter || m_mode == kNewParent) && topic->GetParentTopic() != nullptr)
        orientation = topic->GetParentTopic();
    if (orientation->IsTopicHorizontal())
        InsertHorizontal(object);
    else
        InsertVertical(object);
}

void CktInsertTopicCommand::InsertHorizontal(CktDataModelObject* object)
{
    Insert(object, false);
}

void CktInsertTopicCommand::InsertVertical(CktDataModelObject* object)
{
    Insert(object, true);
}

namespace CktInsertTopicCommandSupport {

bool IsOutlineView(CktView* view)
{
    // The outline view comes with its own subsystem; it is known by its class name.
    const CRuntimeClass* outline = CRuntimeClass::FromName(CString("CktOutlineView"));
    // The lookup gives null while no class of that name is registered, and then no view counts as
    // an outline.
    return view != nullptr && outline != nullptr && view->IsKindOf(outline);
}

bool IsKindForNewParent(CktTopic* topic, bool vertical)
{
    if ((topic->GetTopicKind() & TopicKindRoot) != 0 || topic->GetTopicKind() >= 0x1000 || topic->IsFloatingTopic())
        return false;
    // The vertical layout is stricter: topics inside a callout or outside the central tree are
    // refused as well.
    return !vertical || (!topic->IsInCallout() && !topic->IsOutsideCentralTree());
}

}  // namespace CktInsertTopicCommandSupport

void CktInsertTopicCommand::Insert(CktDataModelObject* object, bool vertical)
{
    CktView* view = m_pDocument->GetActiveView();
    // A local copy, because balancing and the left side change the mode for this insertion; m_mode
    // keeps what the caller asked for.
    uint32_t mode = m_mode;
    if (!object->IsKindOf(&CktTopic::classCktTopic)) {
        // A relationship or boundary can take a topic in callout mode alone. In other modes
        // m_pNewTopic stays null, and Place then just drops the preset id.
        if (mode == kCallout && object->IsKindOf(&CktRelationship::classCktRelationship)) {
            m_pNewTopic = static_cast<CktRelationship*>(object)->AddFloatingTopic(Id());
        } else if (mode == kCallout && object->IsKindOf(&CktBoundary::classCktBoundary)) {
            static_cast<CktBoundary*>(object)->AddSummaryTopic(Id());
            m_pNewTopic = static_cast<CktBoundary*>(object)->GetSummaryTopic();
        }
        Place(object, vertical, mode);
        return;
    }
    auto* origin = static_cast<CktTopic*>(object);
    CktTopic* reference = origin;
    CktTopic* central = m_pDocument->GetCentralTopic();
    CktSubTopicsShapeProperty* originShape = origin->GetSubTopicsShapeProperty();
    const uint32_t direction = vertical ? static_cast<uint32_t>(originShape->GetSubTopicsVerticalGrowthDirection())
                                        : static_cast<uint32_t>(originShape->GetSubTopicsGrowthDirection());
    const bool centralSubTopic = origin == central && mode == kSubTopic;
    const bool mainSibling = origin->IsMainTopic() && (mode == kSiblingBefore || mode == kSiblingAfter);
    // A new sub-topic of the central topic and a new sibling of a main topic both become main
    // topics, so they share this handling.
    if (centralSubTopic || mainSibling) {
        // Only balancing moves the insertion: before the first main topic on the second side.
        if (!m_hasPosition && m_balanceMainTopics && (direction == 4 || direction == 1) && central != nullptr) {
            // With main topics R1, R2, L1 in a horizontal map, L1 is the first on the left, so the
            // new topic goes before it and the list becomes R1, R2, new, L1. With none on the left
            // it is appended to the central topic. Either way the place next to the origin is
            // given up.
            const uint32_t secondSide = vertical ? static_cast<uint32_t>(TopicSideBottom) : static_cast<uint32_t>(TopicSideLeft);
            CktTopic* found = nullptr;
            CktTopicCollection* mains = central->GetSubTopics();
            for (POSITION pos = mains->GetHeadPosition(); pos != nullptr && found == nullptr;) {
                CktTopic* main = mains->GetNext(pos);
                if (main->GetTopicSide() == secondSide)
                    found = main;
            }
            mode = found != nullptr ? kSiblingBefore : kSubTopic;
            reference = found != nullptr ? found : central;
        }
    } else if (!vertical && origin->GetTopicSide() == TopicSideLeft && origin->GetParentTopic() != nullptr
               && !CktInsertTopicCommandSupport::IsOutlineView(view)
               && origin->GetParentTopic()->GetTopicGrowth() == TopicGrowthLeftAndRight) {
        // On the left side list order runs against the drawing.
        if (mode == kSiblingBefore)
            mode = kSiblingAfter;
        else if (mode == kSiblingAfter)
            mode = kSiblingBefore;
    }
    switch (mode) {
    case kSubTopic:
        // A collapsed reference is expanded in the active view first, or the new sub-topic would
        // be hidden as soon as it is made.
        if (view != nullptr && view->IsTopicCollapsedInView(reference)) {
            CktCollapseCommand expand(m_pDocument, reference, static_cast<int32_t>(view->GetViewIndex()));
            expand.SetCollapsed(false);
            CktCommand::ProcessInDocument(&expand);
        }
        m_pNewTopic = reference->AddSubTopic(Id());
        break;
    case kSiblingBefore:
    case kSiblingAfter: {
        if ((reference->GetTopicKind() & TopicKindRoot) != 0)
            break;
        if (!reference->IsFloatingTopic()) {
            CktTopic* parent = reference->GetParentTopic();
            if (parent == nullptr)
                break;
            // The parent can only insert before a given child, so after a topic means before its
            // next sibling; when the topic is the last one, the new topic is appended.
            CktTopic* before = mode == kSiblingBefore ? reference : reference->GetNextSibling();
            m_pNewTopic = before != nullptr ? parent->AddSubTopicBefore(before, Id()) : parent->AddSubTopic(Id());
        } else if ((reference->GetTopicKind() & TopicKindLabel) != 0 && central != nullptr) {
            // The free spot is worked out before the new topic exists, so the new topic cannot
            // influence it. The topic itself is attached to the central topic.
            const CktFloatPoint proposed = CktAppDataModelUtilities::GetFreeFloatingTopicOffset(view, reference);
            m_pNewTopic = central->AddFloatingTopic(Id());
            CktOffsetCommand offset(m_pDocument, m_pNewTopic, m_offsetPriorityMode);
            offset.SetOffset(proposed.x, proposed.y);
            CktCommand::ProcessInDocument(&offset);
            // Keeps Place from arranging the topic again over this offset; a position set by the
            // caller still wins there.
            m_placed = true;
        }
        break;
    }
    case kCallout:
        m_pNewTopic = reference->AddFloatingTopic(Id());
        break;
    case kNewParent:
        InsertNewParent(reference, vertical);
        break;
    default:
        break;
    }
    // Place receives the original object but the adjusted mode, as the reference may have become
    // another main topic.
    Place(origin, vertical, mode);
}

// Works from the selection as well as the reference: the primary selected topic supplies offset
// and priority, the reference supplies the parent and the place in its list. Without a primary
// topic, or with one of an unsuitable kind, nothing is inserted.
void CktInsertTopicCommand::InsertNewParent(CktTopic* reference, bool vertical)
{
    CktSelectionProperty* selection = m_pDocument->GetActiveViewSelectionProperty();
    CktDataModelObject* primaryObject = selection != nullptr ? selection->GetPrimaryDataModelObject() : nullptr;
    if (primaryObject == nullptr || !primaryObject->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* primary = static_cast<CktTopic*>(primaryObject);
    CktTopic* parent = reference->GetParentTopic();
    if (parent == nullptr || !CktInsertTopicCommandSupport::IsKindForNewParent(primary, vertical))
        return;
    // The new parent takes the primary topic's place (its laid-out position would serve a
    // vertical map view better; the offset stands in for it).
    float x = 0.0f;
    float y = 0.0f;
    primary->GetOffsetProperty()->GetOffset(x, y);
    const uint32_t priority = primary->GetOffsetProperty()->GetOffsetPriority();
    // Comes before the children are moved, because the reference has to be still in the parent's
    // list to mark the place.
    m_pNewTopic = parent->AddSubTopicBefore(reference, Id());
    // The selected siblings move under it, keeping their ids.
    std::unique_ptr<CktDataModelObjectCollection> selected(selection->CreateDataModelObjectCollection());
    // With children A, B, C under the parent and B and C selected, B being the reference, the
    // result is A, new, with B and C under the new topic. Selected topics under another parent
    // stay where they are. They are gathered in the clip first and inserted together.
    CktTopicClip clip;
    for (POSITION pos = selected->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = selected->GetNext(pos);
        if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
            continue;
        auto* topic = static_cast<CktTopic*>(object);
        if (topic != m_pNewTopic && topic->GetParentTopic() == parent
            && CktInsertTopicCommandSupport::IsKindForNewParent(topic, vertical))
            clip.Take(topic);
    }
    clip.InsertInto(m_pNewTopic->GetSubTopicsProperty(), nullptr);
    CktOffsetCommand offset(m_pDocument, m_pNewTopic, vertical ? CktOffsetCommand::kPriorityFirst : CktOffsetCommand::kPriorityKeep);
    offset.SetOffset(x, y);
    CktCommand::ProcessInDocument(&offset);
    // Set after the offset command, so the primary topic's priority is what remains in the
    // horizontal layout.
    if (!vertical)
        m_pNewTopic->GetOffsetProperty()->SetOffsetPriority(priority);
}

// Finishes the new topic in three ways: an ordinary sub-topic gets its parent's growth applied, a
// main topic is positioned against the central topic, and a floating one takes the given position
// or is arranged. Text, selection and the end of in-place editing follow for all of them.
void CktInsertTopicCommand::Place(CktDataModelObject* origin, bool vertical, uint32_t mode)
{
    CktTopic* topic = m_pNewTopic;
    if (topic == nullptr) {
        // A preset id serves one attempt; it is dropped here and at the end, so a second run
        // cannot use it again.
        m_hasId = false;
        return;
    }
    if (!topic->IsFloatingTopic() && !topic->IsMainTopic()) {
        if (CktTopic* parent = topic->GetParentTopic()) {
            CktApplyTopicGrowthCommand growth(m_pDocument, parent);
            CktCommand::ProcessInDocument(&growth);
        }
    } else if (topic->IsMainTopic()) {
        CktTopic* parent = topic->GetParentTopic();
        CktSubTopicsShapeProperty* parentShape = parent->GetSubTopicsShapeProperty();
        const uint32_t growth = vertical ? static_cast<uint32_t>(parentShape->GetSubTopicsVerticalGrowthDirection())
                                         : static_cast<uint32_t>(parentShape->GetSubTopicsGrowthDirection());
        float parentX = 0.0f;
        float parentY = 0.0f;
        parent->GetOffsetProperty()->GetOffset(parentX, parentY);
        const float position = vertical ? m_y : m_x;
        const float parentPosition = vertical ? parentY : parentX;
        // A position on the side the growth does not allow is ignored and the topic arranged
        // instead. With the parent at x = 100, growth 2 accepts 80 and refuses 150, growth 3 the
        // reverse; exactly 100 passes both.
        const bool acceptable = !((growth == 2 && position > parentPosition) || (growth == 3 && parentPosition > position));
        if (m_hasPosition && acceptable) {
            CktOffsetCommand offset(m_pDocument, topic, m_offsetPriorityMode);
            offset.SetOffset(m_x, m_y);
            CktCommand::ProcessInDocument(&offset);
        } else if (!m_placed && mode != kNewParent) {
            CktArrangeOffsetCommand arrange(m_pDocument, topic);
            // Exactly one of the two is on: either the sides are balanced or the topic is placed
            // by its neighbour.
            arrange.m_balance = m_balanceMainTopics;
            arrange.m_neighbour = !m_balanceMainTopics;
            CktCommand::ProcessInDocument(&arrange);
        }
        // For a new parent the growth of the new topic itself is looked at, otherwise that of the
        // object the insertion started from.
        CktDataModelObject* grown = mode == kNewParent ? topic : origin;
        if (grown != nullptr && grown->IsKindOf(&CktTopic::classCktTopic)) {
            const uint32_t direction = static_cast<CktTopic*>(grown)->GetSubTopicsShapeProperty()->GetSubTopicsGrowthDirection();
            if (direction != 0 && direction != 4 && direction != 1) {
                CktApplyTopicGrowthCommand apply(m_pDocument);
                // Turned off so that applying the growth leaves the main topics as they are.
                apply.m_resetMainTopics = false;
                CktCommand::ProcessInDocument(&apply);
            }
        }
    } else if (m_hasPosition) {
        // An explicit position is applied even when m_placed is set, so it replaces the proposed
        // free spot.
        CktOffsetCommand offset(m_pDocument, topic, m_offsetPriorityMode);
        offset.SetOffset(m_x, m_y);
        CktCommand::ProcessInDocument(&offset);
    } else if (!m_placed) {
        CktArrangeOffsetCommand arrange(m_pDocument, topic);
        CktCommand::ProcessInDocument(&arrange);
    }
    if (m_hasText && m_suppressText == 0) {
        CktTextCommand text(m_pDocument, topic);
        text.SetPlainText(m_text);
        CktCommand::ProcessInDocument(&text);
    }
    if (m_secondFlag) {
        CktSelectionCommand select(m_pDocument);
        select.SelectTopic(topic);
        CktCommand::ProcessInDocument(&select);
    }
    // The topic typed into until now is no longer the one being edited.
    auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
    if (controller != nullptr && controller->IsInlineEditing()) {
        CktStopEditModeCommand stop(m_pDocument, controller);
        CktCommand::ProcessInDocument(&stop);
    }
    m_hasId = false;
}
