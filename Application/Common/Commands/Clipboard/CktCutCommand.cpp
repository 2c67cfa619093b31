/*
 * Cuts in two phases: the objects are first copied into a clip between BeginCopy and EndCopy, and
 * deleted only once EndCopy reports success. ExecuteOnObject, called during the first phase,
 * copies each object and notes it in m_cutObjects, which the second phase walks. On request a
 * neighbour is selected afterwards.
 */
#include "CktCutCommand.h"

#include "CktClipboard.h"
#include "CktDataModelObject.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktEditRestrictionsCommand.h"
#include "CktSelectionCommand.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktCutCommand, CktObjectCollectionCommand)

CktCutCommand::CktCutCommand(CktDocument* document, bool selectAfterCut)
    : CktObjectCollectionCommand(document, true, true, false), CktObjectModelCommand(this)
{
    Initialize(selectAfterCut);
}

CktCutCommand::CktCutCommand(CktDocument* document, CktDataModelObjectCollection* collection, bool selectAfterCut)
    : CktObjectCollectionCommand(document, collection, true, true, false), CktObjectModelCommand(this)
{
    Initialize(selectAfterCut);
}

CktCutCommand::~CktCutCommand() = default;

void CktCutCommand::Initialize(bool selectAfterCut)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CUT"));
    m_editRestrictionMask = CktEditRestrictionsCommand::kNoDelete;
    m_selectAfterCut = selectAfterCut;
}

void CktCutCommand::Execute()
{
    std::unique_ptr<CktClipboard> own;
    // m_pRunning holds the clipboard of this run only, so m_pClipboard keeps the caller's choice;
    // it is cleared before own frees a temporary clipboard.
    m_pRunning = m_pClipboard != nullptr ? m_pClipboard : m_pDocument->GetClipboard();
    if (m_pRunning == nullptr) {
        own = std::make_unique<CktClipboard>(m_pDocument, static_cast<CktDataSource*>(nullptr));
        m_pRunning = own.get();
    }
    m_cutObjects.clear();
    // The document's clipboard outlives the view whose renderer this is.
    CktClipboardGraphicsRenderer* renderer = m_pRunning->GetGraphicsRenderer();
    if (m_pGraphicsRenderer != nullptr)
        m_pRunning->SetGraphicsRenderer(m_pGraphicsRenderer);
    m_pRunning->BeginCopy();
    CktObjectCollectionCommand::Execute();
    m_written = m_pRunning->EndCopy();
    m_pRunning->SetGraphicsRenderer(renderer);
    m_pRunning = nullptr;
    if (!m_written) {
        // The pasteboard was left as it was: the objects stay.
        m_cutObjects.clear();
        return;
    }
    // The neighbour is sought while the objects are still in place, and kept by id because a
    // pointer might not outlast the deletions. A neighbour without an id is not selected.
    CktId survivor;
    if (m_selectAfterCut) {
        CktDeleteCommand neighbours(m_pDocument, GetCollection(), true);
        if (CktDataModelObject* found = neighbours.FindNeighbour(); found != nullptr && found->HasObjectId())
            survivor = found->GetObjectId();
    }
    for (CktDataModelObject* object : m_cutObjects)
        object->Delete();
    m_cutObjects.clear();
    // The id is looked up again after the deletions; if the neighbour went with them, the
    // selection is left alone.
    CktDataModelObject* select = survivor.IsNull() ? nullptr : m_pDocument->FindDataModelObjectById(survivor);
    if (select == nullptr)
        return;
    CktSelectionCommand selection(m_pDocument);
    if (selection.IsSelected(select))
        return;
    selection.AddToSelection(select);
    CktCommand::ProcessInDocument(&selection);
}

void CktCutCommand::ExecuteOnObject(CktDataModelObject* object)
{
    m_pRunning->CopyObject(object, true, false);
    // Deletion waits for Execute: at this point it is not yet known whether the clip can be
    // written.
    m_cutObjects.push_back(object);
}
