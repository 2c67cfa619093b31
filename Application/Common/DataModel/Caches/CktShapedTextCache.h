// The measures of laid-out texts shared by the topics of one view: a text laid out once for a
// wrap width is not laid out again for another topic with an equal text. An entry is keyed on
// everything that changes a measure: the text engine, the text with all its attributes (fonts,
// sizes, styles, colours, paragraphs) and the wrap width. The engine's measures of words are kept
// beside them, so that a one-line text of known words is measured without laying it out.
// Bounded; the view drops it with itself. A topic keeps only the key of its measured text: the
// text itself is found here again, or read again from the topic, when it is drawn.
#pragma once

#include "AppKit/TlAttributedString.h"
#include "AppKit/TlTextEngine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

class CktShapedTextCache {
public:
    // One text laid out: the string and wrap width (points) it was laid out for, the used
    // rectangle (points) of its layout and its key.
    struct CktShapedText {
        const TlTextEngine* engine = nullptr;
        TlAttributedString string;
        double wrapWidth = 0.0;
        TlTextRect usedRect;
        uint64_t key = 0;
        // The layout a long text was fitted in to be measured, kept for drawing it; null for
        // others.
        std::shared_ptr<TlTextLayout> layout;
    };

    // Entries kept at most; a full cache starts again empty.
    static constexpr size_t kCapacity = 16384;

    CktShapedTextCache();
    ~CktShapedTextCache();
    CktShapedTextCache(const CktShapedTextCache&) = delete;
    CktShapedTextCache& operator=(const CktShapedTextCache&) = delete;

    // The string laid out at the wrap width by the process's text engine: the entry kept for an
    // equal string, else one made and kept (held here until the next text is shaped or cleared).
    const std::shared_ptr<const CktShapedText>& Shape(const TlAttributedString& string, double wrapWidth);
    // The same without keeping anything.
    static std::shared_ptr<const CktShapedText> ShapeAlone(const TlAttributedString& string, double wrapWidth);

    // The key of the string at the wrap width for the process's text engine: of everything in the
    // string (text, runs, each run's attributes), else of everything but colours, underline and
    // strikethrough. Never 0; equal strings have equal keys.
    static uint64_t Key(const TlAttributedString& string, double wrapWidth);
    static uint64_t KeyWithoutWhatShows(const TlAttributedString& string, double wrapWidth);
    // The entry kept for that key; null when there is none (any more).
    const CktShapedText* Find(uint64_t key) const;

    // The measures of words of the process's text engine, kept with these texts; null when the
    // engine has none.
    TlWordMeasures* GetWordMeasures();

    size_t GetCount() const { return m_entries.size(); }
    void Clear();

private:
    static uint64_t KeyOf(const TlAttributedString& string, double wrapWidth, bool withWhatShows);
    static std::shared_ptr<const CktShapedText> Measure(const TlAttributedString& string, double wrapWidth, TlWordMeasures* words,
                                                       uint64_t key);

    std::unordered_multimap<uint64_t, std::shared_ptr<const CktShapedText>> m_entries;
    const TlTextEngine* m_wordsEngine = nullptr;
    std::unique_ptr<TlWordMeasures> m_words;
};
