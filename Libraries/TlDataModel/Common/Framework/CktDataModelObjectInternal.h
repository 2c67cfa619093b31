// The notifications through which properties, the host and other objects address a document
// object without knowing its class. Each forwards to the object's operation of the same name.
#pragma once

class CktDataModelObject;
class CktDataModelValueProperty;
class CktId;
class CktRelationship;

class CktDataModelObjectInternal {
public:
    virtual ~CktDataModelObjectInternal() = default;

    virtual void ObjectModified(CktDataModelValueProperty* property) = 0;
    virtual void AncestorObjectModified(CktDataModelValueProperty* property) = 0;
    virtual void ObjectEntered() = 0;
    virtual void AncestorObjectEntered() = 0;
    virtual void ObjectLeft() = 0;
    virtual void AncestorObjectLeft() = 0;
    virtual void CleanUnusedViewGroupProperties() = 0;
    virtual void ConnectRelationship(CktRelationship* relationship) = 0;
    virtual void DisconnectRelationship(CktRelationship* relationship) = 0;
    virtual void AddBaseline() = 0;
    virtual void MarkDirty() = 0;
    virtual void InitializeObjectId(const CktId& id) = 0;
    virtual void InitializeIdentityFromObject(CktDataModelObject* source) = 0;
};
