/*
 * Lays out and paints one row of the markers panel, and supplies the GTK cell renderer that does
 * so inside a tree view. The layout functions are pure arithmetic on points, and drawing, editing
 * and hit testing share them so that they agree on where each part lies. The renderer keeps a
 * private text renderer for the name: its properties are forwarded there, and so are measuring,
 * text drawing and in-place editing. For each row the "node" property has to be set before the
 * renderer measures or draws, since the picture and the name are looked up through that node.
 */
#include "OktMarkerCell.h"

#include "CString.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktQuartzGraphicsContext.h"
#include "OktMarkerData.h"
#include "OktResources.h"
#include "OktTreeNode.h"

#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>

#include <cmath>

// Each step scales both sides by one factor, so the proportions stay. For example, 200 by 100 into
// 50 by 20 is first narrowed to 50 by 25, then lowered to 40 by 20. The tests for a side above 0
// keep the divisions from dividing by zero.
OktCellSize OktMarkerCell::FitSize(OktCellSize size, const OktCellSize& bounds)
{
    if (size.width > bounds.width && size.width > 0) {
        size.height = size.height * bounds.width / size.width;
        size.width = bounds.width;
    }
    if (size.height > bounds.height && size.height > 0) {
        size.width = size.width * bounds.height / size.height;
        size.height = bounds.height;
    }
    return size;
}

// Picture and arrow are fitted to the frame before their widths count. In a frame 200 wide with a
// 16 point picture and a 9 point arrow, the picture covers 5 to 21, the text 27 to 185 and the
// arrow 190 to 199. Each part keeps the frame's full height, so centring is left to the drawing
// code. In a very narrow frame the text width can become negative.
OktCellRect OktMarkerCell::PartOfFrame(const OktCellRect& frame, EktPart part, const OktCellSize& picture, const OktCellSize& arrow)
{
    const OktCellSize bounds{frame.width, frame.height};
    const double fw = FitSize(picture, bounds).width;
    const double pw = FitSize(arrow, bounds).width;
    OktCellRect rect = frame;
    switch (part) {
    case kPicture:
        rect.x = frame.x + 5;
        rect.width = fw;
        break;
    case kText:
        rect.x = frame.x + fw + 5 + 6;
        rect.width = frame.width - (fw + 5 + 6 + 5 + pw + 1);
        break;
    case kArrow:
        rect.x = frame.x + frame.width - pw - 1;
        rect.width = pw;
        break;
    }
    return rect;
}

// The arrow's place does not depend on the picture, so the arrow's size is passed for both.
// Without an arrow image the width is 0, and the rectangle contains no point.
OktCellRect OktMarkerCell::PopUpRectForFrame(const OktCellRect& frame)
{
    const OktCellSize arrow = PopUpImageSize();
    return PartOfFrame(frame, kArrow, arrow, arrow);
}

// The 100 by 100 sizes are fitted to the frame like real ones. In a row 200 by 18 both shrink to
// 18 by 18, so the field starts at 29 and is 147 wide, whatever the picture's real size.
OktCellRect OktMarkerCell::EditingRectForFrame(const OktCellRect& frame)
{
    return PartOfFrame(frame, kText, {100, 100}, {100, 100});
}

// The first call decides for the whole run: a missing or unreadable image is remembered as null
// and not looked for again. The static holds the only reference made here, so callers must not
// release the pixbuf.
GdkPixbuf* OktMarkerCell::PopUpImage()
{
    static GdkPixbuf* image = [] {
        const std::string path = OktResources::Path("MarkersInspectorPopup", "png", "Images");
        return path.empty() ? nullptr : gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    }();
    return image;
}

// A missing image gives 0 by 0, which the layout takes as an arrow without width.
OktCellSize OktMarkerCell::PopUpImageSize()
{
    static const OktCellSize size = [] {
        GdkPixbuf* image = PopUpImage();
        return image != nullptr ? OktCellSize{double(gdk_pixbuf_get_width(image)), double(gdk_pixbuf_get_height(image))} : OktCellSize{};
    }();
    return size;
}

