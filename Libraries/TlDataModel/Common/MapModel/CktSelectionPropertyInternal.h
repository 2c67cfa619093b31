// What the host tells a selection: an object left the document, a value changed.
#pragma once

class CktDataModelObject;
class CktDataModelValueProperty;

class CktSelectionPropertyInternal {
public:
    virtual ~CktSelectionPropertyInternal() = default;

    virtual void ObjectRemoved(CktDataModelObject* object) = 0;
    virtual void ValuePropertyModified(CktDataModelValueProperty* property) = 0;
};
