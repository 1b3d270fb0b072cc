/*
 * Builds and reads D-Bus message bodies one value at a time on top of libdbus iterators. The
 * writer keeps a stack of iterators, the message's own at the bottom and the innermost open
 * container on top; values go to the top, and each opened container must be closed before its
 * parent gets more. The reader walks forward through the arguments and remembers a type mismatch
 * instead of stopping, so a caller can read everything and check failed() once per reader.
 * Outgoing strings are repaired to valid UTF-8 first.
 */
#include "platform/host/dbus_message.h"

namespace host::dbus {

Writer::Writer(const Library& lib, DBusMessage* message) : lib_(lib), stack_(1) {
    lib_.dbus_message_iter_init_append(message, &Top());
}

namespace {

// The length of the well-formed UTF-8 sequence at `p` (RFC 3629: no overlong forms, no surrogates, nothing past
// U+10FFFF), or 0.
std::size_t SequenceAt(const unsigned char* p, std::size_t left) {
    const unsigned char b = p[0];
    // NUL counts as invalid because a D-Bus string ends at the first one.
    if (b < 0x80) return b ? 1 : 0;
    std::size_t n = 0;
    // Only the second byte's range depends on the first byte. After E0 it starts at A0, which
    // rules out overlong forms; after ED it stops at 9F, which rules out surrogates; F0 and F4 are
    // narrowed likewise.
    unsigned char low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
    else return 0;
    // The length is tested first, so a sequence cut off by the end of the text is refused without
    // reading past it.
    if (left < n || p[1] < low || p[1] > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::string ValidUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    std::string out;
    bool changed = false;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = SequenceAt(p + i, s.size() - i);
        if (n == 0) {
            // Copying starts at the first bad byte, taking the good text before it; valid input
            // never fills out. For 'a', FF, 'b' the result is 'a', U+FFFD, 'b'.
            if (!changed) out.assign(s, 0, i), changed = true;
            if (p[i] != 0) out += "\xEF\xBF\xBD";  // U+FFFD for each byte that starts nothing; NULs are dropped
            ++i;
            continue;
        }
        if (changed) out.append(s, i, n);
        i += n;
    }
    return changed ? out : s;
}

Writer& Writer::Str(const std::string& text) {
    // libdbus ends the process on a string that is not UTF-8; texts come from windows and the clipboard.
    const std::string s = ValidUtf8(text);
    // libdbus wants the address of the pointer and copies the characters, so s only has to last
    // until the call returns.
    const char* c = s.c_str();
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_STRING, &c);
    return *this;
}
Writer& Writer::Path(const std::string& p) {
    // Sent as given, without the repair Str makes: the caller must supply a valid object path.
    const char* c = p.c_str();
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_OBJECT_PATH, &c);
    return *this;
}
Writer& Writer::Sig(const std::string& s) {
    const char* c = s.c_str();
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_SIGNATURE, &c);
    return *this;
}
Writer& Writer::I32(std::int32_t v) {
    dbus_int32_t x = v;
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_INT32, &x);
    return *this;
}
Writer& Writer::U32(std::uint32_t v) {
    dbus_uint32_t x = v;
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_UINT32, &x);
    return *this;
}
Writer& Writer::I16(std::int16_t v) {
    dbus_int16_t x = v;
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_INT16, &x);
    return *this;
}
Writer& Writer::Bool(bool v) {
    // libdbus reads a full dbus_bool_t, which is wider than a C++ bool, so v's own address would
    // not do.
    dbus_bool_t x = v ? TRUE : FALSE;
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_BOOLEAN, &x);
    return *this;
}
Writer& Writer::Double(double v) {
    lib_.dbus_message_iter_append_basic(&Top(), DBUS_TYPE_DOUBLE, &v);
    return *this;
}
Writer& Writer::Ref(const std::string& bus, const std::string& path) {
    return OpenStruct().Str(bus).Path(path).Close();
}

