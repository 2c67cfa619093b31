// The path of the file the document was last saved to. Recording it leaves the document's
// edited state alone.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlStringAttribute;

class CktDocumentPathProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktDocumentPathProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktDocumentPathProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktDocumentPathProperty();
    ~CktDocumentPathProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_documentPath;
};
