/*
 * Registers the unit length attribute and limits the lengths it reads.
 */
#include "CktUnitAttribute.h"

#include "TlDataModelVocabulary.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_XML_SCHEMA_CLASS(CktUnitAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           ThoughtLoomPrimitiveNamespaceUri, UnitTypeName)

void CktUnitAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext* context)
{
    // Parsing comes first because it fills Value(): 2.0e6 is then cut to 1.0e6, while Bounded
    // would turn NaN into 0.
    CktXmlFloatAttribute::ReadValue(text, context);
    // Not finite stays so, to be read as absent.
    if (std::isfinite(Value()))
        Value() = Bounded(Value());
}
