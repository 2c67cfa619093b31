// An attribute of the Primitive type "PdfEncryptionLevel":
// an EktPdfEncryptionLevel written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktPdfEncryptionLevel.h"

class CktPdfEncryptionLevelAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktPdfEncryptionLevelAttribute, EktPdfEncryptionLevel)
};
