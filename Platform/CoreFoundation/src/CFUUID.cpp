/*
 * Makes 16-byte identifiers from random bytes, given bytes or text, and writes them as text.
 * CFUUIDCreate draws from a per-thread pool that UUIDDrawRandom refills, and a fork counter makes
 * a child process drop the pool it inherited. Parsing and writing share UUIDDashFollowsByte, so
 * both keep to the same layout.
 */
#include <CoreFoundation/CFUUID.h>

#include "CFObjectBase.h"
#include "CFStringInternal.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <pthread.h>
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
        // Every byte counts, in order, so identifiers that Equal calls equal also hash alike.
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
void UUIDDrawRandom(uint8_t* out, size_t count)
{
    size_t filled = 0;
    while (filled < count) {
        // The kernel may deliver fewer bytes than asked, so the loop goes on from what is already
        // filled. An interrupting signal only causes another try.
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
    // Only the bytes still missing are drawn here, one call for each.
    std::random_device device;
    for (; filled < count; ++filled)
        out[filled] = static_cast<uint8_t>(device());
}

// Counts the processes made by fork, so that a child never hands out bytes its parent also has.
std::atomic<uint32_t> g_uuidForkGeneration{0};

// Random bytes come from a per-thread pool drawn from the kernel a block at a time (one system
// call per 32 identifiers instead of one each); bytes handed out are wiped from the pool.
void UUIDFillRandom(uint8_t* out, size_t count)
{
    static std::once_flag watchForks;
    // The third handler runs in the child after a fork. It is registered before any pool is
    // filled, and children inherit it, so their own forks are counted too.
    std::call_once(watchForks, [] { pthread_atfork(nullptr, nullptr, [] { ++g_uuidForkGeneration; }); });
    struct Pool {
        uint8_t bytes[512];
        // The unused bytes are the last ones in the block: with 496 left, the next starts at
        // offset 16.
        size_t left = 0;
        uint32_t generation = 0;
    };
    thread_local Pool pool;
    const uint32_t generation = g_uuidForkGeneration.load(std::memory_order_relaxed);
    // A fork copies the pool into the child. The changed generation empties it, and the next step
    // refills it from the kernel.
    if (pool.generation != generation) {
        std::memset(pool.bytes, 0, sizeof pool.bytes);
        pool.left = 0;
        pool.generation = generation;
    }
    while (count > 0) {
        if (pool.left == 0) {
            UUIDDrawRandom(pool.bytes, sizeof pool.bytes);
            pool.left = sizeof pool.bytes;
        }
        uint8_t* from = pool.bytes + sizeof pool.bytes - pool.left;
        // A request larger than what is left takes the rest, and the loop refills the pool for the
        // remainder.
        const size_t take = std::min(count, pool.left);
        std::memcpy(out, from, take);
        std::memset(from, 0, take);
        pool.left -= take;
        out += take;
        count -= take;
    }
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

// Gives the 8-4-4-4-12 grouping: after byte 3, eight digits are written and a dash follows.
bool UUIDDashFollowsByte(int index)
{
    return index == 3 || index == 5 || index == 7 || index == 9;
}

}  // namespace

CFUUIDRef CFUUIDCreate()
{
    auto* uuid = new __CFUUID;
    UUIDFillRandom(uuid->m_bytes.bytes, sizeof uuid->m_bytes.bytes);
    // The high half of byte 6 holds version 4 and the top two bits of byte 8 hold the variant,
    // binary 10. So 0xAB becomes 0x4B in byte 6, and 0xFF becomes 0xBF in byte 8. The other 122
    // bits stay random.
    uuid->m_bytes.bytes[6] = static_cast<uint8_t>((uuid->m_bytes.bytes[6] & 0x0F) | 0x40);
    uuid->m_bytes.bytes[8] = static_cast<uint8_t>((uuid->m_bytes.bytes[8] & 0x3F) | 0x80);
    return uuid;
}

CFUUIDRef CFUUIDCreateFromUUIDBytes(CFUUIDBytes bytes)
{
    auto* uuid = new __CFUUID;
    // The bytes are kept as given; no version or variant bits are forced on them.
    uuid->m_bytes = bytes;
    return uuid;
}

CFUUIDRef CFUUIDCreateFromString(CFStringRef text)
{
    std::u16string_view units = CFStringView(text);
    // 32 digits and 4 dashes. The loop reads exactly that many units, so this check keeps every
    // index below in range.
    if (units.size() != 36)
        return nullptr;
    CFUUIDBytes bytes{};
    size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        int high = UUIDHexValue(units[at]);
        int low = UUIDHexValue(units[at + 1]);
        // Tested before the shift, as -1 marks a unit that is no hex digit.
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
    // The text has no terminating zero, so its length is passed along. Digits come out in upper
    // case, even when the identifier was parsed from lower case.
    return CFStringCreateWithCharacters(text, static_cast<CFIndex>(at));
}
