/*
 * Keeps a heap-allocated CktId behind the base class's untyped value pointer and turns it to and
 * from Base64 text. The casts rely on AllocateValue being what made the value.
 */
#include "CktUniqueIdAttribute.h"

#include "CktId.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktUniqueIdAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, ThoughtLoomCoreNamespaceUri, UniqueIdTypeName)

CktUniqueIdAttribute::CktUniqueIdAttribute() = default;

CktUniqueIdAttribute::~CktUniqueIdAttribute()
{
    // Done here because a virtual call from a base destructor would no longer reach this class's
    // FreeValue.
    ReleaseValue();
}

void* CktUniqueIdAttribute::AllocateValue()
{
    return new CktId();
}

void CktUniqueIdAttribute::FreeValue(void* value)
{
    delete static_cast<CktId*>(value);
}

void CktUniqueIdAttribute::CopyValue(void* value)
{
    CktId* own = static_cast<CktId*>(GetValue());
    if (value != nullptr && value != own)
        *own = *static_cast<const CktId*>(value);
}

void CktUniqueIdAttribute::InitializeValue()
{
}

void CktUniqueIdAttribute::OnAfterCreate()
{
    static_cast<CktId*>(GetValue())->MakeUnique();
    CktXmlBase64BinaryAttribute::OnAfterCreate();
}

void CktUniqueIdAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    if (text == nullptr || text[0] == 0)
        return;
    // Checked before decoding, since the buffer below holds only CktId::ByteCount bytes.
    if (GetLength(text) > CktId::ByteCount)
        return;
    CktId decoded;
    Decode(text, decoded.GetBytes(), CktId::ByteCount);
    *static_cast<CktId*>(GetValue()) = decoded;
}

const char16_t* CktUniqueIdAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return Encode(static_cast<const CktId*>(GetValue())->GetBytes(), CktId::ByteCount);
}
