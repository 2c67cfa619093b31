/*
 * Runs a copy as one bracketed pass over a clipboard: Execute settles which clipboard to use,
 * opens it with BeginCopy, lets the base class run over the objects, and closes it with EndCopy,
 * whose result IsWritten reports. ExecuteOnObject adds one object to the open clip and relies on
 * m_pClipboard, which Execute fills for the length of the run. The constructors differ in where
 * the objects come from and which of them is the anchor.
 */
#include "CktCopyCommand.h"

#include "CktClipboard.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktSelectionCommand.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktCopyCommand, CktObjectCollectionCommand)

CktCopyCommand::CktCopyCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, true, false, false), CktObjectModelCommand(this)
{
    Initialize(nullptr);
    CktSelectionCommand selection(document);
    m_pAnchor = selection.GetPrimaryObject();
}

CktCopyCommand::CktCopyCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, true, false, false), CktObjectModelCommand(this)
{
    Initialize(nullptr);
    m_pAnchor = object;
}

CktCopyCommand::CktCopyCommand(CktDocument* document, CktClipboard* clipboard, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, true, false, false), CktObjectModelCommand(this)
{
    Initialize(clipboard);
    m_pAnchor = object;
}

CktCopyCommand::CktCopyCommand(CktDocument* document, CktClipboard* clipboard, CktDataModelObjectCollection* collection)
    : CktObjectCollectionCommand(document, collection, true, false, false), CktObjectModelCommand(this)
{
    // No anchor is set for a collection, so no object is flagged as one unless SetAnchorObject is
    // called before the run.
    Initialize(clipboard);
}

CktCopyCommand::~CktCopyCommand() = default;

void CktCopyCommand::Initialize(CktClipboard* clipboard)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COPY"));
    m_pClipboard = clipboard;
}

void CktCopyCommand::Execute()
{
    std::unique_ptr<CktClipboard> own;
    // A clipboard passed in wins over the document's; with neither, a temporary one lives until
    // Execute returns.
    CktClipboard* clipboard = m_pClipboard != nullptr ? m_pClipboard : m_pDocument->GetClipboard();
    if (clipboard == nullptr) {
        own = std::make_unique<CktClipboard>(m_pDocument, static_cast<CktDataSource*>(nullptr));
        clipboard = own.get();
    }
    // The member is restored after the run, so it never keeps pointing at the temporary clipboard
    // and the next run chooses afresh.
    CktClipboard* saved = m_pClipboard;
    m_pClipboard = clipboard;
    // The document's clipboard outlives the view whose renderer this is.
    CktClipboardGraphicsRenderer* renderer = clipboard->GetGraphicsRenderer();
    if (m_pGraphicsRenderer != nullptr)
        clipboard->SetGraphicsRenderer(m_pGraphicsRenderer);
    clipboard->BeginCopy();
    CktObjectCollectionCommand::Execute();
    m_written = clipboard->EndCopy();
    clipboard->SetGraphicsRenderer(renderer);
    m_pClipboard = saved;
}

void CktCopyCommand::ExecuteOnObject(CktDataModelObject* object)
{
    m_pClipboard->CopyObject(object, true, object == m_pAnchor);
}
