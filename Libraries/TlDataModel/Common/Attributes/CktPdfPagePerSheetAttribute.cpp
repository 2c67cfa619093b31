/*
 * Supplies the seven URN texts for the number of pages on a PDF sheet.
 */
#include "CktPdfPagePerSheetAttribute.h"

#include "TlDataModelVocabulary.h"

// The number in a text is not its place in the table: PdfPagePerSheet16 comes seventh, after
// PdfPagePerSheet9.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktPdfPagePerSheetAttribute,
                               PdfPagePerSheetTypeName, 1, 1, 0,
                               u"urn:corvane:PdfPagePerSheet1",
                               u"urn:corvane:PdfPagePerSheet2",
                               u"urn:corvane:PdfPagePerSheet4",
                               u"urn:corvane:PdfPagePerSheet6",
                               u"urn:corvane:PdfPagePerSheet8",
                               u"urn:corvane:PdfPagePerSheet9",
                               u"urn:corvane:PdfPagePerSheet16")
