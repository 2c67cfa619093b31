/*
 * Measures attributed strings at a wrap width and hands the same result to equal requests. Shape
 * folds the engine, the width, the text and its attributes into a 64-bit key, compares the entries
 * under that key in full, and measures and stores a new one only when none is equal. Find takes a
 * bare key, so a caller can hold eight bytes instead of a string. The word measures belong to one
 * engine and are made anew when the default engine is another.
 */
#include "CktShapedTextCache.h"

#include "AppKit/TlFont.h"
#include "CktRichTextCache.h"
#include "TlSmallBlockAllocator.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace {

// A view keeps one shaped text per distinct text of its map: they are taken from the small-block
// arenas, not page by page from the heap.
template <class T>
struct CktShapedTextAllocator {
    using value_type = T;
    CktShapedTextAllocator() = default;
    // std::allocate_shared rebinds the allocator to its own block type, which holds the object and
    // its reference counts together, and needs this conversion.
    template <class U>
    CktShapedTextAllocator(const CktShapedTextAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t count) { return static_cast<T*>(TlSmallBlockAllocator::Allocate(count * sizeof(T))); }
    void deallocate(T* memory, size_t) noexcept { TlSmallBlockAllocator::Free(memory); }
    // There is no state, so memory taken through one instance may be freed through another.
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
    // Without this reset GetWordMeasures would take the dropped measures for current and return
    // null.
    m_wordsEngine = nullptr;
}

uint64_t CktShapedTextCache::Key(const TlAttributedString& string, double wrapWidth)
{
    return KeyOf(string, wrapWidth, true);
}

uint64_t CktShapedTextCache::KeyWithoutWhatShows(const TlAttributedString& string, double wrapWidth)
{
    return KeyOf(string, wrapWidth, false);
}

uint64_t CktShapedTextCache::KeyOf(const TlAttributedString& string, double wrapWidth, bool withWhatShows)
{
    uint64_t key = std::hash<std::u16string>()(string.GetString());
    // Each step is one-to-one in the value: keys of strings that differ in one value differ.
    const auto mix = [&key](uint64_t value) { key = (std::rotl(key, 5) ^ value) * 0x9e3779b97f4a7c15ull; };
    const auto bits = [](auto value) {
        uint64_t word = 0;
        std::memcpy(&word, &value, sizeof(value));
        return word;
    };
    // An absent value and a present 0 both give 0; the presence bits mixed in before tell them
    // apart. The cast through 32 bits keeps a negative value out of the upper half.
    const auto word = [](const std::optional<int>& value) { return value ? static_cast<uint64_t>(static_cast<uint32_t>(*value)) : 0; };
    mix(reinterpret_cast<uintptr_t>(&TlTextEngine::GetDefault()));
    mix(bits(wrapWidth));
    for (size_t index = 0; index < string.GetLength();) {
        TlTextRange run;
        const TlTextAttributes& attributes = string.AttributesAtIndex(index, &run);
        // Left out, what shows counts as absent.
        const std::optional<TlTextColor>& colour = withWhatShows ? attributes.foregroundColor : std::nullopt;
        // The conditional yields a temporary optional, which the const reference keeps alive to
        // the end of the loop body.
        const std::optional<int>& underline = withWhatShows ? attributes.underlineStyle : std::nullopt;
        const std::optional<int>& strikethrough = withWhatShows ? attributes.strikethroughStyle : std::nullopt;
        // In the word mixed next, bits 0 to 4 tell which attributes exist, bits 5 to 7 hold the
        // alignment and the start lies above: a run at 3 with only a font and a paragraph of
        // alignment 2 gives 768 + 64 + 16 + 1 = 849.
        const std::optional<TlParagraphStyle>& paragraph = attributes.paragraphStyle;
        // The run's start, which attributes it has and its alignment in one word.
        mix(run.location << 8 | (paragraph ? static_cast<uint64_t>(paragraph->alignment) & 7 : 0) << 5 | attributes.font.has_value()
            | colour.has_value() << 1 | underline.has_value() << 2 | strikethrough.has_value() << 3 | paragraph.has_value() << 4);
        if (attributes.font) {
            // A name picks one face, but a stand-in name keeps itself through a change of weight or
            // slant (not of width).
            const TlFont& font = *attributes.font;
            mix(std::hash<std::string>()(font.GetPostScriptName()));
            // The size goes above bit 31, the weight from bit 1 and the slant into bit 0: weight
            // 700 in italics makes the low half 1401.
            mix(bits(font.GetPointSize()) << 32 | (static_cast<uint64_t>(static_cast<uint16_t>(font.GetFaceWeight())) << 1)
                | (font.IsFaceItalic() ? 1u : 0u));
        }
        mix(word(underline) | word(strikethrough) << 32);
        if (colour) {
            mix(bits(colour->red));
            mix(bits(colour->green));
            mix(bits(colour->blue));
            mix(bits(colour->alpha));
        }
        if (paragraph)
            mix(bits(paragraph->hyphenationFactor) << 32 | static_cast<uint32_t>(paragraph->lineBreakMode));
        // An empty run still advances by one, so the loop ends.
        index = run.End() > index ? run.End() : index + 1;
    }
    // splitmix64's finaliser (one-to-one as well)
    key = (key ^ (key >> 30)) * 0xbf58476d1ce4e5b9ull;
    key = (key ^ (key >> 27)) * 0x94d049bb133111ebull;
    key ^= key >> 31;
    // 0 is reserved to mean no key, so a hash of 0 shares key 1.
    return key != 0 ? key : 1;
}

