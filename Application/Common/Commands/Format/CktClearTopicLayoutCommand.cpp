/*
 * Returns topics to the layout of their style through separate commands, each processed only if it
 * has something to reset. ExecuteOnObject handles layout, sub-topics arrangement and growth, then
 * the shapes, and finally the growth of a root topic.
 */
#include "CktClearTopicLayoutCommand.h"

#include "CktSubTopicsGrowthCommand.h"
#include "CktSubTopicsShapeCommand.h"
#include "CktTopic.h"
#include "CktTopicLayoutCommand.h"
#include "CktTopicShapeCommand.h"

#include <CoreFoundation/CFString.h>

CktClearTopicLayoutCommand::CktClearTopicLayoutCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CLEARFORMAT"));
}

CktClearTopicLayoutCommand::~CktClearTopicLayoutCommand() = default;

bool CktClearTopicLayoutCommand::CanExecuteOnObject(CktDataModelObject* object, bool&)
{
    return object != nullptr && object->IsKindOf(&CktTopic::classCktTopic);
}

void CktClearTopicLayoutCommand::ResetGrowth(CktTopic* topic)
{
    CktSubTopicsGrowthCommand growth(m_pDocument, topic);
    // SetAllDefault prepares the reset and also tells whether processing is needed, so it must
    // come after CanExecute.
    if (growth.CanExecute() && growth.SetAllDefault())
        CktCommand::Process(&growth);
}

void CktClearTopicLayoutCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    if (!m_skipLayoutReset) {
        CktTopicLayoutCommand layout(m_pDocument, topic);
        if (layout.CanExecute() && layout.HasOwnValues()) {
            layout.SetAllDefault();
            CktCommand::Process(&layout);
        }
        CktSubTopicsShapeCommand arrangement(m_pDocument, topic);
        if (arrangement.CanExecute() && arrangement.HasOwnValues()) {
            arrangement.SetAllDefault();
            CktCommand::Process(&arrangement);
        }
        // Topics that are an integral part of an org chart keep their growth unless
        // m_includeOrgChartTopics is on.
        if (!topic->IsOrgChartIntegralTopic() || m_includeOrgChartTopics)
            ResetGrowth(topic);
    }
    // Shapes are outside the m_skipLayoutReset condition, so they are reset even when the layout
    // is left alone.
    CktTopicShapeCommand shapes(m_pDocument, topic);
    if (shapes.HasSubTopicShape()) {
        if (shapes.SetAllShapesDefault())
            CktCommand::Process(&shapes);
    }
    // This also reaches a root topic that was passed over above as an org chart topic.
    if (!m_skipLayoutReset && m_resetCentralTopicGrowth && (topic->GetTopicKind() & TopicKindRoot) != 0)
        ResetGrowth(topic);
}
