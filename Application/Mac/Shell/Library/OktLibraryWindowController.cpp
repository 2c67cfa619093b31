/*
 * Runs the library panel: a single floating window whose combo box decides which tab's view fills
 * the box below it. The window and the tabs are built by WindowDidLoad when GetWindow or
 * SetSelectedView first needs them, while IsShown, MenuTitle and UpdatePreferences get by without
 * building anything. ChangeView swaps the views, and the tabs keep theirs alive while they are out
 * of the window. Visibility, tab and frame are written by UpdatePreferences and restored by
 * ApplyPreferences, which can be put off until a document is there.
 */
#include "OktLibraryWindowController.h"

#include "CString.h"
#include "OktBindingWaiter.h"
#include "OktInspectorController.h"
#include "OktLibraryControllers.h"
#include "OktMapWindowController.h"

#include <AppKit/TlWindow.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

// The names the settings are stored under; with a name changed, values saved earlier are no longer
// found.
const char* const OktLibraryWindowController::kShowLibraryKey = "ShowLibrary";
const char* const OktLibraryWindowController::kSectionKey = "LibrarySection";
const char* const OktLibraryWindowController::kPositionKey = "LibraryPosition";

namespace OktLibraryWindowPreferences {

// A stored preference of the given type; null when missing or of another type.
CFPropertyListRef Copy(const char* key, CFTypeID type)
{
    // The caller owns the returned value and must release it. The type test is what allows
    // ApplyPreferences to cast the result without looking again.
    CFPropertyListRef value = CFPreferencesCopyAppValue(CString(key).GetNativeString(), kCFPreferencesCurrentApplication);
    if (value != nullptr && CFGetTypeID(value) != type) {
        CFRelease(value);
        return nullptr;
    }
    return value;
}

void Set(const char* key, CFPropertyListRef value)
{
    // This changes the preferences in memory; UpdatePreferences synchronizes once after its last
    // value.
    CFPreferencesSetAppValue(CString(key).GetNativeString(), value, kCFPreferencesCurrentApplication);
}

}  // namespace OktLibraryWindowPreferences

OktLibraryWindowController& OktLibraryWindowController::SharedLibraryWindowController()
{
    // Made on first use and never deleted, so the pointers to it held by signal handlers and by
    // the document waiter stay valid until the process ends. The window is not made here.
    static OktLibraryWindowController* controller = new OktLibraryWindowController();
    return *controller;
}

void OktLibraryWindowController::ToggleLibraryPanel()
{
    OktLibraryWindowController& panel = SharedLibraryWindowController();
    if (panel.IsShown()) {
        // IsShown has just proved that the window exists, so the member is used directly; the
        // showing branch goes through GetWindow, which builds it if needed.
        gtk_widget_hide(panel.m_window);
        return;
    }
    // Done before showing, because a restored position may lie outside the present work area.
    TlWindow::KeepWithinWorkArea(GTK_WINDOW(panel.GetWindow()));
    gtk_widget_show(panel.GetWindow());
}

void OktLibraryWindowController::ShowLibrary(int tab)
{
    OktLibraryWindowController& panel = SharedLibraryWindowController();
    if (!panel.IsShown()) {
        TlWindow::KeepWithinWorkArea(GTK_WINDOW(panel.GetWindow()));
        gtk_widget_show(panel.GetWindow());
    }
    // Comes after the window is shown and also runs for a panel already open. A number without a
    // tab leaves the current one in place.
    panel.SetSelectedView(tab);
}

std::string OktLibraryWindowController::MenuTitle()
{
    const bool shown = SharedLibraryWindowController().IsShown();
    return CString::StringFromResource(shown ? CFSTR("IDS_LIBRARY_HIDE") : CFSTR("IDS_LIBRARY_SHOW")).GetUTF8();
}

