#include "CktImageDecodeBudget.h"

CktImageDecodeBudget::CktImageDecodeBudget(size_t limit) : m_limit(limit) {}

bool CktImageDecodeBudget::Take(size_t pixels)
{
    if (pixels > m_limit - m_used)
        return false;
    m_used += pixels;
    return true;
}

void CktImageDecodeBudget::Give(size_t pixels)
{
    m_used -= pixels < m_used ? pixels : m_used;
}
