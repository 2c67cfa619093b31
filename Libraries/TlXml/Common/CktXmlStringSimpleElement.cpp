/*
 * Registers the element class for the schema type string and adds a creator that takes the value.
 */
#include "CktXmlStringSimpleElement.h"

#include "CktXmlElement.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlStringSimpleElement, CktXmlSchemaSimpleTypeMap,
                           XmlElementNodeTypeToRegister, XmlSchemaNamespaceUri, u"string")
IMPLEMENT_XML_ELEMENT_FACTORY(CktXmlStringSimpleElement)

CktXmlStringSimpleElement::CktXmlStringSimpleElement() = default;

CktXmlStringSimpleElement::~CktXmlStringSimpleElement() = default;

CktXmlStringSimpleElement* CktXmlStringSimpleElement::New(CktXmlContext* context, const CString& value)
{
    CktXmlStringSimpleElement* element = New(context);
    // This also makes the element non-null, so an empty string gives an empty value, not a null
    // one.
    element->SetValue(value);
    return element;
}
