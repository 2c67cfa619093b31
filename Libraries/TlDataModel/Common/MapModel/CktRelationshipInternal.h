// The connection operations of a relationship, for code that holds it as any document object.
#pragma once

class CktRelationshipInternal {
public:
    virtual ~CktRelationshipInternal() = default;

    virtual bool IsValidToConnect() = 0;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() = 0;
};
