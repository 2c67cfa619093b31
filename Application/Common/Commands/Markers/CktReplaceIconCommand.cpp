/*
 * Swaps an icon on a topic by removing the old one and running a nested CktInsertIconCommand at
 * the place it left. Icons are compared by IconKey, not by image pointer. The checks come before
 * the removal, so a refused replacement leaves the topic as it was and m_insertedIcon at -1.
 */
#include "CktReplaceIconCommand.h"

#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktIconSignature.h"
#include "CktIconsProperty.h"
#include "CktInsertIconCommand.h"
#include "CktMarkerUtilities.h"
#include "CktStockImages.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktReplaceIconCommand, CktCommand)

namespace CktReplaceIconSupport {
// Identity of an icon: a type other than 0 means a stock icon and decides alone; with type 0 the
// signature decides.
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
    // Reset first, so that a second run that is refused does not report the place from the run
    // before.
    m_insertedIcon = -1;
    if (m_pTopic == nullptr || m_pOldIcon == nullptr || m_pNewIcon == nullptr || !m_pOldIcon->IsValid() || !m_pNewIcon->IsValid())
        return;
    CktIconsProperty* icons = m_pTopic->FindIconsProperty();
    if (icons == nullptr)
        return;
    const IconKey oldKey = KeyOf(m_pOldIcon);
    const IconKey newKey = KeyOf(m_pNewIcon);
    // This also refuses to replace an icon by itself, as both keys are then equal.
    if (!Has(icons, oldKey) || Has(icons, newKey))
        return;
    // Read before the removal, after which the old icon can no longer be found. With icons A, B, C
    // and B the old one, index is 1 and the new icon is asked for at 1, between A and C.
    const uint32_t index = IndexOf(icons, oldKey);
    icons->RemoveIconAt(index);
    // The new icon goes in through the insert command at the old icon's place (the end when that
    // was the last one). The insert command also takes the place of the new icon's exclusive
    // neighbours and reports where it stands afterwards.
    CktInsertIconCommand insert(m_pDocument, m_pTopic, m_pNewIcon, static_cast<int32_t>(index));
    insert.SetRemoveExclusive(m_removeExclusive);
    CktCommand::Process(&insert);
    m_insertedIcon = insert.WasExecuted() ? insert.GetIndex() : -1;
}
