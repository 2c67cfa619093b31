/*
 * Merges application options with the document's spelling property into cached settings, and
 * reports as bits what a refresh changed. Construction runs the same refresh once. The click point
 * notifies on real changes only, and the shaped texts are made on demand.
 */
#include "CktMapViewCache.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktSpellingCheckerOptions.h"
#include "CktDocumentSpellingOptionsProperty.h"
#include "CktShapedTextCache.h"
#include "CktView.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewCache, CktViewCache)

CktMapViewCache::CktMapViewCache(CktView* view) : CktViewCache(view)
{
    // The member defaults are already set here, and the call falls back on them without options.
    // The returned bits are dropped.
    UpdateFromOptions();
}

uint32_t CktMapViewCache::UpdateFromOptions()
{
    const CktApplicationOptions* options = CktApplication::GetOptions();
    // Without options these four keep their present values and so report no change.
    bool largeIcons = m_largeIcons;
    bool favIcons = m_showHyperlinkFavIcons;
    float inkText = m_inkTextScale;
    float inkSketch = m_inkSketchScale;
    bool spellWhileTyping = true;
    if (options != nullptr) {
        largeIcons = options->GetShowLargeIcons();
        favIcons = options->GetShowHyperlinkFavIcons();
        // Percent becomes a factor: 75 gives 0.75.
        inkText = static_cast<float>(options->GetInkTextSizePercent()) / 100.0f;
        inkSketch = static_cast<float>(options->GetInkSketchSizePercent()) / 100.0f;
        if (options->GetSpellingCheckerSettings() != nullptr)
            spellWhileTyping = options->GetSpellingCheckerSettings()->m_checkSpellingAsYouType;
    }
    CktView* view = GetView();
    CktDocument* document = view != nullptr ? view->GetDocument() : nullptr;
    CktDocumentGroupProperty* group = document != nullptr ? document->GetDocumentGroupProperty() : nullptr;
    // Stays false if the view, document, group or spelling property is missing; a null value
    // inside a present property counts as on.
    bool autoSpelling = false;
    if (group != nullptr) {
        // A map that never stored the setting checks as the user types, as when it is read.
        CktDocumentSpellingOptionsProperty* spelling = group->GetDocumentSpellingOptionsProperty();
        autoSpelling = spelling != nullptr && (spelling->m_autoSpellingEnabled.IsNull() || spelling->m_autoSpellingEnabled.GetValue());
    }
    const bool spell = spellWhileTyping && autoSpelling;
    uint32_t changes = 0;
    // Must compare before the members are overwritten below. A size change returns 3 (both bits),
    // a favicon or spelling change alone 1.
    if (largeIcons != m_largeIcons || inkText != m_inkTextScale || inkSketch != m_inkSketchScale)
        changes |= kSizesChanged | kOptionsChanged;
    if (favIcons != m_showHyperlinkFavIcons || spell != m_spellAsYouType)
        changes |= kOptionsChanged;
    m_largeIcons = largeIcons;
    m_showHyperlinkFavIcons = favIcons;
    m_inkTextScale = inkText;
    m_inkSketchScale = inkSketch;
    m_spellAsYouType = spell;
    return changes;
}

// Defined here because the unique_ptr needs the complete CktShapedTextCache, which the header only
// declares.
CktMapViewCache::~CktMapViewCache() = default;

void CktMapViewCache::SetClickPoint(float x, float y)
{
    // The flag is tested too, so setting the same place again after ClearClickPoint still
    // notifies.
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
    // The old coordinates stay behind, so HasClickPoint must be asked before GetClickPoint.
    m_clickPointValid = false;
    NotifyModified();
}

CktShapedTextCache* CktMapViewCache::GetShapedTextCache()
{
    if (!m_shapedTexts)
        m_shapedTexts = std::make_unique<CktShapedTextCache>();
    // This record keeps ownership; the pointer must not outlive it.
    return m_shapedTexts.get();
}
