/*
 * Keeps a group's two ordered lists, custom properties and sub-groups, and finds, adds, removes
 * and swaps their entries. Look-ups in the own list yield a position, which the removals use and
 * which the recursive searches turn into an element while one shared template walks the tree.
 * Edits of a list run between BeforeModified and AfterModified, so the enclosing value property
 * sees one change for each call. Taking an element out of a list does not destroy it, so the
 * removals call Delete themselves.
 */
#include "CktAttributeGroup.h"

#include "CktAttribute.h"
#include "CktTableElementChange.h"
#include "CktXmlAnyUriAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

#include <utility>
#include <vector>

IMPLEMENT_XML_COMPLEX_CLASS(CktAttributeGroup, ThoughtLoomApplicationNamespaceUri, AttributeGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktAttributeGroup)
    XML_DIRECT_NODE(m_attributes, ThoughtLoomApplicationNamespaceUri, AttributeElementName)
    XML_DIRECT_NODE(m_attributeGroups, ThoughtLoomApplicationNamespaceUri, AttributeGroupElementName)
    XML_DIRECT_NODE(m_customPropertyGroupUri, ThoughtLoomApplicationNamespaceUri, AttributeGroupUriAttributeName)
    XML_DIRECT_NODE(m_customPropertyGroupName, ThoughtLoomApplicationNamespaceUri, AttributeGroupNameAttributeName)
END_XML_DIRECT_NODES()

CktAttributeGroup::CktAttributeGroup() : CktDataModelValuePropertyChildElement(this) {}

CktAttributeGroup::~CktAttributeGroup() = default;

// The URI is written straight to the member, without reporting a change, because the new group is
// not yet part of a tree. AddSubAttributeGroup reports the change when it links the group.
CktAttributeGroup* CktAttributeGroup::New(CktXmlContext* context, const CString& uri)
{
    CktAttributeGroup* group = New(context);
    group->m_customPropertyGroupUri.SetValue(uri);
    return group;
}

CktAttribute* CktAttributeGroup::GetAttributeNext(POSITION& position) const
{
    return m_attributes.GetNextTypedElement(position);
}

POSITION CktAttributeGroup::FindAttribute(const CString& uri) const
{
    for (POSITION position = m_attributes.GetHeadPosition(); position != nullptr;) {
        // GetNextTypedElement moves position on to the following entry, so the position of the
        // entry under test has to be saved first.
        const POSITION current = position;
        const CktAttribute* attribute = m_attributes.GetNextTypedElement(position);
        if (attribute != nullptr && attribute->m_customPropertyUri.GetValue() == uri)
            return current;
    }
    return nullptr;
}

POSITION CktAttributeGroup::FindAttributeGroup(const CString& uri) const
{
    for (POSITION position = m_attributeGroups.GetHeadPosition(); position != nullptr;) {
        const POSITION current = position;
        const CktAttributeGroup* group = m_attributeGroups.GetNextTypedElement(position);
        // Compares the URI stored at this moment; there is no index to keep up to date when
        // SetAttributeGroupUri changes it.
        if (group != nullptr && group->m_customPropertyGroupUri.GetValue() == uri)
            return current;
    }
    return nullptr;
}

namespace CktAttributeGroupSearch {
// The first match of the look-up in a group's own list, for the group and then for each of its
// sub-groups depth first in document order; without recursion, so any depth read is searched.
template <class TFound, class TLookup>
TFound* DepthFirst(const CktAttributeGroup* root, bool recursive, TLookup lookUp)
{
    // The look-up tests the entries of a group, not the group itself, so the URI of the starting
    // group is never compared.
    if (TFound* found = lookUp(root))
        return found;
    if (!recursive)
        return nullptr;
    // Each entry is a group on the current path with the position of its next unvisited sub-group.
    // With sub-groups A (holding A1) and B, the look-up runs on the root, A, A1 and then B.
    std::vector<std::pair<const CktAttributeGroup*, POSITION>> path{{root, root->GetAttributeGroupsHeadPosition()}};
    while (!path.empty()) {
        // A reference, so that the step below advances the position stored in the path and the
        // walk resumes at the next sibling after a pop. It must not be used after emplace_back,
        // which may move the vector's storage.
        POSITION& next = path.back().second;
        if (next == nullptr) {
            path.pop_back();
            continue;
        }
        const CktAttributeGroup* group = path.back().first->GetAttributeGroupNext(next);
        if (group == nullptr)
            continue;
        // The look-up comes before the descent, which makes a group's own list win over the lists
        // below it.
        if (TFound* found = lookUp(group))
            return found;
        path.emplace_back(group, group->GetAttributeGroupsHeadPosition());
    }
    return nullptr;
}
}  // namespace CktAttributeGroupSearch

