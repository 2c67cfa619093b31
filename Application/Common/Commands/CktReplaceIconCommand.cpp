/*
 * Swaps one icon of a topic for another at the same place in the topic's icon list. Both pictures
 * are reduced to keys, so that one set of lookups serves stock and custom icons alike. Execute
 * checks the two keys against the list, removes the old icon, adds the new one and keeps its index
 * in m_insertedIcon, which stays -1 when nothing was replaced.
 */
#include "CktReplaceIconCommand.h"

#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktIconSignature.h"
#include "CktIconsProperty.h"
#include "CktMarkerUtilities.h"
#include "CktStockImages.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktReplaceIconCommand, CktCommand)

namespace CktReplaceIconSupport {
// A type other than 0 decides alone and the signature is ignored; type 0 marks a custom icon,
// which is found by its signature.
struct IconKey {
    EktIconType type = static_cast<EktIconType>(0);
    CktIconSignature signature;
};

IconKey KeyOf(const CktGraphicsImage* image)
{
    return {CktStockImages::GetIconTypeOfSignature(image), CktMarkerUtilities::SignatureOf(image)};
}

bool Has(CktIconsProperty* icons, const IconKey& key)
{
    return key.type != 0 ? icons->HasStockIcon(key.type) : icons->HasCustomIcon(key.signature);
}

uint32_t IndexOf(CktIconsProperty* icons, const IconKey& key)
{
    return key.type != 0 ? icons->GetStockIconIndex(key.type) : icons->GetCustomIconIndex(key.signature);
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
    // The new icon must not be on the topic yet, which also makes replacing an icon by itself do
    // nothing.
    if (!Has(icons, oldKey) || Has(icons, newKey))
        return;
    const uint32_t index = IndexOf(icons, oldKey);
    icons->RemoveIconAt(index);
    // The count is the one after the removal. Of three icons, taking out index 1 leaves two, and 1
    // < 2 inserts at 1; taking out index 2 leaves 2 < 2 false, so the new icon is added without a
    // position.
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
        CktMarkerUtilities::RemoveExclusiveIcons(m_pDocument, icons, inserted);
}
