#include "CktXmlMarkerMap.h"

#include "CktXmlMarker.h"
#include "CktXmlNameElementTraits.h"

#include <algorithm>

size_t CktXmlMarkerMap::LowerBound(const CktXmlName& key) const
{
    size_t low = 0;
    size_t high = m_count;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (CktXmlNameElementTraits::CompareElementsOrdered(m_pPairs[middle].m_key, key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

const CktXmlMarkerMap::CPair* CktXmlMarkerMap::Lookup(const CktXmlName& key) const
{
    const size_t index = LowerBound(key);
    return index < m_count && m_pPairs[index].m_key == key ? &m_pPairs[index] : nullptr;
}

void CktXmlMarkerMap::Reserve(size_t count)
{
    if (count <= m_capacity)
        return;
    CPair* pairs = new CPair[count];
    std::copy(m_pPairs, m_pPairs + m_count, pairs);
    delete[] m_pPairs;
    m_pPairs = pairs;
    m_capacity = static_cast<uint32_t>(count);
}

void CktXmlMarkerMap::SetAt(const CktXmlName& key, CktXmlMarker* value)
{
    size_t index = LowerBound(key);
    if (index < m_count && m_pPairs[index].m_key == key) {
        m_pPairs[index].m_value = value;
        return;
    }
    if (m_count == m_capacity)
        Reserve(m_capacity < 4 ? 4 : m_capacity * 2);
    std::copy_backward(m_pPairs + index, m_pPairs + m_count, m_pPairs + m_count + 1);
    m_pPairs[index] = CPair{key, value};
    ++m_count;
}

void CktXmlMarkerMap::RemoveAll()
{
    delete[] m_pPairs;
    m_pPairs = nullptr;
    m_count = 0;
    m_capacity = 0;
}

CktXmlContext* CktXmlMarkerMap::GetContext() const
{
    return m_count != 0 ? m_pPairs[0].m_value->GetContext() : nullptr;
}
