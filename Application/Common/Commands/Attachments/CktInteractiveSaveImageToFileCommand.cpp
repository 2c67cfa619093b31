/*
 * Lets the user choose a file and a picture type, then passes both to an inner save command held
 * in m_pResult. TransferToDialog gives the dialog the picture's own type, and TransferFromDialog
 * brings back the chosen path and type. Both cast m_pResult to the type that the constructor made,
 * so the three must change together.
 */
#include "CktInteractiveSaveImageToFileCommand.h"

#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktMapViewController.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktSaveTopicImageToFileCommand.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInteractiveSaveImageToFileCommand, CktCommand)

const char16_t CktInteractiveSaveImageToFileCommand::DialogControllerName[] = u"OktSaveImageDialogController";

CktInteractiveSaveImageToFileCommand::CktInteractiveSaveImageToFileCommand(CktDocument* document)
    : CktInteractiveCommand(document, std::make_unique<CktMacDialogWrapper>(CString(DialogControllerName)))
{
    m_pResult = std::make_unique<CktSaveTopicImageToFileCommand>(document, CktSaveTopicImageToFileCommand::kPicture, 0);
    // Taken from the inner command, so m_pResult must be set before this line.
    m_name = m_pResult->GetName();
}

CktInteractiveSaveImageToFileCommand::~CktInteractiveSaveImageToFileCommand() = default;

bool CktInteractiveSaveImageToFileCommand::CanExecute()
{
    // Only while the view's picture editor has a topic picture selected.
    auto* controller = m_pDocument != nullptr ? dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()) : nullptr;
    // A null document, or an active view of another kind, leaves controller null.
    if (controller == nullptr || !CktInteractiveCommand::CanExecute())
        return false;
    const CktMapViewInteractionManagers* managers = controller->GetInteractionManagers();
    return managers != nullptr && managers->GetImageEditor()->IsActive();
}

void CktInteractiveSaveImageToFileCommand::TransferToDialog()
{
    auto* result = static_cast<CktSaveTopicImageToFileCommand*>(m_pResult.get());
    // Without a picture the inner command keeps the type it already had, and the dialog gets that
    // one.
    if (CktGraphicsImage* picture = result->GetPicture())
        result->SetFileType(picture->GetTypeIdentifier());
    m_pWrapper->GetData().m_fileType = result->GetFileType();
}

bool CktInteractiveSaveImageToFileCommand::TransferFromDialog()
{
    const CktDialogData& data = m_pWrapper->GetData();
    if (data.m_fileName.IsEmpty())
        return false;
    auto* result = static_cast<CktSaveTopicImageToFileCommand*>(m_pResult.get());
    result->SetPath(data.m_fileName);
    result->SetFileType(data.m_fileType);
    return true;
}