// A picture 5.64 mm wide comes to 15.99 points and is rounded to 16. No picture gives a zero size.
OktCellSize OktMarkerCell::PictureSize(CktGraphicsImage* image)
{
    if (image == nullptr)
        return {};
    // Millimetres to whole points.
    const CktFloatSize size = image->GetSize();
    return {std::round(size.width * 72.0 / 25.4), std::round(size.height * 72.0 / 25.4)};
}

// The image draws in millimetres while the rectangle is in points. The context is therefore scaled
// by 72 / 25.4 and the rectangle divided by the same factor: 16 points become about 5.64 mm and
// land on 16 points again. The save and restore keep changes to the cairo state away from whatever
// is drawn next.
void OktMarkerCell::DrawPicture(cairo_t* cr, CktGraphicsImage* image, const OktCellRect& rect)
{
    if (image == nullptr || rect.width <= 0 || rect.height <= 0)
        return;
    cairo_save(cr);
    if (CGContextRef cg = CGContextCreateWithCairo(cr, 1.0)) {
        const auto unit = static_cast<CGFloat>(72.0 / 25.4);
        CGContextScaleCTM(cg, unit, unit);
        CktQuartzGraphicsContext context(cg, CktGraphicsContext::kDisplay);
        CGContextRelease(cg);
        const auto mm = [](double points) { return static_cast<float>(points * 25.4 / 72.0); };
        image->Draw(&context, CktFloatRect(mm(rect.x), mm(rect.y), mm(rect.width), mm(rect.height)));
    }
    cairo_restore(cr);
}

// The renderer: a GtkCellRenderer that draws the picture and the arrow itself and leaves the
// name to a text renderer of its own.
struct OktMarkerCellRenderer {
    // Must stay the first member, because GObject and Self() treat a pointer to the instance and a
    // pointer to its parent as the same address.
    GtkCellRenderer parent;
    // Holds one reference, taken in the init function and dropped in Finalize.
    GtkCellRenderer* text;
    // A plain pointer to the row being handled, replaced as the property is set for the next row.
    // It does not keep the node alive.
    OktTreeNode* node;
    // Only compared by address with the current node, never followed.
    OktTreeNode* editingNode;
};

struct OktMarkerCellRendererClass {
    GtkCellRendererClass parentClass;
};

// The macro expects the init and class init functions below under exactly this prefix, and defines
// the parent class pointer that Finalize uses.
G_DEFINE_TYPE(OktMarkerCellRenderer, okt_marker_cell_renderer, GTK_TYPE_CELL_RENDERER)

namespace OktMarkerCellDetail {

// GObject reserves property id 0, so the ids start at 1.
enum { kPropertyNode = 1, kPropertyEditable };

OktMarkerCellRenderer* Self(void* object)
{
    return reinterpret_cast<OktMarkerCellRenderer*>(object);
}

OktMarkerData* DataOf(OktMarkerCellRenderer* self)
{
    return self->node != nullptr ? dynamic_cast<OktMarkerData*>(self->node->GetNodeData().get()) : nullptr;
}

OktCellRect FrameOf(const GdkRectangle* area)
{
    return {double(area->x), double(area->y), double(area->width), double(area->height)};
}

// Position and size are rounded separately: x 10.5 with width 20.2 becomes 10 and 21.
GdkRectangle Rectangle(const OktCellRect& rect)
{
    return {int(std::floor(rect.x)), int(std::floor(rect.y)), int(std::ceil(rect.width)), int(std::ceil(rect.height))};
}

// The name is copied into the text renderer when the node is set, so a later rename shows only
// after the property is set again. For "editable" both renderers must change: GTK starts editing
// only on a cell in editable mode, and the same test applies to the text renderer when
// StartEditing hands over to it.
void SetProperty(GObject* object, guint id, const GValue* value, GParamSpec* spec)
{
    OktMarkerCellRenderer* self = Self(object);
    if (id == kPropertyNode) {
        self->node = static_cast<OktTreeNode*>(g_value_get_pointer(value));
        OktMarkerData* data = DataOf(self);
        g_object_set(self->text, "text", data != nullptr ? data->GetName().GetUTF8().c_str() : "", nullptr);
    } else if (id == kPropertyEditable) {
        const gboolean editable = g_value_get_boolean(value);
        g_object_set(self->text, "editable", editable, nullptr);
        g_object_set(object, "mode", editable ? GTK_CELL_RENDERER_MODE_EDITABLE : GTK_CELL_RENDERER_MODE_INERT, nullptr);
    } else {
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, spec);
    }
}

