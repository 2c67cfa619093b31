// Re-attaches a relationship's ends, moves its two control points and switches its automatic
// routing; only what differs from the relationship is written.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktDataModelObject;
class CktRelationship;

class CktRelationshipConnectionCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRelationshipConnectionCommand)
public:
    CktRelationshipConnectionCommand(CktDocument* document, CktRelationship* relationship);
    ~CktRelationshipConnectionCommand() override;

    CktDataModelObject* GetFirstConnectionObject() const { return m_pFirstObject; }
    CktDataModelObject* GetSecondConnectionObject() const { return m_pSecondObject; }
    void SetFirstConnectionObject(CktDataModelObject* object) { m_pFirstObject = object; }
    void SetSecondConnectionObject(CktDataModelObject* object) { m_pSecondObject = object; }
    void SetFirstControlPoint(float x, float y)
    {
        m_firstX = x;
        m_firstY = y;
    }
    void SetSecondControlPoint(float x, float y)
    {
        m_secondX = x;
        m_secondY = y;
    }
    // Both control points as they were at construction: first x, y, second x, y.
    const float* GetInitialControlPoints() const { return m_initial; }

    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    bool m_autoRoute = false;

private:
    CktRelationship* m_pRelationship;
    CktDataModelObject* m_pFirstObject = nullptr;
    CktDataModelObject* m_pSecondObject = nullptr;
    float m_firstX = 0.0f;
    float m_firstY = 0.0f;
    float m_secondX = 0.0f;
    float m_secondY = 0.0f;
    float m_initial[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
