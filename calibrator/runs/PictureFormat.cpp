/*
 * Writes a number through a picture pattern of 0, #, point and minus places mixed with literal
 * text. Parse turns the pattern into tokens; Format counts the places, rounds the value to that
 * many decimals, works out sign, padding and trailing zeros, and then walks the tokens again to
 * write the result. A value that is not finite gives an empty string.
 */
#include "calibrator/runs/PictureFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace PictureFormat {

namespace {

struct Token {
    enum Kind { Literal, Zero, Hash, Point, Sign } kind = Literal;
    QChar character;
};

std::vector<Token> Parse(const QString& pattern) {
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\')) {
            // A backslash makes the next character literal, so \0 prints a 0; one at the very end
            // is dropped.
            if (i + 1 < pattern.size())
                tokens.push_back({Token::Literal, pattern.at(++i)});
        } else if (c == QLatin1Char('0')) {
            tokens.push_back({Token::Zero, c});
        } else if (c == QLatin1Char('#')) {
            tokens.push_back({Token::Hash, c});
        } else if (c == QLatin1Char('.')) {
            tokens.push_back({Token::Point, c});
        } else if (c == QLatin1Char('-')) {
            tokens.push_back({Token::Sign, c});
        } else {
            tokens.push_back({Token::Literal, c});
        }
    }
    return tokens;
}

} // namespace

QString Format(double value, const QString& pattern) {
    if (!std::isfinite(value))
        return {};
    const std::vector<Token> tokens = Parse(pattern);

    // The positions before the (first) point are the integer part, those after it the decimals.
    int integerZeros = 0;
    int decimals = 0;
    bool afterPoint = false;
    for (const Token& t : tokens) {
        if (t.kind == Token::Point)
            afterPoint = true;
        else if (afterPoint && t.kind != Token::Literal && t.kind != Token::Sign)
            ++decimals;
        else if (!afterPoint && t.kind == Token::Zero)
            ++integerZeros;
    }

    // 'f' formatting rounds the decimal digits exactly and takes any magnitude; no integer conversion is made.
    const QString digits = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // A zero integer part is emptied so that only 0 places bring it back: 0.5 gives ".5" with
    // "#.##" and "0.5" with "0.##".
    if (whole == QLatin1String("0"))
        whole.clear();
    // A value that rounds to zero is written without a sign.
    bool negative = value < 0 && !whole.isEmpty();
    // With "0.00", -0.004 leaves the decimals "00" and loses its sign, while -0.05 leaves "05" and
    // keeps it.
    for (const QChar c : fraction)
        negative = negative || (value < 0 && c != QLatin1Char('0'));
    if (whole.size() < integerZeros)
        whole = QString(integerZeros - whole.size(), QLatin1Char('0')) + whole;

    // Trailing "#" decimals are dropped while their digit is 0.
    int printedDecimals = decimals;
    // 1.5 with "0.0##" has the decimals 500: both # places drop their 0 and the 0 place stops the
    // walk, so one decimal remains.
    for (auto t = tokens.rbegin(); t != tokens.rend() && printedDecimals > 0; ++t) {
        if (t->kind == Token::Point)
            break;
        if (t->kind == Token::Literal || t->kind == Token::Sign)
            continue;
        if (t->kind == Token::Hash && fraction.at(printedDecimals - 1) == QLatin1Char('0'))
            --printedDecimals;
        else
            break;
    }

    const bool signPlace =
        std::any_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Token::Sign; });
    QString out;
    bool integerWritten = false;
    // The first integer place, or the point, writes the whole integer part at once, so 1234 with
    // "#0" is not cut. Later calls do nothing.
    auto writeInteger = [&] {
        if (integerWritten)
            return;
        if (negative && !signPlace)
            out += QLatin1Char('-');
        out += whole;
        integerWritten = true;
    };
    int decimal = 0;
    afterPoint = false;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.character;
            break;
        case Token::Sign:
            if (negative)
                out += QLatin1Char('-');
            break;
        case Token::Point:
            if (!afterPoint) {
                // Writing the integer here serves patterns that begin with the point: 12.5 with
                // ".00" gives "12.50". The point itself is left out when no decimal prints, so 3
                // with "0.##" gives "3".
                writeInteger();
                if (printedDecimals > 0)
                    out += QLatin1Char('.');
            }
            afterPoint = true;
            break;
        case Token::Zero:
        case Token::Hash:
            if (!afterPoint) {
                writeInteger();
            } else if (decimal < printedDecimals) {
                out += fraction.at(decimal);
                ++decimal;
            } else {
                ++decimal;
            }
            break;
        }
    }
    return out;
}

} // namespace PictureFormat
