// The add-boundary and boundary-shape actions of the map view: inserts the boundaries that the
// selected topics lack and gives every boundary of the selection a shape.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "EktBoundaryShape.h"

class CktModifyBoundaryCommand : public CktObjectCollectionCommand {
public:
    explicit CktModifyBoundaryCommand(CktDocument* document);
    ~CktModifyBoundaryCommand() override;

    void SetBoundaryShape(EktBoundaryShape shape)
    {
        m_shape = shape;
        m_useRememberedShape = false;
    }
    // New boundaries take the style's default shape; the remembered shape stays.
    void SetUseDefaultShape(bool useDefault) { m_useDefaultShape = useDefault; }

    bool CanExecute() override;
    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;

private:
    bool HasTopicWithoutBoundary() const;

    EktBoundaryShape m_shape = kBoundaryShapeLines;
    bool m_useRememberedShape = true;
    bool m_selectNewBoundaries = false;
    bool m_useDefaultShape = false;
};
