/*
 * Supplies the seven URN texts in which a PDF page order is written, and binds them to its schema
 * type.
 */
#include "CktPdfPageOrderAttribute.h"

#include "TlDataModelVocabulary.h"

// The enum is not named here, so texts match its values by place alone; keep both orders alike.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktPdfPageOrderAttribute,
                               PdfPageOrderTypeName, 1, 1, 0,
                               u"urn:corvane:PdfPageOrderNone",
                               u"urn:corvane:PdfPageOrderLeftToRight",
                               u"urn:corvane:PdfPageOrderRightToLeft",
                               u"urn:corvane:PdfPageOrderAcrossFromLeft",
                               u"urn:corvane:PdfPageOrderDownFromLeft",
                               u"urn:corvane:PdfPageOrderAcrossFromRight",
                               u"urn:corvane:PdfPageOrderDownFromRight")
