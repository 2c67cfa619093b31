/*
 * Binds the PDF encryption level type to its two URN texts, paired with enum values by position.
 */
#include "CktPdfEncryptionLevelAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktPdfEncryptionLevelAttribute,
                               PdfEncryptionLevelTypeName, 1, 1, 0,
                               u"urn:corvane:PdfEncryptionLevel40Bit",
                               u"urn:corvane:PdfEncryptionLevel128Bit")