CktAttribute* CktAttributeGroup::FindAttributeByUri(const CString& uri, bool recursive) const
{
    return CktAttributeGroupSearch::DepthFirst<CktAttribute>(this, recursive, [&uri](const CktAttributeGroup* group) {
        const POSITION position = group->FindAttribute(uri);
        return position != nullptr ? group->m_attributes.GetTypedElementAt(position) : nullptr;
    });
}

// All direct sub-groups are tested before any deeper one. If A1 inside A and A's later sibling B
// carry the same URI, B is returned, because the list A, B is searched before A's own list.
CktAttributeGroup* CktAttributeGroup::FindSubAttributeGroupByUri(const CString& uri, bool recursive) const
{
    return CktAttributeGroupSearch::DepthFirst<CktAttributeGroup>(this, recursive, [&uri](const CktAttributeGroup* group) {
        const POSITION position = group->FindAttributeGroup(uri);
        return position != nullptr ? group->m_attributeGroups.GetTypedElementAt(position) : nullptr;
    });
}

// The URI is not checked for duplicates. A second custom property with the same URI goes to the
// end, and FindAttribute keeps returning the earlier one.
CktAttribute* CktAttributeGroup::AddNewAttribute(const CString& uri)
{
    CktAttribute* attribute = CktAttribute::New(GetContext(), uri);
    BeforeModified();
    m_attributes.AddTailTypedElement(attribute);
    AfterModified();
    return attribute;
}

// Inserting before an entry with the same URI makes the new custom property the one that look-ups
// by URI return.
CktAttribute* CktAttributeGroup::InsertNewAttribute(POSITION& position, const CString& uri)
{
    CktAttribute* attribute = CktAttribute::New(GetContext(), uri);
    BeforeModified();
    if (position != nullptr)
        m_attributes.InsertTypedElementBefore(position, attribute);
    else
        m_attributes.AddTailTypedElement(attribute);
    AfterModified();
    return attribute;
}

CktAttributeGroup* CktAttributeGroup::AddSubAttributeGroup(const CString& uri)
{
    CktAttributeGroup* group = New(GetContext(), uri);
    BeforeModified();
    m_attributeGroups.AddTailTypedElement(group);
    AfterModified();
    return group;
}

void CktAttributeGroup::RemoveAttribute(const CString& uri)
{
    const POSITION position = FindAttribute(uri);
    if (position == nullptr)
        return;
    // The element is fetched before RemoveAt, since the position no longer leads to it afterwards.
    // With the URIs a, b, a, removing a leaves b, a.
    CktAttribute* attribute = m_attributes.GetTypedElementAt(position);
    BeforeModified();
    m_attributes.RemoveAt(position);
    attribute->Delete();
    AfterModified();
}

void CktAttributeGroup::RemoveSubAttributeGroup(const CString& uri)
{
    const POSITION position = FindAttributeGroup(uri);
    if (position == nullptr)
        return;
    CktAttributeGroup* group = m_attributeGroups.GetTypedElementAt(position);
    BeforeModified();
    m_attributeGroups.RemoveAt(position);
    group->Delete();
    AfterModified();
}

// The bracket opens without looking at the list, so the call reports a change for an empty list
// too.
void CktAttributeGroup::RemoveAllAttributes()
{
    BeforeModified();
    while (CktAttribute* attribute = m_attributes.RemoveTypedElementsHead())
        attribute->Delete();
    AfterModified();
}

void CktAttributeGroup::RemoveAllSubAttributeGroups()
{
    BeforeModified();
    while (CktAttributeGroup* group = m_attributeGroups.RemoveTypedElementsHead())
        group->Delete();
    AfterModified();
}

// A null position or two equal ones end the call with no change reported. Both parameters are
// references, so the caller's own variables are exchanged along with the list entries.
void CktAttributeGroup::SwapAttribute(POSITION& first, POSITION& second)
{
    if (first == nullptr || second == nullptr || first == second)
        return;
    BeforeModified();
    m_attributes.SwapElements(first, second);
    std::swap(first, second);
    AfterModified();
}

void CktAttributeGroup::SetAttributeGroupUri(const CString& uri)
{
    TlTableElementChange::Set(*this, m_customPropertyGroupUri, uri);
}

void CktAttributeGroup::SetAttributeGroupName(const CString& name)
{
    TlTableElementChange::Set(*this, m_customPropertyGroupName, name);
}
