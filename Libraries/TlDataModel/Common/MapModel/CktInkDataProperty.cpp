/*
 * Turns the stored ink bytes into an image object through the host and owns the last one made.
 * Each request deletes the former object first, so a pointer from an earlier call must not be used
 * after the next one.
 */
#include "CktInkDataProperty.h"

#include "CObject.h"
#include "CktDataModelHost.h"
#include "CktXmlByteArray.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktInkDataProperty, ThoughtLoomApplicationNamespaceUri, InkDataTypeName)

BEGIN_XML_DIRECT_NODES(CktInkDataProperty)
END_XML_DIRECT_NODES()

CktInkDataProperty::CktInkDataProperty() = default;

CktInkDataProperty::~CktInkDataProperty()
{
    DeleteInkObject();
}

CObject* CktInkDataProperty::GetInkObject()
{
    DeleteInkObject();
    CktDataModelHost* host = GetHost();
    if (host == nullptr)
        return nullptr;
    if (!IsDataNull()) {
        const CktXmlByteArray& bytes = GetData();
        m_pInkObject = host->CreateImageObject(bytes.GetData(), bytes.GetCount());
        if (m_pInkObject != nullptr)
            return m_pInkObject;
    }
    return host->GetUnknownImageObject();
}

void CktInkDataProperty::OnBeforeDelete()
{
    DeleteInkObject();
    CktDataModelBinaryDataProperty::OnBeforeDelete();
}

void CktInkDataProperty::DeleteInkObject()
{
    delete m_pInkObject;
    // Cleared because OnBeforeDelete and the destructor both come here; the second delete then
    // acts on null and does nothing.
    m_pInkObject = nullptr;
}
