/*
 * Binds the table value type to its two URN texts, Text before Number.
 */
#include "CktTableDataValueTypeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktTableDataValueTypeAttribute,
                               TableDataValueTypeName, 1, 1, 0,
                               u"urn:corvane:Text",
                               u"urn:corvane:Number")
