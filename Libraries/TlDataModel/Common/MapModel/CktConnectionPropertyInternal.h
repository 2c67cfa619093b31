// The reference operations of a relationship end that change only the stored id.
#pragma once

class CktDataModelObject;
class CktId;

class CktConnectionPropertyInternal {
public:
    virtual ~CktConnectionPropertyInternal() = default;

    virtual void InitializeConnectionObject(CktDataModelObject* object) = 0;
    virtual void InitializeConnectionObjectIdRef(const CktId& id) = 0;
};
