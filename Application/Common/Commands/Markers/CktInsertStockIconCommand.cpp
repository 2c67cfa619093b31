/*
 * Puts one stock icon into a topic's icon list. The test and the execution both ask HasStockIcon,
 * so a topic that already has the type is left unchanged. Execution turns m_index into a position,
 * adds the icon, may run a second command that takes off exclusive icons, and then stores the
 * final position back in m_index for GetIndex.
 */
#include "CktInsertStockIconCommand.h"

#include "CktGraphicsImage.h"
#include "CktIconsProperty.h"
#include "CktMarkerUtilities.h"
#include "CktRemoveExclusiveIconsCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInsertStockIconCommand, CktObjectCollectionCommand)

CktInsertStockIconCommand::CktInsertStockIconCommand(CktDocument* document, CktTopic* topic, EktIconType type, int32_t index)
    : CktObjectCollectionCommand(document, topic, false, false, false), CktObjectModelCommand(this), m_type(type), m_index(index)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERT_ICON_FROM_FILE"));
}

CktInsertStockIconCommand::~CktInsertStockIconCommand() = default;

bool CktInsertStockIconCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    CktIconsProperty* icons = topic != nullptr ? topic->FindIconsProperty() : nullptr;
    const bool can = topic != nullptr && (icons == nullptr || !icons->HasStockIcon(m_type));
    // Testing goes on past topics that refuse and stops at the first that accepts.
    continueTesting = !can;
    return can;
}

void CktInsertStockIconCommand::ExecuteOnObject(CktDataModelObject* object)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic == nullptr || m_type == 0)
        return;
    CktIconsProperty* icons = topic->GetIconsProperty();
    if (icons->HasStockIcon(m_type))
        return;
    uint32_t place = 0;
    if (m_index >= 0) {
        // A given index is capped at the icon count: index 9 on a topic with 2 icons becomes 2,
        // which appends.
        place = std::min(static_cast<uint32_t>(m_index), icons->GetIconsCount());
    } else {
        // Before the first custom icon or the first stock icon of a greater type.
        for (place = 0; place < icons->GetIconsCount(); ++place) {
            EktIconType other{};
            // With stock types 2 and 5 before a custom icon, type 3 stops at place 1 and type 9 at
            // place 2.
            if (!icons->FindStockIconAt(place, other) || other > m_type)
                break;
        }
    }
    icons->AddStockIcon(m_type, true, place);
    auto* picture = dynamic_cast<CktGraphicsImage*>(icons->GetIconImageObjectAt(icons->GetStockIconIndex(m_type)));
    if (m_removeExclusive && picture != nullptr) {
        CktRemoveExclusiveIconsCommand exclusive(m_pDocument, topic, picture);
        CktCommand::Process(&exclusive);
    }
    // Read again because the exclusive command may have removed icons standing before this one.
    m_index = static_cast<int32_t>(icons->GetStockIconIndex(m_type));
}
