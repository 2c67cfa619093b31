/*
 * Registers the element type for anyURI content and makes elements already filled with a value.
 */
#include "CktXmlAnyUriSimpleElement.h"

#include "CktXmlElement.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlAnyUriSimpleElement, CktXmlSchemaSimpleTypeMap,
                           XmlElementNodeTypeToRegister, XmlSchemaNamespaceUri, u"anyURI")
IMPLEMENT_XML_ELEMENT_FACTORY(CktXmlAnyUriSimpleElement)

CktXmlAnyUriSimpleElement::CktXmlAnyUriSimpleElement() = default;

CktXmlAnyUriSimpleElement::~CktXmlAnyUriSimpleElement() = default;

CktXmlAnyUriSimpleElement* CktXmlAnyUriSimpleElement::New(CktXmlContext* context, const CString& value)
{
    // The one-argument overload creates the element; its result is used without a null test.
    CktXmlAnyUriSimpleElement* element = New(context);
    element->SetValue(value);
    return element;
}
