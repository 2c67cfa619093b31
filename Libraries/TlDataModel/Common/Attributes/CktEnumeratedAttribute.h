// The base of the enumerated attributes of the document vocabulary: an anyURI attribute whose
// value is one unsigned 32-bit cell holding an enumeration value (1 to the size of the class's
// table), written as "urn:corvane:" and the value's name.
//
// A text that matches no entry reads as the class's unknown-text value and is kept as the
// attribute's plain text, which is written back unchanged; setting the value through a direct
// attribute empties it, so a value the program sets is written from the table.
//
// A concrete class is a declaration and one table:
//
//   // CktLineShapeAttribute.h
//   class CktLineShapeAttribute : public CktEnumeratedAttribute {
//       DECLARE_ENUMERATED_ATTRIBUTE(CktLineShapeAttribute, EktLineShape)
//   };
//
//   // CktLineShapeAttribute.cpp (includes "TlDataModelVocabulary.h")
//   IMPLEMENT_ENUMERATED_ATTRIBUTE(CktLineShapeAttribute,
//                                  LineShapeTypeName, 1, 1, 0,   // type, initial, unknown, out of table
//                                  u"urn:corvane:Bezier", u"urn:corvane:Straight", ...)
//
// The texts are given in value order from 1. The out-of-table number names the entry whose
// text a value outside the table is written as; 0 writes no text (the writer writes an empty
// value).
#pragma once

#include "CktXmlAnyUriAttribute.h"

#include <cstddef>
#include <cstdint>

struct SktEnumeratedAttributeTable {
    const char16_t* const* m_texts;  // the text of value v at index v - 1
    uint32_t m_count;
    uint32_t m_initialValue;      // set when the attribute is created
    uint32_t m_unknownTextValue;  // read from a text that matches no entry
    uint32_t m_outOfTableValue;   // whose text a value outside the table is written as; 0: none
};

class CktEnumeratedAttribute : public CktXmlAnyUriAttribute {
    DECLARE_RUNTIME_CLASS(CktEnumeratedAttribute)
public:
    CktEnumeratedAttribute();
    ~CktEnumeratedAttribute() override;

    virtual const SktEnumeratedAttributeTable& GetEnumerationTable() const = 0;

    // The value is an unsigned 32-bit cell, 0 when allocated.
    void* AllocateValue() override;
    void FreeValue(void* value) override;
    void CopyValue(void* value) override;
    void InitializeValue() override;

    // The whole text against every entry, case-sensitive. A match also drops a text kept from
    // an earlier read; no match keeps this text.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    // The kept text when there is one, else the table's text of the value; null for a value
    // outside the table unless the class names a text for it.
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;

    // The value, and the source's kept text; a text kept here before does not outlive a copy
    // from an attribute that keeps none.
    void Copy(CktXmlAttribute* source) override;

private:
    uint32_t& Cell() { return *static_cast<uint32_t*>(GetValue()); }
};

#define DECLARE_ENUMERATED_ATTRIBUTE(ClassName, EnumerationType)                           \
    DECLARE_XML_SCHEMA_CLASS(ClassName, CktEnumeratedAttribute, CktXmlSchemaSimpleTypeMap) \
public:                                                                                    \
    using ValueType = EnumerationType;                                                     \
    using KeptByMember = ClassName;                                                        \
    static_assert(sizeof(EnumerationType) == sizeof(uint32_t), "one 32-bit cell");         \
    const SktEnumeratedAttributeTable& GetEnumerationTable() const override;

#define IMPLEMENT_ENUMERATED_ATTRIBUTE(ClassName, typeName, initialValue, unknownTextValue, outOfTableValue, ...) \
    IMPLEMENT_XML_SCHEMA_CLASS(ClassName, CktXmlSchemaSimpleTypeMap,                                              \
                               XmlAttributeNodeTypeToRegister, ThoughtLoomPrimitiveNamespaceUri, typeName)         \
    const SktEnumeratedAttributeTable& ClassName::GetEnumerationTable() const                                      \
    {                                                                                                              \
        static constexpr const char16_t* texts[] = {__VA_ARGS__};                                                  \
        static constexpr uint32_t count = static_cast<uint32_t>(sizeof(texts) / sizeof(texts[0]));                 \
        static_assert((initialValue) >= 1 && (initialValue) <= count, "initial value in the table");               \
        static_assert((unknownTextValue) >= 1 && (unknownTextValue) <= count, "unknown-text value in the table");  \
        static_assert((outOfTableValue) <= count, "out-of-table text in the table");                               \
        static constexpr SktEnumeratedAttributeTable table{texts, count, initialValue, unknownTextValue,           \
                                                           outOfTableValue};                                       \
        return table;                                                                                              \
    }
