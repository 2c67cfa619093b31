// The arrowheads that a connection-shape command without a value applies in a document.
#pragma once

#include "CktCommandState.h"
#include "EktConnectionShape.h"

// Holds one shape for each end, which the connection-shape command reads when it runs with no
// shape set. Until a setter is called both ends hold an arrow, so such a command puts arrowheads
// at both.
class CktConnectionShapeCommandState : public CktCommandState {
    DECLARE_CREATABLE_CLASS(CktConnectionShapeCommandState)
public:
    CktConnectionShapeCommandState();
    ~CktConnectionShapeCommandState() override;

    EktConnectionShape GetStartShape() const { return m_startShape; }
    EktConnectionShape GetEndShape() const { return m_endShape; }
    void SetStartShape(EktConnectionShape shape) { m_startShape = shape; }
    void SetEndShape(EktConnectionShape shape) { m_endShape = shape; }

private:
    EktConnectionShape m_startShape = kConnectionShapeArrow;
    EktConnectionShape m_endShape = kConnectionShapeArrow;
};
