#!/usr/bin/python3
"""Works out the expected results of DecimalTest.cpp with Python's decimal module.

Run by hand, never by the build: python3 DecimalTable.py > table.txt, then paste the rows into DecimalTest.cpp.

The model of the format: a coefficient below 2**96 and a scale from 0 to 28. A result keeps its natural scale
(the larger operand scale for sums and remainders, their total for products, the fewest decimals that hold an
exact quotient but no fewer than the dividend's beyond the divisor's, and 28 for a quotient that does not end),
capped at 28 and lowered, rounding half to even, until the coefficient fits. Past scale 0 it is an overflow.
"""

import re
from decimal import ROUND_HALF_EVEN, Context, Decimal, Inexact

LIMIT = 2**96 - 1
MAX_SCALE = 28
EXACT = Context(prec=600, rounding=ROUND_HALF_EVEN, Emax=10**6, Emin=-10**6, traps=[])


def scale_of(value):
    return max(0, -value.as_tuple().exponent)


def text(value):
    result = format(value, "f")
    return result[1:] if value.is_zero() and result.startswith("-") else result


def fit(value, preferred):
    for scale in range(min(preferred, MAX_SCALE), -1, -1):
        rounded = value.quantize(Decimal(1).scaleb(-scale), rounding=ROUND_HALF_EVEN, context=EXACT)
        if abs(int(rounded.scaleb(scale, context=EXACT))) <= LIMIT:
            return text(rounded)
    return "overflow"


def operand(source):
    value = Decimal(source)
    assert fit(value, scale_of(value)) == text(value) or text(value) == source.lstrip("+"), source
    return value


def arithmetic(left, op, right):
    a, b = operand(left), operand(right)
    sa, sb = scale_of(a), scale_of(b)
    if op == "+":
        return fit(EXACT.add(a, b), max(sa, sb))
    if op == "-":
        return fit(EXACT.subtract(a, b), max(sa, sb))
    if op == "*":
        return fit(EXACT.multiply(a, b), sa + sb)
    if op in "/%" and b.is_zero():
        return "divide-by-zero"
    if op == "%":
        return fit(EXACT.remainder(a, b), max(sa, sb))
    if op == "/":
        EXACT.clear_flags()
        quotient = EXACT.divide(a, b)
        if EXACT.flags[Inexact]:
            return fit(quotient, MAX_SCALE)
        fewest = max(0, -quotient.normalize(EXACT).as_tuple().exponent)
        return fit(quotient, max(max(0, sa - sb), fewest))
    if op == "<=>":
        return {-1: "<", 0: "=", 1: ">"}[int(a.compare(b))]
    raise ValueError(op)


def parse(source):
    if not re.fullmatch(r"[+-]?(\d+\.?\d*|\.\d+)", source):
        return "nothing"
    value = Decimal(source)
    decimals = len(source.split(".")[1]) if "." in source else 0
    result = fit(value, decimals)
    return "nothing" if result == "overflow" else result


def from_double(x):
    if x != x or x in (float("inf"), float("-inf")):
        return "overflow"
    value = Decimal(format(x, ".14e")).normalize(EXACT)
    if value.is_zero():
        return "0"
    result = fit(value, scale_of(value))
    return "0" if result not in ("overflow",) and Decimal(result).is_zero() else result


