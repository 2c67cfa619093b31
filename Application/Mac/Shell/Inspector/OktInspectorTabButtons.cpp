/*
 * Paints a row of toggle buttons as ready-made pictures and keeps it in step with the pages of a
 * notebook. A click goes through Select to the notebook, whose page change comes back to
 * ShowSelected, which swaps the pictures; the notebook's page, not the buttons' state, decides
 * what is shown. Draw builds a plain and a selected picture for each button from the stored icons,
 * the tint and the shared cell size. Changes of theme and size reach Draw through idle callbacks,
 * at most one of each kind waiting. The lists of icons and pictures run parallel to the buttons,
 * so a column number indexes them all.
 */
#include "OktInspectorTabButtons.h"

#include "OktResources.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTabButtonHeight = 28;
// Room on either side of an icon before the buttons are stretched to the panel's width.
constexpr int kTabIconRoom = 12;

// The buttons show only their pictures: no frame, padding or background of their own.
constexpr const char* kTabButtonCss =
    "button.inspector-tab, button.inspector-tab:hover, button.inspector-tab:active, button.inspector-tab:checked {"
    " padding: 0; margin: 0; border: none; border-radius: 0; background: none; box-shadow: none;"
    " min-width: 0; min-height: 0; }";

// Returns a new reference that the caller must release, or null when the image is not found or
// cannot be loaded.
GdkPixbuf* TabPictureNamed(const char* name)
{
    const std::string path = OktResources::Path(name, "png", "Images");
    return path.empty() ? nullptr : gdk_pixbuf_new_from_file(path.c_str(), nullptr);
}

// Maps the picture's own pixels onto a strip of the given width, starting at x and running down
// from the top. A picture 4 wide painted over a width of 100 is scaled 25 times across.
void TabPaintStretched(cairo_t* cr, GdkPixbuf* picture, double x, double width, double height)
{
    if (picture == nullptr)
        return;
    cairo_save(cr);
    cairo_translate(cr, x, 0);
    cairo_scale(cr, width / gdk_pixbuf_get_width(picture), height / gdk_pixbuf_get_height(picture));
    gdk_cairo_set_source_pixbuf(cr, picture, 0, 0);
    // Scaling samples beyond the picture's border. Repeating the edge pixels keeps the borders
    // from fading into transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // The rectangle is in the picture's coordinates, since the scale above already turns it into
    // the target size.
    cairo_rectangle(cr, 0, 0, gdk_pixbuf_get_width(picture), gdk_pixbuf_get_height(picture));
    cairo_fill(cr);
    cairo_restore(cr);
}

// One button's picture: the background over the whole cell, the icon centred, the separator at
// the right edge.
GdkPixbuf* TabDrawCell(GdkPixbuf* background, GdkPixbuf* icon, GdkPixbuf* separator, int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    TabPaintStretched(cr, background, 0, width, height);
    if (icon != nullptr) {
        // The offset is rounded to a whole pixel so that the icon is not blurred. A cell 41 wide
        // with an icon 16 wide gives 12.5, which becomes 13. An icon larger than the cell gets a
        // negative offset and is cut at the edges.
        const double x = std::floor((width - gdk_pixbuf_get_width(icon)) * 0.5 + 0.5);
        const double y = std::floor((height - gdk_pixbuf_get_height(icon)) * 0.5 + 0.5);
        gdk_cairo_set_source_pixbuf(cr, icon, x, y);
        cairo_paint(cr);
    }
    // The separator keeps its own width and is stretched only in height. It is painted last, so it
    // lies over the background and the icon.
    if (separator != nullptr)
        TabPaintStretched(cr, separator, width - gdk_pixbuf_get_width(separator), gdk_pixbuf_get_width(separator), height);
    cairo_destroy(cr);
    // Pending drawing must reach the surface before its pixels are copied into the pixbuf.
    cairo_surface_flush(surface);
    GdkPixbuf* picture = gdk_pixbuf_get_from_surface(surface, 0, 0, width, height);
    cairo_surface_destroy(surface);
    return picture;
}

// Releases this class's references only. A picture still shown in a button survives, because the
// image widget holds its own reference.
void TabUnrefAll(std::vector<GdkPixbuf*>& pictures)
{
    for (GdkPixbuf* picture : pictures) {
        if (picture != nullptr)
            g_object_unref(picture);
    }
    pictures.clear();
}

}  // namespace