Writer& Writer::OpenArray(const char* elementSignature) {
    DBusMessageIter inner;
    lib_.dbus_message_iter_open_container(&Top(), DBUS_TYPE_ARRAY, elementSignature, &inner);
    // From here Top() is the new container; the parent must not be appended to until Close.
    stack_.push_back(inner);
    return *this;
}
Writer& Writer::OpenStruct() {
    DBusMessageIter inner;
    lib_.dbus_message_iter_open_container(&Top(), DBUS_TYPE_STRUCT, nullptr, &inner);
    stack_.push_back(inner);
    return *this;
}
Writer& Writer::OpenDictEntry() {
    DBusMessageIter inner;
    lib_.dbus_message_iter_open_container(&Top(), DBUS_TYPE_DICT_ENTRY, nullptr, &inner);
    stack_.push_back(inner);
    return *this;
}
Writer& Writer::OpenVariant(const char* signature) {
    DBusMessageIter inner;
    // The signature must describe exactly the one value written before Close.
    lib_.dbus_message_iter_open_container(&Top(), DBUS_TYPE_VARIANT, signature, &inner);
    stack_.push_back(inner);
    return *this;
}
Writer& Writer::Close() {
    // The bottom iterator belongs to the message and is not a container, so a surplus Close does
    // nothing.
    if (stack_.size() < 2) return *this;
    // Taken off the stack first, because closing needs the parent, which is then Top(), along with
    // the inner iterator.
    DBusMessageIter inner = stack_.back();
    stack_.pop_back();
    lib_.dbus_message_iter_close_container(&Top(), &inner);
    return *this;
}

Reader::Reader(const Library& lib, DBusMessage* message) : lib_(lib) {
    lib_.dbus_message_iter_init(message, &iter_);  // with no arguments the reader is at its end from the start
}

template <typename T>
T Reader::Basic(int type) {
    T value{};
    // On a mismatch the position stays put, so the same value can still be read as its real type;
    // failed_ stays set.
    if (Type() != type) {
        failed_ = true;
        return value;
    }
    lib_.dbus_message_iter_get_basic(&iter_, &value);
    lib_.dbus_message_iter_next(&iter_);
    return value;
}

std::string Reader::Str() {
    const int type = Type();
    if (type != DBUS_TYPE_STRING && type != DBUS_TYPE_OBJECT_PATH && type != DBUS_TYPE_SIGNATURE) {
        failed_ = true;
        return {};
    }
    const char* s = nullptr;
    lib_.dbus_message_iter_get_basic(&iter_, &s);
    lib_.dbus_message_iter_next(&iter_);
    // The characters belong to the message, so they are copied into the returned string.
    return s ? s : "";
}
std::int32_t Reader::I32() { return Basic<dbus_int32_t>(DBUS_TYPE_INT32); }
std::uint32_t Reader::U32() { return Basic<dbus_uint32_t>(DBUS_TYPE_UINT32); }
bool Reader::Bool() { return Basic<dbus_bool_t>(DBUS_TYPE_BOOLEAN) != 0; }
double Reader::Double() {
    // A value set from a script may come as any number type.
    switch (Type()) {
        case DBUS_TYPE_INT32:
            return I32();
        case DBUS_TYPE_UINT32:
            return U32();
        default:
            return Basic<double>(DBUS_TYPE_DOUBLE);
    }
}

Reader Reader::Recurse() {
    const int type = Type();
    if (type != DBUS_TYPE_ARRAY && type != DBUS_TYPE_STRUCT && type != DBUS_TYPE_VARIANT &&
        type != DBUS_TYPE_DICT_ENTRY) {
        failed_ = true;
        Reader empty(lib_, DBusMessageIter{});
        // Makes Type() report the end without handing the blank iterator to libdbus, so further
        // reads on it just come back empty.
        empty.valid_ = false;
        empty.failed_ = true;
        return empty;
    }
    DBusMessageIter inner;
    // Enter before stepping on, since the step moves iter_ past the container. The inner reader
    // has its own failed(), which is not passed back to this one.
    lib_.dbus_message_iter_recurse(&iter_, &inner);
    lib_.dbus_message_iter_next(&iter_);
    return Reader(lib_, inner);
}

}  // namespace host::dbus
