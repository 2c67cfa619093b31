/*
 * Keeps an element's value as text: reading stores a copy, and writing hands out the stored
 * characters.
 */
#include "CktXmlTextSimpleElement.h"

#include "CktXmlStrings.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlTextSimpleElement, CktXmlTypedSimpleElement)

CktXmlTextSimpleElement::CktXmlTextSimpleElement() = default;

CktXmlTextSimpleElement::~CktXmlTextSimpleElement() = default;

void CktXmlTextSimpleElement::SetValue(const CString& value)
{
    SetNull(false);
    m_value = value;
}

void CktXmlTextSimpleElement::ReadNull()
{
    m_value.Empty();
}

void CktXmlTextSimpleElement::ReadCharacters(const char16_t* text, CktXmlNodeReadingContext*)
{
    m_value = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlTextSimpleElement::WriteCharacters(CktXmlNodeWritingContext*)
{
    return m_value.GetUTF16Ptr();
}

void CktXmlTextSimpleElement::Copy(CktXmlTypedSimpleElement* source)
{
    // The test is against this element's own runtime class, which also makes the cast below valid;
    // other sources go through the base class's copy.
    if (!source->IsKindOf(GetRuntimeClass())) {
        CktXmlTypedSimpleElement::Copy(source);
        return;
    }
    if (source->IsNull())
        SetNull(true);
    else
        SetValue(static_cast<CktXmlTextSimpleElement*>(source)->m_value);
}

void CktXmlTextSimpleElement::OnBeforeDelete()
{
    // Emptied here because a deleted node may stay with the collector, where its destructor has
    // not yet run.
    m_value.Empty();
    CktXmlTypedSimpleElement::OnBeforeDelete();
}
