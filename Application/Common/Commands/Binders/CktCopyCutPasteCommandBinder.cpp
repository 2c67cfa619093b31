/*
 * Carries out the clipboard actions of a map view by building a command on the document, testing
 * it and handing it to the parent's processor. What an action applies to depends on the active
 * view's state, read afresh on each call: with the image editor active, copy and cut take its
 * picture; during in-place text editing they and the plain paste do nothing here; otherwise the
 * selection is used. Paste and CanPaste build the same command with the same arguments, which
 * keeps the paste actions and their menu state in line.
 */
#include "CktCopyCutPasteCommandBinder.h"

#include "CCmdUI.h"
#include "CktCopyCommand.h"
#include "CktCopyFormatCommand.h"
#include "CktCopyNotesCommand.h"
#include "CktCutCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktMapViewClipboardRenderer.h"
#include "CktTopic.h"
#include "CktDocument.h"
#include "CktMapViewCommandBinder.h"
#include "CktMapViewController.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapPasteCommand.h"
#include "CktPasteCommand.h"
#include "CktPasteFormatCommand.h"
#include "CktPasteNotesCommand.h"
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
    // The cast gives null both when no view is active and when the active one is of another kind;
    // the callers test for it.
    return dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
}

bool CktCopyCutPasteCommandBinder::IsInlineEditing() const
{
    CktMapViewController* view = GetEditingView();
    return view != nullptr && view->IsInlineEditing();
}

bool CktCopyCutPasteCommandBinder::IsImageEditing() const
{
    // The managers and the editor may each be absent, so every link is tested before the next is
    // used.
    CktMapViewController* view = GetEditingView();
    return view != nullptr && view->GetInteractionManagers() != nullptr
           && view->GetInteractionManagers()->GetImageEditor() != nullptr
           && view->GetInteractionManagers()->GetImageEditor()->IsActive();
}

CktImage* CktCopyCutPasteCommandBinder::GetEditedImage() const
{
    CktMapViewController* view = GetEditingView();
    // IsImageEditing has already found the managers and the editor to be non-null, which the
    // chained calls depend on.
    CktTopic* topic = view != nullptr && IsImageEditing() ? view->GetInteractionManagers()->GetImageEditor()->GetTopic() : nullptr;
    CktImageProperty* property = topic != nullptr ? topic->FindImageProperty() : nullptr;
    return property != nullptr ? property->GetImage() : nullptr;
}

CktMapViewClipboardRenderer* CktCopyCutPasteCommandBinder::GetClipboardRenderer() const
{
    CktMapViewController* view = GetEditingView();
    return view != nullptr ? view->GetClipboardRenderer() : nullptr;
}

bool CktCopyCutPasteCommandBinder::ClipEditedImage(bool cut)
{
    if (!IsImageEditing())
        return false;
    CktImage* image = GetEditedImage();
    // Still true although nothing was copied: the editor is active, and a false would make the
    // caller go on to copy or cut the selection instead.
    if (image == nullptr)
        return true;
    CktDataModelObjectCollection objects;
    objects.AddTail(image);
    CktCopyCommand copy(m_pDocument, image);
    CktCutCommand cutImage(m_pDocument, &objects, true);
    copy.SetGraphicsRenderer(GetClipboardRenderer());
    cutImage.SetGraphicsRenderer(GetClipboardRenderer());
    // Both commands are set up, but only the one chosen by cut is tested and processed.
    CktCommand* command = cut ? static_cast<CktCommand*>(&cutImage) : &copy;
    if (command->CanExecute())
        ProcessCommand(command);
    return true;
}

void CktCopyCutPasteCommandBinder::OnCopy()
{
    // The order matters, because ClipEditedImage does the copying itself. It is reached only when
    // no text is being edited, and its true result means the action has been dealt with.
    if (IsInlineEditing() || ClipEditedImage(false))
        return;
    CktCopyCommand command(m_pDocument);
    CktSelectionCommand selection(m_pDocument);
    // The primary selected object becomes the anchor of the copy.
    command.SetAnchorObject(selection.GetPrimaryObject());
    command.SetGraphicsRenderer(GetClipboardRenderer());
    if (command.CanExecute())
        ProcessCommand(&command);
}

bool CktCopyCutPasteCommandBinder::CanCopyEditedImage() const
{
    CktImage* image = GetEditedImage();
    return image != nullptr && CktCopyCommand(m_pDocument, image).CanExecute();
}

