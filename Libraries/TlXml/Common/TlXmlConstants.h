// Exported constants of the XML layer: the namespaces and names it knows by itself.
#pragma once

#include <cstdint>

extern const char16_t XmlSchemaNamespaceUri[];             // http://www.w3.org/2001/XMLSchema
extern const char16_t XmlSchemaInstanceNamespaceUri[];     // http://www.w3.org/2001/XMLSchema-instance
extern const char16_t XmlSchemaInstanceNamespacePrefix[];  // xsi
extern const char16_t XmlInternalNamespaceUri[];           // the system's internal schema
extern const char16_t XmlNilAttributeName[];               // nil
extern const char16_t XmlTypeAttributeName[];              // type
extern const char16_t XmlUtf8Encoding[];                   // UTF-8

// The largest array index an element read from a document may carry; a larger one is an
// error of that element, so that a file cannot make the program allocate billions of slots.
inline constexpr uint32_t XmlMaximumArrayIndex = 1000000;
