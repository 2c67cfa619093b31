/*
 * Defines the business data type attribute through the shared macro, with four value names in
 * which Custom and CustomProperties are separate values.
 */
#include "CktBusinessDataTypeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktBusinessDataTypeAttribute,
                               BusinessDataTypeTypeName, 1, 1, 0,
                               u"urn:corvane:None",
                               u"urn:corvane:Custom",
                               u"urn:corvane:CustomProperties",
                               u"urn:corvane:Table")
