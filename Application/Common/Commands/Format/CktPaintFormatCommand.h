// Paints the format of a source object onto each object of a collection (the source itself
// left alone), then selects the painted objects.
#pragma once

#include "CktObjectCollectionCommand.h"

#include <memory>
#include <vector>

class CktObjectFormatMover;

class CktPaintFormatCommand : public CktObjectCollectionCommand {
public:
    CktPaintFormatCommand(CktDocument* document, CktDataModelObject* source, CktDataModelObjectCollection* targets);
    CktPaintFormatCommand(CktDocument* document, CktDataModelObject* source, CktDataModelObject* target);
    ~CktPaintFormatCommand() override;

    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;

    // Without it the painted objects join the selection instead of replacing it.
    void SetSelectPainted(bool select) { m_selectPainted = select; }
    const std::vector<CktDataModelObject*>& GetPaintedObjects() const { return m_painted; }

    // Selects the painted objects: alone, or added to the selection.
    static void SelectPainted(CktDocument* document, bool selectPainted, const std::vector<CktDataModelObject*>& painted);

private:
    CktDataModelObject* m_pSource;
    std::unique_ptr<CktObjectFormatMover> m_format;
    bool m_selectPainted = true;
    std::vector<CktDataModelObject*> m_painted;
};
