/*
 * Defines the cell border attribute through the shared macro; its two value names repeat the type
 * name, as in CellBorderTypeNone.
 */
#include "CktCellBorderTypeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktCellBorderTypeAttribute,
                               CellBorderTypeTypeName, 1, 1, 0,
                               u"urn:corvane:CellBorderTypeNone",
                               u"urn:corvane:CellBorderTypeSingleLine")
