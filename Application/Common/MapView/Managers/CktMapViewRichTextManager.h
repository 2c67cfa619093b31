// Measures topic text: given a text and layout settings (wrap width, fixed width, minimum
// width) it lays the text out through a rich-text cache when a setting changed and answers the
// bounds, with the size of one space for empty text. A text of a document object is found
// again by the object's identity on every use, so a manager outlives undo and redo; finding it
// creates nothing and measuring changes nothing in the document.
#pragma once

#include "CObject.h"
#include "CktFloatRect.h"

class CktDataModelHost;
class CktDataModelPropertyReference;
class CktId;
class CktRichTextCache;
class CktTextProperty;

class CktMapViewRichTextManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewRichTextManager)
public:
    CktMapViewRichTextManager();
    explicit CktMapViewRichTextManager(CktTextProperty* text);
    ~CktMapViewRichTextManager() override;
    CktMapViewRichTextManager(const CktMapViewRichTextManager&) = delete;
    CktMapViewRichTextManager& operator=(const CktMapViewRichTextManager&) = delete;

    void SetTextProperty(CktTextProperty* text);
    // The text, found again for a text of a document object; null when it is gone.
    CktTextProperty* GetTextProperty();

    // Each setter keeps the layout valid when the value does not change.
    void SetWidth(float width);
    void SetMinimumWidth(float width);
    void SetFixedWidth(bool fixed);
    void SetUseMinimumWidth(bool use);
    void SetNoPlaceholderWhenEmpty(bool noPlaceholder);
    float GetWidth() const { return m_width; }
    float GetMinimumWidth() const { return m_minimumWidth; }
    bool IsFixedWidth() const { return m_fixedWidth; }
    bool IsUseMinimumWidth() const { return m_useMinimumWidth; }
    bool IsNoPlaceholderWhenEmpty() const { return m_noPlaceholderWhenEmpty; }
    bool IsLayoutValid() const { return m_layoutValid; }

    // Uses a cache the caller keeps (a topic's); the manager's own one goes.
    void SetRichTextCache(CktRichTextCache* cache, bool layoutValid);
    // Made and kept on first use when none was given.
    CktRichTextCache* GetRichTextCache();

    void Layout();
    // Millimetres; lays out first when the layout is not valid or force is set.
    CktFloatRect GetTextBounds(bool force);
    // One space in the text's font, at the origin, in millimetres.
    static CktFloatRect GetPlaceholderBounds(CktTextProperty* text);

    // One measurement of topic text through a short-lived manager; with a cache, the text
    // stays laid out in it for drawing.
    static void MeasureText(CktTextProperty* text, float wrapWidth, bool fixedWidth, float minimumWidth, bool useMinimumWidth,
                            bool keepEmpty, CktRichTextCache* cache, float* width, float* height);

private:
    void Forget();

    CktDataModelHost* m_pHost = nullptr;
    CktTextProperty* m_pTextProperty = nullptr;
    CktDataModelPropertyReference* m_pPropertyReference = nullptr;
    CktId* m_pOwnerId = nullptr;
    CktRichTextCache* m_pRichTextCache = nullptr;
    bool m_ownsCache = false;
    float m_width = 100.0f;
    bool m_fixedWidth = false;
    float m_minimumWidth = 0.0f;
    bool m_useMinimumWidth = false;
    bool m_noPlaceholderWhenEmpty = false;
    bool m_layoutValid = false;
};
