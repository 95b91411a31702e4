/*
 * Does calendar arithmetic and text conversion for the plain Date and DateTime structs. Arithmetic
 * turns a date into std::chrono types, moves it by days, months or years there and builds a new
 * Date. The DateTime overloads compute the date part and put it back with WithDate, so the time of
 * day stays; add_secs instead carries whole days into the date. Stored text is split at separators
 * and parsed field by field, without reporting errors.
 */
#include "core/values/DateTime.h"

#include "core/text/Format.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <string_view>
#include <vector>

namespace {

namespace chr = std::chrono;

constexpr std::array<const char*, 12> m_en = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> d_en = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> smtp_months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> smtp_days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr int64_t kSecondsPerDay = 86400;

// The calendar works on an 8-bit day and month and a 16-bit year.
chr::year_month_day ToYmd(const Date& d) {
    // The casts wrap values outside those widths, so month 257 would become 1.
    return chr::year_month_day{chr::year(static_cast<int16_t>(d.year)),
                               chr::month(static_cast<uint8_t>(d.month)),
                               chr::day(static_cast<uint8_t>(d.day))};
}

chr::sys_days ToDays(const Date& d) {
    // A day past the month's end counts on into the next month: 31/4/2024 becomes 1 May 2024.
    return chr::sys_days(ToYmd(d));
}

Date FromYmd(const chr::year_month_day& ymd) {
    return Date{static_cast<int>(unsigned(ymd.day())), static_cast<int>(unsigned(ymd.month())),
                static_cast<int>(ymd.year())};
}

Date FromDays(chr::sys_days days) {
    return FromYmd(chr::year_month_day(days));
}

Date WithMonthEnd(chr::year_month ym, int day) {
    const unsigned last =
        unsigned(chr::year_month_day_last(ym.year(), ym.month() / chr::last).day());
    // Day 0 or less picks the last day and a day too late is capped, so day 31 in February 2024
    // gives 29.
    const unsigned d = day < 1 ? last : std::min(unsigned(static_cast<uint8_t>(day)), last);
    return FromYmd(chr::year_month_day(ym.year(), ym.month(), chr::day(d)));
}

DateTime WithDate(const DateTime& time, const Date& date) {
    DateTime result = time;
    // Assigning through the Date base replaces the three date fields and leaves the time in place.
    static_cast<Date&>(result) = date;
    return result;
}

std::tm ToTm(const DateTime& t) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so May 2024 is stored as 124 and 4.
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_wday = 0;
    tm.tm_yday = 0;
    tm.tm_isdst = -1;
    return tm;
}

// An optional "-" and digits only; anything else (or an overflowing number) is 0.
int ParseField(std::string_view field) {
    const bool negative = !field.empty() && field.front() == '-';
    if (negative)
        field.remove_prefix(1);
    // Nine digits at most keep value within int: 999999999 fits, while ten digits could overflow.
    if (field.empty() || field.size() > 9)
        return 0;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    // Running on to i == text.size() closes the last field too. Two separators in a row leave an
    // empty field between them, which ParseField reads as 0.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ' || text[i] == '-' || text[i] == ':') {
            fields.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

} // namespace

const Date& Date::null() {
    static const Date date{1, 1, 1900};
    return date;
}

bool Date::isEmpty() const {
    // Month length is not checked here: 31/2/2024 is not empty, though is_date_valid rejects it.
    return day < 1 || day > 31 || month < 1 || month > 12 || year < 1 || *this == null();
}

std::string Date::toString() const {
    return isEmpty() ? std::string() : qv::sprintf("%d/%d/%04d", day, month, year);
}

