/*
 * Turns the edit actions into short-lived commands: an action builds its command on the stack,
 * asks CanExecute and only then hands it to ProcessCommand, while the update handlers build a
 * command just to ask the same question. Nothing about the view is cached, so each call looks at
 * the document's active view afresh. Copy and cut test for inline editing first, then for the
 * image editor, and only then fall back to the document's selection.
 */
#include "CktCopyCutPasteCommandBinder.h"

#include "CCmdUI.h"
#include "CktCopyCommand.h"
#include "CktCutCommand.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktMapViewController.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktPasteCommand.h"
#include "CktRelationship.h"
#include "CktTopic.h"
#include "CktVisibilityCommand.h"

IMPLEMENT_RUNTIME_CLASS(CktCopyCutPasteCommandBinder, CktDocumentCommandBinderBase)

CktCopyCutPasteCommandBinder::CktCopyCutPasteCommandBinder(CktDocument* document, CktCommandBinder* parent)
    : CktDocumentCommandBinderBase(document), m_pParent(parent)
{
}

CktCopyCutPasteCommandBinder::~CktCopyCutPasteCommandBinder() = default;

CktCommandProcessor* CktCopyCutPasteCommandBinder::GetCommandProcessor()
{
    return m_pParent != nullptr ? m_pParent->GetCommandProcessor() : m_pDocument->GetCommandProcessor();
}

CktMapViewController* CktCopyCutPasteCommandBinder::GetEditingView() const
{
    // A missing active view and one that is not a map view both give null, so callers have to test
    // the result.
    return dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
}

bool CktCopyCutPasteCommandBinder::IsImageEditorActive() const
{
    CktMapViewController* view = GetEditingView();
    // The interaction managers can be absent even when there is a map view, hence the extra test
    // before the editor is asked.
    return view != nullptr && view->GetInteractionManagers() != nullptr &&
           view->GetInteractionManagers()->GetImageEditor()->IsActive();
}

bool CktCopyCutPasteCommandBinder::IsInlineEditorActive() const
{
    CktMapViewController* view = GetEditingView();
    return view != nullptr && view->IsInlineEditing();
}

CktDataModelObject* CktCopyCutPasteCommandBinder::GetEditedImage() const
{
    // IsImageEditorActive has already shown that the view and its managers exist, so this chain
    // can follow them without further tests. A missing topic or image property gives null.
    CktTopic* topic = IsImageEditorActive() ? GetEditingView()->GetInteractionManagers()->GetImageEditor()->GetTopic() : nullptr;
    CktImageProperty* property = topic != nullptr ? topic->GetImageProperty() : nullptr;
    return property != nullptr ? property->GetImage() : nullptr;
}

void CktCopyCutPasteCommandBinder::OnCopy()
{
    if (IsInlineEditorActive())
        return;
    if (IsImageEditorActive()) {
        if (CktDataModelObject* image = GetEditedImage()) {
            CktCopyCommand command(m_pDocument, image);
            if (command.CanExecute())
                ProcessCommand(&command);
        }
        // Returns even when there was no picture or it could not be copied, so the map selection
        // is never copied in its place.
        return;
    }
    CktCopyCommand command(m_pDocument);
    if (command.CanExecute())
        ProcessCommand(&command);
}

void CktCopyCutPasteCommandBinder::OnUpdateCopy(CCmdUI* commandUi)
{
    // Leaves the enabled state as it was; the paste handler, by contrast, disables its item during
    // inline editing.
    if (IsInlineEditorActive())
        return;
    if (IsImageEditorActive()) {
        CktDataModelObject* image = GetEditedImage();
        CktCopyCommand command(m_pDocument, image);
        // The command is built even for a null picture, but the null test comes first, so
        // CanExecute is not asked in that case.
        commandUi->Enable(image != nullptr && command.CanExecute());
        return;
    }
    CktCopyCommand command(m_pDocument);
    commandUi->Enable(command.CanExecute());
}

void CktCopyCutPasteCommandBinder::OnCut()
{
    if (IsInlineEditorActive())
        return;
    if (IsImageEditorActive()) {
        CktDataModelObject* image = GetEditedImage();
        if (image == nullptr)
            return;
        // Declared before the command, so it is destroyed after it and the command can use it for
        // its whole life.
        CktDataModelObjectCollection collection;
        collection.AddTail(image);
        CktCutCommand command(m_pDocument, &collection, true);
        if (command.CanExecute())
            ProcessCommand(&command);
        return;
    }
    CktCutCommand command(m_pDocument, true);
    if (command.CanExecute())
        ProcessCommand(&command);
}

