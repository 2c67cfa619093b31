/*
 * Finds a topic's icon among the legend's icon groups and replaces it with its neighbour. Execute
 * walks the groups in order, and the first marker that matches the icon decides, so an icon held
 * by two groups steps within the earlier one. The replacement itself is a CktReplaceIconCommand
 * processed inside this command.
 */
#include "CktToggleTopicIconCommand.h"

#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktIconMarkerCollection.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetCollection.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMarkerUtilities.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktReplaceIconCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktToggleTopicIconCommand, CktCommand)

CktToggleTopicIconCommand::CktToggleTopicIconCommand(CktDocument* document, CktTopic* topic, int32_t iconIndex)
    : CktCommand(document), m_pTopic(topic), m_iconIndex(iconIndex)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_ICON"));
}

CktToggleTopicIconCommand::~CktToggleTopicIconCommand() = default;

bool CktToggleTopicIconCommand::CanExecute()
{
    // The null and range tests stand before GetIconImageObjectAt because the && chain stops at the
    // first failure; a slot without an image object cannot step either.
    CktIconsProperty* icons = m_pTopic != nullptr ? m_pTopic->FindIconsProperty() : nullptr;
    return m_pDocument != nullptr && icons != nullptr && m_iconIndex >= 0 && static_cast<uint32_t>(m_iconIndex) < icons->GetIconsCount() &&
           icons->GetIconImageObjectAt(static_cast<uint32_t>(m_iconIndex)) != nullptr;
}

void CktToggleTopicIconCommand::Execute()
{
    const auto IsSameIcon = &CktMarkerUtilities::IsSameIcon;
    if (!CanExecute())
        return;
    CktMap* map = m_pDocument->GetMap();
    if (map == nullptr || !map->HasMarkersSetGroupProperty())
        return;
    CktIconsProperty* icons = m_pTopic->FindIconsProperty();
    const auto index = static_cast<uint32_t>(m_iconIndex);
    CktIconMarkersSetCollection* sets = map->GetMarkersSetGroupProperty()->GetIconMarkersSets();
    for (POSITION setPosition = sets != nullptr ? sets->GetHeadPosition() : nullptr; setPosition != nullptr;) {
        CktIconMarkerCollection* markers = sets->GetNext(setPosition)->GetIconMarkers();
        // Markers go into a vector so that a neighbour can be reached by index, including round
        // the ends.
        std::vector<CktIconMarker*> group;
        for (POSITION position = markers != nullptr ? markers->GetHeadPosition() : nullptr; position != nullptr;)
            group.push_back(markers->GetNext(position));
        for (size_t i = 0; i < group.size(); ++i) {
            if (!IsSameIcon(group[i], icons, index))
                continue;
            // In a group of 4, going back from 0 gives (0 + 3) % 4 = 3, and going forward from 3
            // gives 4 % 4 = 0. Adding size - 1 avoids subtracting from an unsigned zero.
            CktIconMarker* next = group[(i + (m_backwards ? group.size() - 1 : 1)) % group.size()];
            // A group of one is its own neighbour, and equal icons may stand side by side. Either
            // way the command ends here, without trying later groups.
            if (IsSameIcon(next, icons, index))
                return;
            auto* oldIcon = dynamic_cast<CktGraphicsImage*>(icons->GetIconImageObjectAt(index));
            auto* newIcon = dynamic_cast<CktGraphicsImage*>(next->GetImageObject());
            CktReplaceIconCommand replace(m_pDocument, m_pTopic, oldIcon, newIcon);
            CktCommand::Process(&replace);
            return;
        }
    }
}
