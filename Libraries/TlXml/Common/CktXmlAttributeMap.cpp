#include "CktXmlAttributeMap.h"

#include "CktXmlAttribute.h"

CktXmlContext* CktXmlAttributeMap::GetContext() const
{
    POSITION position = GetHeadPosition();
    return position != nullptr ? GetAt(position)->m_value->GetContext() : nullptr;
}
