// The resolution of a property reference against a document object: finding the element
// under which the referenced property lies (the object or one of its group properties),
// finding the property, and making it, with the groups that must contain it, when it is
// missing. The parts of the reference come from its host, which the base borrows.
#pragma once

#include <cstdint>

class CktDataModelObject;
class CktDataModelProperty;
class CktDataModelPropertyReferenceHost;
class CktXmlElement;
class CktXmlName;
class CktXmlTypedElement;

class CktDataModelPropertyReferenceBase {
public:
    explicit CktDataModelPropertyReferenceBase(CktDataModelPropertyReferenceHost* host) : m_pReferenceHost(host) {}
    virtual ~CktDataModelPropertyReferenceBase();
    CktDataModelPropertyReferenceBase(const CktDataModelPropertyReferenceBase&) = delete;
    CktDataModelPropertyReferenceBase& operator=(const CktDataModelPropertyReferenceBase&) = delete;

    CktDataModelPropertyReferenceHost* GetReferenceHost() const { return m_pReferenceHost; }

    // Same name and index path; when this reference has a containing reference, the other
    // must have an equal one (the test is one-sided).
    bool IsEqualTo(CktDataModelPropertyReferenceBase* other);
    // The object or the group property under which the referenced property lies or would lie;
    // null when there is none.
    CktXmlElement* FindContainingElement(CktDataModelObject* object);
    CktXmlElement* FindContainingElementForShallowReference(CktXmlTypedElement* element, uint32_t depth);
    bool CanHaveProperty(CktDataModelObject* object);
    // The last child of the containing element that has the name and matches: by the template's
    // Match when the template locates by content, else by array index.
    CktDataModelProperty* ResolveProperty(CktDataModelObject* object, CktDataModelProperty* model);
    // As ResolveProperty; a missing property is made, with its containing groups, and added.
    CktDataModelProperty* ResolveOrCreateProperty(CktDataModelObject* object, CktDataModelProperty* model);
    // Makes every group property of the chain of containing references, outermost first.
    void CreateContainingProperties(CktDataModelObject* object);

    // Whether the element's content model admits a child element of the name.
    static bool CanContainName(const CktXmlElement* element, const CktXmlName& name);

private:
    CktDataModelPropertyReferenceHost* m_pReferenceHost;
};
