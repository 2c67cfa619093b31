/*
 * Shows a modal GTK dialog built from an interface file in the bundle, and stores on leaving
 * whether it should appear at the next start. RunStartupAssistant makes the controller on the
 * stack, stops if its constructor left no dialog, and otherwise blocks in RunModal until the
 * dialog is answered. Clicks return through the free functions below, which get the controller as
 * their data pointer. The check box and m_showsAssistantAtStartup are kept equal by
 * SetShowsAssistantAtStartup, and the member is what BeginUsingThoughtLoom turns into the stored
 * policy.
 */
#include "OktStartupAssistantController.h"

#include "CString.h"
#include "CktCommand.h"
#include "CktOptionsCommand.h"

#include <AppKit/TlModalDialog.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <gio/gio.h>
#include <gtk/gtk.h>

#include <sys/stat.h>

namespace OktStartupAssistantDetail {

// Gives an empty string when the bundle has no such resource, so callers need only test for empty.
std::string ResourcePath(CFStringRef name, CFStringRef type, CFStringRef folder)
{
    CFStringRef path = CFBundleCopyResourcePath(CFBundleGetMainBundle(), name, type, folder);
    if (path == nullptr)
        return {};
    // The text is copied out before the release, because the CFString may be gone after it.
    std::string result = CString(path).GetUTF8();
    CFRelease(path);
    return result;
}

void OnExplore(GtkButton*, gpointer controller)
{
    static_cast<OktStartupAssistantController*>(controller)->ExploreMapping();
}

void OnTutorial(GtkButton*, gpointer controller)
{
    static_cast<OktStartupAssistantController*>(controller)->VisitFirstUserTutorial();
}

void OnShowToggled(GtkToggleButton* button, gpointer controller)
{
    // The setter finds the box already at this value and so does not set it a second time.
    static_cast<OktStartupAssistantController*>(controller)->SetShowsAssistantAtStartup(gtk_toggle_button_get_active(button) != FALSE);
}

}  // namespace OktStartupAssistantDetail

bool OktStartupAssistantController::RunStartupAssistant()
{
    // The signal handlers hold this object's address, so it has to stay in place until the modal
    // run is over; a local does.
    OktStartupAssistantController controller;
    if (!controller.IsLoaded())
        return false;
    controller.RunModal();
    return true;
}

OktStartupAssistantController::OktStartupAssistantController()
{
    using namespace OktStartupAssistantDetail;
    const std::string path = ResourcePath(CFSTR("StartupAssistant"), CFSTR("ui"), CFSTR("UI"));
    if (path.empty())
        return;
    GtkBuilder* builder = gtk_builder_new();
    // A result of 0 means that the file could not be read or parsed. The dialog then stays null
    // and IsLoaded answers false.
    if (gtk_builder_add_from_file(builder, path.c_str(), nullptr) != 0) {
        m_dialog = GTK_WIDGET(gtk_builder_get_object(builder, "dialog"));
        m_showAtStartupButton = GTK_WIDGET(gtk_builder_get_object(builder, "showAtStartup"));
        GObject* explore = gtk_builder_get_object(builder, "exploreMapping");
        GObject* tutorial = gtk_builder_get_object(builder, "visitFirstUserTutorial");
        // All four objects are required. If one is missing, a dialog that was already made is
        // destroyed here, since giving up the builder does not destroy a top-level window.
        if (m_dialog == nullptr || m_showAtStartupButton == nullptr || explore == nullptr || tutorial == nullptr) {
            if (m_dialog != nullptr)
                gtk_widget_destroy(m_dialog);
            m_dialog = nullptr;
        } else {
            // The box gets its first state before "toggled" is connected, so the constructor does
            // not call back into the setter.
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_showAtStartupButton), m_showsAssistantAtStartup);
            // A tutorial that is not installed has no button to press.
            gtk_widget_set_sensitive(GTK_WIDGET(explore), !TutorialPath("Explore_the_Benefits_of_Mapping").empty());
            gtk_widget_set_sensitive(GTK_WIDGET(tutorial), !TutorialPath("Tutorial_for_New_Users").empty());
            g_signal_connect(explore, "clicked", G_CALLBACK(OnExplore), this);
            g_signal_connect(tutorial, "clicked", G_CALLBACK(OnTutorial), this);
            g_signal_connect(m_showAtStartupButton, "toggled", G_CALLBACK(OnShowToggled), this);
            // Return begins a map: a focused button would take it before the default one, so
            // the panel opens with the begin button focused.
            if (GObject* begin = gtk_builder_get_object(builder, "beginUsing"))
                gtk_widget_grab_focus(GTK_WIDGET(begin));
        }
    }
    // The builder drops only its own references. GTK keeps top-level windows until
    // gtk_widget_destroy, so the dialog and the box inside it outlive the builder.
    g_object_unref(builder);
}

