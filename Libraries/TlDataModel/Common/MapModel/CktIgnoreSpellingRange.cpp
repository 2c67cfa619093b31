/*
 * Builds a range of text positions that the spelling checker skips and finds the text that holds
 * it. The bounds are stored as given: neither their order nor the length of the text is checked
 * here, so the caller must pass from and to as inclusive positions.
 */
#include "CktIgnoreSpellingRange.h"

#include "CktTextProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktIgnoreSpellingRange, ThoughtLoomApplicationNamespaceUri, IgnoreSpellingRangeTypeName)

BEGIN_XML_DIRECT_NODES(CktIgnoreSpellingRange)
    XML_DIRECT_NODE(m_from, ThoughtLoomApplicationNamespaceUri, FromAttributeName)
    XML_DIRECT_NODE(m_to, ThoughtLoomApplicationNamespaceUri, ToAttributeName)
END_XML_DIRECT_NODES()

CktIgnoreSpellingRange::CktIgnoreSpellingRange() = default;

CktIgnoreSpellingRange::~CktIgnoreSpellingRange() = default;

CktIgnoreSpellingRange* CktIgnoreSpellingRange::New(CktXmlContext* context, uint32_t from, uint32_t to)
{
    CktIgnoreSpellingRange* range = New(context);
    range->SetFrom(from);
    range->SetTo(to);
    return range;
}

CktTextProperty* CktIgnoreSpellingRange::GetTextProperty() const
{
    CktXmlElement* parent = GetParentElement();
    // The class check guards the unchecked cast below.
    if (parent == nullptr || !parent->IsKindOf(&CktTextProperty::classCktTextProperty))
        return nullptr;
    return static_cast<CktTextProperty*>(parent);
}
