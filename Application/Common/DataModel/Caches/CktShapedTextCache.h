// The measures of laid-out texts shared by the topics of one view: a text laid out once for a
// wrap width is not laid out again for another topic with an equal text. An entry is keyed on
// everything that changes a measure: the text engine, the text with all its attributes (fonts,
// sizes, styles, colours, paragraphs) and the wrap width. The engine's measures of words are kept
// beside them, so that a one-line text of known words is measured without laying it out.
// Bounded; the view drops it with itself.
#pragma once

#include "AppKit/TlAttributedString.h"
#include "AppKit/TlTextEngine.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

class CktShapedTextCache {
public:
    // One text laid out: the string and wrap width (points) it was laid out for, and the used
    // rectangle (points) of its layout.
    struct CktShapedText {
        const TlTextEngine* engine = nullptr;
        TlAttributedString string;
        double wrapWidth = 0.0;
        TlTextRect usedRect;
    };

    // Entries kept at most; a full cache starts again empty.
    static constexpr size_t kCapacity = 16384;

    CktShapedTextCache();
    ~CktShapedTextCache();
    CktShapedTextCache(const CktShapedTextCache&) = delete;
    CktShapedTextCache& operator=(const CktShapedTextCache&) = delete;

    // The string laid out at the wrap width by the process's text engine: the entry kept for an
    // equal string, else one made and kept.
    std::shared_ptr<const CktShapedText> Shape(const TlAttributedString& string, double wrapWidth);
    // The same without keeping anything.
    static std::shared_ptr<const CktShapedText> ShapeAlone(const TlAttributedString& string, double wrapWidth);

    // The measures of words of the process's text engine, kept with these texts; null when the
    // engine has none.
    TlWordMeasures* GetWordMeasures();

    size_t GetCount() const { return m_entries.size(); }
    void Clear();

private:
    static size_t Hash(const TlAttributedString& string, double wrapWidth);
    static std::shared_ptr<const CktShapedText> Measure(const TlAttributedString& string, double wrapWidth, TlWordMeasures* words);

    std::unordered_multimap<size_t, std::shared_ptr<const CktShapedText>> m_entries;
    const TlTextEngine* m_wordsEngine = nullptr;
    std::unique_ptr<TlWordMeasures> m_words;
};
