/*
 * Picks the archive name of a preview picture and recognises that name again on reading. The two
 * methods belong together: a fixed name returned by the first must be accepted by the second.
 */
#include "CktPreviewImageDataProperty.h"

#include "CktDocumentGroupProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktPreviewImageDataProperty, ThoughtLoomApplicationNamespaceUri, PreviewImageDataTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktPreviewImageDataProperty, ThoughtLoomApplicationNamespaceUri, PreviewImageDataElementName)

const char16_t CktPreviewImageDataProperty::DocumentPreviewFileName[] = u"Preview.png";

CktPreviewImageDataProperty::CktPreviewImageDataProperty() = default;

CktPreviewImageDataProperty::~CktPreviewImageDataProperty() = default;

bool CktPreviewImageDataProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

CString CktPreviewImageDataProperty::CreateUniqueFileName(bool encrypted)
{
    CktXmlElement* parent = GetParentElement();
    // The name is fixed, not unique, so it is kept for a direct child of a document group. Without
    // a parent, under another parent or with encryption, the base generates the name.
    if (!encrypted && parent != nullptr && parent->IsKindOf(&CktDocumentGroupProperty::classCktDocumentGroupProperty))
        return CString(DocumentPreviewFileName);
    return CktImageDataProperty::CreateUniqueFileName(encrypted);
}

bool CktPreviewImageDataProperty::IsReadablePartFileName(const CString& name)
{
    return name == CString(DocumentPreviewFileName) || CktImageDataProperty::IsReadablePartFileName(name);
}
