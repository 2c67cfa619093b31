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
    return GetOwner()->HoldsMarkers();
}

CktXmlElement::CktChildRun CktXmlDirectNodeWithMarker::GetRun() const
{
    return IsInitialized() ? GetOwner()->FindRun(GetName()) : CktXmlElement::CktChildRun{};
}

CktXmlElement::CktChildRun CktXmlDirectNodeWithMarker::MakeRun()
{
    return GetOwner()->GetOrMakeRun(GetName());
}
