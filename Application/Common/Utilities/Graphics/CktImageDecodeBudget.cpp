/*
 * Keeps two running totals, pixels and work, that Take raises together or not at all.
 */
#include "CktImageDecodeBudget.h"

CktImageDecodeBudget::CktImageDecodeBudget(size_t limit, size_t workLimit) : m_limit(limit), m_workLimit(workLimit) {}

bool CktImageDecodeBudget::Take(size_t pixels, size_t work)
{
    // Compares with what is left, since adding first could overflow; neither total ever passes its
    // limit, so the subtractions cannot wrap.
    if (pixels > m_limit - m_used || work > m_workLimit - m_workUsed)
        return false;
    m_used += pixels;
    m_workUsed += work;
    return true;
}

void CktImageDecodeBudget::Give(size_t pixels, size_t work)
{
    // Giving back more than was taken stops at zero instead of wrapping.
    m_used -= pixels < m_used ? pixels : m_used;
    m_workUsed -= work < m_workUsed ? work : m_workUsed;
}
