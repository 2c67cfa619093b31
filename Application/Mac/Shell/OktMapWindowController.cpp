#include "OktMapWindowController.h"

#include "CString.h"
#include "CktCommand.h"
#include "CktCustomAttributeCommand.h"
#include "CktDocument.h"
#include "CktTopic.h"
#include "OktApplicationDelegate.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "CktMacMapView.h"
#include "TlDataModelVocabulary.h"

#include <AppKit/TlCanvas.h>
#include <AppKit/TlWindow.h>
#include <gtk/gtk.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

OktMapWindowController::OktMapWindowController(OktMapDocument* document) : m_document(document)
{
    TlWindow::Handlers handlers;
    handlers.closeRequested = [this] {
        // Closing may delete this controller: nothing of it is used afterwards.
        if (OktDocumentController* controller = m_document->GetDocumentController())
            controller->CloseDocument(m_document);
    };
    handlers.activated = [this] { OktApplicationDelegate::WindowDidBecomeMain(m_document); };
    m_window = std::make_unique<TlWindow>(OktApplicationDelegate::GetApplication(), handlers);

    OktMapView::Owner owner;
    owner.document = [this] { return m_document->GetInternalDocument(); };
    owner.zoomChanged = [this] { ZoomChanged(); };
    m_mapView = std::make_unique<OktMapView>(owner);

    // The map with the side panels' place, over the bottom bar.
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* paned = gtk_paned_new(GTK_ORIENTATION_HORIZONTAL);
    gtk_paned_pack1(GTK_PANED(paned), m_mapView->GetCanvas()->GetWidget(), TRUE, FALSE);
    m_sidePanels = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_no_show_all(m_sidePanels, TRUE);
    gtk_paned_pack2(GTK_PANED(paned), m_sidePanels, FALSE, TRUE);
    gtk_box_pack_start(GTK_BOX(box), paned, TRUE, TRUE, 0);
    GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    m_zoomLabel = gtk_label_new("100%");
    gtk_box_pack_end(GTK_BOX(bar), m_zoomLabel, FALSE, FALSE, 6);
    gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 2);
    m_window->SetContent(box);
    SynchronizeWindowTitle();
}

OktMapWindowController::~OktMapWindowController()
{
    m_mapView->UninitializeView();
    m_window->Close();
    m_mapView.reset();
    m_window.reset();
}

GtkWindow* OktMapWindowController::GetGtkWindow() const
{
    return m_window->GetGtkWindow();
}

const char* const OktMapWindowController::kWindowFrameName = "WindowSizePosition";

std::string OktMapWindowController::GetWindowFrameNamespace()
{
    // The host of the document vocabulary's namespaces.
    const std::string core = CString(ThoughtLoomCoreNamespaceUri).GetUTF8();
    const size_t path = core.find("/ThoughtLoom/");
    return core.substr(0, path) + "/ThoughtLoom/Mac/WindowSizePosition";
}

std::string OktMapWindowController::FrameToString(double x, double y, double width, double height)
{
    std::string text;
    const double values[] = {x, y, width, height};
    const char* const separators[] = {"{{", ", ", "}, {", ", "};
    for (int i = 0; i < 4; ++i) {
        char number[32];
        const auto written = std::to_chars(number, number + sizeof number, values[i]);
        text += separators[i];
        text.append(number, written.ptr);
    }
    return text + "}}";
}

bool OktMapWindowController::FrameFromString(const std::string& text, double& x, double& y, double& width, double& height)
{
    // Four numbers inside the braces, in order; spaces anywhere between the parts.
    std::vector<double> values;
    const char* at = text.c_str();
    const char* const end = at + text.size();
    const auto skipSpaces = [&] {
        while (at < end && *at == ' ')
            ++at;
    };
    const char* const punctuation[] = {"{{", ",", "},{", ",", "}}"};
    for (size_t part = 0; part < 5; ++part) {
        for (const char* c = punctuation[part]; *c != '\0'; ++c) {
            skipSpaces();
            if (at == end || *at != *c)
                return false;
            ++at;
        }
        if (part == 4)
            break;
        skipSpaces();
        double value = 0.0;
        const auto read = std::from_chars(at, end, value);
        if (read.ec != std::errc() || !std::isfinite(value))
            return false;
        values.push_back(value);
        at = read.ptr;
    }
    skipSpaces();
    if (at != end)
        return false;
    if (values.size() != 4 || (values[0] == 0.0 && values[1] == 0.0 && values[2] == 0.0 && values[3] == 0.0))
        return false;
    x = values[0];
    y = values[1];
    width = values[2];
    height = values[3];
    return true;
}

bool OktMapWindowController::RestoreWindowFrame()
{
    CktDocument* document = m_document->GetInternalDocument();
    CktTopic* central = document != nullptr ? document->GetCentralTopic() : nullptr;
    if (central == nullptr)
        return false;
    // Only read: the command is not run.
    const CktCustomAttributeCommand lookup(document, central);
    const CString uri(GetWindowFrameNamespace().c_str());
    const CString name(kWindowFrameName);
    if (!lookup.HasCustomAttribute(uri, name))
        return false;
    double x = 0, y = 0, width = 0, height = 0;
    if (!FrameFromString(lookup.GetCustomAttributeValue(uri, name).GetUTF8(), x, y, width, height))
        return false;
    m_window->SetFrame(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(width)),
                       static_cast<int>(std::lround(height)));
    return true;
}

void OktMapWindowController::ShowWindow()
{
    if (m_mapView->GetController() == nullptr)
        RestoreWindowFrame();
    m_window->Show();
    if (m_mapView->GetController() == nullptr) {
        m_mapView->InitializeView();
        // Centred once the viewport has its size.
        for (int i = 0; i < 100 && gtk_events_pending() && m_mapView->GetCanvas()->GetViewportWidth() <= 1.0; ++i)
            gtk_main_iteration_do(FALSE);
        const CktFloatRect& bounds = m_mapView->GetShownBounds();
        m_mapView->CenterOn({bounds.GetMidX(), bounds.GetMidY()});
    }
    m_window->Present();
    m_mapView->GetCanvas()->GrabFocus();
}

void OktMapWindowController::SynchronizeWindowTitle()
{
    m_window->SetTitle(m_document->GetDisplayName());
    m_window->SetEdited(m_document->IsEdited());
}

std::string OktMapWindowController::GetZoomText() const
{
    return std::to_string(static_cast<int>(std::lround(m_mapView->GetBridge()->GetZoomFactor() * 100.0f))) + "%";
}

void OktMapWindowController::ZoomChanged()
{
    if (m_zoomLabel != nullptr)
        gtk_label_set_text(GTK_LABEL(m_zoomLabel), GetZoomText().c_str());
}

void OktMapWindowController::DocumentWillSave()
{
    m_mapView->RefreshNow();
    CktDocument* document = m_document->GetInternalDocument();
    CktTopic* central = document != nullptr ? document->GetCentralTopic() : nullptr;
    if (central == nullptr)
        return;
    int x = 0, y = 0, width = 0, height = 0;
    m_window->GetFrame(x, y, width, height);
    CktCustomAttributeCommand command(document, central);
    command.SetCustomAttribute(CString(GetWindowFrameNamespace().c_str()), CString(kWindowFrameName),
                               CString(FrameToString(x, y, width, height).c_str()));
    CktCommand::ProcessInDocument(&command);
}
