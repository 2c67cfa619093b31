/*
 * Runs a marker dialog for a CktInteractiveModifyMarkerCommand. UpdateData without saving must
 * come first: it finds the command's info, loads the interface and fills the widgets. DoModal then
 * shows the dialog, and UpdateData with saving writes the name and the derived class's value back
 * into the info. Derived classes supply ShowValue and TakeValue for their own widgets, and
 * EvaluateOKEnable decides whether OK can be pressed.
 */
#include "OktModifyMarkerController.h"

#include "CString.h"
#include "CktDialogData.h"
#include "CktInteractiveModifyMarkerCommand.h"
#include "CktMarkerDialogInfo.h"
#include "OktMarkerCell.h"
#include "OktModifyColorMarkerController.h"
#include "OktModifyIconMarkerController.h"
#include "OktModifyMenuMarkerController.h"
#include "OktModifyTextMarkerController.h"
#include "OktNewTextMarkerController.h"
#include "OktResources.h"
#include "OktTextFieldLengthFormatter.h"

#include <AppKit/TlModalDialog.h>
#include <Foundation/TlNotificationCenter.h>
#include <gtk/gtk.h>

// DoModal calls through this pointer, so a replacement can answer for the dialog without showing
// it.
int32_t (*OktModifyMarkerController::s_run)(OktModifyMarkerController*) = &OktModifyMarkerController::Run;

OktModifyMarkerController::OktModifyMarkerController(const char* interfaceName) : m_interfaceName(interfaceName) {}

OktModifyMarkerController::~OktModifyMarkerController()
{
    // GTK itself keeps a toplevel window alive, so releasing the builder alone would leave the
    // dialog behind; it has to be destroyed explicitly.
    if (m_dialog != nullptr)
        gtk_widget_destroy(m_dialog);
    if (m_builder != nullptr)
        g_object_unref(m_builder);
}

GtkWidget* OktModifyMarkerController::Widget(const char* id) const
{
    // Null before the interface is loaded, and also when it has no widget of that id; callers test
    // for this, so an interface may leave widgets out.
    GObject* object = m_builder != nullptr ? gtk_builder_get_object(GTK_BUILDER(m_builder), id) : nullptr;
    return object != nullptr && GTK_IS_WIDGET(object) ? GTK_WIDGET(object) : nullptr;
}

std::string OktModifyMarkerController::GetMarkerName() const
{
    GtkWidget* name = Widget("name");
    return name != nullptr ? gtk_entry_get_text(GTK_ENTRY(name)) : std::string();
}

void OktModifyMarkerController::SetMarkerName(const std::string& name)
{
    if (GtkWidget* field = Widget("name"))
        gtk_entry_set_text(GTK_ENTRY(field), name.c_str());
}

bool OktModifyMarkerController::IsOKEnabled() const
{
    GtkWidget* ok = Widget("ok");
    return ok != nullptr && gtk_widget_get_sensitive(ok);
}

void OktModifyMarkerController::UpdateOKButton()
{
    GtkWidget* ok = Widget("ok");
    const bool enabled = EvaluateOKEnable();
    if (ok != nullptr && (gtk_widget_get_sensitive(ok) != FALSE) != enabled)
        gtk_widget_set_sensitive(ok, enabled);
}

