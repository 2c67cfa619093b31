/*
 * Binds the PDF version type to its three URN texts, where an underscore replaces the dot, as in
 * 1_4.
 */
#include "CktPdfVersionAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktPdfVersionAttribute,
                               PdfVersionTypeName, 1, 1, 0,
                               u"urn:corvane:PdfVersion1_3",
                               u"urn:corvane:PdfVersion1_4",
                               u"urn:corvane:PdfVersion1_5")
