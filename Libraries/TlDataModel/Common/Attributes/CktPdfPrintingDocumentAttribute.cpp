/*
 * Binds the PDF printing permission type to its three URN texts, listed from not allowed up to
 * fully allowed.
 */
#include "CktPdfPrintingDocumentAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktPdfPrintingDocumentAttribute,
                               PdfPrintingDocumentTypeName, 1, 1, 0,
                               u"urn:corvane:NotAllowed",
                               u"urn:corvane:LowResolution",
                               u"urn:corvane:FullyAllowed")
