/*
 * Gives five kinds of permitted PDF change the values 1 to 5. An unmatched text reads as None but
 * is still written back unchanged.
 */
#include "CktPdfChangesAllowedAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktPdfChangesAllowedAttribute,
                               PdfChangesAllowedTypeName, 1, 1, 0,
                               u"urn:corvane:None",
                               u"urn:corvane:OnlyDocumentAssembly",
                               u"urn:corvane:OnlyFormField",
                               u"urn:corvane:CommentAuthoring",
                               u"urn:corvane:GeneralEditing")
