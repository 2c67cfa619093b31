/*
 * Stores an attribute's binary value as a byte array and converts it to and from base64 text.
 * Reading sizes the array from the text and decodes straight into it; writing encodes into one
 * static buffer shared by all attributes of this class. A caller therefore has to use or copy the
 * written text before another attribute of the class is written.
 */
#include "CktXmlBase64BinaryAttribute.h"

#include "CktXmlBase64.h"
#include "CktXmlByteArray.h"
#include "CktXmlStringBuffer.h"
#include "TlXmlConstants.h"

CktXmlStringBuffer CktXmlBase64BinaryAttribute::m_valueBuffer;

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlBase64BinaryAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"base64Binary")

namespace {

// The largest text the shared buffer is grown to.
constexpr size_t CktXmlBase64BinaryAttributeMaximumText = 0x7FFF0000;

}  // namespace

CktXmlBase64BinaryAttribute::CktXmlBase64BinaryAttribute() = default;

CktXmlBase64BinaryAttribute::~CktXmlBase64BinaryAttribute()
{
    // Called here because virtual calls still reach this class's FreeValue; from a base destructor
    // they no longer would.
    ReleaseValue();
}

const char16_t* CktXmlBase64BinaryAttribute::Encode(const void* data, size_t count)
{
    const size_t length = CktXmlBase64::CalculateEncodedLength(data, count);
    // Such a length yields the cleared buffer instead of encoded text. The limit also keeps length
    // + 1 within 32 bits for the cast below.
    if (length >= CktXmlBase64BinaryAttributeMaximumText) {
        m_valueBuffer.Clear();
        return m_valueBuffer.GetData();
    }
    // The extra unit is for the terminator that EncodeBytes writes at index length: 3 bytes need 4
    // characters and so 5 units.
    m_valueBuffer.ExtendBuffer(static_cast<uint32_t>(length + 1));
    m_valueBuffer.Clear();
    CktXmlBase64::EncodeBytes(data, count, m_valueBuffer.GetData(), length);
    return m_valueBuffer.GetData();
}

void CktXmlBase64BinaryAttribute::Decode(const char16_t* text, void* out, size_t outSize)
{
    CktXmlBase64::DecodeBytes(text, out, outSize);
}

size_t CktXmlBase64BinaryAttribute::GetLength(const char16_t* text)
{
    return CktXmlBase64::CalculateDecodedLength(text);
}

void* CktXmlBase64BinaryAttribute::AllocateValue()
{
    return new CktXmlByteArray();
}

void CktXmlBase64BinaryAttribute::FreeValue(void* value)
{
    // The cast restores the type made in AllocateValue, since a delete through void* would run no
    // destructor.
    delete static_cast<CktXmlByteArray*>(value);
}

void CktXmlBase64BinaryAttribute::CopyValue(void* value)
{
    CktXmlByteArray* target = static_cast<CktXmlByteArray*>(GetValue());
    // A null source leaves the present bytes unchanged, and copying the value onto itself is
    // skipped.
    if (value != nullptr && value != target)
        target->Copy(*static_cast<const CktXmlByteArray*>(value));
}

void CktXmlBase64BinaryAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    CktXmlByteArray* bytes = static_cast<CktXmlByteArray*>(GetValue());
    const size_t count = CktXmlBase64::CalculateDecodedLength(text);
    // The count must be set before decoding, because it fixes both the storage and the limit
    // passed to DecodeBytes. Null text gives a count of 0 and leaves the array empty.
    bytes->SetCount(count);
    CktXmlBase64::DecodeBytes(text, bytes->GetData(), bytes->GetCount());
}

const char16_t* CktXmlBase64BinaryAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    const CktXmlByteArray* bytes = static_cast<CktXmlByteArray*>(GetValue());
    return Encode(bytes->GetData(), bytes->GetCount());
}
