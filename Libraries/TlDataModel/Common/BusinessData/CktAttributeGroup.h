// "CustomPropertyGroup": a group of an attribute box: its custom properties, then its
// sub-groups, each list in document order. Custom properties and groups are found by URI; the
// first match in document order wins, a group's own list before its sub-groups.
#pragma once

#include "CString.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElementList.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktAttribute;
class CktXmlAnyUriAttribute;
class CktXmlStringAttribute;

class CktAttributeGroup : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktAttributeGroup, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktAttributeGroup();
    ~CktAttributeGroup() override;

    // A new group with the URI.
    static CktAttributeGroup* New(CktXmlContext* context, const CString& uri);

    POSITION GetAttributesHeadPosition() const { return m_attributes.GetHeadPosition(); }
    CktAttribute* GetAttributeNext(POSITION& position) const;
    uint32_t GetAttributeCount() const { return m_attributes.GetCount(); }
    POSITION GetAttributeGroupsHeadPosition() const { return m_attributeGroups.GetHeadPosition(); }
    CktAttributeGroup* GetAttributeGroupNext(POSITION& position) const { return m_attributeGroups.GetNextTypedElement(position); }
    uint32_t GetAttributeGroupCount() const { return m_attributeGroups.GetCount(); }

    // The position of the first custom property (sub-group) of this group's own list with the
    // URI, or null.
    POSITION FindAttribute(const CString& uri) const;
    POSITION FindAttributePositionByUri(const CString& uri) const { return FindAttribute(uri); }
    POSITION FindAttributeGroup(const CString& uri) const;
    // Depth first in document order when recursive; null when there is none.
    CktAttribute* FindAttributeByUri(const CString& uri, bool recursive) const;
    CktAttributeGroup* FindSubAttributeGroupByUri(const CString& uri, bool recursive) const;

    CktAttribute* AddNewAttribute(const CString& uri);
    // Before the position; at the end for a null position.
    CktAttribute* InsertNewAttribute(POSITION& position, const CString& uri);
    CktAttributeGroup* AddSubAttributeGroup(const CString& uri);
    // The first of this group's own list with the URI goes; nothing changes when there is none.
    void RemoveAttribute(const CString& uri);
    void RemoveSubAttributeGroup(const CString& uri);
    void RemoveAllAttributes();
    void RemoveAllSubAttributeGroups();
    // The two positions keep their places in the list and exchange their custom properties.
    void SwapAttribute(POSITION& first, POSITION& second);

    void SetAttributeGroupUri(const CString& uri);
    void SetAttributeGroupName(const CString& name);

    CktXmlDirectAttribute<CString, CktXmlAnyUriAttribute> m_customPropertyGroupUri;
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_customPropertyGroupName;

protected:
    CktXmlDirectElementList<CktAttribute> m_attributes;
    CktXmlDirectElementList<CktAttributeGroup> m_attributeGroups;
};
