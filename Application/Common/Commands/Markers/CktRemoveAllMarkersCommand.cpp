/*
 * Clears a topic in two steps: a nested CktRemoveAllIconsCommand for the icons, then a
 * CktTaskCommand for priority and percentage. Each step is skipped when the topic has nothing for
 * it to remove, and CanExecuteOnObject looks for the same icons and values.
 */
#include "CktRemoveAllMarkersCommand.h"

#include "CktIconsProperty.h"
#include "CktRemoveAllIconsCommand.h"
#include "CktTaskCommand.h"
#include "CktTaskProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveAllMarkersCommand, CktObjectCollectionCommand)

CktRemoveAllMarkersCommand::CktRemoveAllMarkersCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_ALL_MARKERS"));
}

CktRemoveAllMarkersCommand::~CktRemoveAllMarkersCommand() = default;

void CktRemoveAllMarkersCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    CktRemoveAllIconsCommand icons(m_pDocument, object);
    // Asked first, so that a topic without icons gets no empty step.
    if (icons.CanExecute())
        CktCommand::Process(&icons);
    CktTaskProperty* task = static_cast<CktTopic*>(object)->FindTaskProperty();
    // Leaves only if both values are null. With a priority set and no percentage, the task command
    // still runs and clears both.
    if (task == nullptr || (task->m_taskPriority.IsNull() && task->m_taskPercentage.IsNull()))
        return;
    CktTaskCommand taskCommand(m_pDocument, object);
    if (!taskCommand.HasTaskProperty())
        return;
    taskCommand.ClearPriority();
    taskCommand.ClearPercentComplete();
    CktCommand::Process(&taskCommand);
}

bool CktRemoveAllMarkersCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    bool can = false;
    if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)) {
        auto* topic = static_cast<CktTopic*>(object);
        CktIconsProperty* icons = topic->FindIconsProperty();
        CktTaskProperty* task = topic->FindTaskProperty();
        // Mirrors the conditions in ExecuteOnObject and must change along with them. A topic
        // without icons or priority but with a percentage gives true here, and continueTesting
        // becomes false.
        can = (icons != nullptr && icons->GetIconsCount() != 0)
              || (task != nullptr && (!task->m_taskPriority.IsNull() || !task->m_taskPercentage.IsNull()));
    }
    continueTesting = !can;
    return can;
}
