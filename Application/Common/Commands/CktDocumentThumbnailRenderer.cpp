/*
 * Draws a document into an image through a map view and stores such an image as the document's
 * preview. Render is the centre: it gets a view, fits the requested size to the map's shape,
 * draws, and takes down whatever it had to make. An ordinary map borrows a view that is already
 * open if there is one; a style is drawn on a temporary sample document, and a map part always
 * gets its own view. UpdateDocumentPreview is registered with CktDocumentImpl during static
 * initialization.
 */
#include "CktDocumentThumbnailRenderer.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCopyStyleCommand.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentImpl.h"
#include "CktDocumentStorage.h"
#include "CktFloatRect.h"
#include "CktGraphicsImage.h"
#include "CktLevelOfDetailCommand.h"
#include "CktMapViewController.h"
#include "CktPreviewImageDataProperty.h"
#include "CktPreviewOptionsProperty.h"
#include "CktStyleAutoDocument.h"
#include "CktStyleLevelCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicVisibilityCommand.h"

#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktDocumentThumbnailRenderer, CObject)

namespace CktThumbnailRendering {

bool IsMarkersSet(EktDocumentType type)
{
    return type == kDocumentTypeMarkersSetArchive || type == kDocumentTypeMarkersSetRaw;
}

bool IsStyle(EktDocumentType type)
{
    return type == kDocumentTypeStyleArchive || type == kDocumentTypeStyleRaw;
}

bool IsMapPart(EktDocumentType type)
{
    return type == kDocumentTypeMapPartArchive || type == kDocumentTypeMapPartRaw;
}

bool IsMap(EktDocumentType type)
{
    return type == kDocumentTypeMapArchive || type == kDocumentTypeMapRaw;
}

bool IsTemplate(EktDocumentType type)
{
    return type == kDocumentTypeMapTemplateArchive || type == kDocumentTypeMapTemplateRaw;
}

// The document's own map view: the active one, else the first by index; never a preview view.
CktMapViewController* FindWindowView(CktDocument* document)
{
    // The cast also turns a null view into null, so the active view needs no test of its own
    // before it is passed in.
    auto usable = [](CktView* view) {
        auto* controller = dynamic_cast<CktMapViewController*>(view);
        return controller != nullptr && !controller->IsPreviewView() ? controller : nullptr;
    };
    if (CktMapViewController* active = usable(document->GetActiveView()))
        return active;
    const uint32_t count = document->GetViewsArraySize();
    for (uint32_t i = 0; i < count; ++i) {
        if (CktMapViewController* view = usable(document->GetView(i)))
            return view;
    }
    return nullptr;
}

// The comma expression exists for its call: initializing this constant registers the updater
// during static initialization, and the stored value is just true.
const bool g_previewUpdaterInstalled =
    (CktDocumentImpl::SetPreviewUpdater(&CktDocumentThumbnailRenderer::UpdateDocumentPreview), true);

}  // namespace CktThumbnailRendering

CktDocumentThumbnailRenderer* CktDocumentThumbnailRenderer::Create(CktDocument* document, EktDocumentType type)
{
    return new CktDocumentThumbnailRenderer(document, type);
}

CktDocumentThumbnailRenderer::CktDocumentThumbnailRenderer(CktDocument* document, EktDocumentType type)
    : m_document(document), m_documentType(type)
{
    if (CktApplicationOptions* options = CktApplication::GetOptions()) {
        // The options hold percentages and the view takes factors, so 50 becomes 0.5. Without an
        // options object the limits keep their initial values.
        m_minimumZoom = static_cast<float>(options->GetMinimumPreviewZoomFactor() / 100.0);
        m_maximumZoom = static_cast<float>(options->GetMaximumPreviewZoomFactor() / 100.0);
    }
}

CktDocumentThumbnailRenderer::~CktDocumentThumbnailRenderer()
{
    // The view goes first because it may be showing the sample document deleted next.
    m_view.reset();
    delete m_styleDocument;
    m_styleDocument = nullptr;
}

