/*
 * Reads, copies and writes a CktBitset that lives in the attribute's own m_own member.
 * AllocateValue clears that member and hands out its address; copying, reading and writing then
 * reach the value through GetValue and cast it back. FreeValue has to tell that address from a
 * heap value, since deleting a member would corrupt the heap.
 */
#include "CktBitsetAttribute.h"

#include "CktBitset.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktBitsetAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, ThoughtLoomCoreNamespaceUri, BitsetTypeName)

CktBitsetAttribute::CktBitsetAttribute() = default;

CktBitsetAttribute::~CktBitsetAttribute()
{
    // Called here because a virtual call from a base destructor would no longer reach this class's
    // FreeValue.
    ReleaseValue();
}

void* CktBitsetAttribute::AllocateValue()
{
    m_own = CktBitset();
    return &m_own;
}

void CktBitsetAttribute::FreeValue(void* value)
{
    if (value != &m_own)
        delete static_cast<CktBitset*>(value);
}

void CktBitsetAttribute::CopyValue(void* value)
{
    CktBitset* own = static_cast<CktBitset*>(GetValue());
    if (value != nullptr && value != own)
        *own = *static_cast<const CktBitset*>(value);
}

void CktBitsetAttribute::InitializeValue()
{
}

void CktBitsetAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    *static_cast<CktBitset*>(GetValue()) = CktBitset(ReadHex8(text != nullptr ? text : u""));
}

bool CktBitsetAttribute::ReadWrittenForm(const char16_t* text, CktBitset& value)
{
    // The text must not be null. A short one ends the loop at its terminator, so nothing past it
    // is read, and the value is changed only on success.
    uint64_t bits = 0;
    for (int i = 0; i < 16; ++i) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9')
            bits = bits << 4 | static_cast<uint64_t>(c - u'0');
        else if (c >= u'a' && c <= u'f')
            bits = bits << 4 | static_cast<uint64_t>(c - u'a' + 10);
        else
            return false;
    }
    if (text[16] != 0)
        return false;
    value = CktBitset(bits);
    return true;
}

const char16_t* CktBitsetAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return WriteHex8(static_cast<const CktBitset*>(GetValue())->GetValue());
}