void OktLibraryWindowController::SetVisibilityObserver(std::function<void()> observer)
{
    // There is room for one observer: a later one replaces the earlier, and an empty function
    // turns the notice off.
    SharedLibraryWindowController().m_visibilityObserver = std::move(observer);
}

void OktLibraryWindowController::OnVisibilityChanged(GtkWidget*, void* data)
{
    auto* panel = static_cast<OktLibraryWindowController*>(data);
    // GTK runs its own show and hide handling before connected handlers, so IsShown and MenuTitle
    // already give the new state to the observer.
    if (panel->m_visibilityObserver)
        panel->m_visibilityObserver();
}

// The frame and the tab are restored before the visibility, so the panel appears in its place with
// the right content.
void OktLibraryWindowController::ApplyPreferences()
{
    namespace Preferences = OktLibraryWindowPreferences;
    GtkWidget* window = GetWindow();
    double x = 0, y = 0, width = 0, height = 0;
    if (CFPropertyListRef frame = Preferences::Copy(kPositionKey, CFStringGetTypeID())) {
        const std::string text = CString(static_cast<CFStringRef>(frame)).GetUTF8();
        CFRelease(frame);
        // Text that does not parse as a frame leaves the position and size that WindowDidLoad gave
        // the window.
        if (OktMapWindowController::FrameFromString(text, x, y, width, height)) {
            gtk_window_move(GTK_WINDOW(window), static_cast<int>(x), static_cast<int>(y));
            gtk_window_resize(GTK_WINDOW(window), static_cast<int>(width), static_cast<int>(height));
        }
    }
    if (CFPropertyListRef section = Preferences::Copy(kSectionKey, CFNumberGetTypeID())) {
        int32_t tab = 0;
        if (CFNumberGetValue(static_cast<CFNumberRef>(section), kCFNumberSInt32Type, &tab))
            SetSelectedView(tab);
        CFRelease(section);
    }
    bool show = false;
    if (CFPropertyListRef visible = Preferences::Copy(kShowLibraryKey, CFBooleanGetTypeID())) {
        show = CFBooleanGetValue(static_cast<CFBooleanRef>(visible));
        CFRelease(visible);
    }
    // Without a stored value show stays false, so an open panel is hidden. Toggling is right only
    // because the two states are known to differ here.
    if (show != IsShown())
        ToggleLibraryPanel();
}

void OktLibraryWindowController::ApplyPreferencesWhenDocument()
{
    // One pending wait is enough; further calls before the document arrives would apply the
    // preferences several times.
    if (m_waitingForDocument)
        return;
    OktInspectorController& inspector = OktInspectorController::Shared();
    if (inspector.GetMainDocument() != nullptr) {
        ApplyPreferences();
        return;
    }
    m_waitingForDocument = true;
    OktBindingWaiter::Wait(&inspector, "document", OktProxyValue(), [this] {
        // Cleared before applying, so that a later call can wait again.
        m_waitingForDocument = false;
        ApplyPreferences();
    });
}

void OktLibraryWindowController::UpdatePreferences()
{
    namespace Preferences = OktLibraryWindowPreferences;
    // Nothing to store of a panel never made.
    if (m_window == nullptr)
        return;
    Preferences::Set(kShowLibraryKey, IsShown() ? kCFBooleanTrue : kCFBooleanFalse);
    const int32_t tab = GetSelectedView();
    CFNumberRef section = CFNumberCreate(kCFNumberSInt32Type, &tab);
    Preferences::Set(kSectionKey, section);
    // The preferences hold their own reference to the number, so the one from its creation is
    // released.
    CFRelease(section);
    int x = 0, y = 0, width = 0, height = 0;
    // Position and size are read with the counterparts of the move and resize calls in
    // ApplyPreferences, so the stored frame fits what is later restored.
    gtk_window_get_position(GTK_WINDOW(m_window), &x, &y);
    gtk_window_get_size(GTK_WINDOW(m_window), &width, &height);
    Preferences::Set(kPositionKey, CString(OktMapWindowController::FrameToString(x, y, width, height).c_str()).GetNativeString());
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
}

