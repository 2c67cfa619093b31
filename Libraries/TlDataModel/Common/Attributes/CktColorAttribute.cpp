/*
 * Implements the colour attribute over one heap-allocated 32-bit cell, which the read, write, copy
 * and initialize methods reach through GetValue.
 */
#include "CktColorAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktColorAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, ThoughtLoomPrimitiveNamespaceUri, ColorTypeName)

CktColorAttribute::CktColorAttribute() = default;

CktColorAttribute::~CktColorAttribute()
{
    // The release belongs in this destructor: once it has finished, virtual calls no longer reach
    // this class's FreeValue.
    ReleaseValue();
}

void* CktColorAttribute::AllocateValue()
{
    return new uint32_t(0);
}

void CktColorAttribute::FreeValue(void* value)
{
    // The cast must name the type AllocateValue created, since a void pointer cannot be deleted
    // properly.
    delete static_cast<uint32_t*>(value);
}

void CktColorAttribute::CopyValue(void* value)
{
    // A null source leaves the current colour unchanged.
    if (value != nullptr)
        *static_cast<uint32_t*>(GetValue()) = *static_cast<const uint32_t*>(value);
}

void CktColorAttribute::InitializeValue()
{
    *static_cast<uint32_t*>(GetValue()) = 0;
}

void CktColorAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    *static_cast<uint32_t*>(GetValue()) = ReadHex4(text);
}

const char16_t* CktColorAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return WriteHex4(*static_cast<const uint32_t*>(GetValue()));
}