// The widgets are held as plain pointers without references, so the buttons and the notebook must
// still exist when this object is destroyed.
OktInspectorTabButtons::OktInspectorTabButtons(std::vector<GtkWidget*> buttons, GtkWidget* notebook)
    : m_buttons(std::move(buttons)), m_notebook(notebook), m_cellHeight(kTabButtonHeight)
{
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, kTabButtonCss, -1, nullptr);
    for (GtkWidget* button : m_buttons) {
        gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        GtkWidget* image = gtk_bin_get_child(GTK_BIN(button));
        GdkPixbuf* icon = image != nullptr && GTK_IS_IMAGE(image) ? gtk_image_get_pixbuf(GTK_IMAGE(image)) : nullptr;
        // The reference keeps the icon alive once ShowSelected replaces it in the button's image.
        // A button without an icon stores null, so that the columns still match.
        m_icons.push_back(icon != nullptr ? GDK_PIXBUF(g_object_ref(icon)) : nullptr);
        // The widest icon sets the first width for all cells: 24 pixels of icon give 24 + 2 × 12 =
        // 48.
        if (icon != nullptr)
            m_cellWidth = std::max(m_cellWidth, gdk_pixbuf_get_width(icon) + 2 * kTabIconRoom);
        g_signal_connect(button, "toggled", G_CALLBACK(+[](GtkToggleButton* toggled, gpointer self) {
                             static_cast<OktInspectorTabButtons*>(self)->Select(GTK_WIDGET(toggled));
                         }),
                         this);
        g_signal_connect(button, "size-allocate", G_CALLBACK(+[](GtkWidget*, GdkRectangle* area, gpointer self) {
                             static_cast<OktInspectorTabButtons*>(self)->Resized(area->width, area->height);
                         }),
                         this);
    }
    // Each style context holds its own reference to the provider, so the local one can go.
    g_object_unref(css);
    // Connected after the notebook's own handler, which is what changes the current page. An
    // earlier call would have ShowSelected read the old page.
    if (m_notebook != nullptr)
        g_signal_connect_after(m_notebook, "switch-page", G_CALLBACK(+[](GtkNotebook*, GtkWidget*, guint, gpointer self) {
                                   static_cast<OktInspectorTabButtons*>(self)->ShowSelected();
                               }),
                               this);
    // The theme the desktop chooses gives the tint: read once the theme is in place.
    m_settings = gtk_settings_get_default();
    for (const char* signal : {"notify::gtk-theme-name", "notify::gtk-application-prefer-dark-theme"})
        g_signal_connect(m_settings, signal, G_CALLBACK(+[](GObject*, GParamSpec*, gpointer data) {
                             auto* self = static_cast<OktInspectorTabButtons*>(data);
                             // Both settings can change together; the check merges them into one
                             // redraw. The id is cleared when the callback runs, so a later change
                             // can schedule again.
                             if (self->m_tintSource == 0)
                                 self->m_tintSource = g_idle_add(+[](gpointer later) -> gboolean {
                                     auto* buttons = static_cast<OktInspectorTabButtons*>(later);
                                     buttons->m_tintSource = 0;
                                     buttons->SystemTintChanged();
                                     return G_SOURCE_REMOVE;
                                 },
                                                                 self);
                         }),
                         this);
    // Makes the first set of pictures. ShowSelected indexes the picture lists by column, so it
    // must not run before this.
    SystemTintChanged();
}

// The idle callbacks and signal handlers all carry a pointer to this object, so each is removed
// before the pictures are released.
OktInspectorTabButtons::~OktInspectorTabButtons()
{
    if (m_resizeSource != 0)
        g_source_remove(m_resizeSource);
    if (m_tintSource != 0)
        g_source_remove(m_tintSource);
    if (m_settings != nullptr)
        g_signal_handlers_disconnect_by_data(m_settings, this);
    for (GtkWidget* button : m_buttons)
        g_signal_handlers_disconnect_by_data(button, this);
    if (m_notebook != nullptr)
        g_signal_handlers_disconnect_by_data(m_notebook, this);
    TabUnrefAll(m_icons);
    TabUnrefAll(m_plain);
    TabUnrefAll(m_selected);
}

// Saturation is the spread between the strongest and weakest channel divided by the strongest. For
// 0.50, 0.52, 0.55 it is 0.05 / 0.55, about 0.09, which is grey; for 0.2, 0.5, 0.9 it is about
// 0.78, which is blue. Black would divide by zero, so it counts as 0 and gives grey.
OktInspectorTabButtons::EktTint OktInspectorTabButtons::TintOfSelectionColor(const GdkRGBA& color)
{
    const double high = std::max({color.red, color.green, color.blue});
    const double low = std::min({color.red, color.green, color.blue});
    const double saturation = high > 0 ? (high - low) / high : 0;
    return saturation < 0.15 ? EktTint::kGraphite : EktTint::kAqua;
}

