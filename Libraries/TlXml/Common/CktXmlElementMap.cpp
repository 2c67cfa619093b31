#include "CktXmlElementMap.h"

#include "CktXmlElement.h"

CktXmlContext* CktXmlElementMap::GetContext() const
{
    POSITION position = GetHeadPosition();
    return position != nullptr ? GetAt(position)->m_value->GetContext() : nullptr;
}
