// A date and time value of an expression.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/interpreter/Literal.h"

namespace Calcwright::Interpreter {

/// Ticks of 100 nanoseconds from 0001-01-01 00:00, as the engine's clock counts them, in years 1 to 9999.
class DateTime final : public Literal {
public:
    static constexpr LiteralKind KIND = LiteralKind::DATE_TIME;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    static constexpr std::int64_t DAYS_TO_YEAR_10000 = 3'652'059;
    /// 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MAX_TICKS = DAYS_TO_YEAR_10000 * TICKS_PER_DAY - 1;

    /// Ticks outside years 1 to 9999 are an `ArgumentError`.
    explicit DateTime(std::int64_t ticks);

    /// The ticks of a calendar date and time, or nothing when there is no such moment.
    static std::optional<std::int64_t> TicksOf(int year, int month, int day, int hour = 0, int minute = 0,
                                               int second = 0);

    /// Reads a date leniently: year, month and day in that order, separated by '-', '/' or '.', optionally
    /// followed by a 'T' or spaces and hours and minutes, with optional seconds and fractions of a second;
    /// spaces around it are allowed. The whole text or nothing.
    static std::optional<std::int64_t> ParseTicks(std::string_view text);

    /// Converts a date token; a text that is not a date is a `FormatError`.
    static std::shared_ptr<const DateTime> Parse(std::string_view text);

    std::int64_t Ticks() const { return ticks; }

    /// Moved by a number of days, fractions allowed, to the nearest tick; leaving years 1 to 9999 is an
    /// `ArgumentError`.
    std::shared_ptr<const DateTime> AddDays(double days) const;
    double DaysSince(const DateTime& earlier) const;

    /// Written in one form: "2024-03-01 18:30:00".
    std::string ToString() const override;

    /// Formats by a pattern of fields: `yyyy` the year (`yy` its last two digits), `MM` the month, `dd` the day,
    /// `HH` the hour, `mm` the minute, `ss` the second, one to seven `f` the fractions of a second; a single
    /// letter leaves out the leading zero. 'Quoted' text, a character after a backslash and every other
    /// character are copied.
    std::string ToString(std::string_view pattern) const;

private:
    std::int64_t ticks;
};

} // namespace Calcwright::Interpreter
