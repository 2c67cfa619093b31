/*
 * Runs one shared floating panel whose check boxes show and change what a map document hides. The
 * window is built when first shown; before that, a change of main document is only remembered.
 * Changes of document and Revalidate lead to UpdatePanel, which reads the flags through a
 * visibility command and sets the boxes. A click takes the opposite path: the handler finds the
 * box's tag, sets the matching flag on a new command and submits it. m_updating keeps the first
 * path from setting off the second.
 */
#include "OktShowHidePanelController.h"

#include "CString.h"
#include "CktApplication.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktVisibilityCommand.h"
#include "OktResources.h"

#include <AppKit/TlWindow.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <string>

namespace OktShowHidePanelDetail {

// Ties a check box, by tag, to the getter and setter of one flag. The flags say hidden while the
// boxes say shown, so both directions negate the value.
struct HideFlag {
    int tag;
    bool (*get)(CktVisibilityCommand*);
    void (*set)(CktVisibilityCommand*, bool);
};

// Rows are matched by tag, not by position. A new row also needs a tag within kFirstTag to
// kLastTag and a box of that number in the UI file.
constexpr HideFlag kHideFlags[] = {
    {100, &CktVisibilityCommand::IsIconsHidden, &CktVisibilityCommand::SetIconsHidden},
    {101, &CktVisibilityCommand::IsTextLabelMarkersHidden, &CktVisibilityCommand::SetTextLabelMarkersHidden},
    {102, &CktVisibilityCommand::IsImagesHidden, &CktVisibilityCommand::SetImagesHidden},
    {103, &CktVisibilityCommand::IsTaskInformationHidden, &CktVisibilityCommand::SetTaskInformationHidden},
    {104, &CktVisibilityCommand::IsNotesIconsHidden, &CktVisibilityCommand::SetNotesIconsHidden},
    {105, &CktVisibilityCommand::IsHyperlinkIconsHidden, &CktVisibilityCommand::SetHyperlinkIconsHidden},
    {106, &CktVisibilityCommand::IsTopicTagsHidden, &CktVisibilityCommand::SetTopicTagsHidden},
    {107, &CktVisibilityCommand::IsAttachmentIconsHidden, &CktVisibilityCommand::SetAttachmentIconsHidden},
    {108, &CktVisibilityCommand::IsBookmarkIconsHidden, &CktVisibilityCommand::SetBookmarkIconsHidden},
    {109, &CktVisibilityCommand::IsTopicCommentsHidden, &CktVisibilityCommand::SetTopicCommentsHidden},
    {110, &CktVisibilityCommand::IsTextLabelGroupNameHidden, &CktVisibilityCommand::SetTextLabelGroupNameHidden},
    {111, &CktVisibilityCommand::IsMapVersionNumberHidden, &CktVisibilityCommand::SetMapVersionNumberHidden},
    {112, &CktVisibilityCommand::IsTopicPinsHidden, &CktVisibilityCommand::SetTopicPinsHidden},
    {113, &CktVisibilityCommand::IsCalloutFloatingTopicsHidden, &CktVisibilityCommand::SetCalloutFloatingTopicsHidden},
    {114, &CktVisibilityCommand::IsRelationshipsHidden, &CktVisibilityCommand::SetRelationshipsHidden},
    {115, &CktVisibilityCommand::IsLabelFloatingTopicsHidden, &CktVisibilityCommand::SetLabelFloatingTopicsHidden},
    {116, &CktVisibilityCommand::IsTaskInformationYearHidden, &CktVisibilityCommand::SetTaskInformationYearHidden},
};

}  // namespace OktShowHidePanelDetail

OktShowHidePanelController& OktShowHidePanelController::SharedShowHidePanelController()
{
    // Created on first use and never deleted, so no destructor touches its widgets when the
    // program exits.
    static OktShowHidePanelController* controller = new OktShowHidePanelController();
    return *controller;
}

void OktShowHidePanelController::ToggleShowHidePanel()
{
    OktShowHidePanelController& panel = SharedShowHidePanelController();
    if (panel.IsShown()) {
        gtk_widget_hide(panel.m_window);
        return;
    }
    // Must come first: until it has run once there is no window to place or show. Later calls
    // return at once.
    panel.WindowDidLoad();
    TlWindow::KeepWithinWorkArea(GTK_WINDOW(panel.m_window));
    gtk_widget_show(panel.m_window);
}

void OktShowHidePanelController::MainDocumentChanged(CktDocument* document)
{
    OktShowHidePanelController& panel = SharedShowHidePanelController();
    if (panel.m_window != nullptr)
        panel.SetMapDocument(document);
    else
        panel.m_mapDocument = document;
}

void OktShowHidePanelController::MainDocumentResigned(CktDocument* document)
{
    // Only the document on display may clear the panel. If B becomes main before A resigns, A's
    // late notice must not remove B.
    if (document != nullptr && SharedShowHidePanelController().m_mapDocument == document)
        MainDocumentChanged(nullptr);
}

void OktShowHidePanelController::Revalidate()
{
    OktShowHidePanelController& panel = SharedShowHidePanelController();
    if (panel.m_window != nullptr)
        panel.UpdatePanel();
}

void OktShowHidePanelController::DocumentClosing(CktDocument* document)
{
    // The panel holds a bare pointer, so it has to let go of a document that is closing.
    MainDocumentResigned(document);
}

bool OktShowHidePanelController::IsShown() const
{
    return m_window != nullptr && gtk_widget_get_visible(m_window);
}

