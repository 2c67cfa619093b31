/*
 * Holds a qualified name as element content and converts it through the prefixes of the current
 * context. A write runs in order: OnBeforeWrite caches the text, WriteCharacters hands it out,
 * OnAfterWrite empties it again. An empty cache is therefore also the sign that no write is under
 * way.
 */
#include "CktXmlQNameSimpleElement.h"

#include "CktXmlNodeReadingContext.h"
#include "CktXmlNodeWritingContext.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlQNameSimpleElement, CktXmlSchemaSimpleTypeMap,
                           XmlElementNodeTypeToRegister, XmlSchemaNamespaceUri, u"QName")
IMPLEMENT_XML_ELEMENT_FACTORY(CktXmlQNameSimpleElement)

CktXmlQNameSimpleElement::CktXmlQNameSimpleElement() = default;

CktXmlQNameSimpleElement::~CktXmlQNameSimpleElement() = default;

CktXmlQNameSimpleElement* CktXmlQNameSimpleElement::New(CktXmlContext* context, const CktXmlName& value)
{
    CktXmlQNameSimpleElement* element = New(context);
    element->SetValue(value);
    return element;
}

void CktXmlQNameSimpleElement::SetValue(const CktXmlName& value)
{
    // The null state goes first, so whatever SetNull does to the value cannot undo the name stored
    // next.
    SetNull(false);
    m_value = value;
}

void CktXmlQNameSimpleElement::ReadNull()
{
    m_value = CktXmlName();
}

void CktXmlQNameSimpleElement::ReadCharacters(const char16_t* text, CktXmlNodeReadingContext* context)
{
    // Without a context the old name stays, as no prefix could be resolved.
    if (context != nullptr)
        m_value = context->ReadName(CString(text != nullptr ? text : u""));
}

const char16_t* CktXmlQNameSimpleElement::WriteCharacters(CktXmlNodeWritingContext* context)
{
    // Outside a write of the element (a copy through text) the name is written directly.
    if (m_text.IsEmpty() && !m_value.IsEmpty() && context != nullptr)
        return context->WriteName(m_value, true);
    // Empty text results when nothing is cached and there is no name or no context.
    return m_text.GetUTF16Ptr();
}

void CktXmlQNameSimpleElement::Copy(CktXmlTypedSimpleElement* source)
{
    // Only a source of this class has a name to take over directly, without a detour through text
    // and prefixes; others go through the base copy.
    if (!source->IsKindOf(&classCktXmlQNameSimpleElement)) {
        CktXmlTypedSimpleElement::Copy(source);
        return;
    }
    if (source->IsNull())
        SetNull(true);
    else
        SetValue(static_cast<CktXmlQNameSimpleElement*>(source)->m_value);
}

void CktXmlQNameSimpleElement::OnBeforeWrite(CktXmlNodeWritingContext* context)
{
    CktXmlTypedSimpleElement::OnBeforeWrite(context);
    // Copied because the text WriteName returns lasts only until the next name is written.
    if (context != nullptr)
        m_text = CktXmlStrings::Copy(context->WriteName(m_value, true));
}

void CktXmlQNameSimpleElement::OnAfterWrite(CktXmlNodeWritingContext* context)
{
    // Left in place, the old text would hide a later SetValue from WriteCharacters.
    m_text.Empty();
    CktXmlTypedSimpleElement::OnAfterWrite(context);
}

void CktXmlQNameSimpleElement::OnBeforeDelete()
{
    m_value = CktXmlName();
    m_text.Empty();
    CktXmlTypedSimpleElement::OnBeforeDelete();
}