bool OktLibraryWindowController::IsShown() const
{
    return m_window != nullptr && gtk_widget_get_visible(m_window);
}

GtkWidget* OktLibraryWindowController::GetWindow()
{
    WindowDidLoad();
    return m_window;
}

// Null for numbers outside the list, which covers the -1 of a combo box with nothing active and
// also a panel whose tabs have not been built yet.
OktLibraryControllerBase* OktLibraryWindowController::GetTab(int tab) const
{
    return tab >= 0 && static_cast<size_t>(tab) < m_controllers.size() ? m_controllers[static_cast<size_t>(tab)].get() : nullptr;
}

int OktLibraryWindowController::GetSelectedView() const
{
    return m_popUpButton != nullptr ? gtk_combo_box_get_active(GTK_COMBO_BOX(m_popUpButton)) : 0;
}

void OktLibraryWindowController::SetSelectedView(int tab)
{
    WindowDidLoad();
    if (GetTab(tab) == nullptr)
        return;
    gtk_combo_box_set_active(GTK_COMBO_BOX(m_popUpButton), tab);
    // Setting the combo box to the entry it already has sends no "changed" signal, so the view is
    // put in place here as well. After a real change this second call finds the view in the box
    // and alters nothing.
    ChangeView();
}

void OktLibraryWindowController::OnChanged(GtkWidget*, void* data)
{
    static_cast<OktLibraryWindowController*>(data)->ChangeView();
}

void OktLibraryWindowController::WindowDidLoad()
{
    if (m_window != nullptr)
        return;
    // The order here is the tab number used by ShowLibrary, by the combo box entries and by the
    // stored section. Reordering would make a saved number open another tab.
    m_controllers.push_back(std::make_unique<OktLibraryImagesController>());
    m_controllers.push_back(std::make_unique<OktLibraryBackgroundsController>());
    m_controllers.push_back(std::make_unique<OktLibraryMapPartsController>());
    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_ref_sink(m_window);
    gtk_widget_set_name(m_window, "LibraryPanel");
    gtk_window_set_title(GTK_WINDOW(m_window), CString::StringFromResource(CFSTR("IDS_LIBRARY_TITLE")).GetUTF8().c_str());
    // A floating panel that leaves the keyboard with the map window.
    gtk_window_set_type_hint(GTK_WINDOW(m_window), GDK_WINDOW_TYPE_HINT_UTILITY);
    gtk_window_set_keep_above(GTK_WINDOW(m_window), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(m_window), 460, 520);
    // Closing hides the window instead of destroying it, so m_window and the tabs remain usable
    // for the next time it is shown.
    g_signal_connect(m_window, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    g_signal_connect(m_window, "show", G_CALLBACK(&OktLibraryWindowController::OnVisibilityChanged), this);
    g_signal_connect(m_window, "hide", G_CALLBACK(&OktLibraryWindowController::OnVisibilityChanged), this);
    GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_container_set_border_width(GTK_CONTAINER(content), 6);
    m_popUpButton = gtk_combo_box_text_new();
    gtk_widget_set_name(m_popUpButton, "LibrarySection");
    for (const auto& controller : m_controllers)
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(m_popUpButton), controller->Label().GetUTF8().c_str());
    gtk_box_pack_start(GTK_BOX(content), m_popUpButton, FALSE, FALSE, 0);
    m_box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(content), m_box, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(m_window), content);
    // Shows the content but not the window, which stays hidden until it is toggled or asked for.
    gtk_widget_show_all(content);
    // Set before the handler is connected, so that the first view is put in by the one call to
    // ChangeView below.
    gtk_combo_box_set_active(GTK_COMBO_BOX(m_popUpButton), 0);
    g_signal_connect(m_popUpButton, "changed", G_CALLBACK(&OktLibraryWindowController::OnChanged), this);
    ChangeView();
    EstablishInitialPosition();
}

