/*
 * Defines the data value format attribute through the shared macro, with fifteen value names
 * running from Currency to Custom.
 */
#include "CktAttributeDataValueFormatAttribute.h"

#include "TlDataModelVocabulary.h"

// The macro receives strings without the enum constants beside them, so their order matters when a
// name is added. The first two numbers are 3 here, not the 1 passed for the neighbouring
// enumerated attributes; don't copy the argument line between them.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktAttributeDataValueFormatAttribute,
                               AttributeDataValueFormatTypeName, 3, 3, 0,
                               u"urn:corvane:Currency",
                               u"urn:corvane:Percentage",
                               u"urn:corvane:Text",
                               u"urn:corvane:Color",
                               u"urn:corvane:Date",
                               u"urn:corvane:Time",
                               u"urn:corvane:DateAndTime",
                               u"urn:corvane:MaskedField",
                               u"urn:corvane:Integer",
                               u"urn:corvane:List",
                               u"urn:corvane:MultiLineText",
                               u"urn:corvane:Boolean",
                               u"urn:corvane:FileLink",
                               u"urn:corvane:Real",
                               u"urn:corvane:Custom")