void OktShowHidePanelController::WindowDidLoad()
{
    if (m_window != nullptr)
        return;
    GtkBuilder* builder = gtk_builder_new_from_file(OktResources::Path("ShowHidePanel", "ui", "UI").c_str());
    GtkWidget* view = GTK_WIDGET(gtk_builder_get_object(builder, "showHideView"));
    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Takes a reference of the panel's own, so the pointer does not depend on GTK's.
    g_object_ref_sink(m_window);
    gtk_window_set_title(GTK_WINDOW(m_window), CString::StringFromResource(CFSTR("IDS_SHOW_HIDE_PANEL_TITLE")).GetUTF8().c_str());
    // A floating panel that leaves the map window the active one.
    gtk_window_set_type_hint(GTK_WINDOW(m_window), GDK_WINDOW_TYPE_HINT_UTILITY);
    gtk_window_set_keep_above(GTK_WINDOW(m_window), TRUE);
    gtk_window_set_accept_focus(GTK_WINDOW(m_window), FALSE);
    gtk_window_set_resizable(GTK_WINDOW(m_window), FALSE);
    // Closing the window only hides it, which keeps m_window and m_boxes usable for the next
    // toggle.
    g_signal_connect(m_window, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    gtk_container_add(GTK_CONTAINER(m_window), view);
    for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
        // The UI file names its boxes by tag, such as "box103" for task information.
        GtkWidget* box = GTK_WIDGET(gtk_builder_get_object(builder, ("box" + std::to_string(tag)).c_str()));
        m_boxes[tag - kFirstTag] = box;
        g_signal_connect(box, "toggled", G_CALLBACK(+[](GtkWidget* sender, gpointer data) {
                             static_cast<OktShowHidePanelController*>(data)->ShowHideCheckboxAction(sender);
                         }),
                         this);
    }
    // The boxes outlive the builder because the window now contains the view that holds them.
    g_object_unref(builder);
    CktApplication* application = CktApplication::GetApplication();
    // A document announced before the window existed takes precedence; otherwise the active one is
    // used, if there is an application. This follows the loop above because UpdatePanel needs the
    // boxes in place.
    SetMapDocument(m_mapDocument != nullptr ? m_mapDocument : application != nullptr ? application->GetActiveDocument() : nullptr);
}

void OktShowHidePanelController::SetMapDocument(CktDocument* document)
{
    m_mapDocument = document;
    UpdatePanel();
}

GtkWidget* OktShowHidePanelController::ViewWithTag(int tag) const
{
    return tag >= kFirstTag && tag <= kLastTag ? m_boxes[tag - kFirstTag] : nullptr;
}

void OktShowHidePanelController::SetStateForViewWithTag(bool state, int tag)
{
    GtkWidget* box = ViewWithTag(tag);
    if (box == nullptr)
        return;
    // Setting a toggle button emits "toggled" just as a click does, so without the flag every
    // refresh would submit commands. The earlier value is restored rather than false, so a call
    // made during another update does not end it early.
    const bool was = m_updating;
    m_updating = true;
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(box), state);
    m_updating = was;
}

void OktShowHidePanelController::SetEnabledForAll(bool enabled)
{
    for (int tag = kFirstTag; tag <= kLastTag; ++tag)
        if (GtkWidget* box = ViewWithTag(tag))
            gtk_widget_set_sensitive(box, enabled);
}

void OktShowHidePanelController::SetStateForAll(bool state)
{
    for (int tag = kFirstTag; tag <= kLastTag; ++tag)
        SetStateForViewWithTag(state, tag);
}

void OktShowHidePanelController::UpdatePanel()
{
    if (m_window == nullptr)
        return;
    // Without a document the boxes are greyed and also unticked, so no state of the previous map
    // remains visible.
    if (m_mapDocument == nullptr) {
        SetEnabledForAll(false);
        SetStateForAll(false);
        return;
    }
    SetEnabledForAll(true);
    // Used only to read the document's present flags; it is never submitted.
    CktVisibilityCommand command(m_mapDocument);
    for (const OktShowHidePanelDetail::HideFlag& flag : OktShowHidePanelDetail::kHideFlags)
        SetStateForViewWithTag(!flag.get(&command), flag.tag);
    // The year follows task information: never enabled while that is hidden.
    gtk_widget_set_sensitive(ViewWithTag(kTaskInformationYearTag), !CktVisibilityCommand::IsTaskInformationHidden(&command));
}

void OktShowHidePanelController::ShowHideCheckboxAction(GtkWidget* sender)
{
    if (m_updating || m_mapDocument == nullptr || sender == nullptr)
        return;
    int tag = 0;
    // Finds the tag by comparing widgets; 0 stands for no match and ends the handler.
    for (int candidate = kFirstTag; candidate <= kLastTag; ++candidate)
        if (ViewWithTag(candidate) == sender)
            tag = candidate;
    if (tag == 0)
        return;
    CktVisibilityCommand command(m_mapDocument);
    // "toggled" arrives after the change, so this is the new state: a box just unticked gives
    // hidden = true.
    const bool hidden = !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(sender));
    for (const OktShowHidePanelDetail::HideFlag& flag : OktShowHidePanelDetail::kHideFlags)
        if (flag.tag == tag)
            flag.set(&command, hidden);
    // Applies the rule for the year box at once, without waiting for a refresh. Only its
    // sensitivity changes, not its tick.
    if (tag == kTaskInformationTag)
        gtk_widget_set_sensitive(ViewWithTag(kTaskInformationYearTag), !hidden);
    CktCommand::ProcessInDocument(&command);
}
