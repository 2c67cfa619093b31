/*
 * Maps two boolean attributes, one for text and one for notes, to direct values of the class. It
 * registers a complex type but no element name of its own.
 */
#include "CktSpellingOptionsProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktSpellingOptionsProperty, ThoughtLoomApplicationNamespaceUri, SpellingOptionsTypeName)

BEGIN_XML_DIRECT_NODES(CktSpellingOptionsProperty)
    XML_DIRECT_NODE(m_spellText, ThoughtLoomApplicationNamespaceUri, SpellTextAttributeName)
    XML_DIRECT_NODE(m_spellNotes, ThoughtLoomApplicationNamespaceUri, SpellNotesAttributeName)
END_XML_DIRECT_NODES()

CktSpellingOptionsProperty::CktSpellingOptionsProperty() = default;

CktSpellingOptionsProperty::~CktSpellingOptionsProperty() = default;
