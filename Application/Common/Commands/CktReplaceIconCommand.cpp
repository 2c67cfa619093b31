#include "CktReplaceIconCommand.h"

#include "CktCustomIconMarker.h"
#include "CktCustomIconProperty.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktIconMarkerCollection.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetCollection.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktIconSignature.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktStockIconMarker.h"
#include "CktStockIconProperty.h"
#include "CktStockImages.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

#include <cstring>

IMPLEMENT_RUNTIME_CLASS(CktReplaceIconCommand, CktCommand)

namespace CktReplaceIconSupport {
struct IconKey {
    EktIconType type = static_cast<EktIconType>(0);
    CktIconSignature signature;
};

IconKey KeyOf(const CktGraphicsImage* image)
{
    IconKey key;
    key.type = CktStockImages::GetIconTypeOfSignature(image);
    std::memcpy(key.signature.GetBytes(), image->GetSignature().bytes, sizeof(image->GetSignature().bytes));
    return key;
}

bool Has(CktIconsProperty* icons, const IconKey& key)
{
    return key.type != 0 ? icons->HasStockIcon(key.type) : icons->HasCustomIcon(key.signature);
}

uint32_t IndexOf(CktIconsProperty* icons, const IconKey& key)
{
    return key.type != 0 ? icons->GetStockIconIndex(key.type) : icons->GetCustomIconIndex(key.signature);
}

// Whether a legend marker stands for the icon at the index of the list.
bool MarkerMatches(CktIconMarker* marker, CktIconsProperty* icons, uint32_t index)
{
    EktIconType type{};
    CktIconSignature signature;
    if (marker->IsKindOf(&CktStockIconMarker::classCktStockIconMarker))
        return icons->FindStockIconAt(index, type)
               && static_cast<CktStockIconMarker*>(marker)->GetStockIconProperty()->m_iconType.GetValue() == type;
    if (marker->IsKindOf(&CktCustomIconMarker::classCktCustomIconMarker))
        return icons->FindCustomIconAt(index, signature)
               && static_cast<CktCustomIconMarker*>(marker)->GetCustomIconProperty()->m_iconSignature.GetValue() == signature;
    return false;
}

bool SetHasIconAt(CktIconMarkersSet* set, CktIconsProperty* icons, uint32_t index)
{
    CktIconMarkerCollection* markers = set->GetIconMarkers();
    for (POSITION pos = markers->GetHeadPosition(); pos != nullptr;) {
        if (MarkerMatches(markers->GetNext(pos), icons, index))
            return true;
    }
    return false;
}

// Removes the topic's other icons of each mutually exclusive legend group that holds the icon
// at the index.
void RemoveExclusiveIcons(CktDocument* document, CktIconsProperty* icons, uint32_t kept)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    if (map == nullptr)
        return;
    CktIconMarkersSetCollection* sets = map->GetMarkersSetGroupProperty()->GetIconMarkersSets();
    for (POSITION pos = sets->GetHeadPosition(); pos != nullptr;) {
        CktIconMarkersSet* set = sets->GetNext(pos);
        if (!set->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.GetValue() || !SetHasIconAt(set, icons, kept))
            continue;
        for (uint32_t index = icons->GetIconsCount(); index-- > 0;) {
            if (index != kept && SetHasIconAt(set, icons, index)) {
                icons->RemoveIconAt(index);
                if (index < kept)
                    --kept;
            }
        }
    }
}
}  // namespace CktReplaceIconSupport

CktReplaceIconCommand::CktReplaceIconCommand(CktDocument* document, CktTopic* topic, CktGraphicsImage* oldIcon,
                                             CktGraphicsImage* newIcon)
    : CktCommand(document), m_pTopic(topic), m_pOldIcon(oldIcon), m_pNewIcon(newIcon)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_ICON"));
}

CktReplaceIconCommand::~CktReplaceIconCommand() = default;

void CktReplaceIconCommand::Execute()
{
    using namespace CktReplaceIconSupport;
    m_insertedIcon = -1;
    if (m_pTopic == nullptr || m_pOldIcon == nullptr || m_pNewIcon == nullptr || !m_pOldIcon->IsValid() || !m_pNewIcon->IsValid())
        return;
    CktIconsProperty* icons = m_pTopic->FindIconsProperty();
    if (icons == nullptr)
        return;
    const IconKey oldKey = KeyOf(m_pOldIcon);
    const IconKey newKey = KeyOf(m_pNewIcon);
    if (!Has(icons, oldKey) || Has(icons, newKey))
        return;
    const uint32_t index = IndexOf(icons, oldKey);
    icons->RemoveIconAt(index);
    const bool insert = index < icons->GetIconsCount();
    uint32_t inserted = 0;
    if (newKey.type != 0) {
        inserted = icons->AddStockIcon(newKey.type, insert, index);
    } else {
        // The group stores the picture's bytes; the image stays the caller's.
        inserted = icons->AddCustomIconImageObject(newKey.signature, kImageTypePngImage, m_pNewIcon, insert, index);
    }
    m_insertedIcon = static_cast<int32_t>(inserted);
    // Only an inserted icon takes the place of its exclusive neighbours.
    if (m_removeExclusive)
        RemoveExclusiveIcons(m_pDocument, icons, inserted);
}
