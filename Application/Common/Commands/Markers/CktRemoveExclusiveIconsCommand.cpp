/*
 * Walks through a topic's icons and removes those that CktMarkerUtilities places in one exclusive
 * group with the kept picture. Without a topic, an icons property or a kept picture, it changes
 * nothing.
 */
#include "CktRemoveExclusiveIconsCommand.h"

#include "CktGraphicsImage.h"
#include "CktIconsProperty.h"
#include "CktMarkerUtilities.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveExclusiveIconsCommand, CktObjectCollectionCommand)

CktRemoveExclusiveIconsCommand::CktRemoveExclusiveIconsCommand(CktDocument* document, CktTopic* topic, CktGraphicsImage* picture)
    : CktObjectCollectionCommand(document, topic, false, false, false), m_pKept(picture)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_ICON"));
}

CktRemoveExclusiveIconsCommand::~CktRemoveExclusiveIconsCommand() = default;

void CktRemoveExclusiveIconsCommand::ExecuteOnObject(CktDataModelObject* object)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic == nullptr)
        return;
    CktIconsProperty* icons = topic->FindIconsProperty();
    if (icons == nullptr || m_pKept == nullptr)
        return;
    const uint32_t count = icons->GetIconsCount();
    uint32_t index = 0;
    // A removal moves the next icon to the same index, so the index advances only past icons that
    // stay. With three icons of which the first and third match, the tested indexes are 0, 0 and
    // 1, and one icon is left.
    for (uint32_t step = 0; step < count && index < icons->GetIconsCount(); ++step) {
        auto* picture = dynamic_cast<CktGraphicsImage*>(icons->GetIconImageObjectAt(index));
        if (CktMarkerUtilities::AreIconsInSameExclusiveGroup(m_pDocument, m_pKept, picture))
            icons->RemoveIconAt(index);
        else
            ++index;
    }
}
