/*
 * Puts a picture on a topic as a stock or custom icon, then clears away icons that exclude it. The
 * picture's signature decides between the two kinds. m_index is both the wanted position and,
 * after Execute, the actual one.
 */
#include "CktInsertIconCommand.h"

#include "CktGraphicsImage.h"
#include "CktIconSignature.h"
#include "CktIconsProperty.h"
#include "CktMarkerUtilities.h"
#include "CktStockImages.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInsertIconCommand, CktCommand)

CktInsertIconCommand::CktInsertIconCommand(CktDocument* document, CktTopic* topic, CktGraphicsImage* picture, int32_t index)
    : CktCommand(document), m_pTopic(topic), m_pPicture(picture), m_index(index)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERT_ICON"));
}

CktInsertIconCommand::~CktInsertIconCommand() = default;

namespace {

// Where a new stock icon goes: before the first custom icon or the first stock icon of a
// greater type; the end without one.
uint32_t StockIconPlace(CktIconsProperty* icons, EktIconType type)
{
    // With stock types 2 and 5 followed by a custom icon, type 3 goes to index 1 and type 7 to
    // index 2, just ahead of the custom icon.
    for (uint32_t index = 0; index < icons->GetIconsCount(); ++index) {
        EktIconType other{};
        if (!icons->FindStockIconAt(index, other) || other > type)
            return index;
    }
    return icons->GetIconsCount();
}

}  // namespace

void CktInsertIconCommand::Execute()
{
    // Leaves m_executed false and m_index as given.
    if (m_pTopic == nullptr || m_pPicture == nullptr || !m_pPicture->IsValid())
        return;
    m_executed = true;
    CktIconsProperty* icons = m_pTopic->GetIconsProperty();
    const EktIconType type = CktStockImages::GetIconTypeOfSignature(m_pPicture);
    uint32_t index = 0;
    if (type != 0) {
        // A stock icon already on the topic stays where it is, even if the caller asked for
        // another index.
        if (!icons->HasStockIcon(type))
            icons->AddStockIcon(type, true, m_index >= 0 ? static_cast<uint32_t>(m_index) : StockIconPlace(icons, type));
        // Looked up again, because an icon that was already there may stand elsewhere than
        // requested.
        index = icons->GetStockIconIndex(type);
    } else {
        const CktIconSignature signature = CktMarkerUtilities::SignatureOf(m_pPicture);
        icons->AddCustomIconImageObject(signature, kImageTypeIconImage, m_pPicture, m_index >= 0,
                                        m_index >= 0 ? static_cast<uint32_t>(m_index) : 0);
        index = icons->GetCustomIconIndex(signature);
    }
    // Removing icons ahead of this one shifts it, so the index is taken anew from the call.
    if (m_removeExclusive)
        index = CktMarkerUtilities::RemoveExclusiveIcons(m_pDocument, icons, index);
    // Overwrites the requested index, so a second Execute would take this position as an explicit
    // request.
    m_index = static_cast<int32_t>(index);
}
