/*
 * Runs a save dialog for a picture and turns the chosen path and format into a file name and a
 * type. UpdateData with saving false supplies the preset type, DoModal builds a default name, runs
 * the dialog through s_run and hands the answer to Accept, and UpdateData with saving true passes
 * the result on. A format is known by its index in the list from GetFormats, so the preset, the
 * dialog and Accept have to use that same list. The static s_lastDirectory carries the folder from
 * one dialog to the next.
 */
#include "OktSaveImageDialogController.h"

#include "CString.h"
#include "CktDialogData.h"
#include "OktInsertImageDialogController.h"

#include <AppKit/TlFileDialog.h>
#include <CoreFoundation/CFString.h>
#include <ImageIO/CGImageDestination.h>
#include <glib.h>

std::string (*OktSaveImageDialogController::s_run)(const std::string&, const std::string&, size_t&) = &OktSaveImageDialogController::Run;
std::string OktSaveImageDialogController::s_lastDirectory;

OktSaveImageDialogController::OktSaveImageDialogController() = default;

OktSaveImageDialogController::~OktSaveImageDialogController() = default;

CktDialogController* OktSaveImageDialogController::Create()
{
    return new OktSaveImageDialogController();
}

const CktSaveImageFormats& OktSaveImageDialogController::GetFormats()
{
    // Built on the first call and then kept, so an index into the list means the same format for
    // the rest of the run.
    static const CktSaveImageFormats formats = [] {
        std::vector<CktSaveImageFormats::Format> usable;
        for (const std::string& type : CGImageDestinationCopyTypeIdentifiers()) {
            // A type without extensions cannot be chosen.
            const std::vector<std::string> extensions = OktInsertImageDialogController::FileExtensionsFromType(type);
            // The skip also guarantees a first extension in each listed format, which DoModal
            // takes without checking.
            if (extensions.empty())
                continue;
            CktSaveImageFormats::Format format{CString(type.c_str()), {}};
            for (const std::string& extension : extensions)
                format.extensions.emplace_back(extension.c_str());
            usable.push_back(std::move(format));
        }
        return CktSaveImageFormats(std::move(usable));
    }();
    return formats;
}

std::string OktSaveImageDialogController::FormatName(const CktSaveImageFormats::Format& format)
{
    const std::string type = format.type.GetUTF8();
    const std::string description = OktInsertImageDialogController::TypeDescription(type);
    return description.empty() ? type : description;
}

std::vector<std::string> OktSaveImageDialogController::GetFormatNames()
{
    std::vector<std::string> names;
    for (const CktSaveImageFormats::Format& format : GetFormats().GetFormats())
        names.push_back(FormatName(format));
    return names;
}

void OktSaveImageDialogController::UpdateData(CktDialogData& data, bool saving)
{
    if (!saving) {
        m_imagetype = data.m_fileType.GetUTF8();
        return;
    }
    data.m_fileName = CString(m_filename.c_str());
    data.m_fileType = CString(m_filetype.c_str());
    // For an empty name this gives ".", a folder that exists, so the name is tested as well before
    // the folder is remembered. The returned string has to be freed.
    gchar* folder = g_path_get_dirname(m_filename.c_str());
    if (!m_filename.empty() && g_file_test(folder, G_FILE_TEST_IS_DIR))
        s_lastDirectory = folder;
    g_free(folder);
}

int32_t OktSaveImageDialogController::DoModal()
{
    const CktSaveImageFormats& formats = GetFormats();
    // With an empty list the indexing below would have no element to reach, so the dialog is not
    // run.
    if (formats.GetFormats().empty())
        return kResultCancel;
    size_t selected = formats.IndexOfType(CString(m_imagetype.c_str()));
    const std::string base = CString::StringFromResource(CFSTR("IDS_DEFAULT_SAVE_IMAGE_FILE_NAME")).GetUTF8();
    const std::string name = base + "." + formats.GetFormats()[selected].extensions.front().GetUTF8();
    // selected goes in as the index of the preset type and comes back as the format selected last,
    // which is the one Accept works with.
    const std::string path = s_run(s_lastDirectory, name, selected);
    if (path.empty() || !Accept(path, selected))
        return kResultCancel;
    return kResultOk;
}

bool OktSaveImageDialogController::Accept(const std::string& fileName, size_t selected)
{
    CString name(fileName.c_str());
    CString type;
    if (!GetFormats().Choose(selected, false, name, type))
        return false;
    // Reached only when a format fits, so a refused name leaves the earlier file name and type
    // untouched.
    m_filename = name.GetUTF8();
    m_filetype = type.GetUTF8();
    return true;
}

std::string OktSaveImageDialogController::Run(const std::string& folder, const std::string& name, size_t& selected)
{
    // The dialog's formats are the usable ones, in the same order; choosing one limits the
    // files shown to its extensions, and a name without an extension of any gets the selected
    // format's first.
    std::vector<TlFileDialog::Format> offered;
    for (const CktSaveImageFormats::Format& format : GetFormats().GetFormats()) {
        TlFileDialog::Format entry{FormatName(format), {}};
        for (const CString& extension : format.extensions)
            entry.extensions.push_back(extension.GetUTF8());
        offered.push_back(std::move(entry));
    }
    const std::string title = CString::StringFromResource(CFSTR("IDS_COMMAND_NAME_SAVE_IMAGE")).GetUTF8();
    return TlFileDialog::RunSave(OktInsertImageDialogController::ParentWindow(), title, folder, name, offered, selected);
}
