/*
 * Copies twenty hide flags out of the document's visibility style, lets callers alter the copy,
 * and stores the altered ones when run. Slot i of m_flags belongs to entry i of Fields, and both
 * the constructor and Execute go through that table, so its order must stay in step with the
 * accessors in the header. GetStyle looks the style up anew on each call.
 */
#include "CktVisibilityCommand.h"

#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktMap.h"
#include "CktStoredValue.h"
#include "CktUnselectHiddenObjectsCommand.h"
#include "CktVisibilityStyleProperty.h"

#include <CoreFoundation/CFString.h>

namespace CktVisibilityCommandSupport {

using Flag = CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> CktVisibilityStyleProperty::*;

// The attribute of each field.
const Flag Fields[20] = {
    &CktVisibilityStyleProperty::m_hideCalloutFloatingTopics, &CktVisibilityStyleProperty::m_hideRelationships,
    &CktVisibilityStyleProperty::m_hideLabelFloatingTopics,   &CktVisibilityStyleProperty::m_hideCodeIcons,
    &CktVisibilityStyleProperty::m_hideControlStrip,          &CktVisibilityStyleProperty::m_hideIcons,
    &CktVisibilityStyleProperty::m_hideBookmarkIcons,         &CktVisibilityStyleProperty::m_hideTopicTags,
    &CktVisibilityStyleProperty::m_hideNotesIcons,            &CktVisibilityStyleProperty::m_hideHyperlinkIcons,
    &CktVisibilityStyleProperty::m_hideTaskInformation,       &CktVisibilityStyleProperty::m_hideTaskInformationYear,
    &CktVisibilityStyleProperty::m_hideTextLabelGroupName,    &CktVisibilityStyleProperty::m_hideMapVersionNumber,
    &CktVisibilityStyleProperty::m_hideImages,                &CktVisibilityStyleProperty::m_hideTopicPins,
    &CktVisibilityStyleProperty::m_hideTicklerIcons,          &CktVisibilityStyleProperty::m_hideAttachmentIcons,
    &CktVisibilityStyleProperty::m_hideTextLabelMarkers,      &CktVisibilityStyleProperty::m_hideTopicComments,
};

// The fields (1-based) in the order they are written back.
const int WriteOrder[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 10, 11, 12, 14, 15, 16, 18, 19, 13, 20};

}  // namespace CktVisibilityCommandSupport

CktVisibilityCommand::CktVisibilityCommand(CktDocument* document) : CktCommand(document), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_VISIBILITY"));
    // With no style to read, the flags keep the false of their member initialiser.
    if (CktVisibilityStyleProperty* style = GetStyle())
        for (int i = 0; i < 20; ++i)
            m_flags[i] = CktStoredValue(style->*CktVisibilityCommandSupport::Fields[i]);
}

CktVisibilityCommand::~CktVisibilityCommand() = default;

// Null when the document, its map or the map's group property is missing; both callers test for
// it.
CktVisibilityStyleProperty* CktVisibilityCommand::GetStyle() const
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    CktDocumentGroupProperty* group = map != nullptr ? map->GetDocumentGroupProperty() : nullptr;
    return group != nullptr ? group->GetVisibilityStyleProperty() : nullptr;
}

bool CktVisibilityCommand::CanExecute()
{
    return m_pDocument != nullptr && !m_pDocument->IsMapPartDocument() && !m_pDocument->IsStyleDocument();
}

void CktVisibilityCommand::Execute()
{
    if (CktVisibilityStyleProperty* style = GetStyle()) {
        // The entries count from 1, hence the minus one: the tenth entry, 17, reaches slot 16,
        // m_hideTicklerIcons, which is therefore written after slot 8 and before slot 9.
        for (int field : CktVisibilityCommandSupport::WriteOrder) {
            auto& flag = style->*CktVisibilityCommandSupport::Fields[field - 1];
            // An equal value is skipped, so an unchanged flag is not set again.
            if (CktStoredValue(flag) != m_flags[field - 1])
                flag.SetValue(m_flags[field - 1]);
        }
    }
    // Runs even if no flag differed or there was no style.
    CktUnselectHiddenObjectsCommand unselect(m_pDocument);
    CktCommand::Process(&unselect);
}
