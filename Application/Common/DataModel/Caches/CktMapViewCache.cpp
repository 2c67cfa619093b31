#include "CktMapViewCache.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktSpellingCheckerSettings.h"
#include "CktDocumentSpellingOptionsProperty.h"
#include "CktShapedTextCache.h"
#include "CktView.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewCache, CktViewCache)

CktMapViewCache::CktMapViewCache(CktView* view) : CktViewCache(view)
{
    const CktApplicationOptions* options = CktApplication::GetOptions();
    bool spellWhileTyping = true;
    if (options != nullptr) {
        m_largeIcons = options->GetShowLargeIcons();
        m_showHyperlinkFavIcons = options->GetShowHyperlinkFavIcons();
        m_inkTextScale = static_cast<float>(options->GetInkTextSizePercent()) / 100.0f;
        m_inkSketchScale = static_cast<float>(options->GetInkSketchSizePercent()) / 100.0f;
        if (options->GetSpellingCheckerSettings() != nullptr)
            spellWhileTyping = options->GetSpellingCheckerSettings()->m_checkSpellingAsYouType;
    }
    CktDocument* document = view != nullptr ? view->GetDocument() : nullptr;
    CktDocumentGroupProperty* group = document != nullptr ? document->GetDocumentGroupProperty() : nullptr;
    bool autoSpelling = false;
    if (group != nullptr) {
        CktDocumentSpellingOptionsProperty* spelling = group->GetDocumentSpellingOptionsProperty();
        autoSpelling = spelling != nullptr && !spelling->m_autoSpellingEnabled.IsNull() && spelling->m_autoSpellingEnabled.GetValue();
    }
    m_spellAsYouType = spellWhileTyping && autoSpelling;
}

CktMapViewCache::~CktMapViewCache() = default;

void CktMapViewCache::SetClickPoint(float x, float y)
{
    if (m_clickPointValid && m_clickPoint.x == x && m_clickPoint.y == y)
        return;
    m_clickPointValid = true;
    m_clickPoint.x = x;
    m_clickPoint.y = y;
    NotifyModified();
}

void CktMapViewCache::ClearClickPoint()
{
    if (!m_clickPointValid)
        return;
    m_clickPointValid = false;
    NotifyModified();
}

CktShapedTextCache* CktMapViewCache::GetShapedTextCache()
{
    if (!m_shapedTexts)
        m_shapedTexts = std::make_unique<CktShapedTextCache>();
    return m_shapedTexts.get();
}
