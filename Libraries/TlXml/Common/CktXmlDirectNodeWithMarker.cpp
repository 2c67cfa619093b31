#include "CktXmlDirectNodeWithMarker.h"

#include "CktXmlTypedComplexElement.h"

CktXmlDirectNodeWithMarker::~CktXmlDirectNodeWithMarker() = default;

void CktXmlDirectNodeWithMarker::Initialize(const CktXmlSchemaDirectNodeMap* entry)
{
    Initialize(entry, nullptr);
}

void CktXmlDirectNodeWithMarker::Initialize(const CktXmlSchemaDirectNodeMap* entry, CktXmlMarker*)
{
    CktXmlDirectNode::Initialize(entry);
}

CktXmlMarker* CktXmlDirectNodeWithMarker::GetMarker() const
{
    return IsInitialized() ? GetOwner()->FindMarker(GetName()) : nullptr;
}

bool CktXmlDirectNodeWithMarker::OwnerHoldsMarkers() const
{
    // An owner without the open marker has no markers at all.
    return GetOwner()->GetOpenMarker() != nullptr;
}

CktXmlMarker* CktXmlDirectNodeWithMarker::DeployMarker()
{
    return GetOwner()->GetOrDeployMarker(GetName());
}
