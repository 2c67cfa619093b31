/*
 * Supplies the runtime class data and destructor of list-capable nodes.
 */
#include "CktXmlNode.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlNode, CktXmlSimpleNode)

CktXmlNode::~CktXmlNode() = default;
