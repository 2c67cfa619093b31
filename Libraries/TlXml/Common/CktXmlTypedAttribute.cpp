/*
 * Manages an untyped value pointer together with a flag that tells whether this attribute has to
 * free it. GetValue allocates on demand and sets the flag; SetValue, AttachValue and DetachValue
 * switch to outside storage or to none and drop ownership.
 */
#include "CktXmlTypedAttribute.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlTypedAttribute, CktXmlAttribute)

CktXmlTypedAttribute::CktXmlTypedAttribute() = default;

CktXmlTypedAttribute::~CktXmlTypedAttribute() = default;

void* CktXmlTypedAttribute::GetValue()
{
    if (m_pValue == nullptr) {
        m_pValue = AllocateValue();
        if (m_pValue != nullptr)
            SetFlags(TypedValueOwnedFlag);
    }
    return m_pValue;
}

void CktXmlTypedAttribute::SetValue(void* value)
{
    // The flag has to go together with the freed value, or the next SetValue would pass outside
    // storage to FreeValue.
    if (m_pValue != nullptr && (GetFlags() & TypedValueOwnedFlag) != 0) {
        FreeValue(m_pValue);
        ClearFlags(TypedValueOwnedFlag);
    }
    m_pValue = value;
}

void CktXmlTypedAttribute::AttachValue(void* value)
{
    SetValue(value);
}

void CktXmlTypedAttribute::DetachValue()
{
    SetValue(nullptr);
}

bool CktXmlTypedAttribute::IsImmutable() const
{
    return (GetFlags() & TypedValueImmutableFlag) != 0;
}

void CktXmlTypedAttribute::SetImmutable(bool immutable)
{
    if (immutable)
        SetFlags(TypedValueImmutableFlag);
    else
        ClearFlags(TypedValueImmutableFlag);
}

void CktXmlTypedAttribute::CopyValue(void*)
{
}

void CktXmlTypedAttribute::InitializeValue()
{
}

void CktXmlTypedAttribute::Copy(CktXmlAttribute* source)
{
    // GetValue allocates a value in a source that has none, so copying can change the source as
    // well.
    if (source->IsKindOf(&CktXmlTypedAttribute::classCktXmlTypedAttribute))
        CopyValue(static_cast<CktXmlTypedAttribute*>(source)->GetValue());
    if (!source->GetText().IsEmpty())
        CktXmlAttribute::Copy(source);
}

void CktXmlTypedAttribute::OnAfterCreate()
{
    CktXmlAttribute::OnAfterCreate();
    InitializeValue();
}

void CktXmlTypedAttribute::OnBeforeDelete()
{
    ReleaseValue();
    CktXmlAttribute::OnBeforeDelete();
}

uint32_t CktXmlTypedAttribute::GetNodeTypeFlags() const
{
    return TypedAttributeNodeKind;
}

void CktXmlTypedAttribute::ReleaseValue()
{
    // A second call finds a null pointer and frees nothing, so the delete hook and a concrete
    // destructor can both call this.
    if (m_pValue != nullptr && (GetFlags() & TypedValueOwnedFlag) != 0)
        FreeValue(m_pValue);
    ClearFlags(TypedValueOwnedFlag);
    m_pValue = nullptr;
}
