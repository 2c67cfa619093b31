/*
 * Edits a map's background, a fill colour and a tiled picture with an opacity, in a modal sheet
 * with a live preview. Buttons, slider and drops on the preview all change m_settings and queue a
 * redraw, and DrawPreview paints from those settings. The document is written once, by
 * ApplyToDocument after OK, so Cancel simply drops the settings with the controller. The widget
 * pointers are valid only while the sheet is up, and methods that may run without it test them for
 * null.
 */
#include "OktEditBackgroundController.h"

#include "CString.h"
#include "CktDeferredDrawing.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktQuartzGraphicsContext.h"
#include "OktDialogGrid.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"

#include <AppKit/TlModalDialog.h>
#include <AppKit/TlFileDialog.h>
#include <CoreFoundation/CFString.h>
#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace OktEditBackgroundDetail {

std::string Text(CFStringRef key)
{
    return CString::StringFromResource(key).GetUTF8();
}

// Colours are packed with alpha in the top byte, then red, green and blue. 0x80FF0000 gives red
// 1.0, green and blue 0.0 and alpha 128/255, about 0.502.
GdkRGBA ToRGBA(uint32_t color)
{
    return {((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0, ((color >> 24) & 0xFF) / 255.0};
}

uint32_t FromRGBA(const GdkRGBA& rgba)
{
    // Clamping keeps a component from spilling into its neighbour's byte, and rounding makes the
    // way back exact: 128/255 times 255 gives 128 again, where cutting off could give 127.
    const auto byte = [](double value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); };
    return (byte(rgba.alpha) << 24) | (byte(rgba.red) << 16) | (byte(rgba.green) << 8) | byte(rgba.blue);
}

gboolean DrawPreview(GtkWidget* widget, cairo_t* cr, gpointer data)
{
    static_cast<OktEditBackgroundController*>(data)->DrawPreview(cr, gtk_widget_get_allocated_width(widget),
                                                                 gtk_widget_get_allocated_height(widget));
    // TRUE ends the handling of the signal: the preview is painted completely here.
    return TRUE;
}

// The preview leaves a picture still to decode for later: the whole preview is drawn again when
// its pixels come, while the sheet lives.
class LaterPreview : public CktDeferredDrawing {
public:
    LaterPreview(std::function<void()> redraw, std::weak_ptr<int> alive) : m_redraw(std::move(redraw)), m_alive(std::move(alive)) {}
    std::function<void()> RedrawLater(const CktFloatRect&) override
    {
        // The returned function holds its own copies of both members, because it may run after
        // DrawPreview has returned and this object, a local there, is gone. The token is tested
        // first since redraw reaches into the controller.
        return [redraw = m_redraw, alive = m_alive] {
            if (!alive.expired())
                redraw();
        };
    }

private:
    std::function<void()> m_redraw;
    std::weak_ptr<int> m_alive;
};

// A plain function with the controller as its first argument, the form that
// g_signal_connect_swapped calls.
void ChoosePicture(OktEditBackgroundController* controller)
{
    controller->ChoosePicture();
}

void RemovePicture(OktEditBackgroundController* controller)
{
    controller->RemoveImage();
}

}  // namespace OktEditBackgroundDetail

// A null document is accepted here, but RunAsSheet needs a real one; EditBackgroundForDocument
// makes sure of that.
OktEditBackgroundController::OktEditBackgroundController(OktMapDocument* document)
    : m_document(document), m_settings(document != nullptr ? document->GetInternalDocument() : nullptr)
{
}

OktEditBackgroundController::~OktEditBackgroundController()
{
    // The handlers carry this as their data, so a preview that outlives the controller must lose
    // them first. After RunAsSheet both pointers are null and nothing is left to do here.
    if (m_preview != nullptr)
        g_signal_handlers_disconnect_by_data(m_preview, this);
    if (m_dialog != nullptr)
        gtk_widget_destroy(m_dialog);
}

bool OktEditBackgroundController::EditBackgroundForDocument(OktMapDocument* document)
{
    if (document == nullptr || document->GetWindowController() == nullptr)
        return false;
    OktEditBackgroundController controller(document);
    return controller.RunAsSheet();
}

void OktEditBackgroundController::RemoveImage()
{
    // A null picture leaves just the fill colour. The document still has its picture until OK.
    m_settings.SetTileImage(nullptr);
    Redraw();
}

