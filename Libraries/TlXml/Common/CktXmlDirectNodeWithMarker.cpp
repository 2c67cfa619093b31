#include "CktXmlDirectNodeWithMarker.h"

#include "CktXmlTypedComplexElement.h"

CktXmlDirectNodeWithMarker::~CktXmlDirectNodeWithMarker() = default;

void CktXmlDirectNodeWithMarker::Initialize(const CktXmlSchemaDirectNodeMap* entry)
{
    Initialize(entry, nullptr);
}

void CktXmlDirectNodeWithMarker::Initialize(const CktXmlSchemaDirectNodeMap* entry, CktXmlMarker* marker)
{
    CktXmlDirectNode::Initialize(entry);
    m_pMarker = marker;
}

CktXmlMarker* CktXmlDirectNodeWithMarker::GetMarker() const
{
    // A marker once in the owner's list stays there while the owner lives, pooled or not.
    if (m_pMarker == nullptr && IsInitialized())
        m_pMarker = GetOwner()->FindMarker(GetName());
    return m_pMarker;
}

bool CktXmlDirectNodeWithMarker::OwnerHoldsMarkers() const
{
    return m_pMarker != nullptr || GetOwner()->GetOpenMarker() != nullptr;
}

CktXmlMarker* CktXmlDirectNodeWithMarker::DeployMarker()
{
    if (m_pMarker == nullptr)
        m_pMarker = GetOwner()->GetOrDeployMarker(GetName());
    return m_pMarker;
}
