// The attribute operations the layer uses.
#pragma once

class CktXmlAttribute;
class CktXmlElement;
class CktXmlName;

class CktXmlAttributeInternal {
public:
    virtual ~CktXmlAttributeInternal() = default;
    virtual void SetName(const CktXmlName& name) = 0;
    virtual CktXmlAttribute* Clone(CktXmlElement* element) = 0;
    virtual void Copy(CktXmlAttribute* source) = 0;
};
