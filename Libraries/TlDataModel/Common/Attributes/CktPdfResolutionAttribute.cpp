/*
 * Supplies the ten URN texts in which a PDF resolution is written, and binds them to its schema
 * type.
 */
#include "CktPdfResolutionAttribute.h"

#include "TlDataModelVocabulary.h"

// Texts stand in rising order, and the number in one is not its place: PdfResolution300 is the
// sixth entry.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktPdfResolutionAttribute,
                               PdfResolutionTypeName, 6, 6, 0,
                               u"urn:corvane:PdfResolution72",
                               u"urn:corvane:PdfResolution96",
                               u"urn:corvane:PdfResolution100",
                               u"urn:corvane:PdfResolution150",
                               u"urn:corvane:PdfResolution200",
                               u"urn:corvane:PdfResolution300",
                               u"urn:corvane:PdfResolution400",
                               u"urn:corvane:PdfResolution600",
                               u"urn:corvane:PdfResolution1200",
                               u"urn:corvane:PdfResolution2400")
