/*
 * Resolves an element declaration to its type map by passing its schema type to the element type
 * registry.
 */
#include "CktXmlSchemaElement.h"

#include "CktXmlSchemaTypeRegistry.h"

CktXmlSchemaElement::~CktXmlSchemaElement() = default;

bool CktXmlSchemaElement::LookupElementTypeMap(const CktXmlSchemaTypeMap*& map) const
{
    map = nullptr;
    const CktXmlNativeSchemaType* type = getType();
    return type != nullptr && CktXmlSchemaTypeRegistry::LookupElementType(type, map);
}
