/*
 * Implements CString over one std::string, data_, with positions and counts in bytes. Most members
 * check or clamp their arguments first, because the std::string calls beneath would throw or read
 * out of bounds. Ordering goes through Compare and CompareBytes and so stops at the first zero
 * byte, while equality of two CStrings compares their whole contents. The printf-style members
 * share FormatArgs, which builds its result apart from data_. Code writing through GetBuffer must
 * call ReleaseBuffer before relying on the length again.
 */
#include "platform/core/cstring.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Reduces strcmp's result to -1, 0 or 1 and takes a null `b` as the empty string. Bytes after a
// zero inside `a` play no part.
int CompareBytes(const std::string& a, LPCTSTR b) {
    const int r = std::strcmp(a.c_str(), b ? b : "");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// The cast to unsigned char matters where char is signed: a UTF-8 byte such as 0xC3 would arrive
// as a negative int, which tolower does not accept.
char LowerAscii(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }
char UpperAscii(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }
bool IsSpaceAscii(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Formats in two passes, one to measure and one to write. A null format, a formatting error or an
// empty result all give an empty string.
std::string FormatArgs(LPCTSTR format, va_list args) {
    if (!format) return {};
    va_list measure;
    // The measuring pass consumes its va_list, so it works on a copy and leaves `args` intact for
    // the second pass.
    va_copy(measure, args);
    const int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (n <= 0) return {};
    // vsnprintf's count leaves out the terminating zero but its size argument includes it. For
    // "%d" with 42, n is 2, the buffer gets 3 bytes, and the last resize drops the zero again.
    std::string out(std::size_t(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(std::size_t(n));
    return out;
}

}  // namespace

CString::CString(LPCTSTR text) {
    // An integer resource id travels as a small pointer value, so it must be ruled out before
    // anything reads through the pointer.
    if (text && !IS_INTRESOURCE(text)) data_ = text;
}

CString::CString(LPCTSTR text, int count) {
    // Copies exactly `count` bytes, zeros included, so the caller must have that many readable
    // bytes at `text`.
    if (text && count > 0) data_.assign(text, std::size_t(count));
}

CString::CString(TCHAR ch, int repeat) {
    if (repeat > 0) data_.assign(std::size_t(repeat), ch);
}

CString& CString::operator=(LPCTSTR text) {
    if (text && !IS_INTRESOURCE(text)) data_ = text;
    else data_.clear();
    return *this;
}

CString& CString::operator=(TCHAR ch) {
    data_.assign(1, ch);
    return *this;
}

TCHAR CString::GetAt(int index) const {
    if (index < 0 || index >= GetLength()) return 0;
    return data_[std::size_t(index)];
}

void CString::SetAt(int index, TCHAR ch) {
    if (index >= 0 && index < GetLength()) data_[std::size_t(index)] = ch;
}

// The room beyond the current text is zero-filled, so ReleaseBuffer(-1) finds the end of whatever the
// caller wrote, or the old end when nothing was written.
LPTSTR CString::GetBuffer(int minLength) {
    // Only grows. "abc" with minLength 10 reports a length of 10 until ReleaseBuffer cuts it back.
    if (minLength > GetLength()) data_.resize(std::size_t(minLength));
    return data_.data();
}

// Unlike GetBuffer this also shrinks: "abc" set to 2 keeps "ab". A negative length counts as 0.
LPTSTR CString::GetBufferSetLength(int length) {
    data_.resize(std::size_t(std::max(0, length)));
    return data_.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        data_.resize(std::strlen(data_.c_str()));
    } else {
        // The length is capped at the current size, so releasing can shorten the text but not
        // extend it.
        data_.resize(std::min<std::size_t>(std::size_t(newLength), data_.size()));
    }
}

CString& CString::operator+=(const CString& other) {
    data_ += other.data_;
    return *this;
}
CString& CString::operator+=(LPCTSTR text) {
    if (text && !IS_INTRESOURCE(text)) data_ += text;
    return *this;
}
CString& CString::operator+=(TCHAR ch) {
    data_ += ch;
    return *this;
}

// The operator+ overloads copy or convert the left operand and append with +=, so null pointers
// and resource ids add nothing on either side.
CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, LPCTSTR b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(LPCTSTR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, TCHAR b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(TCHAR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

int CString::Compare(LPCTSTR other) const { return CompareBytes(data_, other); }

int CString::CompareNoCase(LPCTSTR other) const {
    const char* b = other ? other : "";
    std::size_t i = 0;
    for (;; ++i) {
        // Past the end of data_ the byte reads as 0, like the terminator of `b`. The loop returns
        // no later than the first zero on either side, so `b` is not read beyond its end.
        const char ca = i < data_.size() ? LowerAscii(data_[i]) : 0;
        const char cb = LowerAscii(b[i]);
        // Comparing as unsigned places bytes from 0x80 upwards after ASCII, the order strcmp uses.
        // "abc" against "ABD" gives -1, from 'c' and 'd'.
        if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
        if (ca == 0) return 0;
    }
}

CString CString::Left(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(data_.substr(0, std::size_t(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    // A negative start moves to 0 without shortening `count`: Mid(-2, 3) of "hello" is "hel".
    first = std::max(first, 0);
    if (first >= GetLength() || count <= 0) return CString();
    // Subtracting from the length avoids computing first + count, which could overflow for a huge
    // `count`.
    count = std::min(count, GetLength() - first);
    return CString(data_.substr(std::size_t(first), std::size_t(count)));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(data_.substr(data_.size() - std::size_t(count)));
}

CString CString::SpanIncluding(LPCTSTR charSet) const {
    if (!charSet) return CString();
    return Left(int(std::strspn(data_.c_str(), charSet)));
}

CString CString::SpanExcluding(LPCTSTR charSet) const {
    // A null set contains nothing to stop at, so the whole string comes back, whereas
    // SpanIncluding returns an empty one.
    if (!charSet) return *this;
    return Left(int(std::strcspn(data_.c_str(), charSet)));
}

int CString::Find(TCHAR ch, int start) const {
    if (start < 0 || start >= GetLength()) return -1;
    const std::size_t p = data_.find(ch, std::size_t(start));
    return p == std::string::npos ? -1 : int(p);
}

int CString::Find(LPCTSTR sub, int start) const {
    // `start` may equal the length here, unlike in the single-character search, so an empty `sub`
    // is found at the end: position 3 in "abc".
    if (!sub || start < 0 || start > GetLength()) return -1;
    const std::size_t p = data_.find(sub, std::size_t(start));
    return p == std::string::npos ? -1 : int(p);
}

int CString::ReverseFind(TCHAR ch) const {
    const std::size_t p = data_.rfind(ch);
    return p == std::string::npos ? -1 : int(p);
}

int CString::FindOneOf(LPCTSTR charSet) const {
    if (!charSet) return -1;
    const std::size_t p = data_.find_first_of(charSet);
    return p == std::string::npos ? -1 : int(p);
}

int CString::Replace(TCHAR oldCh, TCHAR newCh) {
    int n = 0;
    for (char& c : data_)
        if (c == oldCh) c = newCh, ++n;
    return n;
}

int CString::Replace(LPCTSTR oldText, LPCTSTR newText) {
    // An empty search text would match at `pos` without moving it forward, and the loop below
    // would not end.
    if (!oldText || !*oldText) return 0;
    const std::string from(oldText), to(newText ? newText : "");
    std::string out;
    int n = 0;
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = data_.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(data_, pos, hit - pos);
        out += to;
        // The search resumes after the match in the source text, so inserted text is not searched
        // again. Replacing "a" by "aa" in "aba" gives "aabaa" and returns 2.
        pos = hit + from.size();
        ++n;
    }
    out.append(data_, pos, std::string::npos);
    data_ = std::move(out);
    return n;
}

int CString::Remove(TCHAR ch) {
    const std::size_t before = data_.size();
    std::erase(data_, ch);
    return int(before - data_.size());
}

int CString::Insert(int index, TCHAR ch) {
    index = std::clamp(index, 0, GetLength());
    data_.insert(data_.begin() + index, ch);
    return GetLength();
}

int CString::Insert(int index, LPCTSTR text) {
    if (text) data_.insert(std::size_t(std::clamp(index, 0, GetLength())), text);
    return GetLength();
}

int CString::Delete(int index, int count) {
    // Bad arguments leave the text alone and still return the length. The index check also keeps
    // erase from throwing; a `count` running past the end is cut off by erase itself.
    if (index < 0 || count <= 0 || index >= GetLength()) return GetLength();
    data_.erase(std::size_t(index), std::size_t(count));
    return GetLength();
}

CString& CString::TrimLeft() {
    std::size_t i = 0;
    while (i < data_.size() && IsSpaceAscii(data_[i])) ++i;
    data_.erase(0, i);
    return *this;
}
CString& CString::TrimLeft(TCHAR target) {
    std::size_t i = 0;
    while (i < data_.size() && data_[i] == target) ++i;
    data_.erase(0, i);
    return *this;
}
CString& CString::TrimLeft(LPCTSTR targets) {
    if (!targets) return *this;
    const std::size_t i = data_.find_first_not_of(targets);
    data_.erase(0, i == std::string::npos ? data_.size() : i);
    return *this;
}
CString& CString::TrimRight() {
    while (!data_.empty() && IsSpaceAscii(data_.back())) data_.pop_back();
    return *this;
}
CString& CString::TrimRight(TCHAR target) {
    while (!data_.empty() && data_.back() == target) data_.pop_back();
    return *this;
}
CString& CString::TrimRight(LPCTSTR targets) {
    if (!targets) return *this;
    const std::size_t i = data_.find_last_not_of(targets);
    // With no byte outside the set the whole string goes. Otherwise the cut falls after the last
    // byte kept: for "abc--" and "-", i is 2 and erasing starts at 3.
    data_.erase(i == std::string::npos ? 0 : i + 1);
    return *this;
}
// Trimming the right end first leaves fewer bytes to shift when the left end is erased.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(TCHAR target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(LPCTSTR targets) { return TrimRight(targets).TrimLeft(targets); }

// Case changes touch ASCII letters only, so multi-byte characters stay intact.
CString& CString::MakeUpper() {
    for (char& c : data_) c = UpperAscii(c);
    return *this;
}
CString& CString::MakeLower() {
    for (char& c : data_) c = LowerAscii(c);
    return *this;
}
CString& CString::MakeReverse() {
    std::reverse(data_.begin(), data_.end());
    return *this;
}

void CString::Format(LPCTSTR format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// The result is complete before data_ is replaced, so an argument may point into this string's own
// text, as in s.Format("%s!", s.GetString()). An empty result clears the string.
void CString::FormatV(LPCTSTR format, va_list args) { data_ = FormatArgs(format, args); }

void CString::AppendFormat(LPCTSTR format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::AppendFormatV(LPCTSTR format, va_list args) { data_ += FormatArgs(format, args); }

// Compares full lengths, so bytes after an embedded zero count here, though not in the overloads
// that take an LPCTSTR.
bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCTSTR b) { return !(a == b); }
bool operator!=(LPCTSTR a, const CString& b) { return !(a == b); }
// `b` converts to LPCTSTR for Compare, so the ordering operators look at the text up to the first
// zero only.
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCTSTR b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
