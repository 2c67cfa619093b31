// The attribute operations the layer uses. The interface has no table of its own (an attribute
// is small and there are many): each call goes to the attribute's own virtual function.
#pragma once

class CktXmlAttribute;
class CktXmlElement;
class CktXmlName;

class CktXmlAttributeInternal {
public:
    void SetName(const CktXmlName& name);
    CktXmlAttribute* Clone(CktXmlElement* element);
    void Copy(CktXmlAttribute* source);

protected:
    CktXmlAttributeInternal() = default;
    ~CktXmlAttributeInternal() = default;

private:
    CktXmlAttribute* Self();
};
