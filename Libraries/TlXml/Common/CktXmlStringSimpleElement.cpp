#include "CktXmlStringSimpleElement.h"

#include "CktXmlElement.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlStringSimpleElement, CktXmlSchemaSimpleTypeMap,
                           XmlElementNodeTypeToRegister, XmlSchemaNamespaceUri, u"string")
IMPLEMENT_XML_ELEMENT_FACTORY(CktXmlStringSimpleElement)

CktXmlStringSimpleElement::CktXmlStringSimpleElement() = default;

CktXmlStringSimpleElement::~CktXmlStringSimpleElement() = default;

CktXmlStringSimpleElement* CktXmlStringSimpleElement::New(CktXmlContext* context, const CString& value)
{
    CktXmlStringSimpleElement* element = New(context);
    element->SetValue(value);
    return element;
}

void CktXmlStringSimpleElement::SetValue(const CString& value)
{
    SetNull(false);
    m_value = value;
}

void CktXmlStringSimpleElement::ReadNull()
{
    m_value.Empty();
}

void CktXmlStringSimpleElement::ReadCharacters(const char16_t* text, CktXmlNodeReadingContext*)
{
    m_value = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlStringSimpleElement::WriteCharacters(CktXmlNodeWritingContext*)
{
    return m_value.GetUTF16Ptr();
}

void CktXmlStringSimpleElement::Copy(CktXmlTypedSimpleElement* source)
{
    if (!source->IsKindOf(&classCktXmlStringSimpleElement)) {
        CktXmlTypedSimpleElement::Copy(source);
        return;
    }
    if (source->IsNull())
        SetNull(true);
    else
        SetValue(static_cast<CktXmlStringSimpleElement*>(source)->m_value);
}

void CktXmlStringSimpleElement::OnBeforeDelete()
{
    m_value.Empty();
    CktXmlTypedSimpleElement::OnBeforeDelete();
}
