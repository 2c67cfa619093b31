// The pixels the pictures of one document may hold decoded at one time. A picture takes its share
// before it decodes and gives it back when it lets its pixels go; a picture that finds the budget
// spent stays undecoded and draws its placeholder.
#pragma once

#include <cstddef>
#include <memory>

class CktImageDecodeBudget {
public:
    static constexpr size_t kDocumentPixels = 128u * 1024u * 1024u;

    explicit CktImageDecodeBudget(size_t limit = kDocumentPixels);
    CktImageDecodeBudget(const CktImageDecodeBudget&) = delete;
    CktImageDecodeBudget& operator=(const CktImageDecodeBudget&) = delete;

    // False, taking nothing, when the pixels do not fit in what is left.
    bool Take(size_t pixels);
    void Give(size_t pixels);
    size_t GetUsed() const { return m_used; }
    size_t GetLimit() const { return m_limit; }

private:
    size_t m_limit;
    size_t m_used = 0;
};

using CktImageDecodeBudgetRef = std::shared_ptr<CktImageDecodeBudget>;
