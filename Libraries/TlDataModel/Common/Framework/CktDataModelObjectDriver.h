// What the host attaches to an object to hear it enter and leave the document. The object
// owns its drivers and deletes them when it is deleted.
#pragma once

class CktDataModelObjectDriver {
public:
    virtual ~CktDataModelObjectDriver() = default;
    virtual void ObjectEntered() = 0;
    virtual void AncestorObjectEntered() = 0;
    virtual void ObjectLeft() = 0;
    virtual void AncestorObjectLeft() = 0;
};
