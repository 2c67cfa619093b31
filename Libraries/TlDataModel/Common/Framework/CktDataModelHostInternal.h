// The events through which properties and selections tell the host of every change. Each
// forwards to the host's hook of the same name with the prefix On.
#pragma once

#include <cstdint>

class CktDataModelObject;
class CktDataModelObjectCollection;
class CktDataModelValueProperty;
class CktSelectionProperty;

class CktDataModelHostInternal {
public:
    virtual ~CktDataModelHostInternal() = default;

    virtual void UnselectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex) = 0;
    virtual void UnselectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex) = 0;
    virtual void SelectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex) = 0;
    virtual void SelectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex) = 0;
    virtual void ValuePropertyModified(CktDataModelValueProperty* property) = 0;
    virtual void BeforeValuePropertyModified(CktDataModelValueProperty* property) = 0;
    virtual void ObjectRemoved(CktDataModelObject* object) = 0;
    virtual void BeforeObjectRemoved(CktDataModelObject* object) = 0;
    virtual void ObjectAdded(CktDataModelObject* object) = 0;
    virtual void BeforeObjectAdded(CktDataModelObject* object) = 0;
    virtual void StyleModified(CktDataModelValueProperty* property) = 0;
    virtual void MarkersSetGroupModified() = 0;
    virtual void DocumentGroupModified() = 0;
};
