// What code that knows only the interface reaches of a property that holds one object.
#pragma once

class CktDataModelObject;

class CktDataModelObjectPropertyInternal {
public:
    virtual ~CktDataModelObjectPropertyInternal() = default;

    // Deletes the object held before, if any, and puts the new one in when it is of the class
    // the property takes.
    virtual void AttachDataModelObject(CktDataModelObject* object) = 0;
    // Takes the held object out without deleting it and answers it.
    virtual CktDataModelObject* DetachDataModelObject() = 0;
};
