/*
 * Copies a source topic's layout, the arrangement of its subtopics and its margins onto other
 * topics, then selects the topics that were changed. Values go from property to property while the
 * command runs, with no captured copy in between, so the source has to be in the document for each
 * target. Shapes, colours and fonts are not touched. The final selection step is shared with the
 * format painting command.
 */
#include "CktPaintLayoutCommand.h"

#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktPaintFormatCommand.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicLayoutProperty.h"

#include <CoreFoundation/CFString.h>

#include <memory>

CktPaintLayoutCommand::CktPaintLayoutCommand(CktDocument* document, CktDataModelObject* source, CktDataModelObjectCollection* targets)
    : CktObjectCollectionCommand(document, targets, false, false, false), m_pSource(source)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COPY_TOPIC_LAYOUT"));
}

CktPaintLayoutCommand::CktPaintLayoutCommand(CktDocument* document, CktDataModelObject* source, CktDataModelObject* target)
    : CktObjectCollectionCommand(document, target, false, false, false), m_pSource(source)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COPY_TOPIC_LAYOUT"));
}

CktPaintLayoutCommand::~CktPaintLayoutCommand() = default;

// Source and target must be two different topics. The flag is set to true on every call, also when
// the object is refused.
bool CktPaintLayoutCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    continueTesting = true;
    return m_pSource != nullptr && object != nullptr && object != m_pSource && object->IsKindOf(&CktTopic::classCktTopic)
           && m_pSource->IsKindOf(&CktTopic::classCktTopic);
}

void CktPaintLayoutCommand::Execute()
{
    // Emptied first so that a repeated run selects only the topics it changed itself.
    m_painted.clear();
    CktObjectCollectionCommand::Execute();
    CktPaintFormatCommand::SelectPainted(m_pDocument, m_selectPainted, m_painted);
}

namespace CktPaintLayoutCommandSupport {

// Both sides must be the same value type. The result of Get is stored with SetValue, so the target
// ends up with a value of its own.
template <class TValue>
void Copy(TValue& to, const TValue& from)
{
    to.SetValue(from.Get());
}

// Picks the shape property that the topic's kind uses: label first, then callout for any other bit
// of 0xF000, and sub-topic for the rest. CktObjectFormatMover chooses its block in the same order.
CktTopicShapeProperty* OwnShape(CktTopic* topic)
{
    const uint16_t kind = topic->GetTopicKind();
    if ((kind & TopicKindLabel) != 0)
        return topic->GetLabelFloatingTopicShapeProperty();
    if ((kind & 0xF000) != 0)
        return topic->GetCalloutFloatingTopicShapeProperty();
    return topic->GetSubTopicShapeProperty();
}

}  // namespace CktPaintLayoutCommandSupport

