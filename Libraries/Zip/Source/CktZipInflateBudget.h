// How many bytes the entries of one archive may inflate in all, shared by the archive and the
// entries read from it: past it, reading fails cleanly instead of exhausting memory or time.
#pragma once

#include <cstdint>

class CktZipInflateBudget {
public:
    explicit CktZipInflateBudget(uint64_t limit) : m_limit(limit) {}
    CktZipInflateBudget(const CktZipInflateBudget&) = delete;
    CktZipInflateBudget& operator=(const CktZipInflateBudget&) = delete;

    // Counts bytes inflated; throws CktZipException code 9 once the total passes the limit.
    void Charge(uint64_t bytes);

    uint64_t GetLimit() const { return m_limit; }
    uint64_t GetUsed() const { return m_used; }

private:
    uint64_t m_limit;
    uint64_t m_used = 0;
};
