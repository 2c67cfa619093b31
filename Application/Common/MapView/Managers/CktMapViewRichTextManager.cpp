/*
 * Turns a text and a few width settings into bounds in millimetres, keeping one flag that says
 * whether the cached layout still matches them. A text that has both a containing object and a
 * host is stored as host, object id and property reference; one that lacks either is stored as a
 * plain pointer. The setters mark the layout stale, and GetTextBounds then runs Layout, which
 * fills the cache, and reads the bounds back from it. Settings therefore have to be made before
 * the bounds are asked for. MeasureText runs that whole sequence once on a local manager.
 */
#include "CktMapViewRichTextManager.h"

#include "AppKit/TlTextEngine.h"
#include "CktAttributedStringFactory.h"
#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelPropertyReference.h"
#include "CktId.h"
#include "CktRichTextCache.h"
#include "CktTextProperty.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewRichTextManager, CObject)

CktMapViewRichTextManager::CktMapViewRichTextManager() = default;

CktMapViewRichTextManager::CktMapViewRichTextManager(CktTextProperty* text)
{
    SetTextProperty(text);
}

CktMapViewRichTextManager::~CktMapViewRichTextManager()
{
    // A cache that came in through SetRichTextCache belongs to the caller and outlives this
    // object, so it is deleted here only when GetRichTextCache made it.
    if (m_ownsCache)
        delete m_pRichTextCache;
    Forget();
}

void CktMapViewRichTextManager::Forget()
{
    m_pHost = nullptr;
    delete m_pOwnerId;
    m_pOwnerId = nullptr;
    // The reference is released through its own Delete. Once it is null, GetTextProperty goes back
    // to the plain pointer, which Forget leaves alone.
    if (m_pPropertyReference != nullptr)
        m_pPropertyReference->Delete();
    m_pPropertyReference = nullptr;
}

void CktMapViewRichTextManager::SetTextProperty(CktTextProperty* text)
{
    Forget();
    if (text == m_pTextProperty)
        return;
    m_layoutValid = false;
    m_pTextProperty = text;
    if (text == nullptr)
        return;
    // A text inside a document object is held by the object's identity and its place there.
    CktDataModelObject* owner = text->GetContainingObject();
    CktDataModelHost* host = text->GetHost();
    if (owner == nullptr || host == nullptr)
        return;
    m_pHost = host;
    // The id is copied to the heap and belongs to this manager. Forget deletes it, so the old
    // identity must be dropped before a new one is stored here.
    m_pOwnerId = new CktId(owner->GetObjectId());
    m_pPropertyReference = CktDataModelPropertyReference::New(text);
    // From here on the text is reached through id and reference. The raw pointer is cleared
    // because the property may be replaced while the manager lives.
    m_pTextProperty = nullptr;
}

CktTextProperty* CktMapViewRichTextManager::GetTextProperty()
{
    if (m_pPropertyReference == nullptr)
        return m_pTextProperty;
    CktDataModelObject* owner = m_pHost->FindDataModelObjectById(*m_pOwnerId);
    if (owner == nullptr)
        return nullptr;
    // Only found, never made: measuring must not add a text to the document.
    CktDataModelProperty* property = m_pPropertyReference->ResolveProperty(owner, nullptr);
    // The reference may now lead to nothing or to a property of another kind, so the kind is
    // tested before the static_cast.
    if (property == nullptr || !property->IsKindOf(&CktTextProperty::classCktTextProperty))
        return nullptr;
    return static_cast<CktTextProperty*>(property);
}

void CktMapViewRichTextManager::SetWidth(float width)
{
    // The comparison is exact and must come before the assignment; after it, old and new value
    // would be equal and a changed width would keep a stale layout.
    if (width != m_width)
        m_layoutValid = false;
    m_width = width;
}

void CktMapViewRichTextManager::SetMinimumWidth(float width)
{
    if (width != m_minimumWidth)
        m_layoutValid = false;
    m_minimumWidth = width;
}

void CktMapViewRichTextManager::SetFixedWidth(bool fixed)
{
    if (fixed != m_fixedWidth)
        m_layoutValid = false;
    m_fixedWidth = fixed;
}

void CktMapViewRichTextManager::SetUseMinimumWidth(bool use)
{
    if (use != m_useMinimumWidth)
        m_layoutValid = false;
    m_useMinimumWidth = use;
}

