/*
 * Runs a whole drag out of the map: it copies the objects into a drag data source, blocks in the
 * drag loop, then cleans up. CanExecute checks edit restrictions, and Execute asks it again before
 * touching anything. The copy goes through the document's command processor, and the drag starts
 * only if that copy was really written. After the loop the sources are removed if another map took
 * them, and empty floating topics are deleted in either case.
 */
#include "CktStartDragCommand.h"

#include "CktClipboard.h"
#include "CktCommandProcessor.h"
#include "CktCopyCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataSource.h"
#include "CktDragView.h"
#include "CktDropCommand.h"
#include "CktDeleteEmptyFloatingTopicsCommand.h"
#include "CktDocument.h"
#include "CktEditRestrictionsCommand.h"
#include "CktId.h"
#include "CktMapViewClipboardRenderer.h"
#include "CktMapViewController.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewInteractionManagers.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

#include <memory>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktStartDragCommand, CktCommand)

CktStartDragCommand::CktStartDragCommand(CktDocument* document, CktDataModelObject* object)
    : CktCommand(document), m_pObject(object)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_DRAG_AND_DROP"));
}

CktStartDragCommand::~CktStartDragCommand() = default;

bool CktStartDragCommand::CanExecute()
{
    CktDocument* document = GetDocument();
    if (document == nullptr)
        return false;
    // Bit 1 of the mask forbids the drag: a mask of 6 passes, a mask of 3 does not.
    if (m_pObject != nullptr)
        return (CktEditRestrictionsCommand::GetRestrictionMask(document, m_pObject) & 1) == 0;
    CktSelectionProperty* selection = document->GetActiveViewSelectionProperty();
    if (selection == nullptr)
        return false;
    std::unique_ptr<CktDataModelObjectCollection> objects(selection->CreateDataModelObjectCollection());
    if (objects == nullptr)
        return false;
    // A single restricted object stops the drag of the whole selection. An empty selection passes
    // here and is left to the copy command to judge.
    for (POSITION position = objects->GetHeadPosition(); position != nullptr;) {
        if ((CktEditRestrictionsCommand::GetRestrictionMask(document, objects->GetNext(position)) & 1) != 0)
            return false;
    }
    return true;
}

void CktStartDragCommand::Execute()
{
    if (!CanExecute())
        return;
    CktDocument* document = GetDocument();
    CktCommandProcessor* processor = document->GetCommandProcessor();
    // Declared outside the block so that it outlives the clipboard, which holds a pointer to it.
    CktDataSource dataSource;
    {
        CktClipboard clipboard(document, &dataSource);
        auto* source = dynamic_cast<CktMapViewController*>(document->GetActiveView());
        if (source != nullptr)
            clipboard.SetPreviewRenderer(source->GetClipboardRenderer());
        // Declared before the copy command, which gets a raw pointer to the collection, so the
        // collection is destroyed after it.
        std::unique_ptr<CktDataModelObjectCollection> objects;
        std::unique_ptr<CktCopyCommand> copy;
        if (m_pObject != nullptr) {
            copy = std::make_unique<CktCopyCommand>(document, &clipboard, m_pObject);
        } else {
            CktSelectionProperty* selection = document->GetActiveViewSelectionProperty();
            // An empty collection stands in for a missing selection, so the loop below needs no
            // null test.
            objects.reset(selection != nullptr ? selection->CreateDataModelObjectCollection() : new CktDataModelObjectCollection);
            CktTopic* central = document->GetCentralTopic();
            for (POSITION position = objects->GetHeadPosition(); position != nullptr;) {
                // GetNext moves position on before the removal, so the loop never continues from a
                // removed node.
                const POSITION at = position;
                if (objects->GetNext(position) == central)
                    objects->RemoveAt(at);
            }
            copy = std::make_unique<CktCopyCommand>(document, &clipboard, objects.get());
        }
        if (copy->CanExecute()) {
            processor->ProcessCommand(copy.get());
            auto* view = dynamic_cast<CktMapViewController*>(document->GetActiveView());
            CktMapViewDndManager* manager = view != nullptr && view->GetInteractionManagers() != nullptr
                                                ? view->GetInteractionManagers()->GetDndManager()
                                                : nullptr;
            // Running the copy does not prove that a clip exists; without one no drag starts and
            // m_dropEffect keeps its earlier value.
            if (copy->IsWritten()) {
                // By id: the drop may re-create objects of this map while the drag runs.
                std::vector<CktId> sources;
                if (m_pObject != nullptr) {
                    sources.push_back(m_pObject->GetObjectId());
                } else {
                    for (POSITION position = objects->GetHeadPosition(); position != nullptr;)
                        sources.push_back(objects->GetNext(position)->GetObjectId());
                }
                // The flag must be up before the loop starts, since DoDragDrop returns only when
                // the drag has ended.
                if (manager != nullptr)
                    manager->SetDragSourceFlag(m_dragSource);
                m_dropEffect = dataSource.DoDragDrop();
                // The view may have gone while the drag ran.
                view = dynamic_cast<CktMapViewController*>(document->GetActiveView());
                if (view != nullptr && view->GetInteractionManagers() != nullptr)
                    view->GetInteractionManagers()->GetDndManager()->SetDragSourceFlag(false);
                // Both conditions count: a copy, a cancelled drag or a move that stayed in this
                // map removes nothing here.
                if (m_dropEffect == CktDragView::kDropEffectMove && clipboard.WasMovedToOtherMap())
                    CktDropCommand::RemoveSources(document, sources, nullptr);
            }
        }
    }
    // Runs after the clipboard is gone, and also when no drag took place.
    CktDeleteEmptyFloatingTopicsCommand tidy(document);
    if (tidy.CanExecute())
        processor->ProcessCommand(&tidy);
}
