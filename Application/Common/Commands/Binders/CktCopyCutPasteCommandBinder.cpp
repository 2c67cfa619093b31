#include "CktCopyCutPasteCommandBinder.h"

#include "CCmdUI.h"
#include "CktCopyCommand.h"
#include "CktCopyFormatCommand.h"
#include "CktCutCommand.h"
#include "CktDocument.h"
#include "CktMapViewCommandBinder.h"
#include "CktMapViewController.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktPasteCommand.h"
#include "CktPasteFormatCommand.h"
#include "CktRemoveHyperlinksCommand.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktVisibilityCommand.h"

IMPLEMENT_RUNTIME_CLASS(CktCopyCutPasteCommandBinder, CktDocumentCommandBinderBase)

CktCopyCutPasteCommandBinder::CktCopyCutPasteCommandBinder(CktMapViewCommandBinder* parent, CktDocument* document)
    : CktDocumentCommandBinderBase(document), m_pParent(parent)
{
}

CktCopyCutPasteCommandBinder::~CktCopyCutPasteCommandBinder() = default;

CktCommandProcessor* CktCopyCutPasteCommandBinder::GetCommandProcessor()
{
    return m_pParent->GetCommandProcessor();
}

CktMapViewController* CktCopyCutPasteCommandBinder::GetEditingView() const
{
    return dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
}

bool CktCopyCutPasteCommandBinder::IsInlineEditing() const
{
    CktMapViewController* view = GetEditingView();
    return view != nullptr && view->IsInlineEditing();
}

bool CktCopyCutPasteCommandBinder::IsImageEditing() const
{
    CktMapViewController* view = GetEditingView();
    return view != nullptr && view->GetInteractionManagers() != nullptr
           && view->GetInteractionManagers()->GetImageEditor() != nullptr
           && view->GetInteractionManagers()->GetImageEditor()->IsActive();
}

// Copying and cutting the edited picture needs the picture clip, which the clipboard does not
// write yet: while the image editor is active both stay disabled.
void CktCopyCutPasteCommandBinder::OnCopy()
{
    if (IsImageEditing() || IsInlineEditing())
        return;
    CktCopyCommand command(m_pDocument);
    CktSelectionCommand selection(m_pDocument);
    command.SetAnchorObject(selection.GetPrimaryObject());
    if (command.CanExecute())
        ProcessCommand(&command);
}

void CktCopyCutPasteCommandBinder::OnUpdateCopy(CCmdUI* commandUi)
{
    if (IsImageEditing()) {
        commandUi->Enable(false);
        return;
    }
    if (IsInlineEditing())
        return;
    CktCopyCommand command(m_pDocument);
    commandUi->Enable(command.CanExecute());
}

void CktCopyCutPasteCommandBinder::OnCut()
{
    if (IsImageEditing() || IsInlineEditing())
        return;
    CktCutCommand command(m_pDocument, true);
    if (command.CanExecute())
        ProcessCommand(&command);
}

void CktCopyCutPasteCommandBinder::OnUpdateCut(CCmdUI* commandUi)
{
    if (IsImageEditing()) {
        commandUi->Enable(false);
        return;
    }
    if (IsInlineEditing())
        return;
    CktCutCommand command(m_pDocument, true);
    commandUi->Enable(command.CanExecute());
}

bool CktCopyCutPasteCommandBinder::Paste(uint32_t kind, bool select)
{
    CktPasteCommand command(m_pDocument, kind, 0, true, true, select, true);
    if (!command.CanExecute())
        return false;
    ProcessCommand(&command);
    return true;
}

bool CktCopyCutPasteCommandBinder::CanPaste(uint32_t kind, bool select)
{
    CktPasteCommand command(m_pDocument, kind, 0, true, true, select, true);
    return command.CanExecute();
}

void CktCopyCutPasteCommandBinder::OnPaste()
{
    if (IsInlineEditing())
        return;
    if (!Paste(CktPasteCommand::kPasteAsSubTopics, true))
        Paste(CktPasteCommand::kPasteOnTopic, true);
}

void CktCopyCutPasteCommandBinder::OnUpdatePaste(CCmdUI* commandUi)
{
    commandUi->Enable(!IsInlineEditing() && CanPaste(CktPasteCommand::kPasteOnTopic, true));
}

void CktCopyCutPasteCommandBinder::OnPasteInside()
{
    Paste(CktPasteCommand::kPasteOntoTopicBoth, true);
}

void CktCopyCutPasteCommandBinder::OnUpdatePasteInside(CCmdUI* commandUi)
{
    commandUi->Enable(!IsImageEditing() && !IsInlineEditing() && CanPaste(CktPasteCommand::kPasteOntoTopicBoth, true));
}

void CktCopyCutPasteCommandBinder::OnPasteAsCallout()
{
    Paste(CktPasteCommand::kPasteAsFloatingTopics, true);
}

void CktCopyCutPasteCommandBinder::OnUpdatePasteAsCallout(CCmdUI* commandUi)
{
    CktVisibilityCommand visibility(m_pDocument);
    if (CktVisibilityCommand::IsCalloutFloatingTopicsHidden(&visibility) || CktVisibilityCommand::IsRelationshipsHidden(&visibility)) {
        commandUi->Enable(false);
        return;
    }
    CktSelectionCommand selection(m_pDocument);
    CktDataModelObject* primary = selection.GetPrimaryObject();
    const bool fits = primary != nullptr
                      && ((primary->IsKindOf(&CktTopic::classCktTopic) && primary != m_pDocument->GetCentralTopic())
                          || selection.GetPrimaryRelationship() == primary);
    commandUi->Enable(fits && CanPaste(CktPasteCommand::kPasteAsFloatingTopics, true));
}

void CktCopyCutPasteCommandBinder::OnPasteHyperlink()
{
    Paste(CktPasteCommand::kPasteHyperlink, true);
}

void CktCopyCutPasteCommandBinder::OnUpdatePasteHyperlink(CCmdUI* commandUi)
{
    commandUi->Enable(CanPaste(CktPasteCommand::kPasteHyperlink, true));
}

void CktCopyCutPasteCommandBinder::OnRemoveHyperlink()
{
    CktRemoveHyperlinksCommand command(m_pDocument);
    if (command.CanExecute())
        ProcessCommand(&command);
}

void CktCopyCutPasteCommandBinder::OnUpdateRemoveHyperlink(CCmdUI* commandUi)
{
    CktSelectionCommand selection(m_pDocument);
    CktRemoveHyperlinksCommand command(m_pDocument);
    commandUi->Enable(selection.HasTopic() && command.CanExecute());
}

void CktCopyCutPasteCommandBinder::OnCopyFormat()
{
    CktCopyFormatCommand command(m_pDocument);
    if (command.CanExecute())
        ProcessCommand(&command);
}

void CktCopyCutPasteCommandBinder::OnUpdateCopyFormat(CCmdUI* commandUi)
{
    if (IsImageEditing()) {
        commandUi->Enable(false);
        return;
    }
    CktCopyFormatCommand command(m_pDocument);
    commandUi->Enable(command.CanExecute());
}

void CktCopyCutPasteCommandBinder::OnPasteFormat()
{
    CktPasteFormatCommand command(m_pDocument);
    if (command.CanExecute())
        ProcessCommand(&command);
}

void CktCopyCutPasteCommandBinder::OnUpdatePasteFormat(CCmdUI* commandUi)
{
    CktPasteFormatCommand command(m_pDocument);
    commandUi->Enable(command.CanExecute());
}
