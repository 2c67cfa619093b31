/*
 * Turns GTK's asynchronous drag data into a blocking read. Read requests a target and runs the
 * main context until Received brings the answer or five seconds pass. Received must be called
 * during that wait; the m_ fields carry the answer back to Read.
 */
#include "AppKit/TlDragData.h"

#include "AppKit/TlMainLoopHold.h"

#include <gtk/gtk.h>

namespace TlDragDataDetail {

gboolean GiveUp(gpointer data)
{
    *static_cast<bool*>(data) = true;
    // The timer removes itself here, so Read must not remove it again after a timeout.
    return G_SOURCE_REMOVE;
}

}  // namespace TlDragDataDetail

TlDragData::TlDragData(GtkWidget* widget, GdkDragContext* context) : m_widget(widget), m_context(context)
{
    g_object_ref(m_context);
}

TlDragData::~TlDragData()
{
    g_object_unref(m_context);
}

std::vector<std::string> TlDragData::GetTargets()
{
    std::vector<std::string> targets;
    for (GList* item = gdk_drag_context_list_targets(m_context); item != nullptr; item = item->next) {
        gchar* name = gdk_atom_name(GDK_POINTER_TO_ATOM(item->data));
        targets.emplace_back(name);
        g_free(name);
    }
    return targets;
}

bool TlDragData::Read(const std::string& target, std::vector<unsigned char>& data)
{
    data.clear();
    // The loop below dispatches other events, and a Read started from one of them would overwrite
    // the state of this one, so it is refused.
    if (m_waiting)
        return false;
    m_waiting = true;
    m_answered = false;
    m_ok = false;
    m_received.clear();
    bool timedOut = false;
    {
        TlMainLoopHold hold;
        gtk_drag_get_data(m_widget, m_context, gdk_atom_intern(target.c_str(), FALSE), m_time);
        // A source that never answers does not hold the program for ever.
        const guint timer = g_timeout_add(5000, &TlDragDataDetail::GiveUp, &timedOut);
        while (!m_answered && !timedOut)
            g_main_context_iteration(nullptr, TRUE);
        // A timer left behind would write to timedOut after this call has ended.
        if (!timedOut)
            g_source_remove(timer);
    }
    m_waiting = false;
    // Tests the answer, not the timeout, so an answer that arrives together with the timeout still
    // counts.
    if (!m_answered || !m_ok)
        return false;
    data.swap(m_received);
    return true;
}

void TlDragData::Received(GtkSelectionData* selection)
{
    if (!m_waiting)
        return;
    m_answered = true;
    const gint length = selection != nullptr ? gtk_selection_data_get_length(selection) : -1;
    // A missing selection counts as length -1 and fails; length 0 succeeds with no bytes.
    m_ok = length >= 0;
    if (length > 0) {
        const guchar* bytes = gtk_selection_data_get_data(selection);
        m_received.assign(bytes, bytes + length);
    }
}
