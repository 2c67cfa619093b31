// The background sheet of a map window: fill colour (with alpha), a tiled picture with its
// opacity, and a preview of both. OK applies the settings to the map as one command.
#pragma once

#include "BackgroundSettings.h"

#include <memory>

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;
class OktMapDocument;

class OktEditBackgroundController {
public:
    explicit OktEditBackgroundController(OktMapDocument* document);
    ~OktEditBackgroundController();
    OktEditBackgroundController(const OktEditBackgroundController&) = delete;
    OktEditBackgroundController& operator=(const OktEditBackgroundController&) = delete;

    // Shows the sheet over the document's window; true when the settings were applied. Nothing
    // opens for a document without a window.
    static bool EditBackgroundForDocument(OktMapDocument* document);

    BackgroundSettings& GetBackgroundSettings() { return m_settings; }
    void RemoveImage();
    // Asks for a picture file.
    void ChoosePicture();
    // Loads the picture file as the tile image; false (and a beep) when it is no picture.
    bool SetImageFromPath(const std::string& path);
    // Draws the preview: white, the fill colour, then the picture tiled at its opacity. A picture
    // not decoded yet decodes in the background; the preview is drawn again when it comes.
    void DrawPreview(cairo_t* cr, double width, double height) const;
    // How often a picture that came asked for the preview to be drawn again.
    int GetPreviewRedrawsAsked() const { return m_previewRedrawsAsked; }
    bool RunAsSheet();

private:
    OktMapDocument* m_document;
    BackgroundSettings m_settings;
    GtkWidget* m_dialog = nullptr;
    GtkWidget* m_preview = nullptr;
    mutable int m_previewRedrawsAsked = 0;
    // Decodes ending later hold it weakly: gone, the sheet is.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
