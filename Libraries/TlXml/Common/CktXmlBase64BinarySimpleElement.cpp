/*
 * Keeps an element's binary content as bytes in the element itself and converts it to and from
 * base64 text. Reading resizes the array and decodes into it; writing encodes into a static buffer
 * shared by all elements of this class, so the next write replaces the text returned before.
 * SetValue, Copy and New with a value share one path that also clears the null state.
 */
#include "CktXmlBase64BinarySimpleElement.h"

#include "CString.h"
#include "CktXmlBase64.h"
#include "CktXmlStringBuffer.h"
#include "TlXmlConstants.h"

CktXmlStringBuffer CktXmlBase64BinarySimpleElement::m_valueBuffer;

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlBase64BinarySimpleElement, CktXmlSchemaSimpleTypeMap,
                           XmlElementNodeTypeToRegister, XmlSchemaNamespaceUri, u"base64Binary")
IMPLEMENT_XML_ELEMENT_FACTORY(CktXmlBase64BinarySimpleElement)

namespace {

// The largest text the shared buffer is grown to.
constexpr size_t CktXmlBase64BinarySimpleElementMaximumText = 0x7FFF0000;

}  // namespace

CktXmlBase64BinarySimpleElement::CktXmlBase64BinarySimpleElement() = default;

CktXmlBase64BinarySimpleElement::~CktXmlBase64BinarySimpleElement() = default;

CktXmlBase64BinarySimpleElement* CktXmlBase64BinarySimpleElement::New(CktXmlContext* context,
                                                                      const CktXmlByteArray& value)
{
    // The one-argument New comes from the element factory macro; SetValue then copies the bytes,
    // so the caller keeps its own array.
    CktXmlBase64BinarySimpleElement* element = New(context);
    element->SetValue(value);
    return element;
}

CString CktXmlBase64BinarySimpleElement::Encode(const void* data, size_t count)
{
    // Returns a string of its own, unlike WriteCharacters, so the result does not depend on the
    // shared buffer.
    return CktXmlBase64::EncodeBytes(data, count);
}

void CktXmlBase64BinarySimpleElement::Decode(const char16_t* text, void* out, size_t outSize)
{
    CktXmlBase64::DecodeBytes(text, out, outSize);
}

size_t CktXmlBase64BinarySimpleElement::GetLength(const CString& text)
{
    return CktXmlBase64::CalculateDecodedLength(text.GetUTF16Ptr());
}

void CktXmlBase64BinarySimpleElement::SetValue(const CktXmlByteArray& value)
{
    SetNull(false);
    // GetValue returns a reference to m_value, so a caller can pass the element its own array; the
    // copy is then skipped, but the element still becomes non-null.
    if (&value != &m_value)
        m_value.Copy(value);
}

void CktXmlBase64BinarySimpleElement::ReadNull()
{
    m_value.RemoveAll();
}

void CktXmlBase64BinarySimpleElement::ReadCharacters(const char16_t* text, CktXmlNodeReadingContext*)
{
    // Sizing comes first, as the decoder writes at most GetCount bytes. The text "QUI=" sets the
    // count to 2, and null text sets it to 0.
    m_value.SetCount(CktXmlBase64::CalculateDecodedLength(text));
    CktXmlBase64::DecodeBytes(text, m_value.GetData(), m_value.GetCount());
}

const char16_t* CktXmlBase64BinarySimpleElement::WriteCharacters(CktXmlNodeWritingContext*)
{
    const size_t length = CktXmlBase64::CalculateEncodedLength(m_value.GetData(), m_value.GetCount());
    // Checked before the cast to 32 bits; a text this long is written as the cleared buffer.
    if (length >= CktXmlBase64BinarySimpleElementMaximumText) {
        m_valueBuffer.Clear();
        return m_valueBuffer.GetData();
    }
    // Makes room for the terminator as well, and GetData is called only after the buffer has
    // grown.
    m_valueBuffer.ExtendBuffer(static_cast<uint32_t>(length + 1));
    m_valueBuffer.Clear();
    CktXmlBase64::EncodeBytes(m_value.GetData(), m_value.GetCount(), m_valueBuffer.GetData(), length);
    return m_valueBuffer.GetData();
}

void CktXmlBase64BinarySimpleElement::Copy(CktXmlTypedSimpleElement* source)
{
    // A source of another class has no m_value to take, so the base class does the copying; past
    // this test the static_cast below is valid.
    if (!source->IsKindOf(&classCktXmlBase64BinarySimpleElement)) {
        CktXmlTypedSimpleElement::Copy(source);
        return;
    }
    // Null is carried over as a state of its own, so it does not turn into a non-null element with
    // zero bytes.
    if (source->IsNull())
        SetNull(true);
    else
        SetValue(static_cast<CktXmlBase64BinarySimpleElement*>(source)->m_value);
}

void CktXmlBase64BinarySimpleElement::OnBeforeDelete()
{
    // Empties the array before the base class does its own work for the deletion.
    m_value.RemoveAll();
    CktXmlTypedSimpleElement::OnBeforeDelete();
}
