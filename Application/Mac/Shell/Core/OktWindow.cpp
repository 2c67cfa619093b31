/*
 * Turns two notifications into a flag that bars the window from becoming the main one and, through
 * GTK, from taking focus. Apart from that it places the window in a cascade, where the caller's
 * point carries the position from one window to the next.
 */
#include "OktWindow.h"

#include <AppKit/TlWindow.h>
#include <Foundation/TlNotificationCenter.h>
#include <gtk/gtk.h>

OktWindow::OktWindow(TlWindow* window) : m_window(window)
{
    TlNotificationCenter& center = TlNotificationCenter::Default();
    m_fixedObserver = center.AddObserver(kDocumentOrderFixedNotification, nullptr,
                                         [this](const std::string&, const void*) { SetDocumentOrderFixed(true); });
    m_unfixedObserver = center.AddObserver(kDocumentOrderUnfixedNotification, nullptr,
                                           [this](const std::string&, const void*) { SetDocumentOrderFixed(false); });
}

OktWindow::~OktWindow()
{
    // Both callbacks capture this object, so they must be gone before it is.
    TlNotificationCenter::Default().RemoveObserver(m_fixedObserver);
    TlNotificationCenter::Default().RemoveObserver(m_unfixedObserver);
}

void OktWindow::SetDocumentOrderFixed(bool fixed)
{
    m_documentOrderFixed = fixed;
    // A window that takes no focus cannot become the active one.
    if (m_window != nullptr && m_window->GetGtkWindow() != nullptr)
        gtk_window_set_accept_focus(m_window->GetGtkWindow(), fixed ? FALSE : TRUE);
}

void OktWindow::CascadeTopLeftFromPoint(int& x, int& y)
{
    if (m_preventCascade || m_window == nullptr)
        return;
    int left = 0, top = 0, width = 0, height = 0;
    // The frame is read for its size alone; from 100, 100 the next point is 122, 122.
    m_window->GetFrame(left, top, width, height);
    m_window->SetFrame(x, y, width, height);
    x += kCascadeStep;
    y += kCascadeStep;
}
