/*
 * Keeps a running total of bytes and throws when a charge would pass the limit.
 */
#include "CktZipInflateBudget.h"

#include "CktZipException.h"

void CktZipInflateBudget::Charge(uint64_t bytes)
{
    // Subtracting avoids overflow, as m_used never exceeds m_limit. With limit 100 and 90 used, 10
    // passes and 11 throws.
    if (bytes > m_limit - m_used) {
        // Marks the budget as spent, so any later charge above 0 fails too.
        m_used = m_limit;
        throw CktZipException(CktZipException::memoryError);
    }
    m_used += bytes;
}