void CktPaintLayoutCommand::ExecuteOnObject(CktDataModelObject* object)
{
    using CktPaintLayoutCommandSupport::Copy;
    if (object == nullptr || object == m_pSource || !object->IsKindOf(&CktTopic::classCktTopic) || m_pSource == nullptr
        || !m_pSource->IsKindOf(&CktTopic::classCktTopic))
        return;
    // Nothing when the source has left the document in the meantime.
    std::unique_ptr<CktDataModelObjectCollection> registered(m_pDocument->CreateDataModelObjectCollection());
    // Looks for the source by address among the document's objects and stops at the first match.
    // The collection belongs to this function and is released on every way out.
    bool present = false;
    for (POSITION pos = registered->GetHeadPosition(); pos != nullptr && !present;)
        present = registered->GetNext(pos) == m_pSource;
    if (!present)
        return;
    auto* source = static_cast<CktTopic*>(m_pSource);
    auto* target = static_cast<CktTopic*>(object);

    CktTopicLayoutProperty* fromLayout = source->GetTopicLayoutProperty();
    CktTopicLayoutProperty* toLayout = target->GetTopicLayoutProperty();
    Copy(toLayout->m_topicLayoutHorizontalAlignment, fromLayout->m_topicLayoutHorizontalAlignment);
    Copy(toLayout->m_topicLayoutVerticalAlignment, fromLayout->m_topicLayoutVerticalAlignment);
    Copy(toLayout->m_topicTextAndImagePosition, fromLayout->m_topicTextAndImagePosition);
    Copy(toLayout->m_minimumHeight, fromLayout->m_minimumHeight);
    Copy(toLayout->m_padding, fromLayout->m_padding);
    Copy(toLayout->m_topicWidthControl, fromLayout->m_topicWidthControl);
    Copy(toLayout->m_width, fromLayout->m_width);

    CktSubTopicsShapeProperty* from = source->GetSubTopicsShapeProperty();
    CktSubTopicsShapeProperty* to = target->GetSubTopicsShapeProperty();
    // The growth settings are read into locals rather than copied directly, because the two
    // directions may still be replaced for this target.
    const EktSubTopicsGrowth growth = from->GetSubTopicsGrowth();
    EktSubTopicsGrowthDirection direction = from->GetSubTopicsGrowthDirection();
    EktSubTopicsVerticalGrowthDirection vertical = from->GetSubTopicsVerticalGrowthDirection();
    // Only a root or label target takes over the source's directions. Any other topic gets the
    // automatic ones, so a root that grows to one side passes on its kind of growth but not that
    // side.
    if ((target->GetTopicKind() & (TopicKindRoot | TopicKindLabel)) == 0) {
        direction = kSubTopicsGrowthDirectionAutomaticHorizontal;
        vertical = kSubTopicsVerticalGrowthDirectionAutomaticVertical;
    }
    to->m_subTopicsGrowth.SetValue(growth);
    to->m_subTopicsGrowthDirection.SetValue(direction);
    to->m_subTopicsVerticalGrowthDirection.SetValue(vertical);
    Copy(to->m_subTopicsAlignment, from->m_subTopicsAlignment);
    Copy(to->m_subTopicsAlignmentDualVertical, from->m_subTopicsAlignmentDualVertical);
    Copy(to->m_subTopicsConnectionPoint, from->m_subTopicsConnectionPoint);
    Copy(to->m_verticalSubTopicsConnectionPoint, from->m_verticalSubTopicsConnectionPoint);
    Copy(to->m_subTopicsConnectionStyle, from->m_subTopicsConnectionStyle);
    Copy(to->m_verticalSubTopicsConnectionStyle, from->m_verticalSubTopicsConnectionStyle);
    Copy(to->m_subTopicsShape, from->m_subTopicsShape);
    Copy(to->m_distanceBetweenSiblings, from->m_distanceBetweenSiblings);
    Copy(to->m_verticalDistanceBetweenSiblings, from->m_verticalDistanceBetweenSiblings);
    Copy(to->m_distanceFromParent, from->m_distanceFromParent);
    Copy(to->m_verticalDistanceFromParent, from->m_verticalDistanceFromParent);
    Copy(to->m_subTopicsShapeWidthFactor, from->m_subTopicsShapeWidthFactor);

    // The margins come from the one shape property that fits the source's kind and go to all three
    // of the target. If a label has a left margin of 5, the target's sub-topic, label and callout
    // shapes all get 5, so the result does not depend on the target's kind.
    CktTopicShapeProperty* margins = CktPaintLayoutCommandSupport::OwnShape(source);
    for (CktTopicShapeProperty* shape : {static_cast<CktTopicShapeProperty*>(target->GetSubTopicShapeProperty()),
                                         static_cast<CktTopicShapeProperty*>(target->GetLabelFloatingTopicShapeProperty()),
                                         static_cast<CktTopicShapeProperty*>(target->GetCalloutFloatingTopicShapeProperty())}) {
        Copy(shape->m_leftMargin, margins->m_leftMargin);
        Copy(shape->m_rightMargin, margins->m_rightMargin);
        Copy(shape->m_topMargin, margins->m_topMargin);
        Copy(shape->m_bottomMargin, margins->m_bottomMargin);
        Copy(shape->m_verticalLeftMargin, margins->m_verticalLeftMargin);
        Copy(shape->m_verticalRightMargin, margins->m_verticalRightMargin);
        Copy(shape->m_verticalTopMargin, margins->m_verticalTopMargin);
        Copy(shape->m_verticalBottomMargin, margins->m_verticalBottomMargin);
    }
    // Reached only after a full copy, so skipped objects do not end up in the selection.
    m_painted.push_back(target);
}
