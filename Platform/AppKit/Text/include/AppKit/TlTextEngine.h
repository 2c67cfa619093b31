// The text system under topic text: an engine lays an attributed string out in a container of
// a width and a height (points, y growing downwards from the container's top-left corner) and
// answers the used rectangle, the line fragments, glyph widths and draws into a Cairo context.
// Pango is the engine of the program; a fixed-advance engine gives exact numbers for tests.
#pragma once

#include "TlAttributedString.h"

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;

struct TlTextRect {
    double x = 0, y = 0, width = 0, height = 0;
};

struct TlLineFragment {
    TlTextRange characters;
    TlTextRect usedRect;
};

class TlTextLayout {
public:
    virtual ~TlTextLayout() = default;
    // Lays the text out again for a container of that size.
    virtual void SetContainerSize(double width, double height) = 0;
    virtual double GetContainerWidth() const = 0;
    virtual double GetContainerHeight() const = 0;
    // The union of the used rectangles of the lines; empty for an empty text.
    virtual TlTextRect GetUsedRect() const = 0;
    // The used rectangle the layout would have in a container of the width, when that is known
    // without laying the text out again; false when it is not.
    virtual bool GetUsedRectAtContainerWidth(double width, TlTextRect& used) const
    {
        (void)width;
        (void)used;
        return false;
    }
    virtual std::vector<TlLineFragment> GetLineFragments() const = 0;
    // The width of the bounding rectangle of the glyphs of the characters.
    virtual double GetBoundingWidth(TlTextRange characters) const = 0;
    // Draws the lines with the container's top-left corner at (x, y) of the context.
    virtual void Draw(cairo_t* context, double x, double y) const = 0;
};

// Measures of words an engine keeps for later measures of whole lines; whoever makes it decides
// how long they live.
class TlWordMeasures {
public:
    virtual ~TlWordMeasures() = default;
};

class TlTextEngine {
public:
    virtual ~TlTextEngine() = default;
    virtual std::unique_ptr<TlTextLayout> CreateLayout(const TlAttributedString& text, double width, double height) = 0;

    // A store for MeasureLine; null when the engine has no such measure.
    virtual std::unique_ptr<TlWordMeasures> CreateWordMeasures() const { return nullptr; }
    // The used rectangle the text would have laid out in a container of the width, when it lies
    // there on one line and its measure follows from the measures of its words (kept in the
    // store, which this engine made); false when it does not, or is not known that way.
    virtual bool MeasureLine(const TlAttributedString& text, double width, TlWordMeasures& words, TlTextRect& used) const
    {
        (void)text;
        (void)width;
        (void)words;
        (void)used;
        return false;
    }
    // A layout of the text whose lines are found from the measures of its words (kept in the
    // store, which this engine made) at each container width where that gives what laying it
    // out gives; the text is laid out in full, once, only where it does not, or to be drawn.
    virtual std::unique_ptr<TlTextLayout> CreateMeasuredLayout(const TlAttributedString& text, double width, double height,
                                                               TlWordMeasures& words)
    {
        (void)words;
        return CreateLayout(text, width, height);
    }
    // The width of the bounding rectangle of the text's widest word laid out on one line, when
    // it follows from the measures of its words; false when it does not.
    virtual bool MeasureWidestWord(const TlAttributedString& text, TlWordMeasures& words, double& widest) const
    {
        (void)text;
        (void)words;
        (void)widest;
        return false;
    }

    // The engine of the process: Pango unless another was set.
    static TlTextEngine& GetDefault();
    // Null returns to Pango; the engine stays the caller's.
    static void SetDefault(TlTextEngine* engine);
    static TlTextEngine& Pango();
};

// Every UTF-16 unit advances by the font size times the advance factor; a line is the largest
// font size on it times the line-height factor high. Lines break after spaces, inside words
// only when a word alone is wider than the container, and always at line ends; trailing spaces
// take no room. A run without a font counts as 12 points.
class TlFixedAdvanceTextEngine : public TlTextEngine {
public:
    explicit TlFixedAdvanceTextEngine(double advanceFactor = 0.5, double lineHeightFactor = 1.25)
        : m_advanceFactor(advanceFactor), m_lineHeightFactor(lineHeightFactor) {}
    std::unique_ptr<TlTextLayout> CreateLayout(const TlAttributedString& text, double width, double height) override;

private:
    double m_advanceFactor;
    double m_lineHeightFactor;
};

// Makes an engine the default for a scope.
class TlScopedTextEngine {
public:
    explicit TlScopedTextEngine(TlTextEngine& engine) : m_previous(&TlTextEngine::GetDefault()) { TlTextEngine::SetDefault(&engine); }
    ~TlScopedTextEngine() { TlTextEngine::SetDefault(m_previous); }
    TlScopedTextEngine(const TlScopedTextEngine&) = delete;
    TlScopedTextEngine& operator=(const TlScopedTextEngine&) = delete;

private:
    TlTextEngine* m_previous;
};