const CktShapedTextCache::CktShapedText* CktShapedTextCache::Find(uint64_t key) const
{
    // The pointer returned is not owning: it lasts until Clear, or until Shape empties a full
    // cache.
    const auto found = m_entries.find(key);
    return found != m_entries.end() ? found->second.get() : nullptr;
}

TlWordMeasures* CktShapedTextCache::GetWordMeasures()
{
    const TlTextEngine* engine = &TlTextEngine::GetDefault();
    // Comparing engines rather than testing m_words for null avoids asking an engine without word
    // measures again on each call.
    if (m_wordsEngine != engine) {
        m_words = engine->CreateWordMeasures();
        m_wordsEngine = engine;
    }
    return m_words.get();
}

std::shared_ptr<const CktShapedTextCache::CktShapedText> CktShapedTextCache::ShapeAlone(const TlAttributedString& string,
                                                                                        double wrapWidth)
{
    return Measure(string, wrapWidth, nullptr, Key(string, wrapWidth));
}

std::shared_ptr<const CktShapedTextCache::CktShapedText> CktShapedTextCache::Measure(const TlAttributedString& string,
                                                                                     double wrapWidth, TlWordMeasures* words,
                                                                                     uint64_t key)
{
    auto shaped = std::allocate_shared<CktShapedText>(CktShapedTextAllocator<CktShapedText>());
    shaped->engine = &TlTextEngine::GetDefault();
    // The entry needs its own copy, because Shape compares later strings with it.
    shaped->string = string;
    shaped->wrapWidth = wrapWidth;
    std::unique_ptr<TlTextLayout> fitted;
    shaped->usedRect = CktRichTextCache::MeasureTextStorage(wrapWidth, string, words, &fitted);
    shaped->layout = std::move(fitted);
    shaped->key = key;
    return shaped;
}

const std::shared_ptr<const CktShapedTextCache::CktShapedText>& CktShapedTextCache::Shape(const TlAttributedString& string,
                                                                                          double wrapWidth)
{
    const TlTextEngine* engine = &TlTextEngine::GetDefault();
    const uint64_t key = Key(string, wrapWidth);
    // Different texts may share a key, so the key only narrows the search and the full comparison
    // decides.
    const auto [first, last] = m_entries.equal_range(key);
    for (auto at = first; at != last; ++at) {
        const CktShapedText& entry = *at->second;
        if (entry.engine == engine && entry.wrapWidth == wrapWidth && entry.string == string)
            return at->second;
    }
    // Reached only on a miss, so a hit never empties the cache. References returned by earlier
    // calls end here; a copied shared_ptr keeps its text alive.
    if (m_entries.size() >= kCapacity)
        m_entries.clear();
    // A later insertion may rehash the map but does not move its elements, so the returned
    // reference holds until they are cleared.
    return m_entries.emplace(key, Measure(string, wrapWidth, GetWordMeasures(), key))->second;
}
