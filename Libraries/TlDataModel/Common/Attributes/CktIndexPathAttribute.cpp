/*
 * Keeps a list of numbers as the attribute's value, splitting text into tokens on reading and
 * joining the numbers on writing. ReadValue appends to the list as it stands, whereas CopyValue
 * replaces it. The written text lives in one static buffer, so a caller must finish with it before
 * the next write.
 */
#include "CktIndexPathAttribute.h"

#include "CString.h"
#include "CktXmlStringBuffer.h"
#include "TCharHelpers.h"
#include "TlDataModelVocabulary.h"

CktXmlStringBuffer CktIndexPathAttribute::m_valueBuffer;

IMPLEMENT_XML_SCHEMA_CLASS(CktIndexPathAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, ThoughtLoomCoreNamespaceUri, IndexPathTypeName)

namespace {

const char16_t CktIndexPathSeparator = u' ';
// Includes the separator that WriteValue puts between numbers, so a written list splits again on
// reading.
const char16_t CktIndexPathDelimiters[] = u"\t\r\n ";

}  // namespace

CktIndexPathAttribute::CktIndexPathAttribute() = default;

CktIndexPathAttribute::~CktIndexPathAttribute()
{
    ReleaseValue();
}

void* CktIndexPathAttribute::AllocateValue()
{
    return new ValueType();
}

void CktIndexPathAttribute::FreeValue(void* value)
{
    delete static_cast<ValueType*>(value);
}

void CktIndexPathAttribute::CopyValue(void* value)
{
    ValueType* own = static_cast<ValueType*>(GetValue());
    // Emptying the own array first would lose a source that is the own value.
    if (value == nullptr || value == own)
        return;
    const ValueType* source = static_cast<const ValueType*>(value);
    own->RemoveAll();
    for (size_t i = 0; i < source->GetCount(); ++i)
        own->Add(source->GetAt(i));
}

// The array is already empty when allocated.
void CktIndexPathAttribute::InitializeValue()
{
}

void CktIndexPathAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    if (text == nullptr || text[0] == 0)
        return;
    ValueType* numbers = static_cast<ValueType*>(GetValue());
    const CString string(text);
    const CString delimiters(CktIndexPathDelimiters);
    int position = 0;
    for (;;) {
        const CString token = string.Tokenize(delimiters, position);
        // "3 7 12" appends 3, 7 and 12, after which the empty token ends the loop.
        if (token.IsEmpty())
            break;
        numbers->Add(static_cast<uint32_t>(_ttoi(token.GetUTF16Ptr())));
    }
}

const char16_t* CktIndexPathAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    const ValueType* numbers = static_cast<const ValueType*>(GetValue());
    // Without this the new text would follow that of the last write.
    m_valueBuffer.Clear();
    for (size_t i = 0; i < numbers->GetCount(); ++i) {
        // Put before each number but the first, so no separator trails.
        if (i != 0)
            m_valueBuffer.Append(&CktIndexPathSeparator, 1);
        // A 32-bit int needs at most 11 characters and a terminator.
        char16_t digits[24];
        m_valueBuffer.Append(_itot(static_cast<int>(numbers->GetAt(i)), digits, 10));
    }
    return m_valueBuffer.GetData();
}
