/*
 * Adds an icon marker made from a picture, either to a given group or straight to the legend.
 * CanExecute turns down missing pictures, icons already present and read-only groups. Execute then
 * chooses between a stock and a custom marker by the picture's signature.
 */
#include "CktAddIconMarkerCommand.h"

#include "CktCustomIconMarker.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktIconMarkersSet.h"
#include "CktMap.h"
#include "CktMarkerUtilities.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktStockIconMarker.h"
#include "CktStockImages.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAddIconMarkerCommand, CktCommand)

CktAddIconMarkerCommand::CktAddIconMarkerCommand(CktDocument* document, CktIconMarkersSet* group, const CString& name,
                                                 CktGraphicsImage* picture, CktIconMarker* before)
    : CktCommand(document), CktObjectModelCommand(this), m_pGroup(group), m_newName(name), m_pPicture(picture), m_pBefore(before)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKER"));
}

CktAddIconMarkerCommand::~CktAddIconMarkerCommand() = default;

bool CktAddIconMarkerCommand::CanExecute()
{
    // The null test comes first, so the search runs only with a picture.
    if (m_pPicture == nullptr || CktMarkerUtilities::FindIconMarker(m_pDocument, m_pPicture, nullptr, nullptr, nullptr))
        return false;
    // The read-only test concerns a group alone; with no group the marker goes to the legend and
    // the test is skipped.
    return m_pGroup == nullptr || !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_pGroup);
}

void CktAddIconMarkerCommand::Execute()
{
    // An icon marker needs a picture.
    if (m_pPicture == nullptr)
        return;
    CktMarkersSetGroupProperty* legend = m_pDocument->GetMap()->GetMarkersSetGroupProperty();
    const EktIconType type = CktStockImages::GetIconTypeOfSignature(m_pPicture);
    // A type of 0 means that the picture matches no stock icon. Any other type is enough to
    // describe the marker, so the picture itself is not passed on.
    if (type != 0) {
        m_pMarker = m_pGroup != nullptr ? m_pGroup->AddStockIconMarkerBefore(m_newName, type, m_pBefore)
                                        : legend->AddStockIconMarkerBefore(m_newName, type, m_pBefore);
    } else {
        // A custom marker carries both the picture and the signature computed from it.
        const CktIconSignature signature = CktMarkerUtilities::SignatureOf(m_pPicture);
        m_pMarker = m_pGroup != nullptr ? m_pGroup->AddCustomIconMarkerBefore(m_newName, signature, kImageTypeIconImage, m_pPicture, m_pBefore)
                                        : legend->AddCustomIconMarkerBefore(m_newName, signature, kImageTypeIconImage, m_pPicture, m_pBefore);
    }
    m_firstFlag = true;
}
