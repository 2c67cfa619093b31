// Exported constants of the XML layer: the namespaces and names it knows by itself.
#pragma once

#include <cstdint>

class CString;

extern const char16_t XmlSchemaNamespaceUri[];             // http://www.w3.org/2001/XMLSchema
extern const char16_t XmlSchemaInstanceNamespaceUri[];     // http://www.w3.org/2001/XMLSchema-instance
extern const char16_t XmlSchemaInstanceNamespacePrefix[];  // xsi
extern const char16_t XmlInternalNamespaceUri[];           // the system's internal schema
extern const char16_t XmlNilAttributeName[];               // nil
extern const char16_t XmlTypeAttributeName[];              // type
extern const char16_t XmlUtf8Encoding[];                   // UTF-8
extern const char16_t XmlUtf16Encoding[];                  // UTF-16
extern const char16_t XmlIso88591Encoding[];               // ISO-8859-1
extern const char16_t XmlAutoEncoding[];                   // empty: the parser detects it
extern const char16_t XmlSchemaLocationAttributeName[];    // schemaLocation
extern const char16_t XmlNoNamespaceSchemaLocationAttributeName[];  // noNamespaceSchemaLocation
extern const char16_t XmlNamespaceAttributeName[];         // xmlns
extern const char16_t XmlNamespaceAttributeNameWithColon[];  // xmlns:
extern const char16_t XmlSpace;                            // ' '

// How a document is validated when it is read: both validate against the loaded schemas; 0
// also checks the schemas' own constraints (full schema checking).
enum EktSchemaValidationOption : int32_t {
    SchemaValidationFullChecking = 0,
    SchemaValidationWithoutFullChecking = 1
};

// The largest array index an element read from a document may carry; a larger one is an
// error of that element, so that a file cannot make the program allocate billions of slots.
inline constexpr uint32_t XmlMaximumArrayIndex = 1000000;

// The deepest nesting of elements (the root at level 1) any reader accepts. Deeper input fails
// at once with the reader's error, before the tree or the parser's own work grows with it.
inline constexpr uint32_t XmlMaximumNestingDepth = 2000;
// What a reader or a writer reports for elements nested deeper than that.
CString XmlNestingTooDeepMessage();
