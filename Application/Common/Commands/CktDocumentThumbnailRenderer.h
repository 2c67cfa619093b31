// Draws a document's preview picture: the map of its open window, a view made for the drawing,
// or for a style a sample map dressed in it.
#pragma once

#include "CObject.h"
#include "CktDataModelLibUtilities.h"

#include <cstdint>
#include <memory>

class CktDocument;
class CktGraphicsImage;
class CktMapViewController;
class CktStyleAutoDocument;

class CktDocumentThumbnailRenderer : public CObject {
    DECLARE_RUNTIME_CLASS(CktDocumentThumbnailRenderer)
public:
    // The caller deletes the renderer.
    static CktDocumentThumbnailRenderer* Create(CktDocument* document, EktDocumentType type);
    ~CktDocumentThumbnailRenderer() override;
    CktDocumentThumbnailRenderer(const CktDocumentThumbnailRenderer&) = delete;
    CktDocumentThumbnailRenderer& operator=(const CktDocumentThumbnailRenderer&) = delete;

    // The caller's picture, or null for a marker set or when there is no map to draw. With the
    // aspect kept one side shrinks to the map's proportions.
    CktGraphicsImage* Render(uint32_t width, uint32_t height, bool keepAspect);

    // The preview picture sizes.
    static constexpr uint32_t kPreviewWidth = 480;
    static constexpr uint32_t kPreviewHeight = 360;
    static constexpr uint32_t kMarkersPreviewWidth = 282;
    static constexpr uint32_t kMarkersPreviewHeight = 193;

    // Empties the document's preview picture and, with its preview option set, stores a new one
    // drawn for the type being written. Changes nothing else in the document.
    static void UpdateDocumentPreview(CktDocument* document, EktDocumentType type);

private:
    CktDocumentThumbnailRenderer(CktDocument* document, EktDocumentType type);
    // A view of the document; made tells whether it is the renderer's.
    CktMapViewController* GetMapView(bool& made);
    CktMapViewController* MakeStyleView();
    CktMapViewController* MakeView(CktDocument* document, bool preview);
    bool IsEmptyTemplate() const;

    CktDocument* m_document;
    EktDocumentType m_documentType;
    CktStyleAutoDocument* m_styleDocument = nullptr;
    std::unique_ptr<CktMapViewController> m_view;
    float m_minimumZoom = 0.25f;
    float m_maximumZoom = 4.0f;
};
