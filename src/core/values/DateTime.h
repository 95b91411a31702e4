#pragma once

#include <cstdint>
#include <string>

// A calendar day in local time, without a zone. The default value is Date::null().
struct Date {
    int day = 1;
    int month = 1;
    int year = 1900;

    // 1 January 1900: the absence of a date.
    static const Date& null();
    // True when a field is out of range (day 1..31, month 1..12, year from 1) or the date is
    // null().
    bool isEmpty() const;
    // "17/5/2024"; empty for an empty date.
    std::string toString() const;

    friend bool operator==(const Date&, const Date&) = default;
};

// A date plus a time of day in local time, whole seconds.
struct DateTime : Date {
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The current local date and time.
    static DateTime now();
    const Date& date() const { return *this; }
    // "17/5/2024 13:05:09"; empty when the date is empty.
    std::string toString() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

namespace qv {

// 0 = Sunday .. 6 = Saturday.
int day_of_week(const Date& date);
// Days from the first date to the second, negative when the second is earlier.
int days_to(const Date& from, const Date& to);
Date add_days(const Date& date, int count);
DateTime add_days(const DateTime& date, int count);
// A day past the end of the resulting month (or day 0) becomes its last day.
Date add_months(const Date& date, int count);
DateTime add_months(const DateTime& date, int count);
Date add_years(const Date& date, int count);
DateTime add_years(const DateTime& date, int count);
// Carries into the date; the time of day never goes negative. An empty result gets 00:00:00.
DateTime add_secs(const DateTime& time, int64_t seconds);
bool is_date_valid(const Date& date);

// "2024-05-17 13:05:09": the stored form of archives and variants.
std::string to_simple_string(const DateTime& time);
// Reads to_simple_string's form. Fields that are missing or not numbers read as 0;
// a resulting empty date gets the time 00:00:00.
DateTime from_simple_string(const std::string& text);
// "17-5-2024 13.05.09", usable in a file name.
std::string to_filename(const DateTime& time);
// The mail-header form: "Fri, 17 May 2024 13:05:09 +0200" with the computer's current offset.
std::string to_smtp(const DateTime& time);
// strftime of the date at 00:00:00 (or of the date and time), at most 255 characters.
// The weekday and day of the year are passed as 0.
std::string format_date(const Date& date, const std::string& format);
std::string format_datetime(const DateTime& time, const std::string& format);
// "January".."December"; the empty text outside 1..12.
std::string month_name(int month);

} // namespace qv

// "17 May 2024", or "Friday, 17 May 2024" in the long form; empty for an empty date.
std::string PrintDate(const Date& date, bool longForm = false);
// "13:05:09", or "13:05" without seconds.
std::string PrintTime(const DateTime& time, bool withSeconds = true);
// The age of the date as of today in words; empty for an empty date.
std::string PrintAge(const Date& date);
