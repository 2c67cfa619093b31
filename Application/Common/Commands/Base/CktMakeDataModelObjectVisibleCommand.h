// Makes objects visible in a view: expands the collapsed ancestors that hide them and, when
// asked, clears their own hidden flags and the map's hide switches that hide them.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktView;

class CktMakeDataModelObjectVisibleCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktMakeDataModelObjectVisibleCommand)
public:
    CktMakeDataModelObjectVisibleCommand(CktDocument* document, CktDataModelObject* object);
    CktMakeDataModelObjectVisibleCommand(CktDocument* document, int32_t viewIndex, CktDataModelObject* object);
    ~CktMakeDataModelObjectVisibleCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }

    bool m_alsoUnhide = false;

private:
    void Initialize(int32_t viewIndex);
    void Visit(CktDataModelObject* object, bool expand);

    CktView* m_pView = nullptr;
};
