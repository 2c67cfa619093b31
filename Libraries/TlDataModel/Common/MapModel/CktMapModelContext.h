// The context in which the map model makes new children: the host's, else the node's own.
#pragma once

class CktDataModelHost;
class CktXmlContext;

CktXmlContext* CktMapModelNewNodeContext(CktDataModelHost* host, CktXmlContext* ownContext);