void OktEditBackgroundController::ChoosePicture()
{
    using OktEditBackgroundDetail::Text;
    const std::vector<TlFileDialog::Format> formats{{Text(CFSTR("IDS_BACKGROUND_PICTURES")), {"png", "jpg", "jpeg", "gif", "tif", "tiff", "bmp"}}};
    const std::vector<std::string> chosen =
        TlFileDialog::RunOpen(GTK_WINDOW(m_dialog), Text(CFSTR("IDS_BACKGROUND_CHOOSE_PICTURE_TITLE")), formats);
    // An empty list means that the user chose nothing, and the present picture stays.
    if (!chosen.empty())
        SetImageFromPath(chosen.front());
}

bool OktEditBackgroundController::SetImageFromPath(const std::string& path)
{
    std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromPath(CString(path.c_str())));
    // The settings are touched only after this test, so a file that cannot be read as a picture
    // leaves the earlier one in place.
    if (image == nullptr || !image->IsValid()) {
        gdk_display_beep(gdk_display_get_default());
        return false;
    }
    m_settings.SetTileImage(std::move(image));
    Redraw();
    return true;
}

// The preview's drop types, the first a drag offers is taken: a colour, files, then picture data.
struct OktEditBackgroundController::DropSignals {
    // AcceptDrops registers each target with one of these numbers, and GTK hands the number back
    // to Received as info to tell the formats apart.
    static constexpr guint kColor = 1, kFiles = 2, kPicture = 3;

    // The preview is set up without GTK's default drag behaviour, so each motion must be answered
    // with gdk_drag_status. Action 0 refuses the drag, either because the source does not allow
    // copying or because it offers no known format.
    static gboolean Motion(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer data)
    {
        auto* controller = static_cast<OktEditBackgroundController*>(data);
        const bool copies = (gdk_drag_context_get_actions(context) & GDK_ACTION_COPY) != 0 &&
                            gtk_drag_dest_find_target(widget, context, nullptr) != GDK_NONE;
        gdk_drag_status(context, controller->DragEntered(copies) ? GDK_ACTION_COPY : GdkDragAction(0), time);
        return TRUE;
    }
    static void Leave(GtkWidget*, GdkDragContext*, guint, gpointer data)
    {
        static_cast<OktEditBackgroundController*>(data)->DragExited();
    }
    // Only asks for the data, which arrives later in Received. TRUE therefore commits this code to
    // finishing the drag there; FALSE says that the drop is not taken.
    static gboolean Drop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer)
    {
        const GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
        if (target == GDK_NONE)
            return FALSE;
        gtk_drag_get_data(widget, context, target, time);
        return TRUE;
    }
    static void Received(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* selection, guint info, guint time,
                         gpointer data)
    {
        auto* controller = static_cast<OktEditBackgroundController*>(data);
        const gint length = gtk_selection_data_get_length(selection);
        const guchar* bytes = gtk_selection_data_get_data(selection);
        // Without data nothing changes, and the drop counts as done.
        bool done = true;
        if (length > 0 && bytes != nullptr) {
            // A dropped colour is four 16-bit values in the order red, green, blue, alpha, hence
            // at least 8 bytes.
            if (info == kColor && length >= 8) {
                const auto* rgba = reinterpret_cast<const guint16*>(bytes);
                // Keeps the high byte of each value. Red 0xFFFF, green and blue 0 and alpha 0x8000
                // become 0x80FF0000.
                const auto byte = [](guint16 value) { return static_cast<uint32_t>(value >> 8); };
                done = controller->DropColor((byte(rgba[3]) << 24) | (byte(rgba[0]) << 16) | (byte(rgba[1]) << 8) | byte(rgba[2]));
            } else if (info == kFiles) {
                std::vector<std::string> paths;
                gchar** uris = gtk_selection_data_get_uris(selection);
                for (gchar** uri = uris; uri != nullptr && *uri != nullptr; ++uri) {
                    gchar* path = g_filename_from_uri(*uri, nullptr, nullptr);
                    // A URI that names no local file gives null. It keeps its place as an empty
                    // path, so the first entry still stands for the first item dropped.
                    paths.emplace_back(path != nullptr ? path : "");
                    g_free(path);
                }
                g_strfreev(uris);
                done = controller->DropFiles(paths);
            } else if (info == kPicture) {
                done = controller->DropPictureData(bytes, static_cast<size_t>(length));
            }
        }
        controller->SetDropFocus(false);
        // Reached on every path, with or without usable data, because the source waits for the end
        // of the drag. FALSE tells it to keep its data, as drops here are copies.
        gtk_drag_finish(context, done, FALSE, time);
    }
};

