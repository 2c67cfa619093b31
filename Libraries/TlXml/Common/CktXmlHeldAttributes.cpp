/*
 * Maps attribute names to codecs in a list made on first use, so Hold can be called during static
 * initialisation. Declaring a name again replaces its codec.
 */
#include "CktXmlHeldAttributes.h"

#include "CktXmlName.h"

#include <utility>
#include <vector>

namespace {
// A few names in all: a short list searched in order.
std::vector<std::pair<CktXmlName, const CktXmlHeldAttributeCodec*>>& Names()
{
    static std::vector<std::pair<CktXmlName, const CktXmlHeldAttributeCodec*>> names;
    return names;
}
}  // namespace

void CktXmlHeldAttributes::Hold(const CktXmlName& name, const CktXmlHeldAttributeCodec& codec)
{
    for (auto& held : Names()) {
        if (held.first == name) {
            held.second = &codec;
            return;
        }
    }
    // Only the codec's address is kept, so the codec must outlive every later Find.
    Names().emplace_back(name, &codec);
}

const CktXmlHeldAttributeCodec* CktXmlHeldAttributes::Find(const CktXmlName& name)
{
    for (const auto& held : Names()) {
        if (held.first == name)
            return held.second;
    }
    return nullptr;
}