void GetProperty(GObject* object, guint id, GValue* value, GParamSpec* spec)
{
    OktMarkerCellRenderer* self = Self(object);
    if (id == kPropertyNode) {
        g_value_set_pointer(value, self->node);
    } else if (id == kPropertyEditable) {
        gboolean editable = FALSE;
        g_object_get(self->text, "editable", &editable, nullptr);
        g_value_set_boolean(value, editable);
    } else {
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, spec);
    }
}

// The parent's finalize has to run last, since it leads to the instance being freed.
void Finalize(GObject* object)
{
    g_object_unref(Self(object)->text);
    G_OBJECT_CLASS(okt_marker_cell_renderer_parent_class)->finalize(object);
}

void PreferredWidth(GtkCellRenderer* cell, GtkWidget* widget, gint* minimum, gint* natural)
{
    OktMarkerCellRenderer* self = Self(cell);
    gint textMinimum = 0, textNatural = 0;
    gtk_cell_renderer_get_preferred_width(self->text, widget, &textMinimum, &textNatural);
    // The same gaps as in PartOfFrame, with 16 points reserved for the picture; with a 9 point
    // arrow this makes 42. A wider picture takes its extra room from the text.
    const int extra = 16 + 5 + 6 + 5 + int(OktMarkerCell::PopUpImageSize().width) + 1;
    if (minimum != nullptr)
        *minimum = textMinimum + extra;
    if (natural != nullptr)
        *natural = textNatural + extra;
}

void PreferredHeight(GtkCellRenderer* cell, GtkWidget* widget, gint* minimum, gint* natural)
{
    OktMarkerCellRenderer* self = Self(cell);
    gint textMinimum = 0, textNatural = 0;
    gtk_cell_renderer_get_preferred_height(self->text, widget, &textMinimum, &textNatural);
    // A small font cannot make the row lower than 18 points.
    if (minimum != nullptr)
        *minimum = std::max(textMinimum, 18);
    if (natural != nullptr)
        *natural = std::max(textNatural, 18);
}

void Render(GtkCellRenderer* cell, cairo_t* cr, GtkWidget* widget, const GdkRectangle* background, const GdkRectangle* area,
            GtkCellRendererState flags)
{
    OktMarkerCellRenderer* self = Self(cell);
    OktMarkerData* data = DataOf(self);
    CktGraphicsImage* picture = data != nullptr ? data->GetCktImage() : nullptr;
    // Without a picture the name gets the whole area, and no arrow is drawn.
    if (picture == nullptr) {
        gtk_cell_renderer_render(self->text, cr, widget, background, area, flags);
        return;
    }
    const OktCellRect frame = FrameOf(area);
    const OktCellSize pictureSize = OktMarkerCell::PictureSize(picture);
    const OktCellSize arrowSize = OktMarkerCell::PopUpImageSize();
    OktCellRect picturePart = OktMarkerCell::PartOfFrame(frame, OktMarkerCell::kPicture, pictureSize, arrowSize);
    const OktCellRect arrowPart = OktMarkerCell::PartOfFrame(frame, OktMarkerCell::kArrow, pictureSize, arrowSize);
    const OktCellRect textPart = OktMarkerCell::PartOfFrame(frame, OktMarkerCell::kText, pictureSize, arrowSize);
    if (GdkPixbuf* arrow = OktMarkerCell::PopUpImage()) {
        // Centred in its part's height.
        gdk_cairo_set_source_pixbuf(cr, arrow, arrowPart.x, arrowPart.y + (arrowPart.height - arrowSize.height) / 2);
        cairo_paint(cr);
    }
    // The picture keeps its fitted size, centred in the row's height.
    const OktCellSize fitted = OktMarkerCell::FitSize(pictureSize, {frame.width, frame.height});
    // A 16 point picture in an 18 point row moves down by 1. A 32 by 32 picture is fitted to 18 by
    // 18 and fills the height.
    picturePart.y += (picturePart.height - fitted.height) / 2;
    picturePart.height = fitted.height;
    OktMarkerCell::DrawPicture(cr, picture, picturePart);
    // The edit field shows the name itself, so drawing it too would put the old text around or
    // behind the field. A null editing node matches no row here, as a row with a picture has a
    // node.
    if (self->node == self->editingNode)
        return;
    const GdkRectangle text = Rectangle(textPart);
    gtk_cell_renderer_render(self->text, cr, widget, background, &text, flags);
}

