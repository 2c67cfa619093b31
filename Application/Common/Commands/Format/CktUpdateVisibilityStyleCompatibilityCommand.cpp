/*
 * Moves older documents to a visibility style kept in the document group, with a compatibility
 * flag on the document as the guard against a second run.
 */
#include "CktUpdateVisibilityStyleCompatibilityCommand.h"

#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktMap.h"
#include "CktStyleGroupProperty.h"
#include "CktUpdateCompatibilityFlags.h"
#include "CktVisibilityStyleProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktUpdateVisibilityStyleCompatibilityCommand, CktCommand)

CktUpdateVisibilityStyleCompatibilityCommand::CktUpdateVisibilityStyleCompatibilityCommand(CktDocument* document)
    : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OPEN_DOCUMENT"));
}

CktUpdateVisibilityStyleCompatibilityCommand::~CktUpdateVisibilityStyleCompatibilityCommand() = default;

void CktUpdateVisibilityStyleCompatibilityCommand::Execute()
{
    Update();
}

void CktUpdateVisibilityStyleCompatibilityCommand::Update()
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    // Once the flag is set, a later run leaves the group's visibility style as it is.
    if (map == nullptr || CktUpdateCompatibilityFlags::IsVisibilityStyleUpdated(m_pDocument))
        return;
    CktStyleGroupProperty* style = map->GetStyleGroupProperty();
    CktDocumentGroupProperty* group = map->GetDocumentGroupProperty();
    // The group gets a clone, so that the style keeps its own object.
    if (style != nullptr && group != nullptr)
        group->SetVisibilityStyleProperty(static_cast<CktVisibilityStyleProperty*>(style->GetVisibilityStyleProperty()->Clone()));
    // The flag is also set when one of the groups is missing, so the copy is not tried again
    // later.
    CktUpdateCompatibilityFlags::SetVisibilityStyleUpdated(m_pDocument, true);
}