bool CktDocumentThumbnailRenderer::IsEmptyTemplate() const
{
    if (!CktThumbnailRendering::IsTemplate(m_documentType))
        return false;
    CktTopic* central = m_document->GetCentralTopic();
    // Both subtopics and floating topics must be absent; a template without a central topic counts
    // as empty too.
    return central == nullptr
           || (central->GetSubTopicsToRead()->IsEmpty() && central->GetFloatingTopicsToRead()->IsEmpty());
}

// Creates a view under a free index and adds it to the document. The renderer keeps ownership and
// the document is given a raw pointer, so the view has to be removed from that same document
// before m_view is reset.
CktMapViewController* CktDocumentThumbnailRenderer::MakeView(CktDocument* document, bool preview)
{
    m_view = CktMapViewController::Create(document, nullptr, document->GetFreeViewIndex(), preview);
    if (m_view != nullptr)
        document->AddView(m_view.get());
    return m_view.get();
}

CktMapViewController* CktDocumentThumbnailRenderer::MakeStyleView()
{
    // The sample is made once and takes on the style of the document being drawn; that document
    // itself gets no view here.
    if (m_styleDocument == nullptr) {
        m_styleDocument = new CktStyleAutoDocument();
        if (CktDocument* sample = m_styleDocument->GetDocument()) {
            CktCopyStyleCommand copy(sample, m_document);
            CktCommand::ProcessInDocument(&copy);
        }
    }
    CktDocument* sample = m_styleDocument->GetDocument();
    if (sample == nullptr)
        return nullptr;
    CktMapViewController* view = MakeView(sample, true);
    if (view == nullptr)
        return nullptr;
    sample->SetActiveView(view);
    // One level more than the style defines.
    const CktStyleLevelCommand levels(sample, 1);
    CktLevelOfDetailCommand detail(sample, static_cast<int32_t>(view->GetViewIndex()), sample->GetCentralTopic());
    // If the style's level is 3, the sample is opened to level 4, so the topics just beyond the
    // styled levels appear too.
    detail.SetLevel(static_cast<int32_t>(levels.GetLevel()) + 1);
    CktCommand::ProcessInDocument(&detail);
    view->Initialize();
    return view;
}

// The made flag tells Render whether it must take the view down afterwards. It is set before a
// view is created, so it can be true while the result is null.
CktMapViewController* CktDocumentThumbnailRenderer::GetMapView(bool& made)
{
    made = false;
    const bool style = CktThumbnailRendering::IsStyle(m_documentType);
    const bool mapPart = CktThumbnailRendering::IsMapPart(m_documentType);
    // Styles and map parts skip the search for an open view, because the level of detail and
    // visibility set for them belong to a view index and would otherwise change what a window
    // shows.
    if (!style && !mapPart) {
        if (CktMapViewController* view = CktThumbnailRendering::FindWindowView(m_document))
            return view;
    }
    made = true;
    if (style)
        return MakeStyleView();
    CktMapViewController* view = MakeView(m_document, mapPart);
    if (view == nullptr)
        return nullptr;
    if (mapPart) {
        // Every topic of the part shows, whatever its window shows.
        const auto index = static_cast<int32_t>(view->GetViewIndex());
        CktLevelOfDetailCommand detail(m_document, index, m_document->GetCentralTopic());
        detail.SetLevel(-1);
        CktCommand::ProcessInDocument(&detail);
        CktTopicVisibilityCommand visibility(m_document, index, m_document->GetCentralTopic());
        visibility.m_shown = true;
        visibility.SetWholeSubtree(true);
        CktCommand::ProcessInDocument(&visibility);
    }
    view->Initialize();
    return view;
}

