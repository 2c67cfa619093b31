/*
 * Changes the sub-topics arrangement in the style defaults of one kind and level. The orientation
 * given to the constructor stays fixed and decides whether distances, connection style and
 * connection point are read and written in the horizontal or the vertical members. Execute writes
 * the style first, then optionally repositions floating topics, and after a growth change runs a
 * growth command for each topic of the document except root topics.
 */
#include "CktSubTopicsShapeStyleCommand.h"

#include "CktApplyTopicGrowthCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktTopic.h"
#include "CktUpdateStyleEditorFloatingTopicPositionCommand.h"
#include "TlDataModelVocabulary.h"

#include <CoreFoundation/CFString.h>

#include <memory>
#include <vector>

CktSubTopicsShapeStyleCommand::CktSubTopicsShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level,
                                                             bool horizontal)
    : CktStyleCommand(document, kind, level, DefaultSubTopicsShapeElementName, CktSubTopicsShapeProperty::GetThisSchemaTypeMap()),
      m_horizontal(horizontal)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SUBTOPICS_SHAPE"));
}

CktSubTopicsShapeStyleCommand::~CktSubTopicsShapeStyleCommand() = default;

// Reads the member of the chosen orientation only. The setter picks by the same flag, so a value
// set here is read back from the same member and the other orientation keeps its own.
float CktSubTopicsShapeStyleCommand::GetSiblingDistance() const
{
    return m_horizontal ? GetMember<P, &P::m_distanceBetweenSiblings>() : GetMember<P, &P::m_verticalDistanceBetweenSiblings>();
}

void CktSubTopicsShapeStyleCommand::SetSiblingDistance(float distance)
{
    if (m_horizontal)
        SetMember<P, &P::m_distanceBetweenSiblings>(distance);
    else
        SetMember<P, &P::m_verticalDistanceBetweenSiblings>(distance);
}

float CktSubTopicsShapeStyleCommand::GetParentDistance() const
{
    return m_horizontal ? GetMember<P, &P::m_distanceFromParent>() : GetMember<P, &P::m_verticalDistanceFromParent>();
}

void CktSubTopicsShapeStyleCommand::SetParentDistance(float distance)
{
    if (m_horizontal)
        SetMember<P, &P::m_distanceFromParent>(distance);
    else
        SetMember<P, &P::m_verticalDistanceFromParent>(distance);
}

EktSubTopicsConnectionStyle CktSubTopicsShapeStyleCommand::GetConnectionStyle() const
{
    return m_horizontal ? GetMember<P, &P::m_subTopicsConnectionStyle>() : GetMember<P, &P::m_verticalSubTopicsConnectionStyle>();
}

void CktSubTopicsShapeStyleCommand::SetConnectionStyle(EktSubTopicsConnectionStyle style)
{
    if (m_horizontal)
        SetMember<P, &P::m_subTopicsConnectionStyle>(style);
    else
        SetMember<P, &P::m_verticalSubTopicsConnectionStyle>(style);
}

EktSubTopicsConnectionPoint CktSubTopicsShapeStyleCommand::GetConnectionPoint() const
{
    return m_horizontal ? GetMember<P, &P::m_subTopicsConnectionPoint>() : GetMember<P, &P::m_verticalSubTopicsConnectionPoint>();
}

void CktSubTopicsShapeStyleCommand::SetConnectionPoint(EktSubTopicsConnectionPoint point)
{
    if (m_horizontal)
        SetMember<P, &P::m_subTopicsConnectionPoint>(point);
    else
        SetMember<P, &P::m_verticalSubTopicsConnectionPoint>(point);
}

// Marks the growth as changed even if the new value equals the old one, so Execute goes through
// the topics in that case too.
void CktSubTopicsShapeStyleCommand::SetSubTopicsGrowth(EktSubTopicsGrowth growth)
{
    SetMember<P, &P::m_subTopicsGrowth>(growth);
    m_growthChanged = true;
}

void CktSubTopicsShapeStyleCommand::Execute()
{
    // The style must be written first, since the commands below are meant to work from the new
    // defaults.
    CktStyleCommand::Execute();
    if (m_updateFloatingTopics) {
        CktUpdateStyleEditorFloatingTopicPositionCommand update(m_pDocument);
        CktCommand::Process(&update);
    }
    // Distances and connection settings end here; only a growth change needs the pass over the
    // topics.
    if (!m_growthChanged || m_pDocument == nullptr)
        return;
    std::unique_ptr<CktDataModelObjectCollection> topics(
        m_pDocument->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
    // The topics are copied to a plain list first, so that no position in the collection is held
    // while the commands below change the document.
    std::vector<CktTopic*> list;
    for (POSITION pos = topics->GetHeadPosition(); pos != nullptr;)
        list.push_back(static_cast<CktTopic*>(topics->GetNext(pos)));
    for (CktTopic* topic : list) {
        // The kind is tested as a bit, not by equality, so a root topic is skipped even if other
        // bits are set as well.
        if ((topic->GetTopicKind() & TopicKindRoot) != 0)
            continue;
        CktApplyTopicGrowthCommand apply(m_pDocument, topic);
        CktCommand::Process(&apply);
    }
}
