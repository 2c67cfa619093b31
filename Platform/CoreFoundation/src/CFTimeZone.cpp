/*
 * Wraps ICU time zones in CoreFoundation objects and answers questions about their offset,
 * daylight time and abbreviation. Each way of making a zone ends in TimeZoneMake, which takes over
 * an ICU zone and names the object after the zone's ID. The offset questions go through
 * TimeZoneOffsets, which treats a null zone as GMT. The default zone is shared state, kept under a
 * mutex and rebuilt when $TZ changes.
 */
#include "CFTimeZoneInternal.h"
#include "CFStringInternal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/tznames.h>
#include <unicode/unistr.h>

__CFTimeZone::~__CFTimeZone()
{
    CFRelease(m_name);
}

Boolean __CFTimeZone::Equal(const CFObjectBase* other) const
{
    auto* zone = dynamic_cast<const __CFTimeZone*>(other);
    // The cast gives null for an object of another type, which makes it unequal.
    return zone && CFEqual(m_name, zone->m_name) && *m_zone == *zone->m_zone;
}

CFHashCode __CFTimeZone::Hash() const
{
    // Hashing the name alone agrees with Equal, since equal zones have equal names. Zones that
    // differ only in their rules merely share a hash.
    return CFHash(m_name);
}

CFStringRef __CFTimeZone::CopyDescription() const
{
    return CFStringCreateCopy(m_name);
}

namespace {

CFStringRef TimeZoneStringFromUnicode(const icu::UnicodeString& text)
{
    return CFStringCreateWithCharacters(text.getBuffer(), text.length());
}

// Takes ownership of the ICU zone, which must not be null because its ID is read at once.
__CFTimeZone* TimeZoneMake(icu::TimeZone* zone)
{
    auto* tz = new __CFTimeZone;
    tz->m_zone.reset(zone);
    icu::UnicodeString id;
    zone->getID(id);
    tz->m_name = TimeZoneStringFromUnicode(id);
    return tz;
}

// A zone of the database, or null when ICU does not know the name.
icu::TimeZone* TimeZoneFromDatabase(const icu::UnicodeString& name)
{
    if (name.isEmpty())
        return nullptr;
    icu::TimeZone* zone = icu::TimeZone::createTimeZone(name);
    icu::UnicodeString id;
    // ICU answers an unknown name with a GMT-like zone under this ID, not with null, so the ID is
    // what tells a failure. That substitute belongs to us and has to be deleted.
    if (!zone || zone->getID(id) == icu::UnicodeString(u"Etc/Unknown")) {
        delete zone;
        return nullptr;
    }
    return zone;
}

// The zone that $TZ names: ":Europe/Berlin", "Europe/Berlin" or a path into a zoneinfo folder.
// An empty $TZ is UTC; an unset one or one that is no zone name leaves it to ICU's host detection.
icu::TimeZone* TimeZoneFromEnvironment(const char* value)
{
    if (value) {
        std::string name(value);
        if (!name.empty() && name[0] == ':')
            name.erase(0, 1);
        // A lone ":" ends up here too. getGMT returns ICU's shared zone, so the object needs a
        // clone it can own.
        if (name.empty())
            return icu::TimeZone::getGMT()->clone();
        size_t folder = name.rfind("zoneinfo/");
        // Nine is the length of "zoneinfo/". In "/usr/share/zoneinfo/Europe/Berlin" it is found at
        // 11, so 20 characters go and "Europe/Berlin" is left.
        if (name[0] == '/' && folder != std::string::npos)
            name.erase(0, folder + 9);
        if (icu::TimeZone* zone = TimeZoneFromDatabase(icu::UnicodeString::fromUTF8(name)))
            return zone;
    }
    return icu::TimeZone::detectHostTimeZone();
}

// Splits the offset into its standard and daylight parts, in milliseconds: Berlin in July gives
// 3600000 for both. With local set, the time is read as wall-clock time in the zone. A time that
// is not finite, or an ICU error, gives two zeros.
void TimeZoneOffsets(CFTimeZoneRef tz, CFAbsoluteTime at, bool local, int32_t& raw, int32_t& dst)
{
    raw = dst = 0;
    if (!std::isfinite(at))
        return;
    UErrorCode status = U_ZERO_ERROR;
    CFTimeZoneGetICUZone(tz).getOffset(CFAbsoluteTimeToICUDate(at), local, raw, dst, status);
    if (U_FAILURE(status))
        raw = dst = 0;
}

}  // namespace

const icu::TimeZone& CFTimeZoneGetICUZone(CFTimeZoneRef tz)
{
    // The reference points into the time zone object, so it must not outlive it.
    return tz ? *tz->m_zone : *icu::TimeZone::getGMT();
}

CFTimeZoneRef CFTimeZoneCopyDefault()
{
    static std::mutex mutex;
    static __CFTimeZone* current = nullptr;
    static std::string currentValue;
    static bool currentValueSet = false;

    std::lock_guard<std::mutex> lock(mutex);
    const char* value = std::getenv("TZ");
    // Unset and empty both store "" in currentValue but mean different zones, so currentValueSet
    // has to tell them apart.
    bool changed = !current || currentValueSet != (value != nullptr) || (value && currentValue != value);
    if (changed) {
        CFRelease(current);
        current = TimeZoneMake(TimeZoneFromEnvironment(value));
        currentValueSet = value != nullptr;
        currentValue = value ? value : "";
    }
    // Retained while the lock is held; otherwise another thread could replace and release the zone
    // before the caller owns a reference.
    CFRetain(current);
    return current;
}

