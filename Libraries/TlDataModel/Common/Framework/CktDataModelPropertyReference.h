// A property reference that can be stored in a document, a delta or a clip: the element name
// ("QualifiedName") and index path ("IndexPath") of the referenced property and, when the
// property lies in a group, a nested reference to that group ("ContainingPropertyReference").
// The type of the referenced property is kept too, outside the XML.
#pragma once

#include "CktDataModelPropertyReferenceBase.h"
#include "CktDataModelPropertyReferenceHost.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElement.h"
#include "CktXmlName.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktDataModelHost;
class CktDataModelProperty;
class CktIndexPathAttribute;
class CktXmlQNameAttribute;
class CktXmlSchemaComplexTypeMap;

class CktDataModelPropertyReference : public CktXmlTypedComplexElement,
                                      public CktDataModelPropertyReferenceBase,
                                      public CktDataModelPropertyReferenceHost {
    DECLARE_XML_COMPLEX_CLASS(CktDataModelPropertyReference, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktDataModelPropertyReference();
    ~CktDataModelPropertyReference() override;

    // A reference to the property, made in the property's context, with a nested reference for
    // each group on the way up to the object.
    static CktDataModelPropertyReference* New(CktDataModelProperty* property);

    // The context object of the reference's context.
    CktDataModelHost* GetHost() const;

    const CktXmlName& GetQualifiedName() const;
    const CktIndexPath& GetIndexPath() const;
    CktDataModelPropertyReference* GetContainingPropertyReference() const { return m_containingReference.GetTypedElement(); }
    const CktXmlSchemaTypeMap* GetReferencedSchemaTypeMap() const { return m_pReferencedTypeMap; }

    // CktDataModelPropertyReferenceHost
    const CktXmlName& GetQualifiedNameInternal() override;
    CktDataModelPropertyReferenceBase* GetContainingReferenceInternal() override;
    const CktIndexPath& GetIndexPathInternal() override;
    const CktXmlSchemaTypeMap* GetReferencedSchemaTypeMapInternal() override;
    CktXmlContext* GetContextInternal() override;

protected:
    void OnBeforeDelete() override;

    CktXmlDirectAttribute<CktXmlName, CktXmlQNameAttribute> m_qualifiedName;
    CktXmlDirectAttribute<CktIndexPath, CktIndexPathAttribute> m_indexPath;
    CktXmlDirectElement<CktDataModelPropertyReference> m_containingReference;

private:
    CktIndexPath& GetIndexPathStorage();

    const CktXmlSchemaTypeMap* m_pReferencedTypeMap = nullptr;
};
