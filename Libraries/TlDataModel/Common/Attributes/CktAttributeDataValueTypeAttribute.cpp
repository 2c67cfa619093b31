/*
 * Defines the data value type attribute through the shared macro. Its five names are broader than
 * the format attribute's: one DateTime here, but Date, Time and DateAndTime there.
 */
#include "CktAttributeDataValueTypeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktAttributeDataValueTypeAttribute,
                               AttributeDataValueTypeName, 1, 1, 0,
                               u"urn:corvane:Text",
                               u"urn:corvane:Number",
                               u"urn:corvane:Color",
                               u"urn:corvane:DateTime",
                               u"urn:corvane:Integer")