void OktLibraryWindowController::ChangeView()
{
    OktLibraryControllerBase* tab = GetTab(GetSelectedView());
    if (tab == nullptr)
        return;
    GtkWidget* view = tab->GetView();
    // The list is a copy, so taking widgets out of the box does not disturb the walk. Freeing it
    // frees the list and not the widgets.
    GList* children = gtk_container_get_children(GTK_CONTAINER(m_box));
    for (GList* child = children; child != nullptr; child = child->next) {
        // The removed view is not destroyed, as its tab holds a reference from GetView; its
        // selection and thumbnails are there when it returns.
        if (GTK_WIDGET(child->data) != view)
            gtk_container_remove(GTK_CONTAINER(m_box), GTK_WIDGET(child->data));
    }
    g_list_free(children);
    // GTK refuses to pack a widget that has a parent, and the view has one when its tab was
    // already showing.
    if (gtk_widget_get_parent(view) == nullptr)
        gtk_box_pack_start(GTK_BOX(m_box), view, TRUE, TRUE, 0);
}

// With an area of 1920 by 1040 at the origin, a 460 by 520 panel and an inspector 600 high, x is
// 1920 - 460 - 4 = 1456 and y is 600 + 8 = 608. The room below is 1040 - 4 - 608 = 428, so the
// height shrinks from 520 to 428. An inspector of 850 would leave 178, less than 240, so the
// height is kept and the fitting step deals with it.
TlRect OktLibraryWindowController::InitialFrame(const TlRect& area, int width, int height, int inspectorHeight)
{
    constexpr double kGap = 8, kEdge = 4, kLeastHeight = 240;
    TlRect frame{area.x + area.width - width - kEdge, area.y + (inspectorHeight > 0 ? inspectorHeight + kGap : kGap),
                 double(width), double(height)};
    const double room = area.y + area.height - kEdge - frame.y;
    if (frame.height > room && room >= kLeastHeight)
        frame.height = room;
    // The fitting is done on a copy, so that a false answer still returns the frame as computed.
    TlRect fitted = frame;
    return OktMapWindowController::FitFrameToArea(fitted, area) ? fitted : frame;
}

void OktLibraryWindowController::EstablishInitialPosition()
{
    // Against the right edge of the screen's work area, below an inspector standing at its top.
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display != nullptr ? gdk_display_get_primary_monitor(display) : nullptr;
    // Some displays name no primary monitor; the first one is used then. With no monitor at all
    // the placement is left to the window manager.
    if (monitor == nullptr && display != nullptr)
        monitor = gdk_display_get_monitor(display, 0);
    if (monitor == nullptr)
        return;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    int width = 0, height = 0;
    // The window has not been shown yet, so the default size from WindowDidLoad is what it would
    // open with.
    gtk_window_get_default_size(GTK_WINDOW(m_window), &width, &height);
    // Stays zero without an inspector panel, which InitialFrame takes as nothing to stand below.
    int inspectorHeight = 0;
    OktInspectorController* inspector = OktInspectorController::Existing();
    if (inspector != nullptr && inspector->GetPanel() != nullptr) {
        int inspectorWidth = 0;
        gtk_window_get_size(GTK_WINDOW(inspector->GetPanel()), &inspectorWidth, &inspectorHeight);
    }
    const TlRect frame = InitialFrame({double(area.x), double(area.y), double(area.width), double(area.height)}, width,
                                      height, inspectorHeight);
    gtk_window_move(GTK_WINDOW(m_window), static_cast<int>(frame.x), static_cast<int>(frame.y));
    if (static_cast<int>(frame.width) != width || static_cast<int>(frame.height) != height)
        gtk_window_resize(GTK_WINDOW(m_window), static_cast<int>(frame.width), static_cast<int>(frame.height));
}
