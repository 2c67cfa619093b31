/*
 * Runs the save dialog for an export and hands back the chosen path together with the type of the
 * chosen format. The formats go to the dialog in the order given, so one index serves both lists.
 * That index is remembered for the whole process.
 */
#include "OktExportPanel.h"

#include "CktMessageBox.h"

#include <AppKit/TlFileDialog.h>
#include <CoreFoundation/CFString.h>

#include <utility>

size_t OktExportPanel::s_lastFormat = 0;

OktExportPanel::OktExportPanel(GtkWindow* parent, std::string folder, std::string name)
    : m_parent(parent), m_folder(std::move(folder)), m_name(std::move(name))
{
}

OktExportPanel::~OktExportPanel() = default;

bool OktExportPanel::ChooseExportFile(const std::vector<SktExportFormat>& formats, CString& path, CString& type)
{
    if (formats.empty())
        return false;
    std::vector<TlFileDialog::Format> offered;
    for (const SktExportFormat& format : formats) {
        CString name;
        name.LoadString(format.nameKey.GetNativeString());
        offered.push_back({name.GetUTF8(), {format.extension.GetUTF8()}});
    }
    // The remembered index may come from a longer list: with 4 remembered and 3 formats now, the
    // first is offered.
    size_t chosen = s_lastFormat < formats.size() ? s_lastFormat : 0;
    CString title;
    title.LoadString(CFSTR("IDS_EXPORT_TITLE"));
    const std::string file = TlFileDialog::RunSave(m_parent, title.GetUTF8(), m_folder,
                                                   TlFileDialog::WithExtension(m_name, offered[chosen]), offered, chosen);
    // An empty file name means that no file was chosen; path, type and the remembered format then
    // stay untouched.
    if (file.empty() || chosen >= formats.size())
        return false;
    s_lastFormat = chosen;
    path = CString(file.c_str());
    type = formats[chosen].type;
    return true;
}

void OktExportPanel::ReportExportError(const CString& message)
{
    CktMessageBox::Show(message, uint32_t(CktMessageBox::kOk) | uint32_t(CktMessageBox::kIconStop));
}