void CktCopyCutPasteCommandBinder::OnUpdateCut(CCmdUI* commandUi)
{
    if (IsInlineEditorActive())
        return;
    if (IsImageEditorActive()) {
        CktDataModelObject* image = GetEditedImage();
        if (image == nullptr) {
            commandUi->Enable(false);
            return;
        }
        CktDataModelObjectCollection collection;
        collection.AddTail(image);
        CktCutCommand command(m_pDocument, &collection, true);
        commandUi->Enable(command.CanExecute());
        return;
    }
    CktCutCommand command(m_pDocument, true);
    commandUi->Enable(command.CanExecute());
}

void CktCopyCutPasteCommandBinder::OnPaste()
{
    if (IsInlineEditorActive())
        return;
    // Pasting as subtopics is preferred, and the command for pasting on the topic is built only
    // when that is refused. At most one of the two runs, so one action never pastes twice.
    CktPasteCommand asSubTopics(m_pDocument, CktPasteCommand::kPasteAsSubTopics, 0, true, true, true, true);
    if (asSubTopics.CanExecute()) {
        ProcessCommand(&asSubTopics);
        return;
    }
    CktPasteCommand onTopic(m_pDocument, CktPasteCommand::kPasteOnTopic, 0, true, true, true, true);
    if (onTopic.CanExecute())
        ProcessCommand(&onTopic);
}

void CktCopyCutPasteCommandBinder::OnUpdatePaste(CCmdUI* commandUi)
{
    if (IsInlineEditorActive()) {
        commandUi->Enable(false);
        return;
    }
    CktPasteCommand command(m_pDocument, CktPasteCommand::kPasteOnTopic, 0, true, true, true, true);
    commandUi->Enable(command.CanExecute());
}

void CktCopyCutPasteCommandBinder::OnPasteInside()
{
    CktPasteCommand command(m_pDocument, CktPasteCommand::kPasteOntoTopicBoth, 0, true, true, true, true);
    if (command.CanExecute())
        ProcessCommand(&command);
}

void CktCopyCutPasteCommandBinder::OnUpdatePasteInside(CCmdUI* commandUi)
{
    // Either editor turns this action off, whereas OnUpdatePaste looks only at inline editing.
    if (IsImageEditorActive() || IsInlineEditorActive()) {
        commandUi->Enable(false);
        return;
    }
    CktPasteCommand command(m_pDocument, CktPasteCommand::kPasteOntoTopicBoth, 0, true, true, true, true);
    commandUi->Enable(command.CanExecute());
}

void CktCopyCutPasteCommandBinder::OnPasteAsCallout()
{
    CktPasteCommand command(m_pDocument, CktPasteCommand::kPasteAsFloatingTopics, 0, true, true, true, true);
    if (command.CanExecute())
        ProcessCommand(&command);
}

// Three conditions must hold in turn: callout topics are visible, the primary selection can carry
// a callout, and the paste command accepts what is there to paste. The cheaper tests on the view
// come before the command is built.
void CktCopyCutPasteCommandBinder::OnUpdatePasteAsCallout(CCmdUI* commandUi)
{
    CktVisibilityCommand visibility(m_pDocument);
    if (CktVisibilityCommand::IsCalloutFloatingTopicsHidden(&visibility)) {
        commandUi->Enable(false);
        return;
    }
    CktMapViewController* view = GetEditingView();
    CktDataModelObject* primary = view != nullptr ? view->GetPrimarySelectedObject() : nullptr;
    auto* topic = dynamic_cast<CktTopic*>(primary);
    // A callout can go on a relationship or on a topic other than the central one. With no map
    // view or no selection, primary is null, both casts give null and the action is disabled.
    const bool target = (topic != nullptr && topic != m_pDocument->GetCentralTopic()) || dynamic_cast<CktRelationship*>(primary) != nullptr;
    if (!target) {
        commandUi->Enable(false);
        return;
    }
    CktPasteCommand command(m_pDocument, CktPasteCommand::kPasteAsFloatingTopics, 0, true, true, true, true);
    commandUi->Enable(command.CanExecute());
}