DateTime DateTime::now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DateTime{
        {tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900}, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string DateTime::toString() const {
    if (isEmpty())
        return {};
    return qv::sprintf("%s %02d:%02d:%02d", Date::toString(), hour, minute, second);
}

namespace qv {

int day_of_week(const Date& date) {
    return int(chr::weekday(ToDays(date)).c_encoding());
}

int days_to(const Date& from, const Date& to) {
    return static_cast<int>((ToDays(to) - ToDays(from)).count());
}

Date add_days(const Date& date, int count) {
    return FromDays(ToDays(date) + chr::days(count));
}

DateTime add_days(const DateTime& date, int count) {
    return WithDate(date, add_days(date.date(), count));
}

Date add_months(const Date& date, int count) {
    // Adding months to a year_month carries into the year: November 2024 plus 3 is February 2025.
    // The day is capped afterwards, so 31/1/2024 plus one month is 29/2/2024, and taking the month
    // off again gives 29/1/2024, not the 31st.
    const chr::year_month ym = ToYmd(date).year() / ToYmd(date).month() + chr::months(count);
    return WithMonthEnd(ym, date.day);
}

DateTime add_months(const DateTime& date, int count) {
    return WithDate(date, add_months(date.date(), count));
}

Date add_years(const Date& date, int count) {
    const chr::year_month ym = ToYmd(date).year() / ToYmd(date).month() + chr::years(count);
    return WithMonthEnd(ym, date.day);
}

DateTime add_years(const DateTime& date, int count) {
    return WithDate(date, add_years(date.date(), count));
}

DateTime add_secs(const DateTime& time, int64_t seconds) {
    const int64_t total =
        int64_t(time.hour) * 3600 + int64_t(time.minute) * 60 + time.second + seconds;
    int64_t days = total / kSecondsPerDay;
    int64_t rest = total % kSecondsPerDay;
    // Division truncates toward zero, so a negative rest borrows a day. 00:00:10 minus 20 seconds
    // gives total -10, days 0 and rest -10, which become rest 86390 and days -1: 23:59:50 on the
    // day before.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    DateTime result = WithDate(time, add_days(time.date(), static_cast<int>(days)));
    result.hour = static_cast<int>(rest / 3600);
    result.minute = static_cast<int>(rest / 60 % 60);
    result.second = static_cast<int>(rest % 60);
    // Landing on 1/1/1900 counts as empty too, so the time is cleared there as well.
    if (result.isEmpty())
        result.hour = result.minute = result.second = 0;
    return result;
}

bool is_date_valid(const Date& date) {
    // The year -32768 fits 16 bits but lies below the smallest year std::chrono accepts, -32767.
    if (date.year == -32768 || date.month < 1 || date.month > 12 || date.day < 1)
        return false;
    // The last day follows leap years, so 29/2/2023 fails against 28 while 29/2/2024 passes.
    const auto last =
        chr::year_month_day_last(chr::year(static_cast<int16_t>(date.year)),
                                 chr::month_day_last(chr::month(unsigned(date.month))));
    return date.day <= int(unsigned(last.day()));
}

std::string to_simple_string(const DateTime& t) {
    return qv::sprintf("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

DateTime from_simple_string(const std::string& text) {
    const std::vector<std::string_view> fields = SplitFields(text);
    // Starting from zeros covers missing fields; fields after the sixth are ignored.
    std::array<int, 6> v{};
    for (size_t i = 0; i < v.size() && i < fields.size(); ++i)
        v[i] = ParseField(fields[i]);
    // The text runs from year to day while Date starts with the day, hence the swapped indexes.
    DateTime result{{v[2], v[1], v[0]}, v[3], v[4], v[5]};
    if (result.isEmpty())
        result.hour = result.minute = result.second = 0;
    return result;
}

std::string to_filename(const DateTime& t) {
    return qv::sprintf("%d-%d-%04d %02d.%02d.%02d", t.day, t.month, t.year, t.hour, t.minute,
                       t.second);
}

std::string to_smtp(const DateTime& t) {
    const std::time_t current = std::time(nullptr);
    std::tm local{};
    localtime_r(&current, &local);
    char zone[16] = {};
    std::strftime(zone, sizeof zone, "%z", &local);
    const int month = std::clamp(t.month, 1, 12);
    return qv::sprintf("%s, %d %s %04d %02d:%02d:%02d %s", smtp_days[size_t(day_of_week(t))], t.day,
                       smtp_months[size_t(month - 1)], t.year, t.hour, t.minute, t.second, zone);
}

std::string format_datetime(const DateTime& time, const std::string& format) {
    const std::tm tm = ToTm(time);
    char text[256];
    // strftime returns 0 when the result does not fit and leaves the array unspecified, so the
    // string is built from n and is then empty.
    const size_t n = std::strftime(text, sizeof text, format.c_str(), &tm);
    return std::string(text, n);
}

std::string format_date(const Date& date, const std::string& format) {
    return format_datetime(DateTime{date}, format);
}

std::string month_name(int month) {
    return month >= 1 && month <= 12 ? m_en[size_t(month - 1)] : std::string();
}

} // namespace qv

std::string PrintDate(const Date& date, bool longForm) {
    if (date.isEmpty())
        return {};
    // The isEmpty check above guarantees a month from 1 to 12, so the index stays within the
    // table.
    const std::string text =
        qv::sprintf("%d %s %04d", date.day, m_en[size_t(date.month - 1)], date.year);
    if (!longForm)
        return text;
    return qv::sprintf("%s, ", d_en[size_t(qv::day_of_week(date))]) + text;
}

std::string PrintTime(const DateTime& t, bool withSeconds) {
    if (withSeconds)
        return qv::sprintf("%02d:%02d:%02d", t.hour, t.minute, t.second);
    return qv::sprintf("%02d:%02d", t.hour, t.minute);
}

std::string PrintAge(const Date& date) {
    if (date.isEmpty())
        return {};
    const int days = qv::days_to(date, DateTime::now().date());
    if (days < 0)
        return "in the future";
    if (days == 0)
        return "today";
    if (days < 30)
        return qv::sprintf(days == 1 ? "%d day" : "%d days", days);
    if (days < 60)
        return "1 month";
    // From 60 days the quotient is at least 2, so the plural fits; 364 days still print as "12
    // months".
    if (days < 365)
        return qv::sprintf("%d months", days / 30);
    if (days < 730)
        return "1 year";
    return qv::sprintf("%d years", days / 365);
}
