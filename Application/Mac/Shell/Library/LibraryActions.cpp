/*
 * Turns what the user picks in two dialogs into actions on documents. The template chooser runs
 * modally and keeps its chosen paths in the shared controller, so both chooser functions read them
 * only after its run reports success. For a new map, the document type decides whether a path
 * starts a map or is opened itself. Style sheets are kept one per GTK window in a single map, made
 * on the first request, reused afterwards and dropped when the window is destroyed.
 */
#include "LibraryActions.h"

#include "CktDataModelLibUtilities.h"
#include "NewMapTemplateWindowController.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"
#include "UseStyleTemplateSheetController.h"

#include <gtk/gtk.h>

#include <map>
#include <memory>

namespace LibraryActionsDetail {

// A window's style sheet, which gives the chosen style to the window's map.
class StyleSheetOfWindow : public UseStyleTemplateSheetDelegate {
public:
    explicit StyleSheetOfWindow(OktMapWindowController* window)
        : m_window(window), m_sheet(std::make_unique<UseStyleTemplateSheetController>(window->GetGtkWindow()))
    {
    }
    UseStyleTemplateSheetController* GetSheet() const { return m_sheet.get(); }
    void StyleTemplateSheetDidEnd(UseStyleTemplateSheetController* sheet, int code) override
    {
        OktMapDocument* document = m_window->GetDocument();
        // Code 1 is the only accepting result. With another code, no loaded document or an empty
        // path, the map keeps its style.
        if (code != 1 || document == nullptr || document->GetInternalDocument() == nullptr ||
            sheet->GetChosenTemplatePath().IsEmpty())
            return;
        m_window->UseStyleFromPath(sheet->GetChosenTemplatePath());
    }

private:
    OktMapWindowController* m_window;
    std::unique_ptr<UseStyleTemplateSheetController> m_sheet;
};

std::map<GtkWindow*, std::unique_ptr<StyleSheetOfWindow>>& Sheets()
{
    static std::map<GtkWindow*, std::unique_ptr<StyleSheetOfWindow>> sheets;
    return sheets;
}

void OnWindowDestroyed(GtkWidget* window, gpointer)
{
    // Erasing the entry deletes the sheet and its delegate with it. A left-over entry would hold a
    // dangling window controller, and a new window at the same address would find it.
    Sheets().erase(GTK_WINDOW(window));
}

bool IsTemplate(const std::string& path)
{
    bool encrypted = false;
    bool zipEncrypted = false;
    const EktDocumentType type =
        CktDataModelLibUtilities::GetDocumentTypeFromFileName(CString(path.c_str()), encrypted, zipEncrypted);
    // Archive and raw templates both count; the two encryption flags are filled by the call but
    // play no part in the answer.
    return type == kDocumentTypeMapTemplateArchive || type == kDocumentTypeMapTemplateRaw;
}

}  // namespace LibraryActionsDetail

void LibraryActions::NewMapFromTemplate(OktDocumentController* documents, GtkWindow* parent)
{
    if (documents == nullptr || NewMapTemplateWindowController::RunChooser(parent) != 1)
        return;
    // The paths are copied, so the loop does not depend on the shared controller's array, which
    // another chooser run replaces.
    const std::vector<CString> paths = NewMapTemplateWindowController::SharedController()->GetPathsArray();
    for (const CString& path : paths) {
        const std::string file = path.GetUTF8();
        if (LibraryActionsDetail::IsTemplate(file))
            documents->NewDocumentFromTemplate(file);
        else
            documents->OpenPath(file);
    }
}

std::vector<std::string> LibraryActions::ChooseNewMapTemplate(GtkWidget* parent)
{
    std::vector<std::string> paths;
    if (NewMapTemplateWindowController::RunChooser(GTK_IS_WINDOW(parent) ? GTK_WINDOW(parent) : nullptr) != 0)
        for (const CString& path : NewMapTemplateWindowController::SharedController()->GetPathsArray())
            paths.push_back(path.GetUTF8());
    return paths;
}

void LibraryActions::UseStyle(OktMapWindowController* window)
{
    if (window == nullptr || window->GetGtkWindow() == nullptr)
        return;
    auto& sheets = LibraryActionsDetail::Sheets();
    GtkWindow* key = window->GetGtkWindow();
    auto found = sheets.find(key);
    if (found == sheets.end()) {
        found = sheets.emplace(key, std::make_unique<LibraryActionsDetail::StyleSheetOfWindow>(window)).first;
        // Connected only when the entry is made, so a window gets one handler however often its
        // sheet is shown.
        g_signal_connect(key, "destroy", G_CALLBACK(LibraryActionsDetail::OnWindowDestroyed), nullptr);
    }
    found->second->GetSheet()->RunSheetNotifying(found->second.get());
}
