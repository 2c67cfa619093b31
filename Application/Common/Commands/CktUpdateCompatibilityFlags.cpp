/*
 * Stores marks in the map itself that tell which compatibility conversions were done. The marks
 * are attributes of one custom property, found by its namespace URI. The public methods only
 * choose the attribute; IsUpdated and SetUpdated hold the rules they share. A missing document,
 * map, property or attribute reads as not updated, and setting a mark without a map does nothing.
 */
#include "CktUpdateCompatibilityFlags.h"

#include "CString.h"
#include "CktCustomProperty.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktXmlAttribute.h"
#include "CktXmlName.h"

namespace CktUpdateCompatibilityFlagsNames {
// The URI is both the key of the custom property and the namespace of its attributes. If it or an
// attribute name changed, the marks in existing maps would no longer be found and would read as
// not updated.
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

bool CktUpdateCompatibilityFlags::IsUpdated(CktDocument* document, const char16_t* attribute)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    const CString uri(CktUpdateCompatibilityFlagsNames::NamespaceUri);
    // Asked first, so that a mere query fetches the property only when the map has it.
    if (map == nullptr || !map->HasCustomProperty(uri))
        return false;
    CktXmlAttribute* value = map->GetCustomProperty(uri)->GetAttribute(CktXmlName(uri, CString(attribute)));
    return value != nullptr && value->GetText() == CString(u"true");
}

void CktUpdateCompatibilityFlags::SetUpdated(CktDocument* document, const char16_t* attribute, bool updated)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    if (map == nullptr)
        return;
    const CString uri(CktUpdateCompatibilityFlagsNames::NamespaceUri);
    // Taking a mark back writes "false" and keeps the attribute; IsUpdated accepts only "true", so
    // this reads the same as no mark at all.
    map->GetCustomProperty(uri)->SetCustomAttributeValue(CktXmlName(uri, CString(attribute)),
                                                         CString(updated ? u"true" : u"false"));
}