void CktCopyCutPasteCommandBinder::OnUpdateCopy(CCmdUI* commandUi)
{
    if (IsImageEditing()) {
        commandUi->Enable(CanCopyEditedImage());
        return;
    }
    // Returns without calling Enable, so the item keeps whatever state it came with while text is
    // edited. OnUpdatePaste differs here: it disables its item.
    if (IsInlineEditing())
        return;
    CktCopyCommand command(m_pDocument);
    commandUi->Enable(command.CanExecute());
}

void CktCopyCutPasteCommandBinder::OnCut()
{
    if (IsInlineEditing() || ClipEditedImage(true))
        return;
    CktCutCommand command(m_pDocument, true);
    command.SetGraphicsRenderer(GetClipboardRenderer());
    if (command.CanExecute())
        ProcessCommand(&command);
}

void CktCopyCutPasteCommandBinder::OnUpdateCut(CCmdUI* commandUi)
{
    if (IsImageEditing()) {
        CktImage* image = GetEditedImage();
        CktDataModelObjectCollection objects;
        if (image != nullptr)
            objects.AddTail(image);
        // With no picture the collection stays empty, and the null test in front keeps the cut
        // command from being asked about it.
        commandUi->Enable(image != nullptr && CktCutCommand(m_pDocument, &objects, true).CanExecute());
        return;
    }
    if (IsInlineEditing())
        return;
    CktCutCommand command(m_pDocument, true);
    commandUi->Enable(command.CanExecute());
}

bool CktCopyCutPasteCommandBinder::Paste(uint32_t kind, bool select)
{
    // Keep these arguments equal to those in CanPaste; if they differ, an enabled item may have
    // nothing to run.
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
    // Tried in this order, and the first kind that can run ends the action. The second is
    // attempted only when the first returned false, so one paste runs at most.
    if (Paste(CktPasteCommand::kPasteAsSubTopics, true) || Paste(CktPasteCommand::kPasteOnTopic, true))
        return;
    // Nothing selected takes it: floating topics at the view's click point.
    CktMapPasteCommand map(m_pDocument);
    map.SetUseClickPoint(true);
    if (map.CanExecute())
        ProcessCommand(&map);
}

void CktCopyCutPasteCommandBinder::OnUpdatePaste(CCmdUI* commandUi)
{
    // Serves two cases: while text is edited the first test holds and the item is disabled;
    // otherwise the topic can take the paste and the item is enabled.
    if (IsInlineEditing() || CanPaste(CktPasteCommand::kPasteOnTopic, true)) {
        commandUi->Enable(!IsInlineEditing());
        return;
    }
    CktMapPasteCommand map(m_pDocument);
    map.SetUseClickPoint(true);
    commandUi->Enable(map.CanExecute());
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
    // The command is built only to read the present flags and is not executed. Either hidden kind
    // rules the callout out.
    if (CktVisibilityCommand::IsCalloutFloatingTopicsHidden(&visibility) || CktVisibilityCommand::IsRelationshipsHidden(&visibility)) {
        commandUi->Enable(false);
        return;
    }
    CktSelectionCommand selection(m_pDocument);
    CktDataModelObject* primary = selection.GetPrimaryObject();
    // Accepts a topic other than the central one, or a relationship. The null test is needed
    // because with no primary object and no primary relationship the last comparison would be null
    // against null, and so true.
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
    // The command's own test is not enough here; the selection must hold a topic as well.
    commandUi->Enable(selection.HasTopic() && command.CanExecute());
}

// The notes and format pairs from here on rebuild the command in each handler, so the menu state
// follows the document as it is at that moment.
void CktCopyCutPasteCommandBinder::OnCopyNotes()
{
    CktCopyNotesCommand command(m_pDocument);
    if (command.CanExecute())
        ProcessCommand(&command);
}

void CktCopyCutPasteCommandBinder::OnUpdateCopyNotes(CCmdUI* commandUi)
{
    CktCopyNotesCommand command(m_pDocument);
    commandUi->Enable(command.CanExecute());
}

void CktCopyCutPasteCommandBinder::OnPasteNotes()
{
    CktPasteNotesCommand command(m_pDocument);
    if (command.CanExecute())
        ProcessCommand(&command);
}

void CktCopyCutPasteCommandBinder::OnUpdatePasteNotes(CCmdUI* commandUi)
{
    CktPasteNotesCommand command(m_pDocument);
    commandUi->Enable(command.CanExecute());
}

void CktCopyCutPasteCommandBinder::OnCopyFormat()
{
    CktCopyFormatCommand command(m_pDocument);
    if (command.CanExecute())
        ProcessCommand(&command);
}

void CktCopyCutPasteCommandBinder::OnUpdateCopyFormat(CCmdUI* commandUi)
{
    // The picture being edited decides here, through the same test as for a plain copy.
    if (IsImageEditing()) {
        commandUi->Enable(CanCopyEditedImage());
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