OktStartupAssistantController::~OktStartupAssistantController()
{
    if (m_dialog != nullptr)
        gtk_widget_destroy(m_dialog);
}

void OktStartupAssistantController::RunModal()
{
    if (m_dialog == nullptr)
        return;
    // Any way out of the panel begins: the policy is stored as the check box says.
    TlModalDialog::Run(GTK_DIALOG(m_dialog));
    BeginUsingThoughtLoom();
}

void OktStartupAssistantController::ExploreMapping()
{
    LaunchStandaloneTutorial("Explore_the_Benefits_of_Mapping");
}

void OktStartupAssistantController::VisitFirstUserTutorial()
{
    LaunchStandaloneTutorial("Tutorial_for_New_Users");
}

void OktStartupAssistantController::BeginUsingThoughtLoom()
{
    CktOptionsCommand command;
    command.SetStartupDialogPolicy(m_showsAssistantAtStartup ? 0 : 1);
    CktCommand::ProcessInApplication(&command);
    // Only hidden here: the destructor destroys the dialog, and the pointer to the check box stays
    // good until then.
    if (m_dialog != nullptr)
        gtk_widget_hide(m_dialog);
}

bool OktStartupAssistantController::ShowsAssistantAtStartup() const
{
    return m_showsAssistantAtStartup;
}

// Reached both from code and from the box's own signal. With the box ticked, a call with false
// sets the member, then clears the box; that emits "toggled", which calls this again with false.
// The second pass finds box and value equal and ends there, so the comparison is what stops the
// recursion.
void OktStartupAssistantController::SetShowsAssistantAtStartup(bool value)
{
    m_showsAssistantAtStartup = value;
    if (m_showAtStartupButton != nullptr && (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(m_showAtStartupButton)) != FALSE) != value)
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_showAtStartupButton), value);
}

std::string OktStartupAssistantController::TutorialPath(const std::string& name)
{
    CFStringRef folder = CFBundleCopyInfoValue(CFBundleGetMainBundle(), CFSTR("CFBundleHelpBookFolder"));
    // Without a help folder in the bundle's information there are no tutorials, and both buttons
    // come out insensitive.
    if (folder == nullptr)
        return {};
    const std::string resources = CString(CFBundleGetResourcesPath(CFBundleGetMainBundle())).GetUTF8();
    // A tutorial is a page: the desktop opens it by its type, which its extension gives.
    const std::string path = resources + "/" + CString(folder).GetUTF8() + "/tutorials/" + name + ".html";
    CFRelease(folder);
    // Only a name of the program's own, never a path out of the folder.
    struct stat status;
    // The slash test comes first, so a name with a path in it is turned down before the disk is
    // asked.
    if (name.find('/') != std::string::npos || stat(path.c_str(), &status) != 0)
        return {};
    return path;
}

void OktStartupAssistantController::LaunchStandaloneTutorial(const std::string& name)
{
    // The path is looked up anew at each click, so a page removed since the dialog opened makes
    // the click do nothing.
    const std::string path = TutorialPath(name);
    if (path.empty())
        return;
    GFile* file = g_file_new_for_path(path.c_str());
    // GFile escapes characters such as spaces, which a URI made by joining strings would leave as
    // they are.
    char* uri = g_file_get_uri(file);
    // No error is asked for: if the desktop has no program for the page, nothing is reported.
    g_app_info_launch_default_for_uri(uri, nullptr, nullptr);
    g_free(uri);
    g_object_unref(file);
}
