/*
 * Holds a CktIconSignature as the attribute's value and converts it with the inherited Base64
 * functions. Reading decodes into a local signature and then assigns it whole, so no bytes of the
 * former value survive a shorter text.
 */
#include "CktIconSignatureAttribute.h"

#include "CktIconSignature.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktIconSignatureAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, ThoughtLoomPrimitiveNamespaceUri, IconSignatureTypeName)

CktIconSignatureAttribute::CktIconSignatureAttribute() = default;

CktIconSignatureAttribute::~CktIconSignatureAttribute()
{
    // Released while virtual calls still reach this class's FreeValue.
    ReleaseValue();
}

void* CktIconSignatureAttribute::AllocateValue()
{
    return new CktIconSignature();
}

void CktIconSignatureAttribute::FreeValue(void* value)
{
    delete static_cast<CktIconSignature*>(value);
}

void CktIconSignatureAttribute::CopyValue(void* value)
{
    CktIconSignature* own = static_cast<CktIconSignature*>(GetValue());
    // A null source leaves the value unchanged.
    if (value != nullptr && value != own)
        *own = *static_cast<const CktIconSignature*>(value);
}

// Nothing to set, as AllocateValue already gives sixteen zero bytes.
void CktIconSignatureAttribute::InitializeValue()
{
}

void CktIconSignatureAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    if (text == nullptr || text[0] == 0)
        return;
    if (GetLength(text) > CktIconSignature::ByteCount)
        return;
    // Starts all zero, so a text of 4 bytes gives those four and twelve zeros.
    CktIconSignature decoded;
    Decode(text, decoded.GetBytes(), CktIconSignature::ByteCount);
    *static_cast<CktIconSignature*>(GetValue()) = decoded;
}

const char16_t* CktIconSignatureAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return Encode(static_cast<const CktIconSignature*>(GetValue())->GetBytes(), CktIconSignature::ByteCount);
}