void CktMapViewRichTextManager::SetNoPlaceholderWhenEmpty(bool noPlaceholder)
{
    if (noPlaceholder != m_noPlaceholderWhenEmpty)
        m_layoutValid = false;
    m_noPlaceholderWhenEmpty = noPlaceholder;
}

void CktMapViewRichTextManager::SetRichTextCache(CktRichTextCache* cache, bool layoutValid)
{
    if (m_ownsCache && cache != m_pRichTextCache)
        delete m_pRichTextCache;
    m_pRichTextCache = cache;
    m_ownsCache = false;
    // The caller passes true when the cache already holds a layout for the current settings, which
    // lets GetTextBounds skip Layout.
    m_layoutValid = layoutValid;
}

CktRichTextCache* CktMapViewRichTextManager::GetRichTextCache()
{
    if (m_pRichTextCache == nullptr) {
        m_pRichTextCache = new CktRichTextCache;
        m_ownsCache = true;
    }
    return m_pRichTextCache;
}

void CktMapViewRichTextManager::Layout()
{
    // The fixed-width flag is not passed on: it matters only for an empty text, in GetTextBounds.
    // The text may be null here when its object is gone.
    GetRichTextCache()->Layout(GetTextProperty(), m_width, m_minimumWidth);
    m_layoutValid = true;
}

CktFloatRect CktMapViewRichTextManager::GetTextBounds(bool force)
{
    bool laidOut = false;
    if (!m_layoutValid || force) {
        Layout();
        laidOut = true;
    }
    CktFloatRect bounds = GetRichTextCache()->GetBounds();
    // After a fresh layout the measured width replaces the wrap width: a text 42 wide laid out at
    // 100 leaves GetWidth answering 42.
    if (laidOut)
        m_width = bounds.width;
    CktTextProperty* text = GetTextProperty();
    // An empty text keeps the bounds from the cache only when no placeholder is wanted and neither
    // a fixed nor a minimum width is in use.
    if (text != nullptr && text->GetPlainText().IsEmpty() && (m_useMinimumWidth || m_fixedWidth || !m_noPlaceholderWhenEmpty)) {
        bounds = GetPlaceholderBounds(text);
        m_width = 100.0f;
        if (m_fixedWidth)
            bounds.width = 100.0f;
        // The minimum is applied after the fixed width. A space 1.2 wide with a minimum of 30
        // gives 30; a fixed width of 100 stays 100 for that minimum.
        if (m_useMinimumWidth && bounds.width < m_minimumWidth)
            bounds.width = m_minimumWidth;
    }
    return bounds;
}

CktFloatRect CktMapViewRichTextManager::GetPlaceholderBounds(CktTextProperty* text)
{
    TlTextAttributes attributes;
    if (CktAttributedStringFactory* factory = CktAttributedStringFactory::Get())
        attributes.font = factory->GetFont(text);
    const TlAttributedString space(u" ", attributes);
    // The layout area is so large that a single space cannot be wrapped or cut off by it.
    std::unique_ptr<TlTextLayout> layout = TlTextEngine::GetDefault().CreateLayout(space, 1e7, 1e7);
    const double width = layout->GetBoundingWidth(TlTextRange{0, 1});
    const double height = layout->GetUsedRect().height;
    return CktFloatRect(0.0f, 0.0f, static_cast<float>(width * 25.4 / 72.0), static_cast<float>(height * 25.4 / 72.0));
}

void CktMapViewRichTextManager::MeasureText(CktTextProperty* text, float wrapWidth, bool fixedWidth, float minimumWidth,
                                            bool useMinimumWidth, bool keepEmpty, CktRichTextCache* cache, float* width,
                                            float* height)
{
    // Held directly: the text cannot go away while this short-lived manager measures it.
    CktMapViewRichTextManager manager;
    manager.m_pTextProperty = text;
    manager.SetWidth(wrapWidth);
    manager.SetFixedWidth(fixedWidth);
    manager.SetMinimumWidth(minimumWidth);
    manager.SetUseMinimumWidth(useMinimumWidth);
    manager.SetNoPlaceholderWhenEmpty(keepEmpty);
    if (cache != nullptr)
        manager.SetRichTextCache(cache, false);
    // A cache from the caller survives the manager because SetRichTextCache leaves it unowned.
    // Without one, the manager makes its own here and deletes it on return.
    const CktFloatRect bounds = manager.GetTextBounds(true);
    if (width != nullptr)
        *width = bounds.width;
    if (height != nullptr)
        *height = bounds.height;
}
