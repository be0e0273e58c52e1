/*
 * Free functions that forward to the display, keep-awake and callback objects, plus a small
 * scanf-like number reader. The LUT loaders turn a null pointer into an error code instead of
 * dereferencing it. Both SScanf functions go through Scan, which walks format and text in step,
 * stops at the first conversion and hands over to ReadInteger or ReadDecimal. They return 1 when a
 * number was read and 0 otherwise, and write the output argument only in the first case.
 */
#include "plugins/lutrix/LutrixModule.h"

#include "plugins/lutrix/KeepAwake.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixCallback.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QDateTime>

#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>

void RBA_SetObject(std::shared_ptr<RB_Access> object) { lutrix::SetCallbackObject(std::move(object)); }

int64_t LoadLUTFromProfile(const std::shared_ptr<Lutrix>& display) {
    return display ? display->LoadLUTFromProfile() : lutrix::kErrorNoObject;
}

// A display that fails does not stop the loop, so the remaining ones still get their LUT. The
// first failure is what the caller sees: codes 0, 5103, 5101 return 5103. An empty list returns
// success.
int64_t LoadAllLUTs(const std::shared_ptr<LutrixTracker>& displays) {
    if (!displays)
        return lutrix::kErrorNoObject;
    int64_t first = lutrix::kSuccess;
    for (int64_t i = 0; i < displays->GetCount(); ++i) {
        const int64_t code = LoadLUTFromProfile(displays->GetGammaObject(i));
        if (first == lutrix::kSuccess)
            first = code;
    }
    return first;
}

uint64_t StayAwake() { return KeepAwake::Instance().Acquire(); }

// Takes the handle that StayAwake returned.
void GoBackToSleep(uint64_t handle) { KeepAwake::Instance().Release(handle); }

int64_t UnixTime() { return QDateTime::currentSecsSinceEpoch(); }

namespace {

enum class Conversion { None, Integer, Decimal };

// A kind other than None with an empty optional means that the format asked for a number but the
// text held no usable one.
struct ScanResult {
    Conversion kind = Conversion::None;
    std::optional<int64_t> integer;
    std::optional<double> decimal;
};

// isspace is undefined for negative values, which bytes of non-ASCII UTF-8 text can be where char
// is signed, hence the cast.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipBlanks(const std::string& s, size_t& pos) {
    while (pos < s.size() && IsBlank(s[pos]))
        ++pos;
}

std::optional<int64_t> ReadInteger(const std::string& s, size_t pos) {
    size_t end = pos;
    if (end < s.size() && (s[end] == '+' || s[end] == '-'))
        ++end;
    const size_t digits = end;
    while (end < s.size() && IsDigit(s[end]))
        ++end;
    if (end == digits)
        return std::nullopt;
    // from_chars accepts a leading minus but no plus, so the plus is stepped over.
    const size_t from = s[pos] == '+' ? pos + 1 : pos;
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(s.data() + from, s.data() + end, value);
    // A number too large for int64_t ends here and counts as not read.
    if (ec != std::errc() || ptr != s.data() + end)
        return std::nullopt;
    return value;
}

std::optional<double> ReadDecimal(const std::string& s, size_t pos) {
    size_t end = pos;
    if (end < s.size() && (s[end] == '+' || s[end] == '-'))
        ++end;
    size_t mantissaDigits = 0;
    while (end < s.size() && IsDigit(s[end])) {
        ++end;
        ++mantissaDigits;
    }
    if (end < s.size() && s[end] == '.') {
        ++end;
        while (end < s.size() && IsDigit(s[end])) {
            ++end;
            ++mantissaDigits;
        }
    }
    // Digits on either side of the point will do: "5." and ".5" pass, "." alone does not. Words
    // such as "inf" and "nan", which from_chars would accept, also stop here.
    if (mantissaDigits == 0)
        return std::nullopt;
    // An exponent counts only when it is complete ("2e" reads as 2).
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        size_t exp = end + 1;
        if (exp < s.size() && (s[exp] == '+' || s[exp] == '-'))
            ++exp;
        if (exp < s.size() && IsDigit(s[exp])) {
            while (exp < s.size() && IsDigit(s[exp]))
                ++exp;
            // Only now does the exponent join the number: "1.5e+3x" is read as 1500, while "2e+"
            // leaves the end behind the 2.
            end = exp;
        }
    }
    const size_t from = s[pos] == '+' ? pos + 1 : pos;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data() + from, s.data() + end, value);
    if (ec != std::errc() || ptr != s.data() + end)
        return std::nullopt;
    return value;
}

// Matches the format against the text up to its first conversion and reads that conversion.
ScanResult Scan(const QString& text, const QString& format) {
    const std::string s = text.toStdString();
    const std::string f = format.toStdString();
    size_t pos = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        // A blank in the format matches any run of blanks in the text, including none.
        if (IsBlank(c)) {
            SkipBlanks(s, pos);
            continue;
        }
        // "%%" stands for a literal percent sign; the extra step below consumes its second
        // character.
        if (c != '%' || (i + 1 < f.size() && f[i + 1] == '%')) {
            if (c == '%')
                ++i;
            if (pos >= s.size() || s[pos] != c)
                return {};
            ++pos;
            continue;
        }
        // Length modifiers are skipped without effect, as the result is always int64_t or double.
        size_t j = i + 1;
        while (j < f.size() && (f[j] == 'l' || f[j] == 'h' || f[j] == 'L' || f[j] == 'q'))
            ++j;
        if (j >= f.size())
            return {};
        ScanResult result;
        SkipBlanks(s, pos);
        switch (f[j]) {
        case 'd':
        case 'i':
        case 'u':
            result.kind = Conversion::Integer;
            result.integer = ReadInteger(s, pos);
            break;
        case 'f':
        case 'e':
        case 'g':
        case 'E':
        case 'G':
            result.kind = Conversion::Decimal;
            result.decimal = ReadDecimal(s, pos);
            break;
        // Any other character here, a field width included, leaves the kind at None, so the
        // callers return 0.
        default:
            break;
        }
        return result;
    }
    return {};
}

} // namespace

int64_t SScanfInteger(const QString& text, const QString& format, int64_t& value) {
    const ScanResult result = Scan(text, format);
    if (result.kind != Conversion::Integer || !result.integer)
        return 0;
    value = *result.integer;
    return 1;
}

int64_t SScanfDouble(const QString& text, const QString& format, double& value) {
    const ScanResult result = Scan(text, format);
    if (result.kind == Conversion::Decimal && result.decimal) {
        value = *result.decimal;
        return 1;
    }
    // An integer conversion is accepted too: "12.7" read with "%d" gives 12.0.
    if (result.kind == Conversion::Integer && result.integer) {
        value = static_cast<double>(*result.integer);
        return 1;
    }
    return 0;
}
