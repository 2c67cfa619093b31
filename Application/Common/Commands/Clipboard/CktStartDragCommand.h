// Drags the selection (or one object) out of its map view: copies it into a drag data source
// and runs the drag loop, which returns when the drag has ended. Records no change of its own;
// what a drop into the same document does becomes part of its undo entry, and so does taking
// the sources away after a move into another map.
#pragma once

#include "CktCommand.h"

class CktDataModelObject;

class CktStartDragCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktStartDragCommand)
public:
    // Null object: the active view's selection without the central topic.
    CktStartDragCommand(CktDocument* document, CktDataModelObject* object);
    ~CktStartDragCommand() override;

    // Set by the map view: the drag began in this view.
    void SetDragSource(bool dragSource) { m_dragSource = dragSource; }
    bool CanExecute() override;
    void Execute() override;
    // The drop effect of the last drag: 0 none, 1 move, 2 copy.
    uint32_t GetDropEffect() const { return m_dropEffect; }

private:
    CktDataModelObject* m_pObject;
    bool m_dragSource = false;
    uint32_t m_dropEffect = 0;
};
