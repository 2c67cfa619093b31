#include "CktXmlDirectNodeWithMarker.h"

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
