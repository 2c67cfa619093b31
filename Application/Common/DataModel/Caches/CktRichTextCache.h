// The laid-out text of one topic: laid out for a wrap width so that no word is wider than the
// box and the last of several lines is not left short, measured in millimetres and drawn into
// the current graphics context. Measuring keeps the text's measure only (shared with equal texts
// through the view's shaped texts when one is given); the layout itself is made when the text is
// drawn or asked for.
#pragma once

#include "CktFloatRect.h"
#include "CktShapedTextCache.h"

#include <memory>

class CktTextProperty;
class TlAttributedString;
class TlTextLayout;

class CktRichTextCache {
public:
    // The height of a layout that does not end.
    static constexpr double kUnboundedHeight = 1e7;

    explicit CktRichTextCache(CktShapedTextCache* shapedTexts = nullptr);
    virtual ~CktRichTextCache();
    CktRichTextCache(const CktRichTextCache&) = delete;
    CktRichTextCache& operator=(const CktRichTextCache&) = delete;

    // Lays the text out at the width (millimetres; 0 does not wrap). No text leaves nothing
    // laid out. Reads the text only.
    void Layout(CktTextProperty* text, float width, float minimumWidth);
    // The layout of the string for a wrap width and a height in points.
    static std::unique_ptr<TlTextLayout> CreateTextStorage(double wrapWidth, double height, const TlAttributedString& string);
    // The used rectangle in millimetres, its width at least the minimum width; empty without
    // a non-empty text.
    CktFloatRect GetBounds() const;
    // Draws the text into the current Quartz context with the container at (x, y) and of that
    // size, in points; lines run downwards from the point.
    void Draw(float x, float y, float width, float height, bool showSpellingErrors);

    // The layout of the text last laid out, made on first request; null when there was no text.
    TlTextLayout* GetTextLayout() const;
    float GetMinimumWidth() const { return m_minimumWidth; }

private:
    CktShapedTextCache* m_pShapedTexts = nullptr;
    std::shared_ptr<const CktShapedTextCache::CktShapedText> m_shaped;
    mutable std::unique_ptr<TlTextLayout> m_layout;
    bool m_hasText = false;
    float m_minimumWidth = 0.0f;
};