void OktInspectorTabButtons::SystemTintChanged()
{
    if (m_buttons.empty())
        return;
    GdkRGBA selection;
    // A theme that does not define this colour gets the blue tint.
    m_tint = gtk_style_context_lookup_color(gtk_widget_get_style_context(m_buttons.front()), "theme_selected_bg_color", &selection)
                 ? TintOfSelectionColor(selection)
                 : EktTint::kAqua;
    Draw();
}

// Rebuilds both lists from the stored icons, never from the pictures on show, so repeated redraws
// do not pile up backgrounds.
void OktInspectorTabButtons::Draw()
{
    GdkPixbuf* background = TabPictureNamed("TabBackground");
    GdkPixbuf* separator = TabPictureNamed("TabSeparator");
    GdkPixbuf* selected = TabPictureNamed(m_tint == EktTint::kGraphite ? "TabBackgroundSelGraphite" : "TabBackgroundSelAqua");
    TabUnrefAll(m_plain);
    TabUnrefAll(m_selected);
    for (size_t column = 0; column < m_buttons.size(); ++column) {
        GdkPixbuf* line = column + 1 < m_buttons.size() ? separator : nullptr;
        m_plain.push_back(TabDrawCell(background, m_icons[column], line, m_cellWidth, m_cellHeight));
        m_selected.push_back(TabDrawCell(selected, m_icons[column], line, m_cellWidth, m_cellHeight));
    }
    // The cells are finished copies, so the source pictures are no longer needed.
    for (GdkPixbuf* picture : {background, separator, selected}) {
        if (picture != nullptr)
            g_object_unref(picture);
    }
    ShowSelected();
}

void OktInspectorTabButtons::ShowSelected()
{
    // Without a notebook the first button counts as chosen. A notebook without pages answers -1,
    // and then no button does.
    const int page = m_notebook != nullptr ? gtk_notebook_get_current_page(GTK_NOTEBOOK(m_notebook)) : 0;
    // Setting a button active emits "toggled", which leads back to Select. The flag makes Select
    // ignore the changes made here.
    m_syncing = true;
    for (size_t column = 0; column < m_buttons.size(); ++column) {
        const bool chosen = static_cast<int>(column) == page;
        if (chosen)
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_buttons[column]), TRUE);
        if (GtkWidget* image = gtk_bin_get_child(GTK_BIN(m_buttons[column])))
            gtk_image_set_from_pixbuf(GTK_IMAGE(image), chosen ? m_selected[column] : m_plain[column]);
    }
    m_syncing = false;
}

void OktInspectorTabButtons::Select(GtkWidget* button)
{
    // "toggled" also comes from a button that is switched off; only the one switched on may choose
    // the page.
    if (m_syncing || !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button)))
        return;
    // The button's position in the list is the page number, so both must be in the same order.
    const auto found = std::find(m_buttons.begin(), m_buttons.end(), button);
    if (found != m_buttons.end() && m_notebook != nullptr)
        gtk_notebook_set_current_page(GTK_NOTEBOOK(m_notebook), static_cast<int>(found - m_buttons.begin()));
}

void OktInspectorTabButtons::Resized(int width, int height)
{
    // A size equal to the drawn one ends the cycle in which a new picture causes a new allocation.
    // A size of 1 or less is a placeholder from before the real layout.
    if ((width == m_cellWidth && height == m_cellHeight) || width <= 1 || height <= 1)
        return;
    // All cells share one size, so the last button to report before the idle callback wins.
    // Reports of 60 and then 62 give one drawing at 62.
    m_pendingWidth = width;
    m_pendingHeight = height;
    // Drawn after the allocation: a new picture asks for a new size.
    if (m_resizeSource == 0)
        m_resizeSource = g_idle_add(+[](gpointer data) -> gboolean {
            auto* self = static_cast<OktInspectorTabButtons*>(data);
            self->m_resizeSource = 0;
            self->m_cellWidth = self->m_pendingWidth;
            self->m_cellHeight = self->m_pendingHeight;
            self->Draw();
            return G_SOURCE_REMOVE;
        },
                                    this);
}

GdkPixbuf* OktInspectorTabButtons::GetShownImage(int column) const
{
    if (column < 0 || column >= static_cast<int>(m_buttons.size()))
        return nullptr;
    GtkWidget* image = gtk_bin_get_child(GTK_BIN(m_buttons[column]));
    return image != nullptr ? gtk_image_get_pixbuf(GTK_IMAGE(image)) : nullptr;
}

// Checked against the picture list and not the buttons, since the list is empty until the first
// drawing.
GdkPixbuf* OktInspectorTabButtons::GetSelectedImage(int column) const
{
    return column >= 0 && column < static_cast<int>(m_selected.size()) ? m_selected[column] : nullptr;
}
