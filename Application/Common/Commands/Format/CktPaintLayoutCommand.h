// Copies the topic layout, the sub-topics arrangement and growth and the shape margins of a
// source topic to each target topic, then selects the painted topics.
#pragma once

#include "CktObjectCollectionCommand.h"

#include <vector>

class CktPaintLayoutCommand : public CktObjectCollectionCommand {
public:
    CktPaintLayoutCommand(CktDocument* document, CktDataModelObject* source, CktDataModelObjectCollection* targets);
    CktPaintLayoutCommand(CktDocument* document, CktDataModelObject* source, CktDataModelObject* target);
    ~CktPaintLayoutCommand() override;

    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;

    void SetSelectPainted(bool select) { m_selectPainted = select; }
    const std::vector<CktDataModelObject*>& GetPaintedObjects() const { return m_painted; }

private:
    CktDataModelObject* m_pSource;
    bool m_selectPainted = true;
    std::vector<CktDataModelObject*> m_painted;
};
