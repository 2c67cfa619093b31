/*
 * Binds the table value format type to its five URN texts; Text is last here, but first in the
 * table of value types.
 */
#include "CktTableDataValueFormatAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktTableDataValueFormatAttribute,
                               TableDataValueFormatTypeName, 1, 1, 0,
                               u"urn:corvane:General",
                               u"urn:corvane:Number",
                               u"urn:corvane:Currency",
                               u"urn:corvane:Percentage",
                               u"urn:corvane:Text")
