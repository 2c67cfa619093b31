// Run after a topic's picture changed: makes sure the topic holds the shape property of the
// chosen kind (0: the kind the topic's own shape uses), so that its margins can be read.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CString.h"

#include <cstdint>

class CktUpdateImageShapeMarginsFromFileCommand : public CktObjectCollectionCommand {
public:
    CktUpdateImageShapeMarginsFromFileCommand(CktDocument* document, CktDataModelObject* object);
    ~CktUpdateImageShapeMarginsFromFileCommand() override;

    // 0 by topic kind, 1 sub-topic shape, 2 label floating-topic shape, 3 callout shape.
    void SetShapeKind(uint32_t kind) { m_shapeKind = kind; }

    bool CanExecute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;

private:
    CString m_fileText;
    uint32_t m_shapeKind = 0;
};
