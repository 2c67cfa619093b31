#include "CktXmlAnyUriSimpleElement.h"

#include "CktXmlElement.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlAnyUriSimpleElement, CktXmlSchemaSimpleTypeMap,
                           XmlElementNodeTypeToRegister, XmlSchemaNamespaceUri, u"anyURI")
IMPLEMENT_XML_ELEMENT_FACTORY(CktXmlAnyUriSimpleElement)

CktXmlAnyUriSimpleElement::CktXmlAnyUriSimpleElement() = default;

CktXmlAnyUriSimpleElement::~CktXmlAnyUriSimpleElement() = default;

CktXmlAnyUriSimpleElement* CktXmlAnyUriSimpleElement::New(CktXmlContext* context, const CString& value)
{
    CktXmlAnyUriSimpleElement* element = New(context);
    element->SetValue(value);
    return element;
}

void CktXmlAnyUriSimpleElement::SetValue(const CString& value)
{
    SetNull(false);
    m_value = value;
}

void CktXmlAnyUriSimpleElement::ReadNull()
{
    m_value.Empty();
}

void CktXmlAnyUriSimpleElement::ReadCharacters(const char16_t* text, CktXmlNodeReadingContext*)
{
    m_value = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlAnyUriSimpleElement::WriteCharacters(CktXmlNodeWritingContext*)
{
    return m_value.GetUTF16Ptr();
}

void CktXmlAnyUriSimpleElement::Copy(CktXmlTypedSimpleElement* source)
{
    if (!source->IsKindOf(&classCktXmlAnyUriSimpleElement)) {
        CktXmlTypedSimpleElement::Copy(source);
        return;
    }
    if (source->IsNull())
        SetNull(true);
    else
        SetValue(static_cast<CktXmlAnyUriSimpleElement*>(source)->m_value);
}

void CktXmlAnyUriSimpleElement::OnBeforeDelete()
{
    m_value.Empty();
    CktXmlTypedSimpleElement::OnBeforeDelete();
}
