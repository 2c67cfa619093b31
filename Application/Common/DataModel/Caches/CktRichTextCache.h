// The laid-out text of one topic: laid out for a wrap width so that no word is wider than the
// box and the last of several lines is not left short, measured in millimetres and drawn into
// the Quartz context it is given.
#pragma once

#include "CktFloatRect.h"

#include <memory>

struct CGContext;
typedef CGContext* CGContextRef;
class CktTextProperty;
class TlAttributedString;
class TlTextLayout;

class CktRichTextCache {
public:
    CktRichTextCache();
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
    // Draws the text into the Quartz context with the container at (x, y) and of that size, in
    // points; lines run downwards from the point, also where the context's user space grows
    // upwards (not flipped).
    void Draw(CGContextRef context, bool flipped, float x, float y, float width, float height, bool showSpellingErrors);

    TlTextLayout* GetTextLayout() const { return m_layout.get(); }
    float GetMinimumWidth() const { return m_minimumWidth; }

private:
    std::unique_ptr<TlTextLayout> m_layout;
    bool m_hasText = false;
    float m_minimumWidth = 0.0f;
};