void OktModifyMarkerController::UpdateData(CktDialogData& data, bool saving)
{
    if (saving) {
        // m_info points into the command and is not owned, so the command must still exist when
        // the values are written back.
        if (m_info != nullptr) {
            m_info->name = CString(GetMarkerName().c_str());
            TakeValue();
        }
        return;
    }
    auto* command = dynamic_cast<CktInteractiveModifyMarkerCommand*>(data.m_pCommand);
    m_info = command != nullptr ? &command->GetInfo() : nullptr;
    const std::string path = OktResources::Path(m_interfaceName.c_str(), "ui", "UI");
    // On a repeated call m_info is renewed, but a dialog already built keeps its widgets and what
    // they show.
    if (m_info == nullptr || path.empty() || m_dialog != nullptr)
        return;
    GtkBuilder* builder = gtk_builder_new();
    // On failure m_dialog stays null, which makes DoModal answer 0 without running anything.
    if (gtk_builder_add_from_file(builder, path.c_str(), nullptr) == 0 || gtk_builder_get_object(builder, "dialog") == nullptr) {
        g_object_unref(builder);
        return;
    }
    // Set before the first use of Widget, which looks ids up in m_builder.
    m_builder = builder;
    m_dialog = GTK_WIDGET(gtk_builder_get_object(builder, "dialog"));
    if (GtkWidget* group = Widget("groupName"))
        gtk_label_set_text(GTK_LABEL(group), m_info->group.GetUTF8().c_str());
    if (GtkWidget* name = Widget("name")) {
        OktTextFieldLengthFormatter::Attach(GTK_ENTRY(name), 40);
        gtk_entry_set_text(GTK_ENTRY(name), m_info->name.GetUTF8().c_str());
        // Connected after the initial text is set, so filling the field does not evaluate OK
        // before ShowValue has prepared the rest.
        g_signal_connect_swapped(name, "changed", G_CALLBACK(+[](OktModifyMarkerController* self) { self->UpdateOKButton(); }), this);
    }
    // The order matters: a derived EvaluateOKEnable may depend on what ShowValue fills in, as the
    // icon dialog's does with its chosen picture.
    ShowValue();
    UpdateOKButton();
}

int32_t OktModifyMarkerController::Run(OktModifyMarkerController* controller)
{
    GtkWidget* dialog = controller->GetDialog();
    GtkWindow* parent = gtk_application_get_active_window(GTK_APPLICATION(g_application_get_default()));
    if (parent != nullptr)
        gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
    const int response = TlModalDialog::Run(GTK_DIALOG(dialog));
    // Hidden rather than destroyed, because the saving UpdateData still reads the widgets.
    gtk_widget_hide(dialog);
    if (parent != nullptr)
        gtk_window_present(parent);
    // An OK response counts only while the input still passes the check; every other response,
    // such as closing the window, gives 0.
    return response == GTK_RESPONSE_OK && controller->EvaluateOKEnable() ? 1 : 0;
}

int32_t OktModifyMarkerController::DoModal()
{
    if (m_dialog == nullptr)
        return 0;
    // The two notifications bracket the run whatever its answer; when there is no dialog, neither
    // is posted.
    TlNotificationCenter::Default().Post("documentOrderFixed", this);
    const int32_t code = s_run(this);
    TlNotificationCenter::Default().Post("documentOrderUnFixed", this);
    return code;
}

GdkPixbuf* OktModifyMarkerController::PixbufOf(CktGraphicsImage* image, int size)
{
    if (image == nullptr)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    // The fitted picture is centred in the square: if it comes to 32 by 16 for a size of 32, it is
    // drawn at 0, 8.
    const OktCellSize fitted = OktMarkerCell::FitSize(OktMarkerCell::PictureSize(image), {double(size), double(size)});
    OktMarkerCell::DrawPicture(cr, image, {(size - fitted.width) / 2, (size - fitted.height) / 2, fitted.width, fitted.height});
    cairo_destroy(cr);
    // The pixels are copied into a new pixbuf, so the surface can go; the caller owns the result
    // and must release it.
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(surface, 0, 0, size, size);
    cairo_surface_destroy(surface);
    return pixbuf;
}

void OktModifyMarkerController::RegisterControllers()
{
    // The unary plus turns the lambda into a plain function pointer; each call of a factory makes
    // a new controller.
    RegisterFactory(CString(u"OktModifyTextMarkerController"), +[]() -> CktDialogController* { return new OktModifyTextMarkerController(); });
    RegisterFactory(CString(u"OktModifyColorMarkerController"), +[]() -> CktDialogController* { return new OktModifyColorMarkerController(); });
    RegisterFactory(CString(u"OktModifyMenuMarkerController"), +[]() -> CktDialogController* { return new OktModifyMenuMarkerController(); });
    RegisterFactory(CString(u"OktModifyIconMarkerController"), +[]() -> CktDialogController* { return new OktModifyIconMarkerController(); });
    RegisterFactory(CString(u"OktNewTextMarkerController"), +[]() -> CktDialogController* { return new OktNewTextMarkerController(); });
}
