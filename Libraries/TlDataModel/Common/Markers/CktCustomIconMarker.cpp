/*
 * Joins a signature and a picture into one marker, each kept in its own child element. Both
 * getters go through GetOrMake, so callers can use the result without creating the child first.
 * The two children are separate: setting the signature in one does not set it in the other.
 */
#include "CktCustomIconMarker.h"

#include "CktCustomIconImageDataProperty.h"
#include "CktCustomIconProperty.h"
#include "CktDataModelHost.h"
#include "CktDocumentChildren.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCustomIconMarker, ThoughtLoomApplicationNamespaceUri, CustomIconMarkerTypeName)

BEGIN_XML_DIRECT_NODES(CktCustomIconMarker)
    XML_DIRECT_NODE(m_customIcon, ThoughtLoomApplicationNamespaceUri, OneCustomIconElementName)
    XML_DIRECT_NODE(m_customIconImageData, ThoughtLoomApplicationNamespaceUri, CustomIconImageDataElementName)
END_XML_DIRECT_NODES()

CktCustomIconMarker::CktCustomIconMarker() = default;

CktCustomIconMarker::~CktCustomIconMarker() = default;

CktCustomIconProperty* CktCustomIconMarker::GetCustomIconProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_customIcon);
}

CktCustomIconImageDataProperty* CktCustomIconMarker::GetCustomIconImageDataProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_customIconImageData);
}

CObject* CktCustomIconMarker::GetImageObject()
{
    // The image data already tries the host's unknown icon; the step below covers a null result,
    // and without a host null is returned.
    if (CObject* image = GetCustomIconImageDataProperty()->GetImageObject(true))
        return image;
    CktDataModelHost* host = GetHost();
    return host != nullptr ? host->GetUnknownCustomIconImageObject() : nullptr;
}
