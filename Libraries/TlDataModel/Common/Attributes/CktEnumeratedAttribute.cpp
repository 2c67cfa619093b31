/*
 * Translates between a text and a 32-bit heap cell through the table that the concrete class
 * returns. A matching text sets the cell; any other goes to the base attribute as kept text.
 * Writing prefers kept text to the cell, so ReadValue and Copy clear a stale one.
 */
#include "CktEnumeratedAttribute.h"

#include "CString.h"

#include <string_view>

IMPLEMENT_RUNTIME_CLASS(CktEnumeratedAttribute, CktXmlAnyUriAttribute)

CktEnumeratedAttribute::CktEnumeratedAttribute() = default;

CktEnumeratedAttribute::~CktEnumeratedAttribute()
{
    // In a base class destructor a virtual call would no longer reach this FreeValue.
    ReleaseValue();
}

void* CktEnumeratedAttribute::AllocateValue()
{
    return new uint32_t(0);
}

void CktEnumeratedAttribute::FreeValue(void* value)
{
    delete static_cast<uint32_t*>(value);
}

void CktEnumeratedAttribute::CopyValue(void* value)
{
    if (value != nullptr)
        Cell() = *static_cast<const uint32_t*>(value);
}

void CktEnumeratedAttribute::InitializeValue()
{
    Cell() = GetEnumerationTable().m_initialValue;
}

void CktEnumeratedAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext* context)
{
    const SktEnumeratedAttributeTable& table = GetEnumerationTable();
    if (text != nullptr) {
        // Compared unit by unit: a cell type is read for every cell of a table.
        const std::u16string_view read(text);
        for (uint32_t i = 0; i < table.m_count; ++i) {
            if (table.m_texts[i] != nullptr && read == table.m_texts[i]) {
                // Values start at 1 and indexes at 0, so a match at index 2 stores 3.
                Cell() = i + 1;
                // A text kept from an earlier unknown read no longer stands for the value.
                if (!GetText().IsEmpty())
                    ClearText();
                return;
            }
        }
    }
    Cell() = table.m_unknownTextValue;
    CktXmlAttribute::ReadValue(text, context);
}

const char16_t* CktEnumeratedAttribute::WriteValue(CktXmlNodeWritingContext* context)
{
    if (!GetText().IsEmpty())
        return CktXmlAttribute::WriteValue(context);
    const SktEnumeratedAttributeTable& table = GetEnumerationTable();
    const uint32_t value = Cell();
    if (value >= 1 && value <= table.m_count)
        return table.m_texts[value - 1];
    // With 2 named here, a cell of 17 in a table of 16 is written as m_texts[1].
    if (table.m_outOfTableValue != 0)
        return table.m_texts[table.m_outOfTableValue - 1];
    return nullptr;
}

void CktEnumeratedAttribute::Copy(CktXmlAttribute* source)
{
    // Otherwise WriteValue would return the old text instead of the copied value.
    if (source->GetText().IsEmpty() && !GetText().IsEmpty())
        ClearText();
    CktXmlAnyUriAttribute::Copy(source);
}
