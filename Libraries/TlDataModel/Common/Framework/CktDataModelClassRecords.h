// The run-time class records of document classes that the framework must recognise but that
// are made elsewhere in the model (the map, the clip object, the group properties). They are
// found by class name among the registered run-time classes, so the framework needs none of
// their headers; a record is null while no class of that name is registered.
#pragma once

struct CRuntimeClass;
class CObject;

class CktDataModelClassRecords {
public:
    static const CRuntimeClass* GetMapClass();
    static const CRuntimeClass* GetClipObjectClass();
    static const CRuntimeClass* GetGroupPropertyClass();
    static const CRuntimeClass* GetViewGroupPropertyClass();
    static const CRuntimeClass* GetDefaultsGroupPropertyClass();
    static const CRuntimeClass* GetReadingWritingContextClass();
    static const CRuntimeClass* GetTopicClass();
    static const CRuntimeClass* GetBoundaryClass();
    static const CRuntimeClass* GetRelationshipClass();

    // The object's class or one of its bases carries the record's class name (so a class and a
    // test stand-in of the same name both count); false for a null object or record.
    static bool IsKindOf(const CObject* object, const CRuntimeClass* record);
};
