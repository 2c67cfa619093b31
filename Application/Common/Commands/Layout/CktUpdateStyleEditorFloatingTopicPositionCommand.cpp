/*
 * Moves the first two label topics of a document to fixed offsets that suit their growth. Execute
 * picks the topics in collection order and hands each to Place, which sets the growth, reads back
 * the combined growth and turns it into an offset. Both changes run as nested commands.
 */
#include "CktUpdateStyleEditorFloatingTopicPositionCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktOffsetCommand.h"
#include "CktSubTopicsCombinedGrowthCommand.h"
#include "CktSubTopicsGrowthCommand.h"
#include "CktTopic.h"
#include "EktSubTopicsGrowth.h"

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktUpdateStyleEditorFloatingTopicPositionCommand, CktCommand)

CktUpdateStyleEditorFloatingTopicPositionCommand::CktUpdateStyleEditorFloatingTopicPositionCommand(CktDocument* document)
    : CktCommand(document)
{
    m_name = CString(u"Update style editor floating topic position");
}

CktUpdateStyleEditorFloatingTopicPositionCommand::~CktUpdateStyleEditorFloatingTopicPositionCommand() = default;

void CktUpdateStyleEditorFloatingTopicPositionCommand::Execute()
{
    if (m_pDocument == nullptr)
        return;
    std::unique_ptr<CktDataModelObjectCollection> topics(
        m_pDocument->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
    int placed = 0;
    // Only label topics count towards the two, so others are passed over without using up a place.
    // With fewer than two, the loop ends at the end of the collection.
    for (POSITION pos = topics->GetHeadPosition(); pos != nullptr && placed < 2;) {
        auto* topic = static_cast<CktTopic*>(topics->GetNext(pos));
        if ((topic->GetTopicKind() & TopicKindLabel) == 0)
            continue;
        Place(topic, placed == 0);
        ++placed;
    }
}

void CktUpdateStyleEditorFloatingTopicPositionCommand::Place(CktTopic* topic, bool first)
{
    CktSubTopicsGrowthCommand growth(m_pDocument, topic);
    // The first topic shows horizontal growth and the second vertical.
    growth.SetGrowth(first ? kSubTopicsGrowthHorizontal : kSubTopicsGrowthVertical);
    CktCommand::ProcessInDocument(&growth);
    // Read after the growth command has run, since the offset depends on the new growth.
    const uint32_t combined = CktSubTopicsCombinedGrowthCommand::GetCombinedGrowth(topic);
    // Used for either topic when the combined growth has no case below.
    float x = -75.0f;
    float y = -80.0f;
    switch (combined) {
    // Within a case the second topic mirrors x and has a y lower by 20. A first topic with value 5
    // goes to (-75, -70), a second one with 8 to (75, -110).
    case 8:
        x = first ? -75.0f : 75.0f;
        y = first ? -90.0f : -110.0f;
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        x = first ? -75.0f : 75.0f;
        y = first ? -70.0f : -90.0f;
        break;
    case 3:
    case 9:
        x = first ? -75.0f : 75.0f;
        y = first ? -80.0f : -100.0f;
        break;
    default:
        break;
    }
    CktOffsetCommand offset(m_pDocument, topic, CktOffsetCommand::kPriorityFirst);
    offset.SetOffset(x, y);
    CktCommand::ProcessInDocument(&offset);
}
