/*
 * Keeps a nullable string in a child XML element. Reading goes through GetPlainTextInternal and
 * tolerates a missing element, while both setters go through RequirePlainTextInternal, which makes
 * one. Each setter encloses its change between BeforeValuePropertyModified and
 * AfterValuePropertyModified, and SetFrom copies by calling the setters, so its text changes are
 * enclosed too.
 */
#include "CktDataModelPlainTextDataProperty.h"

#include "CString.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringSimpleElement.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDataModelPlainTextDataProperty, ThoughtLoomCoreNamespaceUri,
                            PlainTextDataTypeName)

BEGIN_XML_DIRECT_NODES(CktDataModelPlainTextDataProperty)
    XML_DIRECT_NODE(m_plainText, ThoughtLoomCoreNamespaceUri, PlainTextElementName)
END_XML_DIRECT_NODES()

CktDataModelPlainTextDataProperty::CktDataModelPlainTextDataProperty() = default;

CktDataModelPlainTextDataProperty::~CktDataModelPlainTextDataProperty() = default;

CktXmlStringSimpleElement* CktDataModelPlainTextDataProperty::GetPlainTextInternal() const
{
    return m_plainText.GetTypedElement();
}

const CString& CktDataModelPlainTextDataProperty::GetPlainText() const
{
    // Static because the method returns a reference, which must stay valid after the call.
    static const CString empty;
    const CktXmlStringSimpleElement* element = GetPlainTextInternal();
    return element != nullptr ? element->GetValue() : empty;
}

bool CktDataModelPlainTextDataProperty::IsPlainTextNull() const
{
    const CktXmlStringSimpleElement* element = GetPlainTextInternal();
    return element == nullptr || element->IsNull();
}

CktXmlStringSimpleElement* CktDataModelPlainTextDataProperty::RequirePlainTextInternal()
{
    CktXmlStringSimpleElement* element = GetPlainTextInternal();
    if (element == nullptr) {
        // The schema requires the element, so a new property has it; a document may lack it.
        element = CktXmlStringSimpleElement::New(GetContext());
        // Null at first, so IsPlainTextNull gives the same answer as it did while the element was
        // missing.
        element->SetNull(true);
        m_plainText.SetTypedElement(element);
    }
    return element;
}

void CktDataModelPlainTextDataProperty::SetPlainText(const CString& text)
{
    BeforeValuePropertyModified();
    // Called inside the bracket, so making a missing element belongs to the same change as setting
    // its text.
    RequirePlainTextInternal()->SetValue(text);
    AfterValuePropertyModified();
}

void CktDataModelPlainTextDataProperty::SetPlainTextNull()
{
    BeforeValuePropertyModified();
    RequirePlainTextInternal()->SetNull(true);
    AfterValuePropertyModified();
}

void CktDataModelPlainTextDataProperty::SetFrom(CktDataModelValueProperty* other)
{
    if (other != nullptr && other->IsKindOf(&classCktDataModelPlainTextDataProperty)) {
        auto* source = static_cast<CktDataModelPlainTextDataProperty*>(other);
        // Null is copied only over a text: with both null no change is made, with a null source
        // and the text "a" here there is one.
        if (!source->IsPlainTextNull())
            SetPlainText(source->GetPlainText());
        else if (!IsPlainTextNull())
            SetPlainTextNull();
    }
    CktDataModelValueProperty::SetFrom(other);
}
