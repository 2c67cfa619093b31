#include "CktShapedTextCache.h"

#include "AppKit/TlFont.h"
#include "CktRichTextCache.h"
#include "TlSmallBlockAllocator.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace {

// A view keeps one shaped text per distinct text of its map: they are taken from the small-block
// arenas, not page by page from the heap.
template <class T>
struct CktShapedTextAllocator {
    using value_type = T;
    CktShapedTextAllocator() = default;
    template <class U>
    CktShapedTextAllocator(const CktShapedTextAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t count) { return static_cast<T*>(TlSmallBlockAllocator::Allocate(count * sizeof(T))); }
    void deallocate(T* memory, size_t) noexcept { TlSmallBlockAllocator::Free(memory); }
    template <class U>
    bool operator==(const CktShapedTextAllocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace

CktShapedTextCache::CktShapedTextCache() = default;
CktShapedTextCache::~CktShapedTextCache() = default;

void CktShapedTextCache::Clear()
{
    m_entries.clear();
    m_words.reset();
    m_wordsEngine = nullptr;
}

size_t CktShapedTextCache::Hash(const TlAttributedString& string, double wrapWidth)
{
    size_t hash = std::hash<std::u16string>()(string.GetString());
    const auto mix = [&hash](size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    uint64_t bits = 0;
    std::memcpy(&bits, &wrapWidth, sizeof(bits));
    mix(std::hash<uint64_t>()(bits));
    // The runs' fonts: most equal texts differ, when they do, by their face or size.
    for (size_t index = 0; index < string.GetLength();) {
        TlTextRange run;
        const TlTextAttributes& attributes = string.AttributesAtIndex(index, &run);
        if (attributes.font) {
            mix(std::hash<std::string>()(attributes.font->GetPostScriptName()));
            mix(std::hash<float>()(attributes.font->GetPointSize()));
        }
        index = run.End() > index ? run.End() : index + 1;
    }
    return hash;
}

TlWordMeasures* CktShapedTextCache::GetWordMeasures()
{
    const TlTextEngine* engine = &TlTextEngine::GetDefault();
    if (m_wordsEngine != engine) {
        m_words = engine->CreateWordMeasures();
        m_wordsEngine = engine;
    }
    return m_words.get();
}

std::shared_ptr<const CktShapedTextCache::CktShapedText> CktShapedTextCache::ShapeAlone(const TlAttributedString& string,
                                                                                        double wrapWidth)
{
    return Measure(string, wrapWidth, nullptr);
}

std::shared_ptr<const CktShapedTextCache::CktShapedText> CktShapedTextCache::Measure(const TlAttributedString& string,
                                                                                     double wrapWidth, TlWordMeasures* words)
{
    auto shaped = std::allocate_shared<CktShapedText>(CktShapedTextAllocator<CktShapedText>());
    shaped->engine = &TlTextEngine::GetDefault();
    shaped->string = string;
    shaped->wrapWidth = wrapWidth;
    shaped->usedRect = CktRichTextCache::MeasureTextStorage(wrapWidth, string, words);
    return shaped;
}

std::shared_ptr<const CktShapedTextCache::CktShapedText> CktShapedTextCache::Shape(const TlAttributedString& string,
                                                                                   double wrapWidth)
{
    const TlTextEngine* engine = &TlTextEngine::GetDefault();
    const size_t hash = Hash(string, wrapWidth);
    const auto [first, last] = m_entries.equal_range(hash);
    for (auto at = first; at != last; ++at) {
        const CktShapedText& entry = *at->second;
        if (entry.engine == engine && entry.wrapWidth == wrapWidth && entry.string == string)
            return at->second;
    }
    if (m_entries.size() >= kCapacity)
        m_entries.clear();
    std::shared_ptr<const CktShapedText> shaped = Measure(string, wrapWidth, GetWordMeasures());
    m_entries.emplace(hash, shaped);
    return shaped;
}
