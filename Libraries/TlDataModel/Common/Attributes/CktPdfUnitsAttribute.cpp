/*
 * Binds the PDF unit type to its three URN texts; their order has to follow that of EktPdfUnits.
 */
#include "CktPdfUnitsAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktPdfUnitsAttribute,
                               PdfUnitsTypeName, 1, 1, 0,
                               u"urn:corvane:PdfUnitsInches",
                               u"urn:corvane:PdfUnitsMilimeter",
                               u"urn:corvane:PdfUnitsPoints")
