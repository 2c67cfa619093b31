#include <CoreFoundation/CFUUID.h>

#include "CFObjectBase.h"
#include "CFStringInternal.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <sys/random.h>

struct __CFUUID : CFObjectBase {
    Boolean Equal(const CFObjectBase* other) const override
    {
        auto* uuid = dynamic_cast<const __CFUUID*>(other);
        return uuid && std::memcmp(m_bytes.bytes, uuid->m_bytes.bytes, sizeof m_bytes.bytes) == 0;
    }
    CFHashCode Hash() const override
    {
        CFHashCode hash = 0;
        for (uint8_t byte : m_bytes.bytes)
            hash = hash * 31 + byte;
        return hash;
    }
    CFStringRef CopyDescription() const override { return CFUUIDCreateString(this); }

    CFUUIDBytes m_bytes{};
};

namespace {

// Fills the buffer from the kernel's random source; std::random_device when it is unavailable.
void UUIDFillRandom(uint8_t* out, size_t count)
{
    size_t filled = 0;
    while (filled < count) {
        ssize_t got = getrandom(out + filled, count - filled, 0);
        if (got > 0) {
            filled += static_cast<size_t>(got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        break;
    }
    if (filled == count)
        return;
    std::random_device device;
    for (; filled < count; ++filled)
        out[filled] = static_cast<uint8_t>(device());
}

int UUIDHexValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

bool UUIDDashFollowsByte(int index)
{
    return index == 3 || index == 5 || index == 7 || index == 9;
}

}  // namespace

CFUUIDRef CFUUIDCreate()
{
    auto* uuid = new __CFUUID;
    UUIDFillRandom(uuid->m_bytes.bytes, sizeof uuid->m_bytes.bytes);
    uuid->m_bytes.bytes[6] = static_cast<uint8_t>((uuid->m_bytes.bytes[6] & 0x0F) | 0x40);
    uuid->m_bytes.bytes[8] = static_cast<uint8_t>((uuid->m_bytes.bytes[8] & 0x3F) | 0x80);
    return uuid;
}

CFUUIDRef CFUUIDCreateFromUUIDBytes(CFUUIDBytes bytes)
{
    auto* uuid = new __CFUUID;
    uuid->m_bytes = bytes;
    return uuid;
}

CFUUIDRef CFUUIDCreateFromString(CFStringRef text)
{
    std::u16string_view units = CFStringView(text);
    if (units.size() != 36)
        return nullptr;
    CFUUIDBytes bytes{};
    size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        int high = UUIDHexValue(units[at]);
        int low = UUIDHexValue(units[at + 1]);
        if (high < 0 || low < 0)
            return nullptr;
        bytes.bytes[i] = static_cast<uint8_t>(high << 4 | low);
        at += 2;
        if (UUIDDashFollowsByte(i)) {
            if (units[at] != u'-')
                return nullptr;
            ++at;
        }
    }
    return CFUUIDCreateFromUUIDBytes(bytes);
}

CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid)
{
    return uuid ? uuid->m_bytes : CFUUIDBytes{};
}

CFStringRef CFUUIDCreateString(CFUUIDRef uuid)
{
    if (!uuid)
        return nullptr;
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    UniChar text[36];
    size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        uint8_t byte = uuid->m_bytes.bytes[i];
        text[at++] = digits[byte >> 4];
        text[at++] = digits[byte & 0x0F];
        if (UUIDDashFollowsByte(i))
            text[at++] = u'-';
    }
    return CFStringCreateWithCharacters(text, static_cast<CFIndex>(at));
}
