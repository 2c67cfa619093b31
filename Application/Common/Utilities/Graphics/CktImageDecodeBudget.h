// The pixels the pictures of one document may hold decoded at one time, and the decoding work
// they took (pixels times scans: a progressive picture decodes every scan over all its pixels,
// whatever size it is decoded to). A picture takes its share before it decodes and gives it back
// when it lets its pixels go; a picture that finds either spent stays undecoded and draws its
// placeholder. A document shown in a window has its pictures wait to be drawn to decode, however
// small: the window draws them in the background.
#pragma once

#include <cstddef>
#include <memory>

class CktImageDecodeBudget {
public:
    static constexpr size_t kDocumentPixels = 128u * 1024u * 1024u;
    // Sixteen pictures at the most work one picture may take.
    static constexpr size_t kDocumentWork = size_t{4096} * 1024u * 1024u;

    explicit CktImageDecodeBudget(size_t limit = kDocumentPixels, size_t workLimit = kDocumentWork);
    CktImageDecodeBudget(const CktImageDecodeBudget&) = delete;
    CktImageDecodeBudget& operator=(const CktImageDecodeBudget&) = delete;

    // False, taking nothing, when the pixels or the work do not fit in what is left.
    bool Take(size_t pixels, size_t work = 0);
    void Give(size_t pixels, size_t work = 0);
    size_t GetUsed() const { return m_used; }
    size_t GetLimit() const { return m_limit; }
    size_t GetWorkUsed() const { return m_workUsed; }
    void SetDecodeWhenDrawn(bool whenDrawn) { m_decodeWhenDrawn = whenDrawn; }
    bool DecodesWhenDrawn() const { return m_decodeWhenDrawn; }

private:
    size_t m_limit;
    size_t m_used = 0;
    size_t m_workLimit;
    size_t m_workUsed = 0;
    bool m_decodeWhenDrawn = false;
};

using CktImageDecodeBudgetRef = std::shared_ptr<CktImageDecodeBudget>;
