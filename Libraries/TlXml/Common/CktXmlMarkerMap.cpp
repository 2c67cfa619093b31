#include "CktXmlMarkerMap.h"

#include "CktXmlMarker.h"

CktXmlContext* CktXmlMarkerMap::GetContext() const
{
    POSITION position = GetHeadPosition();
    return position != nullptr ? GetAt(position)->m_value->GetContext() : nullptr;
}
