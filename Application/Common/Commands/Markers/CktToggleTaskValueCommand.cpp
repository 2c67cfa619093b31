/*
 * Runs the stepping that the completion and priority commands share. Execute reads the topic's
 * value, collects the values in use from the legend and the other topics, lets Step pick one and
 * writes it if it differs. Subclasses supply the bounds, the conversions and the write.
 */
#include "CktToggleTaskValueCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktTaskCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

#include <memory>


CktToggleTaskValueCommand::CktToggleTaskValueCommand(CktDocument* document, CktTopic* topic)
    : CktCommand(document), m_pTopic(topic)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TASK_PROPERTIES"));
}

CktToggleTaskValueCommand::~CktToggleTaskValueCommand() = default;

bool CktToggleTaskValueCommand::CanExecute()
{
    if (m_pDocument == nullptr || m_pTopic == nullptr)
        return false;
    CktTaskCommand task(m_pDocument, m_pTopic);
    return task.CanExecute();
}

int32_t CktToggleTaskValueCommand::Step(int32_t current, int32_t first, int32_t last, bool backwards, const std::set<int32_t>& taken)
{
    const int32_t count = last - first + 1;
    if (current < first || current > last || count <= 0)
        return current;
    int32_t value = current;
    // The count - 1 tries visit each other value once and never come back to the start.
    for (int32_t i = 1; i < count; ++i) {
        // Adding count - 1 steps back without a negative remainder: in the cycle 1 to 9, going
        // back from 1 gives (0 + 8) % 9 = 8, hence 9.
        value = first + ((value - first + (backwards ? count - 1 : 1)) % count);
        if (taken.count(value) != 0)
            return value;
    }
    return current;
}

void CktToggleTaskValueCommand::Execute()
{
    if (!CanExecute())
        return;
    const int32_t current = ReadValue(m_pTopic);
    if (current < GetFirst())
        return;
    std::set<int32_t> taken;
    if (CktMap* map = m_pDocument->GetMap())
        CollectLegendValues(map, taken);
    std::unique_ptr<CktDataModelObjectCollection> topics(m_pDocument->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        auto* topic = static_cast<CktTopic*>(topics->GetNext(position));
        // The topic's own value is the starting point, so it is not collected.
        if (topic != m_pTopic && topic->FindTaskProperty() != nullptr) {
            const int32_t used = ReadValue(topic);
            if (used >= GetFirst())
                taken.insert(used);
        }
    }
    const int32_t next = Step(current, GetFirst(), GetLast(), m_backwards, taken);
    if (next != current)
        WriteValue(m_pTopic, next);
}
