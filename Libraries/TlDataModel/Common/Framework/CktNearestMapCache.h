// The nearest map at or above an object. Moving a deep chain of topics asks this for every
// property below the moved topic, each answer a walk up the chain: a long walk keeps the answer
// of every object it passed, until the object or a node above it changes parent, or an object
// is deleted.
#pragma once

struct CRuntimeClass;
class CktDataModelObject;
class CktXmlSimpleNode;

class CktNearestMapCache {
public:
    // The object itself or its nearest ancestor object of the class; null when there is none.
    static CktDataModelObject* Find(CktDataModelObject* object, const CRuntimeClass* mapClass);
    // Drops every kept answer.
    static void Forget();
    // Drops the answer kept for the object: it was linked or unlinked with nothing below it.
    static void ForgetObject(CktDataModelObject* object);
    // Drops the answers kept for the element and the nodes below it: it was linked or unlinked.
    static void ForgetSubtree(const CktXmlSimpleNode* element);
};