CktGraphicsImage* CktDocumentThumbnailRenderer::Render(uint32_t width, uint32_t height, bool keepAspect)
{
    // Marker sets have no map to draw, and a zero side would leave no valid ratio below. A null
    // result means no picture; otherwise the caller owns the image.
    if (CktThumbnailRendering::IsMarkersSet(m_documentType) || m_document == nullptr || width == 0 || height == 0)
        return nullptr;
    bool made = false;
    CktMapViewController* view = GetMapView(made);
    CktGraphicsImage* image = nullptr;
    if (view != nullptr) {
        if (keepAspect) {
            // The bounds read next depend on the layout, so a pending one has to be done first.
            if (view->IsLayoutNeeded())
                view->Layout();
            CktFloatRect bounds;
            view->GetMapBounds(bounds);
            bounds.Inflate(4.0f, 4.0f);
            const float mapRatio = bounds.width / bounds.height;
            const float pictureRatio = static_cast<float>(width) / static_cast<float>(height);
            // Shrinks one side and never enlarges the other. A request for 400 by 300 with a map
            // ratio of 2 compares 1.33 with 2 and becomes 400 by 200; with a map ratio of 0.5 it
            // becomes 150 by 300.
            if (pictureRatio >= mapRatio)
                width = static_cast<uint32_t>(std::floor(mapRatio * static_cast<float>(height)));
            else
                height = static_cast<uint32_t>(std::floor(static_cast<float>(width) / mapRatio));
        }
        // Maps and empty templates stop at the configured maximum, so a map with few topics is not
        // blown up to fill the picture. Other types get a limit so high that it hardly matters;
        // the minimum applies to all.
        const bool limited = CktThumbnailRendering::IsMap(m_documentType) || IsEmptyTemplate();
        const float maximum = limited ? m_maximumZoom : 100000.0f;
        image = view->CreateMapImage(static_cast<int32_t>(width), static_cast<int32_t>(height), m_minimumZoom, maximum);
    }
    // A borrowed window view is left alone. One made here is detached, removed from its document
    // and only then destroyed, so the document is not left with a dangling pointer.
    if (made && m_view != nullptr) {
        m_view->Detach();
        // MakeStyleView adds its view to the sample document, so it has to be removed from there
        // and not from m_document.
        CktDocument* owner = m_styleDocument != nullptr && m_styleDocument->GetDocument() != nullptr
                                 ? m_styleDocument->GetDocument()
                                 : m_document;
        owner->RemoveView(m_view.get());
        m_view.reset();
    }
    // Safe to delete only now that the view on it is gone; clearing the pointer makes the next
    // style rendering build a new sample.
    delete m_styleDocument;
    m_styleDocument = nullptr;
    return image;
}

void CktDocumentThumbnailRenderer::UpdateDocumentPreview(CktDocument* document, EktDocumentType type)
{
    CktDocumentGroupProperty* group = document != nullptr ? document->GetDocumentGroupProperty() : nullptr;
    if (group == nullptr)
        return;
    CktPreviewImageDataProperty* preview = group->GetPreviewImageDataProperty();
    if (preview == nullptr)
        return;
    // Emptied before the option is read, so a document with previews turned off, or one whose
    // rendering fails, keeps no outdated picture.
    preview->Empty();
    CktPreviewOptionsProperty* options = group->GetPreviewOptionsProperty();
    if (options == nullptr || !options->m_includeDocumentPreview.GetValue())
        return;
    // The picture size follows the type in the document's storage, while the type passed in
    // decides how Render draws.
    const bool markers = CktThumbnailRendering::IsMarkersSet(document->GetStorage()->GetDocumentType());
    std::unique_ptr<CktDocumentThumbnailRenderer> renderer(Create(document, type));
    std::unique_ptr<CktGraphicsImage> image(
        renderer->Render(markers ? kMarkersPreviewWidth : kPreviewWidth, markers ? kMarkersPreviewHeight : kPreviewHeight, true));
    // The image is lent to the property for this call and is freed when the function ends.
    if (image != nullptr)
        preview->SetImageObject(kImageTypePngImage, image.get(), CString());
}
