/*
 * Binds the font attributes to their XML nodes and generates their setters, removals and emptiness
 * test from the shared macros; each change is reported through the child element base, which
 * receives this object.
 */
#include "CktTableFont.h"

#include "CktColorAttribute.h"
#include "CktFont.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTableFont, ThoughtLoomApplicationNamespaceUri, TableFontTypeName)

BEGIN_XML_DIRECT_NODES(CktTableFont)
    TL_FONT_ATTRIBUTE_NODES()
END_XML_DIRECT_NODES()

IMPLEMENT_TABLE_FONT_ATTRIBUTES(CktTableFont)

CktTableFont::CktTableFont() : CktDataModelValuePropertyChildElement(this) {}

CktTableFont::~CktTableFont() = default;
