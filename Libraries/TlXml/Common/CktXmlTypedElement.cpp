/*
 * Keeps the nil state of an element in one field and lets an xsi:nil attribute work directly on
 * it. BindNilAttribute finds or creates that attribute and attaches it to the field, so SetNil and
 * text parsed by SetNilValue end up in the same place.
 */
#include "CktXmlTypedElement.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlContext.h"

IMPLEMENT_CREATABLE_CLASS(CktXmlTypedElement, CktXmlElement)

CktXmlTypedElement::CktXmlTypedElement() = default;

CktXmlTypedElement::~CktXmlTypedElement() = default;

uint32_t CktXmlTypedElement::GetArrayIndex() const
{
    return 0;
}

void CktXmlTypedElement::SetArrayIndex(uint32_t)
{
}

bool CktXmlTypedElement::HasSimpleType() const
{
    // Only the low four bits count: a content kind of 0x20 gives 0 and makes the nil calls do
    // nothing, while 0x23 gives 3 and lets them through.
    return (GetContentKind() & 0xF) != 0;
}

CktXmlAttribute* CktXmlTypedElement::BindNilAttribute()
{
    CktXmlAttribute* attribute = nullptr;
    if (const CktXmlAttributeMap::CPair* pair = GetAttributeEntries().Lookup(XmlNilAttributeQName))
        attribute = pair->m_value;
    if (attribute == nullptr) {
        attribute = CktXmlBooleanAttribute::xmlSchemaTypeMapCktXmlBooleanAttribute.CreateAttribute(m_pContext,
                                                                                                  XmlNilAttributeQName);
        if (attribute == nullptr)
            return nullptr;
        AddAttributeInternal(attribute);
    }
    // An attribute of another class under this name is returned as it is, without a link to the
    // field.
    if (attribute->IsKindOf(&CktXmlBooleanAttribute::classCktXmlBooleanAttribute))
        static_cast<CktXmlBooleanAttribute*>(attribute)->AttachValue(&m_nil);
    return attribute;
}

void CktXmlTypedElement::SetNil(bool nil)
{
    if (!HasSimpleType())
        return;
    m_nil = nil;
    // Clearing nil creates no attribute; one bound earlier uses the field itself and so follows
    // the change.
    if (nil)
        BindNilAttribute();
}

void CktXmlTypedElement::SetNilValue(const char16_t* text)
{
    if (!HasSimpleType())
        return;
    if (CktXmlAttribute* attribute = BindNilAttribute())
        attribute->ReadValue(text, m_pContext);
}
