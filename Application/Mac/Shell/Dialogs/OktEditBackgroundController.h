// The background sheet of a map window: fill colour (with alpha), a tiled picture with its
// opacity, and a preview of both. OK applies the settings to the map as one command.
#pragma once

#include "BackgroundSettings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // The preview widget of the sheet (floating until placed); it takes drops.
    GtkWidget* CreatePreview();
    // Drops on the preview. A drag that may copy gives the preview the drop focus (shaded);
    // false when the drag is refused. Leaving or dropping takes the focus away.
    bool DragEntered(bool sourceAllowsCopy);
    void DragExited();
    bool HasDropFocus() const { return m_hasDropFocus; }
    // A dropped colour (0xAARRGGBB) becomes the fill.
    bool DropColor(uint32_t color);
    // Dropped picture data becomes the picture; data that is no picture beeps and changes nothing.
    bool DropPictureData(const void* bytes, size_t length);
    // The first dropped file is loaded as the picture; a file that is no picture beeps.
    bool DropFiles(const std::vector<std::string>& paths);
    // How often a picture that came asked for the preview to be drawn again.
    int GetPreviewRedrawsAsked() const { return m_previewRedrawsAsked; }
    bool RunAsSheet();

private:
    void SetDropFocus(bool focus);
    void Redraw() const;
    // Takes drops of colours, files and pictures on the preview widget.
    void AcceptDrops(GtkWidget* preview);

    struct DropSignals;
    friend struct DropSignals;

    OktMapDocument* m_document;
    BackgroundSettings m_settings;
    GtkWidget* m_dialog = nullptr;
    GtkWidget* m_preview = nullptr;
    GtkWidget* m_colorButton = nullptr;
    bool m_hasDropFocus = false;
    mutable int m_previewRedrawsAsked = 0;
    // Decodes ending later hold it weakly: gone, the sheet is.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
