/*
 * Gives Rows and Columns the values 1 and 2, starting from Rows.
 */
#include "CktGroupByAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktGroupByAttribute,
                               GroupByTypeName, 1, 1, 0,
                               u"urn:corvane:Rows",
                               u"urn:corvane:Columns")