CFTimeZoneRef CFTimeZoneCreateWithTimeIntervalFromGMT(CFTimeInterval secondsFromGMT)
{
    // 64800 seconds either way is the limit. It also keeps the milliseconds below, at most
    // 64800000, within 32 bits.
    if (!std::isfinite(secondsFromGMT) || std::fabs(secondsFromGMT) > 18 * 3600)
        return nullptr;
    auto seconds = static_cast<int32_t>(std::lround(secondsFromGMT));
    char name[16] = "GMT";
    if (seconds != 0) {
        // -12600 seconds gives 210 minutes and the name "GMT-0330". Odd seconds are left out of
        // the name but stay in the offset.
        int32_t magnitude = std::abs(seconds) / 60;
        std::snprintf(name, sizeof name, "GMT%c%02d%02d", seconds < 0 ? '-' : '+',
                      static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
    }
    return TimeZoneMake(new icu::SimpleTimeZone(seconds * 1000, icu::UnicodeString(name, -1, US_INV)));
}

CFTimeZoneRef CFTimeZoneCreateWithName(CFStringRef name)
{
    std::u16string_view text = CFStringView(name);
    icu::TimeZone* zone = TimeZoneFromDatabase(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())));
    return zone ? TimeZoneMake(zone) : nullptr;
}

// The name is borrowed from the zone; a caller that keeps it longer must retain it.
CFStringRef CFTimeZoneGetName(CFTimeZoneRef tz)
{
    return tz ? tz->m_name : nullptr;
}

CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef tz, CFAbsoluteTime at)
{
    int32_t raw, dst;
    TimeZoneOffsets(tz, at, false, raw, dst);
    return (raw + dst) / 1000.0;
}

CFTimeInterval CFTimeZoneGetSecondsFromGMTForLocalTime(CFTimeZoneRef tz, CFAbsoluteTime localTime)
{
    int32_t raw, dst;
    TimeZoneOffsets(tz, localTime, true, raw, dst);
    return (raw + dst) / 1000.0;
}

Boolean CFTimeZoneIsDaylightSavingTime(CFTimeZoneRef tz, CFAbsoluteTime at)
{
    int32_t raw, dst;
    TimeZoneOffsets(tz, at, false, raw, dst);
    return dst != 0;
}

// Prefers a name from ICU's tables and otherwise spells out the offset. The caller owns the
// returned string.
CFStringRef CFTimeZoneCopyAbbreviation(CFTimeZoneRef tz, CFAbsoluteTime at)
{
    int32_t raw, dst;
    TimeZoneOffsets(tz, at, false, raw, dst);

    // The English short names of the zone's metazone at that time: US English first, then
    // British English, which has the European ones ("CET", "BST").
    static const icu::TimeZoneNames* const names[2] = {
        [] {
            UErrorCode status = U_ZERO_ERROR;
            return icu::TimeZoneNames::createInstance(icu::Locale("en"), status);
        }(),
        [] {
            UErrorCode status = U_ZERO_ERROR;
            return icu::TimeZoneNames::createInstance(icu::Locale("en_GB"), status);
        }(),
    };
    const icu::TimeZone& zone = CFTimeZoneGetICUZone(tz);
    icu::UnicodeString id, canonical, abbreviation;
    zone.getID(id);
    UErrorCode status = U_ZERO_ERROR;
    // The name tables are keyed by canonical ID, so an alias has to be resolved before the lookup.
    icu::TimeZone::getCanonicalID(id, canonical, status);
    if (U_SUCCESS(status) && std::isfinite(at)) {
        UTimeZoneNameType type = dst != 0 ? UTZNM_SHORT_DAYLIGHT : UTZNM_SHORT_STANDARD;
        for (const icu::TimeZoneNames* table : names) {
            // The first table with a name wins; one that could not be created is null and is
            // passed over.
            if (table && !table->getDisplayName(canonical, type, CFAbsoluteTimeToICUDate(at), abbreviation).isEmpty())
                return TimeZoneStringFromUnicode(abbreviation);
        }
    }

    // "GMT", "GMT+1", "GMT+5:30", "GMT-3:30".
    int32_t seconds = (raw + dst) / 1000;
    char text[32] = "GMT";
    if (seconds != 0) {
        // 19800 seconds gives 330 minutes, a remainder of 30 and so "GMT+5:30"; 3600 gives 60, no
        // remainder and "GMT+1".
        int32_t minutes = std::abs(seconds) / 60;
        char sign = seconds < 0 ? '-' : '+';
        if (minutes % 60 != 0)
            std::snprintf(text, sizeof text, "GMT%c%d:%02d", sign, static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
        else
            std::snprintf(text, sizeof text, "GMT%c%d", sign, static_cast<int>(minutes / 60));
    }
    return CFStringCreateWithCString(text, kCFStringEncodingUTF8);
}
