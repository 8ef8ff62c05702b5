/*
 * Converts between tick counts, calendar fields and text, with std::chrono supplying the calendar.
 * Reading goes from text through a cursor to single fields, and then through one function that
 * checks them as a moment and counts its ticks. Writing goes the other way, from ticks to fields
 * to the letters of a pattern. The constructor has the last word on the range, so moved dates pass
 * through it as well.
 */
#include "foundation/interpreter/DateTime.h"

#include <chrono>

#include <fmt/format.h>

#include "foundation/interpreter/Errors.h"

namespace Calcwright::Interpreter {

namespace {

namespace chrono = std::chrono;

// The day number of 1970-01-01 when 0001-01-01 is day 0. Chrono counts days from 1970, so this is
// subtracted on the way out and added on the way in.
constexpr std::int64_t DAYS_BEFORE_1970 = 719'162;
constexpr int LAST_YEAR = 9999;
constexpr int MAX_FRACTION_DIGITS = 7;

struct Civil {
    int year, month, day, hour, minute, second;
    std::int64_t fraction; // ticks within the second
};

// Needs ticks of zero or more, as the constructor ensures; division truncates toward zero and
// would give negative fields otherwise. A rest of 666,000,000,000 ticks is 66,600 seconds, which
// gives 18:30:00.
Civil ToCivil(std::int64_t ticks) {
    const std::int64_t dayNumber = ticks / DateTime::TICKS_PER_DAY;
    std::int64_t rest = ticks % DateTime::TICKS_PER_DAY;
    const chrono::year_month_day date{chrono::sys_days{chrono::days{dayNumber - DAYS_BEFORE_1970}}};
    Civil civil{};
    civil.year = static_cast<int>(date.year());
    civil.month = static_cast<int>(static_cast<unsigned>(date.month()));
    civil.day = static_cast<int>(static_cast<unsigned>(date.day()));
    // Taken before `rest` is cut down to whole seconds, which loses it.
    civil.fraction = rest % DateTime::TICKS_PER_SECOND;
    rest /= DateTime::TICKS_PER_SECOND;
    civil.second = static_cast<int>(rest % 60);
    civil.minute = static_cast<int>(rest / 60 % 60);
    civil.hour = static_cast<int>(rest / 3600);
    return civil;
}

// Reads what the lenient date form allows, one field at a time.
class DateReader {
public:
    explicit DateReader(std::string_view text) : text(text) {}

    bool AtEnd() const { return at == text.size(); }
    bool Next(char c) const { return at < text.size() && text[at] == c; }
    bool Take(char c) {
        if (!Next(c)) return false;
        ++at;
        return true;
    }
    // Reports which character matched, so that the caller can demand the same one again.
    bool TakeAny(std::string_view characters, char& taken) {
        if (at >= text.size() || characters.find(text[at]) == std::string_view::npos) return false;
        taken = text[at++];
        return true;
    }
    std::size_t SkipSpaces() {
        const std::size_t from = at;
        while (Next(' ') || Next('\t')) ++at;
        return at - from;
    }
    // Between `fewest` and `most` digits; the count read goes to `digits`.
    std::optional<int> Digits(std::size_t fewest, std::size_t most, std::size_t* digits = nullptr) {
        int value = 0;
        std::size_t count = 0;
        // Stops at `most` even when more digits follow, leaving them for the next step to refuse:
        // "20245-1-1" reads 2024 and then finds 5 where a separator must stand.
        while (count < most && at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at++] - '0');
            ++count;
        }
        if (count < fewest) return std::nullopt;
        if (digits) *digits = count;
        return value;
    }

private:
    std::string_view text;
    std::size_t at = 0;
};

std::string Padded(int value, std::size_t width) {
    return fmt::format("{:0{}}", value, width);
}

} // namespace

DateTime::DateTime(std::int64_t ticks) : Literal(KIND), ticks(ticks) {
    if (ticks < 0 || ticks > MAX_TICKS) throw ArgumentError("The date lies outside the years 1 to 9999");
}

// Seconds stop at 59, so a leap second is no moment here. The upper limit of the day depends on
// month and year and is left to `date.ok()`, which refuses 2023-02-29.
std::optional<std::int64_t> DateTime::TicksOf(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > LAST_YEAR || month < 1 || month > 12 || day < 1) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    const chrono::year_month_day date{chrono::year{year}, chrono::month{static_cast<unsigned>(month)},
                                      chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return std::nullopt;
    const std::int64_t dayNumber = chrono::sys_days{date}.time_since_epoch().count() + DAYS_BEFORE_1970;
    return dayNumber * TICKS_PER_DAY + ((hour * 60LL + minute) * 60 + second) * TICKS_PER_SECOND;
}