void OktEditBackgroundController::AcceptDrops(GtkWidget* preview)
{
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add(targets, gdk_atom_intern_static_string("application/x-color"), 0, DropSignals::kColor);
    gtk_target_list_add_uri_targets(targets, DropSignals::kFiles);
    gtk_target_list_add_image_targets(targets, DropSignals::kPicture, FALSE);
    // The preview answers drags itself: only a drag it takes is shaded.
    gtk_drag_dest_set(preview, GtkDestDefaults(0), nullptr, 0, GDK_ACTION_COPY);
    // The widget has to be a drop site already, so this follows gtk_drag_dest_set. It takes its
    // own reference to the list, and ours is released next.
    gtk_drag_dest_set_target_list(preview, targets);
    gtk_target_list_unref(targets);
    g_signal_connect(preview, "drag-motion", G_CALLBACK(&DropSignals::Motion), this);
    g_signal_connect(preview, "drag-leave", G_CALLBACK(&DropSignals::Leave), this);
    g_signal_connect(preview, "drag-drop", G_CALLBACK(&DropSignals::Drop), this);
    g_signal_connect(preview, "drag-data-received", G_CALLBACK(&DropSignals::Received), this);
}

GtkWidget* OktEditBackgroundController::CreatePreview()
{
    m_preview = gtk_drawing_area_new();
    gtk_widget_set_size_request(m_preview, 260, 120);
    g_signal_connect(m_preview, "draw", G_CALLBACK(OktEditBackgroundDetail::DrawPreview), this);
    // Clears the pointer when GTK destroys the widget, so that later calls of Redraw do nothing
    // instead of using a dead widget.
    g_signal_connect(m_preview, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                         static_cast<OktEditBackgroundController*>(data)->m_preview = nullptr;
                     }),
                     this);
    AcceptDrops(m_preview);
    return m_preview;
}

void OktEditBackgroundController::Redraw() const
{
    if (m_preview != nullptr)
        gtk_widget_queue_draw(m_preview);
}

void OktEditBackgroundController::SetDropFocus(bool focus)
{
    // Motion calls this for each movement of the pointer; without the test each one would repaint
    // the preview.
    if (focus == m_hasDropFocus)
        return;
    m_hasDropFocus = focus;
    Redraw();
}

bool OktEditBackgroundController::DragEntered(bool sourceAllowsCopy)
{
    // One answer serves two uses: it shades the preview and, returned to Motion, decides the
    // status given to the source.
    SetDropFocus(sourceAllowsCopy);
    return sourceAllowsCopy;
}

void OktEditBackgroundController::DragExited()
{
    SetDropFocus(false);
}

bool OktEditBackgroundController::DropColor(uint32_t color)
{
    SetDropFocus(false);
    // Dropping the present colour is a success with nothing to change.
    if (color == m_settings.GetFillColor())
        return true;
    m_settings.SetFillColor(color);
    if (m_colorButton != nullptr) {
        const GdkRGBA rgba = OktEditBackgroundDetail::ToRGBA(color);
        // Setting the colour from code does not emit "color-set", which is why the settings are
        // changed directly above and the button merely follows.
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(m_colorButton), &rgba);
    }
    Redraw();
    return true;
}

bool OktEditBackgroundController::DropPictureData(const void* bytes, size_t length)
{
    SetDropFocus(false);
    // Missing or empty data skips the decoder and ends in the same beep as data that is no
    // picture.
    std::unique_ptr<CktGraphicsImage> image(bytes != nullptr && length > 0 ? CktGraphicsImage::CreateFromBytes(bytes, length) : nullptr);
    if (image == nullptr || !image->IsValid()) {
        gdk_display_beep(gdk_display_get_default());
        return false;
    }
    m_settings.SetTileImage(std::move(image));
    Redraw();
    return true;
}

