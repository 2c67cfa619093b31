// Thrown by value by Verify: the object at fault and, when a property of it is at fault,
// that property.
#pragma once

class CktDataModelObject;
class CktDataModelProperty;

class CktDataModelVerificationException {
public:
    CktDataModelVerificationException(CktDataModelObject* object, CktDataModelProperty* property)
        : m_pObject(object), m_pProperty(property)
    {
    }
    virtual ~CktDataModelVerificationException();

    CktDataModelObject* GetObject() const { return m_pObject; }
    CktDataModelProperty* GetProperty() const { return m_pProperty; }

private:
    CktDataModelObject* m_pObject;
    CktDataModelProperty* m_pProperty;
};
