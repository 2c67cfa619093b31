/*
 * Keeps yes-or-no marks about completed updates as custom attributes on the document's map. The
 * public methods each pick an attribute name and pass it to IsUpdated or SetUpdated, which share
 * one namespace and the text values "true" and "false".
 */
#include "CktUpdateCompatibilityFlags.h"

#include "CString.h"
#include "CktCustomAttributeCommand.h"
#include "CktDocument.h"
#include "CktMap.h"

namespace CktUpdateCompatibilityFlagsNames {
// These strings identify the stored marks. If one changed, marks set under the old name would no
// longer be found and would read as not updated.
const char16_t NamespaceUri[] = u"http://schemas.thoughtloom.org/ThoughtLoom/UpdateCompatibility/2004";
const char16_t UpdatedCategories[] = u"UpdatedCategories";
const char16_t UpdatedVisibilityStyle[] = u"UpdatedVisibilityStyle";
}  // namespace CktUpdateCompatibilityFlagsNames

bool CktUpdateCompatibilityFlags::IsCategoriesUpdated(CktDocument* document)
{
    return IsUpdated(document, CktUpdateCompatibilityFlagsNames::UpdatedCategories);
}

void CktUpdateCompatibilityFlags::SetCategoriesUpdated(CktDocument* document, bool updated)
{
    SetUpdated(document, CktUpdateCompatibilityFlagsNames::UpdatedCategories, updated);
}

bool CktUpdateCompatibilityFlags::IsVisibilityStyleUpdated(CktDocument* document)
{
    return IsUpdated(document, CktUpdateCompatibilityFlagsNames::UpdatedVisibilityStyle);
}

void CktUpdateCompatibilityFlags::SetVisibilityStyleUpdated(CktDocument* document, bool updated)
{
    SetUpdated(document, CktUpdateCompatibilityFlagsNames::UpdatedVisibilityStyle, updated);
}

// Only the exact value "true" counts as updated. A null document, a missing map, a missing custom
// property or another value all give false.
bool CktUpdateCompatibilityFlags::IsUpdated(CktDocument* document, const char16_t* attribute)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    if (map == nullptr)
        return false;
    const CString uri(CktUpdateCompatibilityFlagsNames::NamespaceUri);
    CktCustomAttributeCommand command(document, map);
    return command.HasCustomProperty(uri) && command.GetCustomAttributeValue(uri, CString(attribute)) == CString(u"true");
}

// Clearing a mark writes "false" and leaves the attribute in place; IsUpdated answers the same as
// if it were absent. Without a map the call does nothing and reports nothing.
void CktUpdateCompatibilityFlags::SetUpdated(CktDocument* document, const char16_t* attribute, bool updated)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    if (map == nullptr)
        return;
    CktCustomAttributeCommand command(document, map);
    command.SetCustomAttribute(CString(CktUpdateCompatibilityFlagsNames::NamespaceUri), CString(attribute),
                               CString(updated ? u"true" : u"false"));
    CktCommand::ProcessInDocument(&command);
}