std::optional<std::int64_t> DateTime::ParseTicks(std::string_view text) {
    DateReader reader(text);
    reader.SkipSpaces();
    char separator = 0;
    const auto year = reader.Digits(1, 4);
    // The first separator is remembered and must come again, so "2024-03/01" is not a date.
    if (!year || !reader.TakeAny("-/.", separator)) return std::nullopt;
    const auto month = reader.Digits(1, 2);
    if (!month || !reader.Take(separator)) return std::nullopt;
    const auto day = reader.Digits(1, 2);
    if (!day) return std::nullopt;

    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0;
    // A 'T' must touch the day. Spaces start a time only when something follows them; otherwise
    // they are trailing spaces, already skipped, and the text is a date alone.
    const bool timeFollows = reader.Take('T') || (reader.SkipSpaces() > 0 && !reader.AtEnd());
    if (timeFollows) {
        const auto hours = reader.Digits(1, 2);
        if (!hours || !reader.Take(':')) return std::nullopt;
        const auto minutes = reader.Digits(2, 2);
        if (!minutes) return std::nullopt;
        hour = *hours;
        minute = *minutes;
        if (reader.Take(':')) {
            const auto seconds = reader.Digits(2, 2);
            if (!seconds) return std::nullopt;
            second = *seconds;
            if (reader.Take('.')) {
                std::size_t digits = 0;
                const auto fractionDigits = reader.Digits(1, MAX_FRACTION_DIGITS, &digits);
                if (!fractionDigits) return std::nullopt;
                fraction = *fractionDigits;
                // Scales the digits read to ticks: ".25" reads 25 with two digits, and five more
                // factors of ten make 2,500,000 ticks, a quarter of a second.
                for (; digits < MAX_FRACTION_DIGITS; ++digits) fraction *= 10;
            }
        }
        reader.SkipSpaces();
    }
    if (!reader.AtEnd()) return std::nullopt;
    // The reader limits the number of digits, not their value; an hour of 24 or a month of 13 gets
    // this far and fails here.
    const auto ticks = TicksOf(*year, *month, *day, hour, minute, second);
    if (!ticks) return std::nullopt;
    return *ticks + fraction;
}

std::shared_ptr<const DateTime> DateTime::Parse(std::string_view text) {
    const auto ticks = ParseTicks(text);
    if (!ticks) throw FormatError(fmt::format("'{}' is not a date", text));
    return std::make_shared<DateTime>(*ticks);
}

std::shared_ptr<const DateTime> DateTime::AddDays(double days) const {
    const double delta = days * static_cast<double>(TICKS_PER_DAY);
    // Written so that NaN fails too; within the bound the conversion to ticks is defined.
    if (!(std::abs(delta) <= static_cast<double>(MAX_TICKS)))
        throw ArgumentError("The date lies outside the years 1 to 9999");
    // Both terms lie within `MAX_TICKS`, about 3.2e18, so the sum cannot overflow 64 bits; the
    // constructor then refuses one outside the years.
    return std::make_shared<DateTime>(ticks + static_cast<std::int64_t>(std::nearbyint(delta)));
}

double DateTime::DaysSince(const DateTime& earlier) const {
    // Subtracts as integers first, so close dates keep their exact difference. Negative when
    // `earlier` is in fact later.
    return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(TICKS_PER_DAY);
}

std::string DateTime::ToString() const {
    return ToString("yyyy-MM-dd HH:mm:ss");
}

std::string DateTime::ToString(std::string_view pattern) const {
    const Civil civil = ToCivil(ticks);
    std::string result;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // Equal neighbouring characters form one field, and the length of the run selects its
        // width.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const auto field = [&](int value) { result += run == 1 ? std::to_string(value) : Padded(value, 2); };
        switch (c) {
            case 'y':
                // The year 2005 gives "5" for `y`, "05" for `yy` and "2005" for three or four
                // letters; longer runs add leading zeros.
                result += run <= 2 ? (run == 1 ? std::to_string(civil.year % 100) : Padded(civil.year % 100, 2))
                                   : Padded(civil.year, std::max<std::size_t>(run, 4));
                break;
            case 'M': field(civil.month); break;
            case 'd': field(civil.day); break;
            case 'H': field(civil.hour); break;
            case 'm': field(civil.minute); break;
            case 's': field(civil.second); break;
            case 'f': {
                const std::size_t digits = std::min<std::size_t>(run, MAX_FRACTION_DIGITS);
                // Padded to seven digits before cutting, so leading zeros keep their place:
                // 500,000 ticks are "0500000", and `ff` gives "05". The rest is cut off, not
                // rounded.
                result += Padded(static_cast<int>(civil.fraction), MAX_FRACTION_DIGITS).substr(0, digits);
                break;
            }
            case '\'':
            case '"': {
                // Without a closing quote, `find` gives npos and the minimum turns it into the end
                // of the pattern, so the remaining text is copied.
                const auto close = std::min(pattern.find(c, i + 1), pattern.size());
                result.append(pattern.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
            // Ignores the run and steps over two characters, so a doubled backslash gives one; a
            // backslash at the very end gives nothing.
            case '\\':
                if (i + 1 < pattern.size()) result.push_back(pattern[i + 1]);
                i += 2;
                continue;
            default: result.append(run, c); break;
        }
        i += run;
    }
    return result;
}

} // namespace Calcwright::Interpreter