bool OktEditBackgroundController::DropFiles(const std::vector<std::string>& paths)
{
    SetDropFocus(false);
    // An empty list counts as done, without a beep. Of several files just the first is used.
    if (paths.empty())
        return true;
    return SetImageFromPath(paths.front());
}

void OktEditBackgroundController::DrawPreview(cairo_t* cr, double width, double height) const
{
    // Paints in layers: white, the fill colour, the tiles, then the drop shade. The white base
    // shows how a translucent fill will look, and the clip cuts off tiles that reach past the
    // edges.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const GdkRGBA fill = OktEditBackgroundDetail::ToRGBA(m_settings.GetFillColor());
    cairo_set_source_rgba(cr, fill.red, fill.green, fill.blue, fill.alpha);
    cairo_paint(cr);
    CktGraphicsImage* image = m_settings.GetTileImage();
    if (image != nullptr && m_settings.GetOpacity() >= 1) {
        // Tiles at the picture's size (millimetres shown as points), drawn together at the opacity.
        const CktFloatSize size = image->GetSize();
        // 25.4 mm become 72 points. A picture of that size in an area of 260 by 120 starts tiles
        // at x 0, 72, 144 and 216 and at y 0 and 72, eight in all.
        const double tileWidth = size.width * 72.0 / 25.4, tileHeight = size.height * 72.0 / 25.4;
        // The loops below advance by the tile size, so a size of zero would never end them and a
        // tiny one would draw a huge number of tiles.
        if (tileWidth >= 1.0 && tileHeight >= 1.0) {
            // The tiles go to a group of their own so that the opacity applies once to the
            // finished layer, not to each tile where they meet. The pop below stands outside the
            // context test, so the pair stays balanced even when no context is made.
            cairo_push_group(cr);
            if (CGContextRef cg = CGContextCreateWithCairo(cr, 1.0)) {
                const auto unit = static_cast<CGFloat>(72.0 / 25.4);
                // From here on the drawing units are millimetres, which is why the loop turns its
                // point positions back with 25.4 / 72.
                CGContextScaleCTM(cg, unit, unit);
                OktEditBackgroundDetail::LaterPreview later(
                    [this] {
                        ++m_previewRedrawsAsked;
                        if (m_preview != nullptr)
                            gtk_widget_queue_draw(m_preview);
                    },
                    m_alive);
                CktQuartzGraphicsContext context(cg, CktGraphicsContext::kDisplay);
                CGContextRelease(cg);
                context.m_deferredDrawing = &later;
                for (double y = 0; y < height; y += tileHeight) {
                    for (double x = 0; x < width; x += tileWidth)
                        image->Draw(&context, CktFloatRect(static_cast<float>(x * 25.4 / 72.0), static_cast<float>(y * 25.4 / 72.0),
                                                           size.width, size.height));
                }
            }
            cairo_pop_group_to_source(cr);
            // The opacity is a percentage: 50 paints the group at 0.5.
            cairo_paint_with_alpha(cr, m_settings.GetOpacity() / 100.0);
        }
    }
    if (m_hasDropFocus) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

bool OktEditBackgroundController::RunAsSheet()
{
    using namespace OktEditBackgroundDetail;
    GtkWindow* parent = m_document->GetWindowController() != nullptr ? m_document->GetWindowController()->GetGtkWindow() : nullptr;
    // Kept in a member because ChoosePicture uses it as the parent of the file dialog.
    m_dialog = gtk_dialog_new_with_buttons(Text(CFSTR("IDS_BACKGROUND_TITLE")).c_str(), parent,
                                           GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                           Text(CFSTR("IDS_CANCEL_BUTTON")).c_str(), GTK_RESPONSE_CANCEL,
                                           Text(CFSTR("IDS_OK_BUTTON")).c_str(), GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(m_dialog), GTK_RESPONSE_OK);
    GtkWidget* grid = OktDialogGrid::New();

    GtkWidget* frame = gtk_frame_new(nullptr);
    // Creates m_preview, which the colour and opacity handlers below use without a null test, so
    // it has to exist before they can fire.
    gtk_container_add(GTK_CONTAINER(frame), CreatePreview());
    gtk_grid_attach(GTK_GRID(grid), frame, 0, 0, 2, 1);

    GtkWidget* colorLabel = gtk_label_new_with_mnemonic(Text(CFSTR("IDS_BACKGROUND_COLOR")).c_str());
    gtk_widget_set_halign(colorLabel, GTK_ALIGN_END);
    const GdkRGBA rgba = ToRGBA(m_settings.GetFillColor());
    GtkWidget* color = gtk_color_button_new_with_rgba(&rgba);
    // Remembered so that DropColor can show a dropped colour on the button.
    m_colorButton = color;
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(color), TRUE);
    gtk_label_set_mnemonic_widget(GTK_LABEL(colorLabel), color);
    gtk_widget_set_halign(color, GTK_ALIGN_START);
    g_signal_connect(color, "color-set", G_CALLBACK(+[](GtkColorButton* button, gpointer data) {
                         auto* controller = static_cast<OktEditBackgroundController*>(data);
                         GdkRGBA chosen;
                         gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(button), &chosen);
                         controller->GetBackgroundSettings().SetFillColor(FromRGBA(chosen));
                         gtk_widget_queue_draw(controller->m_preview);
                     }),
                     this);
    gtk_grid_attach(GTK_GRID(grid), colorLabel, 0, 1, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), color, 1, 1, 1, 1);

    GtkWidget* pictureLabel = gtk_label_new(Text(CFSTR("IDS_BACKGROUND_PICTURE")).c_str());
    gtk_widget_set_halign(pictureLabel, GTK_ALIGN_END);
    GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    GtkWidget* choose = gtk_button_new_with_mnemonic(Text(CFSTR("IDS_BACKGROUND_CHOOSE_PICTURE")).c_str());
    GtkWidget* remove = gtk_button_new_with_mnemonic(Text(CFSTR("IDS_BACKGROUND_REMOVE_PICTURE")).c_str());
    g_signal_connect_swapped(choose, "clicked", G_CALLBACK(OktEditBackgroundDetail::ChoosePicture), this);
    g_signal_connect_swapped(remove, "clicked", G_CALLBACK(OktEditBackgroundDetail::RemovePicture), this);
    gtk_box_pack_start(GTK_BOX(buttons), choose, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(buttons), remove, FALSE, FALSE, 0);
    gtk_grid_attach(GTK_GRID(grid), pictureLabel, 0, 2, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), buttons, 1, 2, 1, 1);

    GtkWidget* opacityLabel = gtk_label_new_with_mnemonic(Text(CFSTR("IDS_BACKGROUND_OPACITY")).c_str());
    gtk_widget_set_halign(opacityLabel, GTK_ALIGN_END);
    GtkWidget* opacity = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, 0, 100, 1);
    // Set before the handler is connected, so that loading the value does not count as a change by
    // the user.
    gtk_range_set_value(GTK_RANGE(opacity), m_settings.GetOpacity());
    gtk_widget_set_hexpand(opacity, TRUE);
    gtk_label_set_mnemonic_widget(GTK_LABEL(opacityLabel), opacity);
    g_signal_connect(opacity, "value-changed", G_CALLBACK(+[](GtkRange* range, gpointer data) {
                         auto* controller = static_cast<OktEditBackgroundController*>(data);
                         // The range delivers a double; rounding takes 56.9999 to 57, where a
                         // plain cast would give 56.
                         controller->GetBackgroundSettings().SetOpacity(static_cast<int32_t>(std::lround(gtk_range_get_value(range))));
                         gtk_widget_queue_draw(controller->m_preview);
                     }),
                     this);
    gtk_grid_attach(GTK_GRID(grid), opacityLabel, 0, 3, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), opacity, 1, 3, 1, 1);

    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(m_dialog))), grid);
    gtk_widget_show_all(m_dialog);
    const bool accepted = TlModalDialog::Run(GTK_DIALOG(m_dialog)) == GTK_RESPONSE_OK;
    // The one place where the sheet writes to the document; any response other than OK skips it.
    if (accepted)
        m_settings.ApplyToDocument(m_document->GetInternalDocument());
    gtk_widget_destroy(m_dialog);
    // Destroying the dialog took its children with it, so the pointers are cleared: the destructor
    // must not destroy the dialog again, and DropColor must not reach the old button.
    m_dialog = nullptr;
    m_preview = nullptr;
    m_colorButton = nullptr;
    m_hasDropFocus = false;
    return accepted;
}
