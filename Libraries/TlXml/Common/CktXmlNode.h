// A node that can stand in a child list. The list is intrusive: a node is its own list
// position, and it is in at most one list.
#pragma once

#include "CktXmlSimpleNode.h"
#include "Position.h"

class CktXmlNode : public CktXmlSimpleNode, public __POSITION {
    DECLARE_RUNTIME_CLASS(CktXmlNode)
public:
    CktXmlNode() = default;
    ~CktXmlNode() override;

    CktXmlNode* GetNextNode() const { return m_pNextNode; }
    CktXmlNode* GetPreviousNode() const { return m_pPreviousNode; }

    POSITION GetPosition() { return this; }
    static CktXmlNode* FromPosition(POSITION position) { return static_cast<CktXmlNode*>(position); }

private:
    friend class CktXmlNodeList;
    CktXmlNode* m_pNextNode = nullptr;
    CktXmlNode* m_pPreviousNode = nullptr;
};