MAX = "79228162514264337593543950335"
ARITHMETIC = [
    # the scale travels with the value
    ("2.5", "+", "2.50"), ("1.10", "*", "2"), ("0.1", "*", "0.1"), ("5", "-", "5.000"), ("-2.5", "+", "2.5"),
    ("0.5", "*", "-0"), ("1.00", "/", "2"), ("10", "/", "4"), ("1.0", "/", "0.25"), ("6", "/", "4"),
    ("1", "/", "8"), ("2.50", "/", "0.5"), ("-9", "/", "3"),
    # rounding at 28 to 29 digits
    ("1", "/", "3"), ("2", "/", "3"), ("20", "/", "3"), ("100", "/", "3"), ("1", "/", "7"), ("-1", "/", "7"),
    (MAX, "/", "3"), (MAX, "/", "10"), (MAX, "/", "0.1"), ("0.3333333333333333333333333333", "*", "3"),
    ("1.0000000000000000000000000001", "*", "1.0000000000000000000000000001"),
    ("9.9999999999999999999999999999", "*", "9.9999999999999999999999999999"),
    ("0.0000000000000001", "*", "0.0000000000000001"), ("0.00000000000005", "*", "0.000000000000005"),
    ("0.00000000000015", "*", "0.000000000000005"), (MAX, "+", "0.4"), (MAX, "+", "0.5"),
    ("79228162514264337593543950334", "+", "0.5"), ("79228162514264337593543950333", "+", "0.5"),
    ("7922816251426433759354395033.5", "*", "10"), ("1.5", "+", "0.0000000000000000000000000001"),
    ("9.5", "+", "0.0000000000000000000000000001"), ("7.9228162514264337593543950335", "+", "0.0000000000000000000000000001"),
    ("0.5", "-", "0.0000000000000000000000000001"), ("123456789012345678901234567.8", "*", "0.5"),
    ("0.0000000000000000000000000001", "/", "3"), ("1", "/", "0.0000000000000000000000000003"),
    # overflow
    (MAX, "+", "1"), ("-" + MAX, "-", "1"), (MAX, "*", "2"), ("10000000000000000", "*", "10000000000000"),
    (MAX, "/", "0.5"), ("1", "/", "0.0000000000000000000000000001"),
    # remainder, with the sign of the dividend
    ("7", "%", "-3"), ("-7", "%", "3"), ("5.5", "%", "2"), ("1", "%", "0.3"), ("10", "%", "2.50"),
    ("-0.5", "%", "0.2"), ("-6", "%", "3"), (MAX, "%", "0.0000000000000000000000000007"),
    ("0.0000000000000000000000000001", "%", MAX), (MAX, "%", "2"),
    # division by zero
    ("1", "/", "0"), ("0", "/", "0.00"), ("1", "%", "0"),
    # comparison is numeric
    ("1", "<=>", "1.00"), ("-0.0", "<=>", "0"), ("2.5", "<=>", "2.49999999"), ("-1", "<=>", "-2"),
    (MAX, "<=>", "7.9228162514264337593543950335"), ("0.0000000000000000000000000001", "<=>", "0"),
    ("-0.0000000000000000000000000001", "<=>", "0"), ("-" + MAX, "<=>", MAX),
]

PARSING = [
    "0.00000000000000000000000000025", "0.00000000000000000000000000035", "1.00000000000000000000000000000",
    MAX, "79228162514264337593543950336", MAX + ".4", "7922816251426433759354395033.56",
    "99999999999999999999999999999.5", "-.5", "5.", "000123.4500", "-0", "+7", "0.0000000000000000000000000000000",
    "5-3", "1.2.3", ".", "-", "", "+-1", "1e5", " 5", "5 ", "1,000",
]

FROM_DOUBLE = [
    1.5, 0.1, 1 / 3, 2 / 3, 100.0, 1e20, 1.23456789012345678e-20, 1e-29, 5e-29, 1.5e-28, 7.9e28, 8e28,
    123456789.123456789, -2.5, 0.0, -0.0, 36 / 24, 1 / 24,
]


def quoted(value):
    return '"' + value + '"'


if __name__ == "__main__":
    print("ARITHMETIC")
    for left, op, right in ARITHMETIC:
        print(f"    {{{quoted(left)}, {quoted(op)}, {quoted(right)}, {quoted(arithmetic(left, op, right))}}},")
    print("PARSING")
    for source in PARSING:
        print(f"    {{{quoted(source)}, {quoted(parse(source))}}},")
    print("FROM_DOUBLE")
    for x in FROM_DOUBLE:
        print(f"    {{{x!r}, {quoted(from_double(x))}}},")
