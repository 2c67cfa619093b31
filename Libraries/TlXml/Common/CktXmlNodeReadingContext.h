// What a node sees of its context while its value is read from text.
#pragma once

class CObject;
class CString;
class CktXmlName;

class CktXmlNodeReadingContext {
public:
    virtual ~CktXmlNodeReadingContext() = default;
    virtual CktXmlName ReadName(const CString& text) = 0;
    virtual CObject* GetReadingContextObject() = 0;
    virtual void PushReadingFrameObject(CObject* object) = 0;
    virtual CObject* PopReadingFrameObject() = 0;
    virtual CObject* PeekReadingFrameObject() = 0;
};