// The text renderer creates the field, so the signals that end the edit come from it and not from
// this cell. The path is passed on unchanged, which lets their handlers find the row.
GtkCellEditable* StartEditing(GtkCellRenderer* cell, GdkEvent* event, GtkWidget* widget, const gchar* path, const GdkRectangle* background,
                              const GdkRectangle* area, GtkCellRendererState flags)
{
    OktMarkerCellRenderer* self = Self(cell);
    const OktCellRect frame = FrameOf(area);
    const GdkRectangle text = Rectangle(DataOf(self) != nullptr && DataOf(self)->GetCktImage() != nullptr
                                            ? OktMarkerCell::EditingRectForFrame(frame)
                                            : frame);
    return gtk_cell_renderer_start_editing(self->text, event, widget, path, background, &text, flags);
}

}  // namespace OktMarkerCellDetail

static void okt_marker_cell_renderer_init(OktMarkerCellRenderer* self)
{
    self->text = gtk_cell_renderer_text_new();
    // The text renderer is never packed into a column, so nobody else would take over its floating
    // reference.
    g_object_ref_sink(self->text);
    g_object_set(self->text, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
    self->node = nullptr;
    self->editingNode = nullptr;
}

static void okt_marker_cell_renderer_class_init(OktMarkerCellRendererClass* klass)
{
    using namespace OktMarkerCellDetail;
    GObjectClass* objectClass = G_OBJECT_CLASS(klass);
    objectClass->set_property = &SetProperty;
    objectClass->get_property = &GetProperty;
    objectClass->finalize = &Finalize;
    GtkCellRendererClass* cellClass = GTK_CELL_RENDERER_CLASS(klass);
    cellClass->get_preferred_width = &PreferredWidth;
    cellClass->get_preferred_height = &PreferredHeight;
    cellClass->render = &Render;
    cellClass->start_editing = &StartEditing;
    // Properties are installed after the accessors are set, because GObject refuses a writable or
    // readable property whose class lacks the matching function.
    g_object_class_install_property(objectClass, kPropertyNode,
                                    g_param_spec_pointer("node", "node", "The row's tree node", G_PARAM_READWRITE));
    g_object_class_install_property(objectClass, kPropertyEditable,
                                    g_param_spec_boolean("editable", "editable", "Whether the name is edited", FALSE, G_PARAM_READWRITE));
}

// The result carries a floating reference, which the column it is packed into takes over.
GtkCellRenderer* OktMarkerCell::NewRenderer()
{
    return GTK_CELL_RENDERER(g_object_new(okt_marker_cell_renderer_get_type(), nullptr));
}

// The cast is unchecked, so the argument must come from NewRenderer. The result still belongs to
// the cell.
GtkCellRenderer* OktMarkerCell::TextRenderer(GtkCellRenderer* renderer)
{
    return OktMarkerCellDetail::Self(renderer)->text;
}

// Null ends the state. Nothing is redrawn from here, so the change shows with the row's next
// drawing.
void OktMarkerCell::SetEditingNode(GtkCellRenderer* renderer, OktTreeNode* node)
{
    OktMarkerCellDetail::Self(renderer)->editingNode = node;
}
