// A holder that carries a platform-neutral object through the window layer's collections, owning
// it (deleting it when it lets go) or merely pointing to it.
#pragma once

class CObject;

class OktObject {
public:
    OktObject() = default;
    OktObject(CObject* object, bool dispose) : m_dispose(dispose), m_object(object) {}
    ~OktObject() { SetObject(nullptr, true); }
    OktObject(const OktObject&) = delete;
    OktObject& operator=(const OktObject&) = delete;

    // A holder that owns the object, and one that does not.
    static OktObject* ObjectWithObject(CObject* object) { return new OktObject(object, true); }
    static OktObject* StaticObjectWithObject(CObject* object) { return new OktObject(object, false); }

    CObject* GetObject() const { return m_object; }
    // An owned object that is replaced by another is deleted first.
    void SetObject(CObject* object, bool dispose);

private:
    bool m_dispose = true;
    CObject* m_object = nullptr;
};
