// The state of one map view: a drag flag, icon and spelling settings taken when it is made,
// the ink scales, the point last clicked, the visual-hints flag and the view's shaped texts.
#pragma once

#include "CktFloatPoint.h"
#include "CktViewCache.h"

#include <cstdint>
#include <memory>

class CktShapedTextCache;

class CktMapViewCache : public CktViewCache {
    DECLARE_RUNTIME_CLASS(CktMapViewCache)
public:
    explicit CktMapViewCache(CktView* view);
    ~CktMapViewCache() override;

    bool IsDragging() const { return m_dragging; }
    void SetDragging(bool dragging) { m_dragging = dragging; }
    bool IsLargeIcons() const { return m_largeIcons; }
    bool IsSpellAsYouType() const { return m_spellAsYouType; }
    bool IsShowHyperlinkFavIcons() const { return m_showHyperlinkFavIcons; }
    float GetInkTextScale() const { return m_inkTextScale; }
    float GetInkSketchScale() const { return m_inkSketchScale; }
    enum : uint32_t { kOptionsChanged = 1, kSizesChanged = 2 };
    // Takes the icon, spelling and ink settings from the options and the document again; says
    // what changed (kSizesChanged: large icons or an ink scale, which change topic sizes).
    uint32_t UpdateFromOptions();
    bool IsVisualHints() const { return m_visualHints; }
    void SetVisualHints(bool visualHints) { m_visualHints = visualHints; }

    // A point set again at the same place publishes nothing; every other change publishes a
    // cache change.
    void SetClickPoint(float x, float y);
    void ClearClickPoint();
    bool HasClickPoint() const { return m_clickPointValid; }
    const CktFloatPoint& GetClickPoint() const { return m_clickPoint; }

    // The measures of the texts the view laid out, shared by its topics (made on first request).
    CktShapedTextCache* GetShapedTextCache();

private:
    std::unique_ptr<CktShapedTextCache> m_shapedTexts;
    bool m_dragging = false;
    bool m_largeIcons = false;
    bool m_spellAsYouType = false;
    bool m_showHyperlinkFavIcons = false;
    bool m_flag = true;
    float m_inkTextScale = 0.75f;
    float m_inkSketchScale = 0.75f;
    bool m_clickPointValid = false;
    CktFloatPoint m_clickPoint;
    bool m_visualHints = false;
};
