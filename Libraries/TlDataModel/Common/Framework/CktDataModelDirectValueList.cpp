#include "CktDataModelDirectValueList.h"

#include "CObject.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <sys/single_threaded.h>
#include <unordered_map>

namespace CktDataModelDirectValueListDetail {

std::mutex& Mutex()
{
    static std::mutex mutex;
    return mutex;
}

// Taken only once the process has a second thread.
class Lock {
public:
    Lock()
    {
        if (__libc_single_threaded == 0)
            m_lock.emplace(Mutex());
    }

private:
    std::optional<std::lock_guard<std::mutex>> m_lock;
};

// Offsets a class shares at most; a class with more keeps the rest in its objects.
constexpr size_t SharedCapacity = 256;

// The offsets of each class's values, as its first object registered them. Never freed nor
// moved (their room is reserved once), so that properties keep pointers to them and read them
// unlocked.
std::vector<ptrdiff_t>* SharedOffsets(const CRuntimeClass* ownerClass)
{
    static auto* offsets = new std::unordered_map<const CRuntimeClass*, std::vector<ptrdiff_t>>();
    std::vector<ptrdiff_t>& entry = (*offsets)[ownerClass];
    entry.reserve(SharedCapacity);
    return &entry;
}

// The slot of the element pointer named by the innermost held-element scope of the thread. The
// library is loaded with the program, so its thread's variables need no lookup call.
[[gnu::tls_model("initial-exec")]] thread_local const void* t_pHeldSlot = nullptr;

}  // namespace CktDataModelDirectValueListDetail

CktDataModelDirectValueList::CktHeldElementScope::CktHeldElementScope(const void* slot)
    : m_pOuter(CktDataModelDirectValueListDetail::t_pHeldSlot)
{
    CktDataModelDirectValueListDetail::t_pHeldSlot = slot;
}

CktDataModelDirectValueList::CktHeldElementScope::~CktHeldElementScope()
{
    CktDataModelDirectValueListDetail::t_pHeldSlot = m_pOuter;
}

ptrdiff_t CktDataModelDirectValueList::Encode(const void* owner, const CktDataModelDirectValueBase* value)
{
    const char* property = static_cast<const char*>(owner);
    const char* address = reinterpret_cast<const char*>(value);
    const ptrdiff_t direct = address - property;
    const void* slot = CktDataModelDirectValueListDetail::t_pHeldSlot;
    if (slot == nullptr) [[likely]]
        return direct;
    const char* element = nullptr;
    std::memcpy(&element, slot, sizeof(element));
    const ptrdiff_t slotOffset = static_cast<const char*>(slot) - property;
    constexpr ptrdiff_t Limit = ptrdiff_t{1} << 30;
    if (element == nullptr || slotOffset < 0 || slotOffset >= Limit || address < element || address - element >= Limit)
        return direct;
    const ptrdiff_t entry = (slotOffset << 32) | ((address - element) << 1) | 1;
    return Decode(owner, entry) == address ? entry : direct;
}

uint32_t CktDataModelDirectValueList::Add(const void* owner, const CRuntimeClass* ownerClass,
                                          CktDataModelDirectValueBase* value)
{
    using namespace CktDataModelDirectValueListDetail;
    const uint32_t index = m_count;
    if (m_pOwn == nullptr) {
        const Lock lock;
        if (m_pShared == nullptr && index == 0 && ownerClass != nullptr)
            m_pShared = SharedOffsets(ownerClass);
        if (m_pShared != nullptr) {
            const ptrdiff_t offset = Encode(owner, value);
            if (index == m_pShared->size() && index < SharedCapacity)
                m_pShared->push_back(offset);
            if (index < m_pShared->size() && (*m_pShared)[index] == offset) {
                ++m_count;
                return index;
            }
        }
        // Values that part from the class's offsets are usually as many as its first object
        // registered: room for all of them at once.
        const uint32_t registered = m_pShared != nullptr ? static_cast<uint32_t>(m_pShared->size()) : 0;
        MakeOwn(owner, registered > index ? registered : index + 1);
    }
    if (m_count == m_ownCapacity)
        MakeOwn(owner, m_ownCapacity * 2 + 4);
    m_pOwn[m_count++] = value;
    return index;
}

void CktDataModelDirectValueList::RemoveAt(const void* owner, uint32_t index)
{
    if (index >= m_count)
        return;
    if (m_pOwn == nullptr)
        MakeOwn(owner, m_count);
    std::memmove(m_pOwn + index, m_pOwn + index + 1, (m_count - index - 1) * sizeof(*m_pOwn));
    --m_count;
}

void CktDataModelDirectValueList::RemoveAll()
{
    delete[] m_pOwn;
    m_pOwn = nullptr;
    m_pShared = nullptr;
    m_count = 0;
    m_ownCapacity = 0;
}

void CktDataModelDirectValueList::MakeOwn(const void* owner, uint32_t capacity)
{
    if (capacity < m_count)
        capacity = m_count;
    auto** own = new CktDataModelDirectValueBase*[capacity];
    for (uint32_t i = 0; i < m_count; ++i)
        own[i] = GetAt(owner, i);
    delete[] m_pOwn;
    m_pOwn = own;
    m_pShared = nullptr;
    m_ownCapacity = capacity;
}
