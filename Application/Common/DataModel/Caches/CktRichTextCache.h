// The laid-out text of one topic: laid out for a wrap width so that no word is wider than the
// box and the last of several lines is not left short, measured in millimetres and drawn into
// the Quartz context it is given. Measuring keeps the text's measure only (shared with equal
// texts through the view's shaped texts when one is given); the layout itself is made when the
// text is drawn or asked for, but for a long text, whose measure's fit is kept with it. Through
// the view's shaped texts it keeps the measured text's key, not the text: drawing reads the text
// again and finds the one measured by its key.
#pragma once

#include "AppKit/TlTextEngine.h"
#include "CktFloatRect.h"
#include "CktShapedTextCache.h"

#include <cstdint>
#include <memory>

struct CGContext;
typedef CGContext* CGContextRef;
class CktTextProperty;
class TlAttributedString;
class TlTextLayout;

class CktRichTextCache {
public:
    // The height of a layout that does not end.
    static constexpr double kUnboundedHeight = 1e7;

    explicit CktRichTextCache(CktShapedTextCache* shapedTexts = nullptr);
    ~CktRichTextCache();
    CktRichTextCache(const CktRichTextCache&) = delete;
    CktRichTextCache& operator=(const CktRichTextCache&) = delete;

    // Lays the text out at the width (millimetres; 0 does not wrap). No text leaves nothing
    // laid out. Reads the text only.
    void Layout(CktTextProperty* text, float width, float minimumWidth);
    // The layout of the string for a wrap width and a height in points.
    static std::unique_ptr<TlTextLayout> CreateTextStorage(double wrapWidth, double height, const TlAttributedString& string);
    // The used rectangle of that layout at an unbounded height, found without laying a text out
    // again where the layout tells it, or without laying it out at all where the engine measures
    // it by its words (kept in words, when given).
    // A text of at least kKeptFitLength units hands the layout it was fitted in to kept (when
    // given), for drawing it without fitting it again.
    static TlTextRect MeasureTextStorage(double wrapWidth, const TlAttributedString& string, TlWordMeasures* words = nullptr,
                                         std::unique_ptr<TlTextLayout>* kept = nullptr);
    // The length from which a text's fit is kept from its measure on; measured through the
    // view's shaped texts, such a text is measured with what only shows, so that the kept fit
    // draws it.
    static constexpr size_t kKeptFitLength = 4096;
    // Process-wide: while off, a measure lays the text out in full and shares nothing (tests
    // compare the two).
    static void SetMeasureShortcuts(bool enabled);
    // The used rectangle in millimetres, its width at least the minimum width; empty without
    // a non-empty text. Measured through the view's shaped texts, read from them: asked right
    // after laying the text out (they keep it at least until the next text is measured).
    CktFloatRect GetBounds() const;
    // Draws the text (the one last laid out) into the Quartz context with the container at (x, y)
    // and of that size, in points; lines run downwards from the point, also where the context's
    // user space grows upwards (not flipped).
    // With showSpellingErrors, misspelled words (in the language given) carry the misspelling
    // underline; they are found when first drawn so, not for every text laid out.
    void Draw(CGContextRef context, CktTextProperty* text, bool flipped, float x, float y, float width, float height,
              bool showSpellingErrors, uint16_t language = 0);

    // The layout of the text last laid out, made on first request; null when there was no text,
    // or when it was measured through the view's shaped texts, which no longer keep it, and not
    // drawn since. Its colours, underline and strikethrough may wait until it is drawn.
    TlTextLayout* GetTextLayout() const;

private:
    // The layout for the box; with usedOnly, null when its used rectangle was found without it.
    // Words, when given, measure the lines and the widest word where they are exact.
    static std::unique_ptr<TlTextLayout> FitTextStorage(double wrapWidth, double height, const TlAttributedString& string,
                                                        TlTextRect* usedOnly, TlWordMeasures* words);

    using CktShapedText = CktShapedTextCache::CktShapedText;
    enum class Kept : uint8_t { kNothing, kKey, kOwn };

    void Forget();
    // The text as measured: the kept one, or the view's entry of the key; null when gone.
    const CktShapedText* GetMeasured() const;
    double GetWrapWidth() const;
    // The key of the text as measured, when it was measured with what shows; else 0.
    uint64_t MarkedKey() const;
    // The fit kept with the measure of a long text measured as it shows; null for others.
    TlTextLayout* KeptFit() const;
    TlWordMeasures* GetWordMeasures() const { return m_pShapedTexts != nullptr ? m_pShapedTexts->GetWordMeasures() : nullptr; }

    CktShapedTextCache* m_pShapedTexts = nullptr;
    // Null where the measure's fit is kept (KeptFit).
    mutable std::unique_ptr<TlTextLayout> m_layout;
    // kKey: the measured string's key in the view's shaped texts; kOwn: the measured text,
    // owned (measured alone).
    union {
        uint64_t m_key;
        CktShapedText* m_pOwn;
    };
    // The width laid out at and the minimum width (millimetres).
    float m_width = 0.0f;
    float m_minimumWidth = 0.0f;
    Kept m_kept = Kept::kNothing;
    bool m_empty = true;
    // The measured string shows all of the text; else the layout is made from the whole string
    // when drawn (m_layoutPainted: the layout kept is that one).
    bool m_painted = true;
    mutable bool m_layoutPainted = false;
};
