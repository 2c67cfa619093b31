#include "OktNewTextMarkerController.h"

#include "CString.h"
#include "CktDialogData.h"
#include "CktInteractiveNewTextMarkerCommand.h"
#include "CktMessageBox.h"
#include "OktResources.h"
#include "OktTextFieldLengthFormatter.h"

#include <AppKit/TlModalDialog.h>
#include <CoreFoundation/CFString.h>
#include <Foundation/TlNotificationCenter.h>
#include <gtk/gtk.h>

int32_t (*OktNewTextMarkerController::s_run)(OktNewTextMarkerController*) = &OktNewTextMarkerController::Run;

OktNewTextMarkerController::OktNewTextMarkerController() = default;

OktNewTextMarkerController::~OktNewTextMarkerController()
{
    if (m_dialog != nullptr)
        gtk_widget_destroy(m_dialog);
    if (m_builder != nullptr)
        g_object_unref(m_builder);
}

GtkWidget* OktNewTextMarkerController::Widget(const char* id) const
{
    GObject* object = m_builder != nullptr ? gtk_builder_get_object(GTK_BUILDER(m_builder), id) : nullptr;
    return object != nullptr && GTK_IS_WIDGET(object) ? GTK_WIDGET(object) : nullptr;
}

std::string OktNewTextMarkerController::GetNewGroupName() const
{
    GtkWidget* group = Widget("group");
    GtkWidget* entry = group != nullptr ? gtk_bin_get_child(GTK_BIN(group)) : nullptr;
    return entry != nullptr ? gtk_entry_get_text(GTK_ENTRY(entry)) : std::string();
}

int32_t OktNewTextMarkerController::GetGroupIndex() const
{
    GtkWidget* group = Widget("group");
    return group != nullptr ? gtk_combo_box_get_active(GTK_COMBO_BOX(group)) : -1;
}

std::string OktNewTextMarkerController::GetMarkerName() const
{
    GtkWidget* name = Widget("name");
    return name != nullptr ? gtk_entry_get_text(GTK_ENTRY(name)) : std::string();
}

void OktNewTextMarkerController::UpdateOKButton()
{
    GtkWidget* ok = Widget("ok");
    const bool enabled = EvaluateOKEnable();
    if (ok != nullptr && (gtk_widget_get_sensitive(ok) != FALSE) != enabled)
        gtk_widget_set_sensitive(ok, enabled);
}

bool OktNewTextMarkerController::AcceptOK()
{
    if (!EvaluateOKEnable())
        return false;
    const int32_t index = GetGroupIndex();
    if (index != -1 && m_command != nullptr && m_command->GroupHasLabel(index, CString(GetMarkerName().c_str()))) {
        CktMessageBox::Show(CString::StringFromResource(CFSTR("IDS_ERROR_TEXT_MARKER")),
                            static_cast<uint32_t>(CktMessageBox::kOk) | CktMessageBox::kIconWarning);
        return false;
    }
    return true;
}

void OktNewTextMarkerController::UpdateData(CktDialogData& data, bool saving)
{
    if (saving) {
        if (m_command != nullptr)
            m_command->SetResult(GetGroupIndex(), CString(GetNewGroupName().c_str()), CString(GetMarkerName().c_str()));
        return;
    }
    m_command = dynamic_cast<CktInteractiveNewTextMarkerCommand*>(data.m_pCommand);
    const std::string path = OktResources::Path("NewTextMarker", "ui", "UI");
    if (m_command == nullptr || path.empty() || m_dialog != nullptr)
        return;
    GtkBuilder* builder = gtk_builder_new();
    if (gtk_builder_add_from_file(builder, path.c_str(), nullptr) == 0 || gtk_builder_get_object(builder, "dialog") == nullptr) {
        g_object_unref(builder);
        return;
    }
    m_builder = builder;
    m_dialog = GTK_WIDGET(gtk_builder_get_object(builder, "dialog"));
    GtkWidget* group = Widget("group");
    for (const CString& name : m_command->GetGroupNames())
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(group), name.GetUTF8().c_str());
    OktTextFieldLengthFormatter::Attach(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(group))), 40);
    OktTextFieldLengthFormatter::Attach(GTK_ENTRY(Widget("name")), 40);
    g_signal_connect_swapped(group, "changed", G_CALLBACK(+[](OktNewTextMarkerController* self) { self->UpdateOKButton(); }), this);
    g_signal_connect_swapped(Widget("name"), "changed", G_CALLBACK(+[](OktNewTextMarkerController* self) { self->UpdateOKButton(); }), this);
    UpdateOKButton();
}

int32_t OktNewTextMarkerController::Run(OktNewTextMarkerController* controller)
{
    GtkWidget* dialog = controller->GetDialog();
    GtkWindow* parent = gtk_application_get_active_window(GTK_APPLICATION(g_application_get_default()));
    if (parent != nullptr)
        gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
    int32_t code = 0;
    for (;;) {
        if (TlModalDialog::Run(GTK_DIALOG(dialog)) != GTK_RESPONSE_OK)
            break;
        if (controller->AcceptOK()) {
            code = 1;
            break;
        }
    }
    gtk_widget_hide(dialog);
    if (parent != nullptr)
        gtk_window_present(parent);
    return code;
}

int32_t OktNewTextMarkerController::DoModal()
{
    if (m_dialog == nullptr)
        return 0;
    TlNotificationCenter::Default().Post("documentOrderFixed", this);
    const int32_t code = s_run(this);
    TlNotificationCenter::Default().Post("documentOrderUnFixed", this);
    return code;
}
