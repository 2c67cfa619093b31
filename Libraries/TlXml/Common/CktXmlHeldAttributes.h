// Attribute names whose values an element may keep in its attribute map without an attribute
// object (CktXmlAttributeMap::IsHeld), with how such a value is read, written and given to an
// attribute object made for it later. Only a value of the declared class, whose text reads back
// exactly as written, is held: other texts keep an attribute object, so documents write back
// byte for byte.
#pragma once

#include <cstdint>

class CktXmlAttribute;
class CktXmlName;
struct CRuntimeClass;

struct CktXmlHeldAttributeCodec {
    const CRuntimeClass* attributeClass;
    // False when the value cannot be held: not usable, too large, or written back differently.
    bool (*read)(const char16_t* text, uint64_t& bits);
    const char16_t* (*write)(uint64_t bits);
    // Gives an attribute of the class the value.
    void (*store)(CktXmlAttribute* attribute, uint64_t bits);
};

namespace CktXmlHeldAttributes {
// The name's values are held when declared with the codec's class.
void Hold(const CktXmlName& name, const CktXmlHeldAttributeCodec& codec);
// Null when the name's values are never held.
const CktXmlHeldAttributeCodec* Find(const CktXmlName& name);
}  // namespace CktXmlHeldAttributes
